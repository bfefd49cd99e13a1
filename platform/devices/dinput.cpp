/*
 * Builds at compile time the two tables that say which byte of a state block each key, axis, hat
 * or button fills, and wraps them in the format records c_dfDIKeyboard and c_dfDIJoystick. The
 * records hold pointers into the tables, so the tables are objects of static lifetime.
 * Device::SetDataFormat walks such a table in order, which makes the order of the entries decide
 * which object fills which place.
 */
#include "platform/dinput.h"

#include <array>

namespace dinput {

namespace {

// One optional key entry per scan code, at the byte of that code.
constexpr std::array<DIOBJECTDATAFORMAT, 256> KeyboardObjects = [] {
    std::array<DIOBJECTDATAFORMAT, 256> objects{};
    for (DWORD code = 0; code < objects.size(); ++code)
        objects[code] = {&GUID_Key, code, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(code) | DIDFT_OPTIONAL, 0};
    return objects;
}();

// Six axes, two sliders, four hats and 32 buttons, each optional so that any controller fits.
constexpr std::array<DIOBJECTDATAFORMAT, 44> JoystickObjects = [] {
    constexpr DWORD any = DIDFT_ANYINSTANCE | DIDFT_OPTIONAL;
    std::array<DIOBJECTDATAFORMAT, 44> objects{{
        {&GUID_XAxis, DIJOFS_X, DIDFT_AXIS | any, 0},
        {&GUID_YAxis, DIJOFS_Y, DIDFT_AXIS | any, 0},
        {&GUID_ZAxis, DIJOFS_Z, DIDFT_AXIS | any, 0},
        {&GUID_RxAxis, DIJOFS_RX, DIDFT_AXIS | any, 0},
        {&GUID_RyAxis, DIJOFS_RY, DIDFT_AXIS | any, 0},
        {&GUID_RzAxis, DIJOFS_RZ, DIDFT_AXIS | any, 0},
        {&GUID_Slider, DIJOFS_SLIDER(0), DIDFT_AXIS | any, 0},
        {&GUID_Slider, DIJOFS_SLIDER(1), DIDFT_AXIS | any, 0},
        {&GUID_POV, DIJOFS_POV(0), DIDFT_POV | any, 0},
        {&GUID_POV, DIJOFS_POV(1), DIDFT_POV | any, 0},
        {&GUID_POV, DIJOFS_POV(2), DIDFT_POV | any, 0},
        {&GUID_POV, DIJOFS_POV(3), DIDFT_POV | any, 0},
    }};
    // The eight axes and sliders and the four hats take entries 0 to 11, so button 0 goes to entry
    // 12 and button 31 to entry 43, the last of the 44.
    for (int button = 0; button < 32; ++button)
        objects[12 + button] = {nullptr, DIJOFS_BUTTON(button), DIDFT_BUTTON | any, 0};
    return objects;
}();

}  // namespace

const DIDATAFORMAT c_dfDIKeyboard{
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 256,
    static_cast<DWORD>(KeyboardObjects.size()), KeyboardObjects.data()};

const DIDATAFORMAT c_dfDIJoystick{
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_ABSAXIS, sizeof(DIJOYSTATE),
    static_cast<DWORD>(JoystickObjects.size()), JoystickObjects.data()};

}  // namespace dinput

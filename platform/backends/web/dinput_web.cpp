/*
 * Presents the browser's keyboard, mouse and gamepads as DirectInput devices. WebDirectInput
 * creates an Input list, which names the connected pads and opens the devices; each device then
 * fills its value array from WebInput or from a gamepad's status. Pad status comes from the
 * browser's last sample, so a sample has to be taken before reads can see news. Pad devices share
 * one list of claimed slots, which keeps a reattaching device off a slot another one holds.
 */
#include "platform/backends/web/dinput_web.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <emscripten/html5.h>

#include "platform/devices/dinput_device.h"
#include "platform/backends/web/pad_layout.h"
#include "platform/backends/web/web_page.h"

namespace platform::web {

using namespace dinput;

namespace {

// One connected gamepad as the device layer names it.
struct PadInfo {
    int Index;
    std::string Id;
    GUID Instance;  // from the id text, with the pad's number among its equals
    GUID Product;
};

// Data3 tells equal pads apart, while ordinal 0 gives the model's product GUID. The first pad of a
// model therefore has the same GUID for instance and product.
GUID GuidOf(const std::string& id, std::uint16_t ordinal)
{
    // FNV-1a over the id text: the same model gives the same GUID on every visit.
    std::uint64_t hash = 14695981039346656037ull;
    // The unsigned char matters: a signed byte above 127 would spread ones over the hash's upper
    // bits.
    for (const unsigned char c : id) hash = (hash ^ c) * 1099511628211ull;
    GUID guid{};
    guid.Data1 = 0x7765'6270;  // "webp"
    guid.Data3 = ordinal;
    std::memcpy(guid.Data4, &hash, sizeof guid.Data4);
    return guid;
}

std::vector<PadInfo> ConnectedPads()
{
    std::vector<PadInfo> pads;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return pads;
    for (int index = 0; index < emscripten_get_num_gamepads(); ++index) {
        EmscriptenGamepadEvent state;
        // Slots can be empty between connected pads, so the slot number is stored and may differ
        // from the pad's position in the list.
        if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        const std::string id = state.id;
        // Counts the equal ids already listed: two pads of one model in slots 0 and 2 get ordinals
        // 0 and 1. If the first is unplugged, the other becomes 0 at the next listing.
        const auto ordinal = static_cast<std::uint16_t>(
            std::count_if(pads.begin(), pads.end(), [&](const PadInfo& earlier) { return earlier.Id == id; }));
        pads.push_back({index, id, GuidOf(id, ordinal), GuidOf(id, 0)});
    }
    return pads;
}

// Whether the slot holds a pad of that model; its state goes to state.
bool Connected(int index, const std::string& id, EmscriptenGamepadEvent& state)
{
    // The id is compared as well because a different model may have been plugged into the same
    // slot.
    return emscripten_get_gamepad_status(index, &state) == EMSCRIPTEN_RESULT_SUCCESS && state.connected && id == state.id;
}

PadSnapshot SnapshotOf(const EmscriptenGamepadEvent& state)
{
    PadSnapshot pad;
    pad.StandardMapping = std::strcmp(state.mapping, "standard") == 0;
    // The event's arrays hold 64 entries each, so the reported counts are bounded before they are
    // used as lengths.
    pad.Axes.assign(state.axis, state.axis + std::clamp(state.numAxes, 0, 64));
    const int buttons = std::clamp(state.numButtons, 0, 64);
    pad.ButtonValues.assign(state.analogButton, state.analogButton + buttons);
    for (int n = 0; n < buttons; ++n) pad.ButtonsPressed.push_back(state.digitalButton[n] != 0);
    return pad;
}

std::optional<PadSnapshot> Snapshot(int index)
{
    EmscriptenGamepadEvent state;
    if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) return std::nullopt;
    return SnapshotOf(state);
}

class WebKeyboard : public Device {
public:
    explicit WebKeyboard(const WebInput& input) : Device(KeyboardShape()), input_(input) {}

private:
    bool Read(DeviceValues& values) override
    {
        // The position in the array is the key code itself, and 0x80 is DirectInput's mark for a
        // pressed key.
        for (std::size_t code = 0; code < values.size(); ++code)
            values[code] = input_.KeyDown(static_cast<std::uint8_t>(code)) ? 0x80 : 0;
        return true;
    }
    bool WindowActive(HWND) override { return input_.Focused(); }

    const WebInput& input_;
};

class WebMouse : public Device {
public:
    explicit WebMouse(WebInput& input) : Device(MouseShape()), input_(input) {}

private:
    // The wheel reads no motion, as on the desktop.
    bool Read(DeviceValues& values) override
    {
        int dx = 0;
        int dy = 0;
        int buttons = 0;
        input_.TakeMouse(dx, dy, buttons);
        std::fill(values.begin(), values.end(), 0);
        values[0] = dx;
        values[1] = dy;
        // Values 0 to 2 are the axes, with the wheel left at 0, and the buttons follow from 3. A
        // mask of 5 has bits 0 and 2 set, so values 3 and 5 become 0x80.
        for (int n = 0; n < 5; ++n) values[3 + n] = (buttons & (1 << n)) ? 0x80 : 0;
        return true;
    }
    bool WindowActive(HWND) override { return input_.Focused(); }

    WebInput& input_;
};

class WebPad : public Device {
public:
    // The counts are fixed here for the device's life, since both its shape and the layout of its
    // values rest on them. The claimed list is held by reference and must outlive the device.
    WebPad(const PadInfo& info, const PadCounts& counts, const WebInput& input, std::vector<int>& claimed)
        : Device(ControllerShape(counts.Axes, counts.Buttons, counts.Hats)),
          id_(info.Id),
          index_(info.Index),
          counts_(counts),
          input_(input),
          claimed_(claimed)
    {
        claimed_.push_back(index_);
    }
    ~WebPad() override { Unclaim(); }
    WebPad(const WebPad&) = delete;
    WebPad& operator=(const WebPad&) = delete;

private:
    // One status read a poll: the browser copies every axis and button into it.
    bool Read(DeviceValues& values) override
    {
        EmscriptenGamepadEvent state;
        // A negative index means that the last reattach found no pad. No sample is taken here;
        // Refresh does that.
        if (index_ < 0 || !Connected(index_, id_, state)) return false;
        ReadPad(SnapshotOf(state), counts_, values);
        return true;
    }
    // The same model, in a slot no other device holds, takes this one's place.
    HRESULT Reattach() override
    {
        emscripten_sample_gamepad_data();
        EmscriptenGamepadEvent state;
        if (index_ >= 0 && Connected(index_, id_, state)) return DI_OK;
        // The old claim goes before the search, so that this device's former slot counts as free.
        // With slots 0 and 1 claimed, a pad that moves from 0 to 2 leaves the list holding 1 and
        // 2.
        Unclaim();
        for (const PadInfo& pad : ConnectedPads()) {
            if (pad.Id != id_ || std::find(claimed_.begin(), claimed_.end(), pad.Index) != claimed_.end()) continue;
            index_ = pad.Index;
            claimed_.push_back(index_);
            return DI_OK;
        }
        // The index stays at -1 here, so Read fails until a later Reattach finds a pad.
        return DIERR_UNPLUGGED;
    }
    bool WindowActive(HWND) override { return input_.Focused(); }
    void Refresh() override { emscripten_sample_gamepad_data(); }

    void Unclaim()
    {
        // Removes one entry only, as two devices opened on the same slot each have their own. A
        // second call finds no -1 in the list and changes nothing.
        const auto claim = std::find(claimed_.begin(), claimed_.end(), index_);
        if (claim != claimed_.end()) claimed_.erase(claim);
        index_ = -1;
    }

    std::string id_;
    int index_;
    PadCounts counts_;
    const WebInput& input_;
    std::vector<int>& claimed_;
};

}  // namespace

class WebDirectInput::Input : public DeviceList {
public:
    Input(WebInput& input, std::vector<int>& claimed) : input_(input), claimed_(claimed) {}

private:
    Device* CreateKeyboard() override { return new WebKeyboard(input_); }
    Device* CreateMouse() override { return new WebMouse(input_); }
    std::vector<PadEntry> Pads() override
    {
        // The list is kept because PadForceFeedback and OpenPad take positions in it; both need a
        // Pads call first, and a new call may change what a position means.
        pads_ = ConnectedPads();
        std::vector<PadEntry> entries;
        for (const PadInfo& pad : pads_) entries.push_back({pad.Instance, pad.Product, pad.Id});
        return entries;
    }
    bool PadForceFeedback(std::size_t pad) override { return page::PadVibrates(pads_[pad].Index); }
    Device* OpenPad(std::size_t pad) override
    {
        const std::optional<PadSnapshot> snapshot = Snapshot(pads_[pad].Index);
        // A pad unplugged since the listing gives no snapshot and so no device.
        return snapshot ? new WebPad(pads_[pad], CountsOf(*snapshot), input_, claimed_) : nullptr;
    }

    WebInput& input_;
    std::vector<int>& claimed_;
    std::vector<PadInfo> pads_;
};

// Looks at the first connected pad only and returns its lowest held button, or -1 when there is no
// pad or no button is down.
int HeldPadButton()
{
    const std::vector<PadInfo> pads = ConnectedPads();
    if (pads.empty()) return -1;
    const std::optional<PadSnapshot> pad = Snapshot(pads.front().Index);
    if (!pad) return -1;
    // Read as the game's controller device reads it: its axes first, then its buttons.
    const PadCounts counts = CountsOf(*pad);
    DeviceValues values(static_cast<std::size_t>(counts.Axes + counts.Buttons + counts.Hats));
    ReadPad(*pad, counts, values);
    // With 6 axes, button 2 is value 8. The hats lie after the buttons and are not looked at.
    for (int button = 0; button < counts.Buttons; ++button)
        if (values[static_cast<std::size_t>(counts.Axes + button)] != 0) return button;
    return -1;
}

HRESULT WebDirectInput::DirectInput8Create(DWORD version, REFGUID iid, IDirectInput8** input)
{
    // Every list gets the same claimed slots, so devices opened through different lists still
    // respect each other's claims. They refer to this object's members, which must outlive them.
    return CreateDeviceList(version, iid, input, [this] { return new Input(input_, claimed_); });
}

}  // namespace platform::web

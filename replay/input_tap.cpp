/*
 * Stands between the game and its input devices, answering key and controller reads from a script
 * while one plays and passing them to the real devices otherwise, noting what these gave. The key
 * relay, the wrapped DirectInput object and the controllers it creates share one State, which
 * holds the frame count, the script in charge and the reading so far. A read of a script key or of
 * the joystick state marks the frame as read. EndFrame then hands out the reading and moves to the
 * next frame, so it must be called once between frames for a script to advance.
 */
#include "replay/input_tap.h"

#include <cstring>

#include "platform/devices/dinput_device.h"
#include "platform/devices/relays.h"
#include "replay/keys.h"

namespace replay {

using namespace dinput;

namespace {

// The controller a script attaches when no real one is there to answer for it.
constexpr GUID ScriptPadGuid{0x7A3C1E52, 0x0B7D, 0x4F21, {0x9C, 0x55, 0x52, 0x45, 0x50, 0x4C, 0x41, 0x59}};

}  // namespace

struct TappedPlatform::State {
    std::optional<Script> Played;
    const Script* Resumed = nullptr;  // answers instead of Played since a Resume
    long Frame = 0;  // frames ended
    bool Read = false;
    FrameReading Reading;

    // A resumed script goes before Played; null means the devices answer throughout.
    const Script* Answering() const { return Resumed != nullptr ? Resumed : Played ? &*Played : nullptr; }
    // Frame counts ended frames, so a script of 3 frames plays while Frame is 0, 1 or 2, and the
    // devices take over at 3.
    bool Playing() const { return Answering() != nullptr && Frame < Answering()->FrameCount(); }
    // Dereferences Answering() unchecked: call it only after Playing() has returned true.
    bool UsesPad() const { return Answering()->UsesPad; }
    // What the script holds in the frame under way; looked up once a frame, not once a key.
    const FrameInput& Current()
    {
        // Frame is the last ended one, so the frame under way is Frame + 1. Frames count from 1,
        // which leaves 0 free to mean that nothing is looked up yet.
        if (currentFrame_ != Frame + 1) {
            current_ = Answering()->InputAt(Frame + 1);
            currentFrame_ = Frame + 1;
        }
        return current_;
    }
    // Frame `frame` has ended, the next one answered from resumed or, without it, Played.
    void GoTo(long frame, const Script* resumed)
    {
        Resumed = resumed;
        Frame = frame;
        Read = false;
        Reading = {};
        // The new script may be asked for the same frame number as the old one, so the cached
        // input must go or it would answer for the wrong script.
        currentFrame_ = 0;
    }

private:
    FrameInput current_;
    long currentFrame_ = 0;
};

namespace {

class KeyTap : public platform::SystemRelay {
public:
    KeyTap(platform::System& system, TappedPlatform::State& state) : SystemRelay(system), state_(state) {}

    std::int16_t GetKeyState(int virtualKey) override
    {
        // Keys outside ScriptKeys go straight to the system and neither mark the frame as read nor
        // enter its reading.
        const ScriptKey* key = Find(virtualKey);
        if (key == nullptr) return Relayed().GetKeyState(virtualKey);
        state_.Read = true;
        if (state_.Playing()) return state_.Current().*key->Held ? Down : std::int16_t{0};
        const std::int16_t value = Relayed().GetKeyState(virtualKey);
        // The top bit of a key state means held, which makes the 16-bit value negative. Only that
        // is recorded; the caller still gets the value whole.
        state_.Reading.Input.*key->Held = value < 0;
        return value;
    }

private:
    static constexpr std::int16_t Down = static_cast<std::int16_t>(0x8000);

    static const ScriptKey* Find(int virtualKey)
    {
        for (const ScriptKey& key : ScriptKeys)
            if (key.VirtualKey == virtualKey) return &key;
        return nullptr;
    }

    TappedPlatform::State& state_;
};

// A game controller through the tap; without a device of its own it is the script's controller,
// which is gone once the script ends.
class PadTap : public IDirectInputDevice8 {
public:
    PadTap(IDirectInputDevice8* device, TappedPlatform::State& state) : device_(device), state_(state) {}

    // There is no reference count: the first Release deletes the tap, along with its hold on the
    // real device.
    DWORD Release() override
    {
        if (device_ != nullptr) device_->Release();
        delete this;
        return 0;
    }
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        const HRESULT result = device_ != nullptr ? device_->SetDataFormat(format) : DI_OK;
        // The format is recognised by its address, and only once accepted. Until then
        // GetDeviceState neither answers from the script nor notes a reading.
        if (result == DI_OK) joystickFormat_ = format == &c_dfDIJoystick;
        return result;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        return device_ != nullptr ? device_->SetCooperativeLevel(window, flags) : DI_OK;
    }
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override
    {
        return device_ != nullptr ? device_->SetProperty(property, header) : DI_OK;
    }
    HRESULT Acquire() override
    {
        if (device_ != nullptr) return device_->Acquire();
        // The script's own controller can be acquired only while frames remain; afterwards it
        // looks unplugged.
        return state_.Playing() ? DI_OK : DIERR_UNPLUGGED;
    }
    HRESULT Unacquire() override { return device_ != nullptr ? device_->Unacquire() : DI_OK; }
    HRESULT Poll() override { return device_ != nullptr ? device_->Poll() : DI_OK; }

    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        const bool joystick = joystickFormat_ && size == sizeof(DIJOYSTATE) && data != nullptr;
        // Set before the outcome is known, so a failed joystick read still counts as the frame's
        // read.
        if (joystick) state_.Read = true;
        // While a script plays, even a real controller is not asked for its state.
        if (joystick && state_.Playing()) return Answer(*static_cast<DIJOYSTATE*>(data));
        if (device_ == nullptr) return DIERR_INPUTLOST;
        const HRESULT result = device_->GetDeviceState(size, data);
        if (joystick && result == DI_OK) Note(*static_cast<const DIJOYSTATE*>(data));
        return result;
    }

private:
    ~PadTap() override = default;

    // What the runner's controller reads for the script's frame; a script without a controller
    // reads as none attached.
    HRESULT Answer(DIJOYSTATE& joystick) const
    {
        if (!state_.UsesPad()) return DIERR_INPUTLOST;
        const FrameInput input = state_.Current();
        joystick = {};
        joystick.lX = input.PadX;
        joystick.lY = input.PadY;
        // Zeroed hats would read as pushed up, since 0 is a direction, so each is set to centred.
        for (DWORD& hat : joystick.rgdwPOV) hat = POV_CENTERED;
        // Bit n of PadButtons is button n: a value of 5 sets buttons 0 and 2 to 0x80, the pressed
        // mark, and the rest to 0.
        for (int button = 0; button < 32; ++button)
            joystick.rgbButtons[button] = (input.PadButtons >> button & 1u) != 0 ? 0x80 : 0;
        return DI_OK;
    }

    void Note(const DIJOYSTATE& joystick) const
    {
        FrameReading& reading = state_.Reading;
        reading.Pad = true;
        reading.Input.PadX = joystick.lX;
        reading.Input.PadY = joystick.lY;
        // Cleared first because the buttons are added bit by bit: with a second read in one frame,
        // the later one replaces the earlier.
        reading.Input.PadButtons = 0;
        for (int button = 0; button < 32; ++button)
            if (joystick.rgbButtons[button] >= 0x80) reading.Input.PadButtons |= 1u << button;
    }

    IDirectInputDevice8* device_;
    TappedPlatform::State& state_;
    bool joystickFormat_ = false;
};

class InputObjectTap : public IDirectInput8 {
public:
    InputObjectTap(IDirectInput8* input, TappedPlatform::State& state) : input_(input), state_(state) {}

    DWORD Release() override
    {
        input_->Release();
        delete this;
        return 0;
    }

    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override
    {
        // Checked here because both paths below write or read through device.
        if (device == nullptr) return DIERR_INVALIDPARAM;
        if (instance == ScriptPadGuid) {
            *device = new PadTap(nullptr, state_);
            return DI_OK;
        }
        const HRESULT result = input_->CreateDevice(instance, device);
        // The new tap takes over the device and releases it in its own Release. Other devices are
        // handed out unwrapped.
        if (result == DI_OK && *device != nullptr && platform::IsController(instance)) *device = new PadTap(*device, state_);
        return result;
    }

    // A script with a controller finds one: a real one if there is, else its own.
    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override
    {
        // The enumeration takes a plain function pointer, so the lambda cannot capture; the
        // caller's callback and context travel through the context pointer instead.
        struct Listing {
            LPDIENUMDEVICESCALLBACK Callback;
            void* Context;
            bool Any = false;
        } listing{callback, context};
        const HRESULT result = input_->EnumDevices(
            deviceClass,
            [](const DIDEVICEINSTANCE* device, void* context) {
                auto& listing = *static_cast<Listing*>(context);
                listing.Any = true;
                // The caller's answer is passed on, so it can still stop the listing early.
                return listing.Callback(device, listing.Context);
            },
            &listing, flags);
        const bool scriptPad = state_.Playing() && state_.UsesPad();
        // The script's controller is added only to a successful listing of game controllers that
        // found none, and not when force feedback is asked for, which it does not offer.
        if (result != DI_OK || listing.Any || !scriptPad || deviceClass != DI8DEVCLASS_GAMECTRL
            || (flags & DIEDFL_FORCEFEEDBACK) != 0)
            return result;
        DIDEVICEINSTANCE pad;
        FillInstance(pad, ScriptPadGuid, ScriptPadGuid, ScriptPadName);
        // The answer is ignored because no entry follows this one.
        callback(&pad, context);
        return result;
    }

private:
    ~InputObjectTap() override = default;

    IDirectInput8* input_;
    TappedPlatform::State& state_;
};

}  // namespace

TappedPlatform::TappedPlatform(platform::Platform& devices, std::optional<Script> script)
    : devices_(devices), state_(std::make_unique<State>()),
      keys_(std::make_unique<KeyTap>(devices.Sys(), *state_)),
      input_(std::make_unique<platform::WrappedDirectInput>(
          devices.DInput(), [state = state_.get()](IDirectInput8* input) { return new InputObjectTap(input, *state); }))
{
    // Filled in place: the taps made above already refer to this State, so it must not be replaced
    // by another object.
    state_->Played = std::move(script);
}

// Defined here, where State is a complete type, as destroying the pointer to it requires.
TappedPlatform::~TappedPlatform() = default;

platform::System& TappedPlatform::Sys() { return *keys_; }
dinput::DirectInput& TappedPlatform::DInput() { return *input_; }
bool TappedPlatform::FrameRead() const { return state_->Read; }
bool TappedPlatform::Playing() const { return state_->Playing(); }
long TappedPlatform::Frame() const { return state_->Frame; }
const Script* TappedPlatform::Played() const { return state_->Played ? &*state_->Played : nullptr; }

void TappedPlatform::Restart() { state_->GoTo(0, nullptr); }

// Only the address of timeline is kept, so it must live until a Restart, another Resume or the end
// of the reads. After Resume(120, timeline) the next frame answered is 121.
void TappedPlatform::Resume(long frame, const Script& timeline) { state_->GoTo(frame, &timeline); }

FrameReading TappedPlatform::EndFrame()
{
    // Taken before the count moves on, since Playing and Current depend on it. A played frame
    // reports the script's whole input, including keys the game did not ask for; otherwise it is
    // what the devices gave.
    FrameReading reading = state_->Playing() ? FrameReading{state_->Current(), state_->UsesPad()} : state_->Reading;
    ++state_->Frame;
    state_->Read = false;
    state_->Reading = {};
    return reading;
}

}  // namespace replay

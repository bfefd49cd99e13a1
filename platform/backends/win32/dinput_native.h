#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct IDirectInput8A;
struct IDirectInputDevice8A;

// The system's DirectInput 8 (dinput8.dll) behind a narrow interface of plain types. Its header
// defines names that the platform layer's own device API also defines (the scan codes, the GUID
// type, MAX_PATH), so the two never meet in one file: this interface is all that passes between
// them. Results are the system's own codes, 0 for success.
namespace platform::win32::native {

using Result = std::int32_t;

struct Guid {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// The object types a data-format entry can ask for; Any takes an object of any type.
enum class ObjectType { Any, XAxis, YAxis, ZAxis, RxAxis, RyAxis, RzAxis, Slider, Button, Key, Pov };

// One entry of a data format; TypeBits and Flags are the system's, unchanged.
struct ObjectFormat {
    ObjectType Type;
    std::uint32_t Offset;
    std::uint32_t TypeBits;
    std::uint32_t Flags;
};

struct DataFormat {
    std::uint32_t Flags;
    std::uint32_t DataSize;
    std::vector<ObjectFormat> Objects;
};

// The system's predefined formats: 256 key bytes, and the 80-byte joystick state.
enum class StandardFormat { Keyboard, Joystick };
enum class SystemDevice { Keyboard, Mouse };

struct DeviceInstance {
    Guid Instance;
    Guid Product;
    std::string ProductName;  // in the system's ANSI code page
};

// One device; destroying it releases it.
class Device {
public:
    explicit Device(IDirectInputDevice8A* device) : device_(device) {}
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Result SetDataFormat(StandardFormat format);
    Result SetDataFormat(const DataFormat& format);
    Result SetCooperativeLevel(void* window, std::uint32_t flags);
    // The range property of one object, named as `how` says (by offset, by id).
    Result SetRange(std::uint32_t object, std::uint32_t how, std::int32_t min, std::int32_t max);
    Result Acquire();
    Result Unacquire();
    Result Poll();
    Result GetDeviceState(std::uint32_t size, void* data);

private:
    IDirectInputDevice8A* device_;
};

// The input object (its ANSI interface); destroying it releases it.
class Input {
public:
    explicit Input(IDirectInput8A* input) : input_(input) {}
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    Result CreateDevice(SystemDevice device, std::unique_ptr<Device>& created);
    Result CreateDevice(const Guid& instance, std::unique_ptr<Device>& created);
    // Calls back once per device of the class until the callback returns false.
    Result EnumDevices(std::uint32_t deviceClass, const std::function<bool(const DeviceInstance&)>& callback,
                       std::uint32_t flags);

private:
    IDirectInput8A* input_;
};

// DirectInput8Create for this program's module, asking for the ANSI interface.
Result Create(std::uint32_t version, std::unique_ptr<Input>& created);

}  // namespace platform::win32::native

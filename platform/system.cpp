#include "platform/system.h"

#include <filesystem>

namespace platform {

std::string System::CurrentFolder() { return std::filesystem::current_path().string(); }

}  // namespace platform

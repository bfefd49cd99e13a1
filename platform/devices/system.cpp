/*
 * Reads the working directory afresh on each call; failure throws filesystem_error.
 */
#include "platform/system.h"

#include <filesystem>

#include "platform/native_file.h"

namespace platform {

std::string System::CurrentFolder() { return native::Utf8Path(std::filesystem::current_path()); }

}  // namespace platform

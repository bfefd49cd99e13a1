#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/app.h"

namespace platform {

// The program's menu items by the name of the game's sub-menu they go first in.
using ProgramMenuItems = std::vector<std::pair<std::string, MenuItem>>;

// The game's menu with the program's items put first in their sub-menus, in the order added.
std::vector<MenuItem> WithProgramItems(std::vector<MenuItem> menu, const ProgramMenuItems& items);

}  // namespace platform

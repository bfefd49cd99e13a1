/*
 * Merges the program's items into top-level sub-menus of the same name.
 */
#include "platform/application/program_menu.h"

namespace platform {

std::vector<MenuItem> WithProgramItems(std::vector<MenuItem> menu, const ProgramMenuItems& items)
{
    // Inserting B, then A, at the front gives A, B.
    for (MenuItem& top : menu)
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (item->first == top.Name) top.Items.insert(top.Items.begin(), item->second);
    return menu;
}

}  // namespace platform

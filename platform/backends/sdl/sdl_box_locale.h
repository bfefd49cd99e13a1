#pragma once

namespace platform::sdl {

// SDL's X11 message box draws its text in the character set of the locale the environment names
// (it takes that locale while the box is up): under one that is not UTF-8, as with LANG unset,
// its Japanese text and button labels vanish. Where the environment's character set is not
// UTF-8, this names C.UTF-8 for the character types (for every category where LC_ALL is set,
// which would override it), if the system has it. The program's own locale stays as it is.
void UseUtf8ForBoxes();

}  // namespace platform::sdl

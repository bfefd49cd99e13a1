#pragma once

// Resource ids shared by the program's resource script and the backend (a plain macro, because
// the resource compiler reads this file too).
#define TAVRIN_ICON_RESOURCE 1

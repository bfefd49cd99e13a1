#pragma once

#include <string>

namespace toolbox {

// What a run cut short while it put several outputs in place (CommitTogether; a power cut
// between the first old one kept aside and the last kept one removed) left beside path: the old
// file or folder as ".NAME.<program>-<pid>.<tag>.kept", of a process no longer running. Each is
// told in one line on standard error. Only one that loses nothing is removed, a second name of
// NAME's own file; any other stays, the old file the user may want back, for the user to remove
// or to move back over NAME.
void FindKeptFiles(const std::string& path);

}  // namespace toolbox

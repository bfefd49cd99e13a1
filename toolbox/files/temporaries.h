#pragma once

#include <functional>
#include <string>

namespace toolbox {

// The new files and folders a program is writing beside their targets (TemporaryName), which a
// termination signal removes before the program ends, and which the next run of the program
// removes when a run was killed before it could.

// Called first in a program's main, before any thread starts: names the program in its
// temporaries' names (".NAME.<program>-<pid>.<tag>.tmp"), and from then on SIGTERM, SIGINT and
// SIGHUP (on Windows the console's Ctrl+C and close) remove every temporary still there, then end
// the program as the signal does. A program that never calls it names its temporaries "tavrin".
void RemoveTemporariesOnTermination(const char* program);

// Makes a temporary at path (make says whether it did, errno why not) and tracks it (a folder with
// all it holds), as one step that a termination signal's clean-up waits for: a signal that comes
// as it is made cannot leave it behind untracked. Then one that took its target's place or was
// removed.
bool MakeTemporary(const std::string& path, bool folder, const std::function<bool()>& make);
void ForgetTemporary(const std::string& path);

// Removes what an earlier run of this program left beside path when it was killed: its
// temporaries for path whose process is no longer running. Temporaries of a running process, or
// of another program, stay.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace toolbox

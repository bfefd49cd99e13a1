#pragma once

#include <cstdint>
#include <string>

namespace program {

// A script the player hands the page to watch: how many frames it holds, or why it cannot be
// played. It is read by the reader --replay uses, so that it is refused exactly when --replay
// would refuse it, in that reader's words.
struct ScriptCheck {
    long Frames = 0;
    std::string Refusal;  // empty when it can be played
};

// path is the file; name is how the refusal names it (the player's own file name); size is the
// file's size, looked at before anything is read, so that a file over the limit is never copied
// in to be refused.
ScriptCheck CheckScript(const std::string& path, const std::string& name, std::uint64_t size);

}  // namespace program

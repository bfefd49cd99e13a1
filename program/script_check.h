#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "replay/script.h"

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

// A --replay script that cannot be played: the one line that says why, its names quoted short.
class ScriptRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The --replay script, read as the runner reads it, before any window opens; a warning (another
// build's recording) goes to tell. Raises ScriptRefused.
replay::Script ReadReplayScript(const std::string& path, const std::function<void(const std::string&)>& tell);

}  // namespace program

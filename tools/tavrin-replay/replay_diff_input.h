#pragma once

#include <string>

#include "tools/tavrin-replay/replay_session.h"
#include "tools/tavrin-replay/replay_trace_diff.h"

namespace replay {

// The most a trace file --diff reads may hold: about 900,000 frames, four hours of play.
constexpr std::uint64_t MaxDiffTraceSize = std::uint64_t{1} << 30;

// The trace in the file at path: its lines when it is a trace (its first character is '{'), the
// trace of its replay when it is a script. Raises platform::FileError when it cannot be read,
// TraceDiffError for a script that is not one ("path:line: what"), GameError when the game
// failed. With warning, says there what the script's version warning says.
NamedTrace ReadTraceOrScript(const std::string& path, const SessionSettings& settings, std::string* warning,
                             std::string_view thisVersion);

}  // namespace replay

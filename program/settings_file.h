#pragma once

#include <functional>
#include <string>

#include "program/settings.h"

namespace program {

// The player's settings file, settings.ini in the settings folder, with gamecontrollerdb.txt
// beside it. Reading never fails: each problem is told once and its setting keeps its default.
// The file stays the player's: what the game changes (the window's size, fullscreen, the keys set
// in the game) is written into it in place, every other line and comment kept as it was; a
// missing file is made whole, and a link is written at the file it leads to. A file that is no
// settings file, cannot be read or is read-only is never written; the game says so once.
class SettingsFile {
public:
    using Report = std::function<void(const std::string& line)>;

    // Reads folder's settings.ini; an empty folder means no settings file at all.
    SettingsFile(const std::string& folder, Report report);

    const Settings& Read() const { return read_; }
    // The controller mappings file beside it, when there is one; else empty.
    const std::string& ControllerMappings() const { return mappings_; }
    // Writes the settings that differ from what the file holds, or the whole file when there is
    // none yet, making its folder; the first failure is told, later ones are not.
    void Save(const Settings& settings);

private:
    void Keep(const std::string& why);

    std::string folder_;
    std::string path_;
    std::string mappings_;
    Report report_;
    Settings read_;
    std::string text_;      // what the file holds, as the game last read or wrote it
    bool present_ = false;  // there is a file (a missing one is made, with what the game had)
    bool keep_ = false;     // the file must not be written over
    bool failed_ = false;   // a write failed and was told
};

}  // namespace program

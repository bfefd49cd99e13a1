#pragma once

#include <functional>
#include <string>

#include "program/settings.h"

namespace program {

// The player's settings file, settings.ini in the settings folder, with gamecontrollerdb.txt
// beside it. Reading never fails: each problem is told once and its setting keeps its default.
// The file is written whole when it is not there or the settings changed, and only when it was
// read without a problem: a file the game could not make sense of stays as the player left it.
class SettingsFile {
public:
    using Report = std::function<void(const std::string& line)>;

    // Reads folder's settings.ini; an empty folder means no settings file at all.
    SettingsFile(const std::string& folder, Report report);

    const Settings& Read() const { return read_; }
    // The controller mappings file beside it, when there is one; else empty.
    const std::string& ControllerMappings() const { return mappings_; }
    // Writes settings in place of the file when they differ from what it held or there is none
    // yet, making its folder; a failure is told.
    void Save(const Settings& settings);

private:
    std::string folder_;
    std::string path_;
    std::string mappings_;
    Report report_;
    Settings read_;
    bool present_ = false;  // there is a file (a missing one is made, with what the game had)
    bool keep_ = false;     // the file must not be written over
};

}  // namespace program

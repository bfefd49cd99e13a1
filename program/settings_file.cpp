// Reading settings.ini and writing it back in place; what is kept, and what a wrong file gets,
// are in docs/settings.md ("The file", "When the file is wrong").
#include "program/settings_file.h"

#include <utility>

#include "platform/file_error.h"
#include "platform/native_file.h"
#include "platform/whole_file.h"
#include "toolbox/files/output_file.h"

namespace program {

namespace {

std::string InFolder(const std::string& folder, const char* name)
{
    return platform::native::Utf8Path(platform::native::PathFromUtf8(folder) / name);
}

bool IsFile(const std::string& path)
{
    const auto info = platform::native::DescribePath(path);
    return info && info->Kind == platform::native::FileKind::Regular;
}

// The owner's write bit in octal Unix permissions: 0444 & 0200 is 0, so read-only, while 0644 &
// 0200 is not.
constexpr unsigned OwnerWrite = 0200;

}  // namespace

SettingsFile::SettingsFile(const std::string& folder, Report report) : folder_(folder), report_(std::move(report))
{
    // With keep_ set here, Save returns before it touches the empty path_, and read_ stays at the
    // defaults.
    if (folder_.empty()) {
        keep_ = true;
        return;
    }
    path_ = InFolder(folder_, "settings.ini");
    const std::string mappings = InFolder(folder_, "gamecontrollerdb.txt");
    if (IsFile(mappings)) mappings_ = mappings;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::ReadWholeFile(path_, MaxSettingsSize);
    } catch (const platform::FileError& error) {
        // A missing file is no problem to report: present_ and keep_ stay false, so the first Save
        // writes a whole file even when the settings are still the defaults.
        if (error.Problem() == platform::FileProblem::NotFound) return;
        present_ = true;
        keep_ = true;
        report_(path_ + ": " + error.EnglishReason() + "; the defaults are used and the file is left alone");
        return;
    }
    text_.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const SettingsReading reading = ReadSettings(text_);
    present_ = true;
    // Holds the defaults for lines that could not be used. Save compares against this, so such a
    // line is rewritten only once its setting changes.
    read_ = reading.Values;
    for (const std::string& complaint : reading.Complaints) report_(path_ + ": " + complaint);
    // A link (a dotfile manager's) stays one: the settings are written at the file it leads to.
    const auto file = platform::native::DescribePath(toolbox::WrittenThroughLinks(path_));
    if (reading.NotASettingsFile)
        Keep("the game leaves this file as it is: mend it (or remove it) to keep new settings");
    else if (file && file->Permissions != 0 && (file->Permissions & OwnerWrite) == 0)
        Keep("is read-only: the game cannot save settings in it");
}

void SettingsFile::Keep(const std::string& why)
{
    keep_ = true;
    report_(path_ + ": " + why);
}

void SettingsFile::Save(const Settings& settings)
{
    if (keep_ || (present_ && settings == read_)) return;
    try {
        toolbox::MakeFolders(folder_);
        const std::string text = present_ ? UpdatedSettingsText(text_, read_, settings) : SettingsText(settings);
        toolbox::WriteWholeFile(toolbox::WrittenThroughLinks(path_), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        // Reached only when the write succeeded. After a failure text_ and read_ still describe
        // the old file, so the next Save finds the same difference and tries again.
        text_ = text;
        read_ = settings;
        present_ = true;
    } catch (const platform::FileError& error) {
        if (!failed_) report_("cannot keep the settings in " + error.Path() + ": " + error.EnglishReason());
        failed_ = true;
    }
}

}  // namespace program

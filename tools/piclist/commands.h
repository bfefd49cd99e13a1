#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display.h"
#include "toolbox/files/input_clash.h"
#include "tools/piclist/manifest.h"

namespace piclist {

// A command the tool refuses before it reads or writes anything (status 2).
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refusal naming the first output that would replace an input (toolbox::FindClash).
void RefuseClash(const std::vector<toolbox::FileRole>& outputs, const std::vector<toolbox::FileRole>& inputs);

// The pictures a manifest describes: each sheet read, its swaps done.
std::vector<platform::Picture> BuildPictures(const std::vector<SheetEntry>& entries);
// piclist pack: the manifest's pictures written as a picture-list file.
void Pack(const std::filesystem::path& manifest, const std::filesystem::path& output);
// piclist unpack: every picture as folder/<index>-<name>.png, and folder/manifest with their
// picture lines, so that packing that manifest gives the same file again. The whole file and every
// name are checked before anything is written; a folder that holds anything, or is a link, is
// refused unless force. The files go into a fresh folder that replaces the target whole once all
// are on the disk (toolbox::OutputFolder), so a full disk leaves the old folder as it was. A name an earlier picture has is given an ending ("-2") so that pack takes the manifest
// back; the notes say which, one line each.
std::vector<std::string> Unpack(const std::filesystem::path& file, const std::filesystem::path& folder, bool force);
// piclist cells: for every picture of the manifest, its swaps done, folder/<name>.png showing its
// numbered cells (NumberedCells), in a folder that replaces the old one whole (toolbox::OutputFolder:
// one that holds anything but .png files, or is a link, is refused).
void WriteCells(const std::filesystem::path& manifest, const std::filesystem::path& folder);
// piclist list: one line per picture,
// "<index> <name> <W>x<H> patterns=<count> transparent=<#rrggbb|none>".
std::string ListPictures(const std::vector<platform::Picture>& pictures);

}  // namespace piclist

/*
 * Turns a folder's direct entries, subfolders included but not entered, into plain names.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator's order is unspecified; sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support

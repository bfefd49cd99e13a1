// tavrin-icon: the program's icon from the hero's shooting pose in a picture of the art's manifest,
// as the PNGs of a desktop icon theme, as a Windows .ico and as the Linux window's built-in icon.

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "game/Numbers.h"
#include "toolbox/command_line/command_line.h"
#include "platform/error.h"
#include "platform/native_file.h"
#include "tools/icon/icon.h"
#include "tools/piclist/commands.h"
#include "tools/piclist/files.h"

namespace {

constexpr const char* Usage = "使い方: tavrin-icon MANIFEST PICTURE OUTDIR\n";
// The sizes of the hicolor theme's application icons that desktops look up first; Explorer
// takes 16 to 256 from the .ico.
constexpr int Sizes[] = {16, 32, 48, 64, 128, 256};
// The window's own icon (_NET_WM_ICON): window managers scale it for their task lists and title
// bars, which rarely ask for more.
constexpr int WindowIconSize = 64;

void WriteIcons(const std::string& manifest, const std::string& name, const std::filesystem::path& out)
{
    const auto pictures = piclist::BuildPictures(piclist::ReadManifest(platform::native::PathFromUtf8(manifest)));
    const auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.Name == name; });
    if (picture == pictures.end()) throw platform::Error(manifest + ": 画像 " + name + " がありません");
    const icon::Rgba cut = icon::CutPattern(*picture, cpShoot);

    std::vector<icon::Rgba> scaled;
    for (const int size : Sizes) {
        scaled.push_back(icon::Scale(cut, size));
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = out / "hicolor" / folder / "apps" / "tavrin.png";
        std::filesystem::create_directories(file.parent_path());
        piclist::WriteWholeFile(file, icon::EncodePng(scaled.back()));
    }
    piclist::WriteWholeFile(out / "tavrin.ico", icon::EncodeIco(scaled));
    const std::string array = icon::EncodeArrayText(icon::Scale(cut, WindowIconSize));
    piclist::WriteWholeFile(out / "window_icon.inc", std::vector<std::uint8_t>(array.begin(), array.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = toolbox::ProgramArguments(argc, argv);
    if (args.size() != 3) {
        std::cerr << Usage;
        return 2;
    }
    try {
        WriteIcons(args[0], args[1], platform::native::PathFromUtf8(args[2]));
    } catch (const std::exception& fault) {
        std::cerr << "tavrin-icon: " << fault.what() << '\n';
        return 1;
    }
    return 0;
}

// piclist: packs PNG sheets into a picture-list file, lists one, and unpacks it again.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/picture_file.h"
#include "tools/piclist/commands.h"

namespace {

constexpr const char* Usage =
    "使い方:\n"
    "  piclist pack MANIFEST OUTPUT.dxg\n"
    "  piclist unpack [--force] FILE.dxg DIR\n"
    "  piclist list FILE.dxg\n";

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = platform::ProgramArguments(argc, argv);
    try {
        if (args.size() == 3 && args[0] == "pack") {
            piclist::Pack(args[1], args[2]);
        } else if (args.size() == 3 && args[0] == "unpack") {
            piclist::Unpack(args[1], args[2], false);
        } else if (args.size() == 4 && args[0] == "unpack" && args[1] == "--force") {
            piclist::Unpack(args[2], args[3], true);
        } else if (args.size() == 2 && args[0] == "list") {
            std::cout << piclist::ListPictures(platform::ReadPictureFile(args[1]));
        } else {
            std::cerr << Usage;
            return 2;
        }
    } catch (const std::exception& fault) {
        std::cerr << "piclist: " << fault.what() << '\n';
        return 1;
    }
    return 0;
}

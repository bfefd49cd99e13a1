// piclist: packs PNG sheets into a picture-list file, lists one, and unpacks it again; draws a
// manifest's sheets with their cells numbered. Its commands are in docs/picture-list-format.md
// ("piclist"), its outputs' rules in docs/output-files.md.

#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "toolbox/command_line/command_line.h"
#include "toolbox/text/escaped_text.h"
#include "platform/native_file.h"
#include "platform/pictures/picture_file.h"
#include "tools/piclist/commands.h"
#include "toolbox/files/temporaries.h"

namespace {

constexpr const char* Usage =
    "使い方:\n"
    "  piclist pack MANIFEST OUTPUT.dxg\n"
    "  piclist unpack [--force] FILE.dxg DIR\n"
    "  piclist list FILE.dxg\n"
    "  piclist cells MANIFEST DIR\n";

// The standard library's path of an argument, which is UTF-8.
std::filesystem::path Path(const std::string& argument) { return platform::native::PathFromUtf8(argument); }

// Notes on what was done, one line each on standard error.
void Tell(const std::vector<std::string>& notes)
{
    for (const std::string& note : notes) std::cerr << "piclist: " << note << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    // A signal removes the unfinished files.
    toolbox::RemoveTemporariesOnTermination("piclist");
    const std::vector<std::string> args = toolbox::ProgramArguments(argc, argv);
    try {
        if (args.size() == 3 && args[0] == "pack") {
            piclist::Pack(Path(args[1]), Path(args[2]));
        } else if (args.size() == 3 && args[0] == "unpack") {
            Tell(piclist::Unpack(Path(args[1]), Path(args[2]), false));
        } else if (args.size() == 4 && args[0] == "unpack" && args[1] == "--force") {
            Tell(piclist::Unpack(Path(args[2]), Path(args[3]), true));
        } else if (args.size() == 3 && args[0] == "cells") {
            piclist::WriteCells(Path(args[1]), Path(args[2]));
        } else if (args.size() == 2 && args[0] == "list") {
            std::cout << piclist::ListPictures(platform::ReadPictureFile(args[1]));
        } else {
            std::cerr << Usage;
            return 2;
        }
    } catch (const piclist::Refusal& refusal) {
        std::cerr << "piclist: " << refusal.what() << '\n';
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "piclist: " << args[0] << " に必要なメモリが足りません\n";
        return 1;
    } catch (const std::exception& fault) {
        // The message quotes names and words from the files: shown so that none acts on the terminal.
        std::cerr << "piclist: " << toolbox::EscapedText(fault.what()) << '\n';
        return 1;
    }
    return 0;
}

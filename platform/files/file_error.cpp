/*
 * Builds the texts of a FileError. One table words each problem in Japanese and English, and one
 * function joins the words with the detail and the system's message, so the two languages share
 * their layout. The constructor fixes what() at once, with the path in front, while the two
 * reasons are composed anew from the stored parts on each call.
 */
#include "platform/file_error.h"

#include "platform/native_file.h"

namespace platform {
namespace {

struct Words {
    const char* Japanese;
    const char* English;
};

// Some wordings are fragments that Compose completes: TooLarge opens a bracket, and
// ParentNotFolder expects the quoted detail before it.
Words WordsFor(FileProblem problem)
{
    switch (problem) {
    case FileProblem::NotFound: return {"ファイルが見つかりません", "not found"};
    case FileProblem::ParentNotFolder: return {"がフォルダーではなくファイルです", "is a file, not a folder"};
    case FileProblem::Directory: return {"ファイルではなくフォルダーです", "is a folder, not a file"};
    case FileProblem::NotRegular: return {"普通のファイルではありません", "not a regular file"};
    case FileProblem::TooLarge: return {"ファイルが大きすぎます (上限 ", "the file is too large (the limit is "};
    case FileProblem::Empty: return {"ファイルが空です", "the file is empty"};
    case FileProblem::Open: return {"ファイルを開けません", "cannot open the file"};
    case FileProblem::Read: return {"ファイルを読めません", "cannot read the file"};
    case FileProblem::Create: return {"書き出し用のファイルを作れません", "cannot create a file to write"};
    case FileProblem::MakeFolder: return {"フォルダーを作れません", "cannot make the folder"};
    case FileProblem::Write: return {"ファイルに書き込めません", "cannot write the file"};
    case FileProblem::Replace: return {"ファイルを置き換えられません", "cannot put the file in place"};
    case FileProblem::InUse: return {"別のプログラムが書き込み中です", "another running program is writing it"};
    case FileProblem::NoReader: return {"読み手のいないパイプです", "a pipe nothing reads from"};
    case FileProblem::Abandoned:
        return {"読み手を待つ間に終了の合図が来たので、残りは書かずに閉じました",
                "ended by a termination signal while it waited for its reader: the rest is not written"};
    case FileProblem::ForeignFiles: return {"フォルダーにこのプログラムが書いていないファイルがあります: ", "the folder holds a file this program did not write: "};
    case FileProblem::OutOfMemory: return {"メモリーが足りません", "not enough memory"};
    }
    return {"", ""};
}

// TooLarge with the detail "100" and the English words gives "the file is too large (the limit is
// 100 bytes)": the closing bracket is added here.
std::string Compose(FileProblem problem, const std::string& words, const std::string& detail, const char* bytes,
                    int systemError)
{
    std::string text;
    if (problem == FileProblem::ParentNotFolder)
        text = "\"" + detail + "\" " + words;
    else if (problem == FileProblem::TooLarge)
        text = words + detail + bytes + ")";
    else if (problem == FileProblem::ForeignFiles)
        text = words + detail;
    else if (problem == FileProblem::MakeFolder)
        text = words + " (" + detail + ")";
    else
        text = words;
    // 0 stands for no system error, so no empty bracket appears.
    if (systemError != 0) text += " (" + native::ErrorText(systemError) + ")";
    return text;
}

}  // namespace

// The base class is initialised before the members, so path and detail are still whole when the
// text is composed; only then are they moved away.
FileError::FileError(std::string path, FileProblem problem, int systemError, std::string detail)
    : Error(path + ": " + Compose(problem, WordsFor(problem).Japanese, detail, " バイト", systemError)),
      path_(std::move(path)),
      problem_(problem),
      systemError_(systemError),
      detail_(std::move(detail))
{
}

std::string FileError::Reason() const
{
    return Compose(problem_, WordsFor(problem_).Japanese, detail_, " バイト", systemError_);
}

std::string FileError::EnglishReason() const
{
    return Compose(problem_, WordsFor(problem_).English, detail_, " bytes", systemError_);
}

}  // namespace platform

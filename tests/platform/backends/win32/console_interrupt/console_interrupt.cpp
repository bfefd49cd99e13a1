// Presses Ctrl+C at a program's console, as a user at it would: runs the program in a console of
// its own, joins that console and sends it the event once a file appears.
//
//   console-interrupt.exe WHEN PROGRAM [ARGUMENT...]
//
// WHEN names the file: the test makes it once the program is where the event is to find it.
// Ends with the program's exit code; 124 when it is still running 30 s after the event, 125 when
// the program could not be started or the event not sent.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD LongestEnd = 30000;
constexpr int StillRunning = 124, CannotSend = 125;

// One argument as CreateProcess's parser reads it back: quoted, its quotes and the backslashes
// before them escaped.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Says why, and ends the program when it is still running.
int Fail(const PROCESS_INFORMATION& program, const char* what)
{
    std::fprintf(stderr, "console-interrupt: %s (error %lu)\n", what, GetLastError());
    if (program.hProcess != nullptr) TerminateProcess(program.hProcess, CannotSend);
    return CannotSend;
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 3) {
        std::fputs("usage: console-interrupt WHEN PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    std::wstring line;
    for (int i = 2; i < count; ++i) line += (i > 2 ? L" " : L"") + Quoted(arguments[i]);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION program{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &start, &program))
        return Fail(program, "cannot start the program");
    while (GetFileAttributesW(arguments[1]) == INVALID_FILE_ATTRIBUTES) {
        if (WaitForSingleObject(program.hProcess, 50) == WAIT_OBJECT_0) return Fail(program, "the program ended before the event");
    }
    // The event goes to every process at the console: this one lets it pass.
    FreeConsole();
    if (!AttachConsole(program.dwProcessId)) return Fail(program, "cannot join the program's console");
    SetConsoleCtrlHandler(nullptr, TRUE);
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return Fail(program, "cannot send Ctrl+C");
    if (WaitForSingleObject(program.hProcess, LongestEnd) != WAIT_OBJECT_0) {
        TerminateProcess(program.hProcess, StillRunning);
        return StillRunning;
    }
    DWORD code = 0;
    GetExitCodeProcess(program.hProcess, &code);
    return static_cast<int>(code);
}

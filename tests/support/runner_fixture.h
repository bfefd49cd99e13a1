#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

// The runner program run as a user runs it, from the build directory, which holds the picture
// files: its exit status, standard output and standard error.
namespace runner_test {

namespace fs = std::filesystem;

struct Outcome {
    int Status = -1;
    std::string Out;  // the trace when it goes to standard output
    std::string Err;
};

inline std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Runner : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "runner-test" / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the script into this test's folder and runs the program on it.
    Outcome Replay(const std::string& options, const std::string& script)
    {
        std::ofstream(dir_ / "script.txt", std::ios::binary) << script;
        return Run(options + " \"" + (dir_ / "script.txt").string() + "\"");
    }

    // Runs the program with these arguments from the build directory, after the shell commands in
    // before when given ("ulimit -v N && ").
    Outcome Run(const std::string& arguments, const std::string& before = "")
    {
        const std::string command = "cd \"" TAVRIN_BINARY_DIR "\" && " + before + "\"" TAVRIN_BINARY_DIR "/" + RunnerFile + "\" " + arguments
                                    + " >\"" + (dir_ / "out").string() + "\" 2>\"" + (dir_ / "err").string() + "\"";
        int status = std::system(command.c_str());
        Outcome outcome;
#ifdef _WIN32
        // -1 is the command processor failing to start, and 9009 it not finding the runner that is
        // there, not the runner's answer: under Wine, with many processes starting beside it, each
        // was seen once; it goes on a second try.
        for (int attempt = 1; (status == -1 || status == 9009) && attempt < 3; ++attempt)
            status = std::system(command.c_str());
        outcome.Status = status;
#else
        outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
        outcome.Out = ReadAll(dir_ / "out");
        outcome.Err = ReadAll(dir_ / "err");
        return outcome;
    }

    fs::path dir_;

private:
#ifdef _WIN32
    static constexpr const char* RunnerFile = "tavrin-replay.exe";
#else
    static constexpr const char* RunnerFile = "tavrin-replay";
#endif
};

}  // namespace runner_test

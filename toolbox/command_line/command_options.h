#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolbox {

// One option of a program's command line, as its table lists it.
struct OptionRow {
    const char* Name;         // "--trace"
    const char* Value;        // what follows it in the usage ("FILE"); nullptr: a switch
    const char* ValueNeeded;  // the refusal when it is missing ("a file": "--trace needs a file")
    const char* Help;         // its line in --help
};

// A program's command line: its options, at most one operand, and the words of its --help.
// -h/--help and --version belong to every program and are not listed.
struct CommandLine {
    const char* Program;                 // "tavrin-replay"
    std::span<const OptionRow> Options;
    const char* Operand = nullptr;       // the operand's name in the usage ("SCRIPT"); nullptr: none
    const char* OperandNoun = nullptr;   // in refusals ("script": "no script given")
    const char* OperandHelp = nullptr;   // its line in --help
    const char* About = nullptr;         // the lines after the usage line in --help
    const char* Footer = nullptr;        // the lines at the end of --help
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments read by a table: each option's value by name (a switch's is empty), the operand.
struct ParsedCommandLine {
    std::map<std::string, std::string, std::less<>> Values;
    std::optional<std::string> Operand;
    bool Help = false;
    bool Version = false;

    bool Has(const std::string& name) const { return Values.contains(name); }
    // The option's value; empty when it was not given.
    std::string Value(const std::string& name) const;
};

// Reads args by the table. Options take "--name VALUE" and "--name=VALUE"; a value is never
// empty and never starts with "--" (an option where the value should be means it was left out:
// "./--x" or "--trace=--x" names such a file). Each option may be given once: a second one is
// refused rather than one of the two silently lost. -h/--help and --version end the reading
// there and need no operand. Throws UsageError.
ParsedCommandLine ParseCommandLine(const CommandLine& table, const std::vector<std::string>& args);

// "usage: tavrin [--record FILE] ... [--version] [--help]": the line refusals end with.
std::string UsageLine(const CommandLine& table);
// What --help prints: the usage line, the table's lines, and the rules every option follows.
std::string HelpText(const CommandLine& table);

}  // namespace toolbox

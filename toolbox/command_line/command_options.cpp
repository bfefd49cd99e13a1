// The table-driven reader of both programs' command lines; its rules are in
// docs/command-line.md.
#include "toolbox/command_line/command_options.h"

#include <algorithm>

#include "toolbox/text/escaped_text.h"

namespace toolbox {

namespace {

constexpr const char* HelpName = "--help";
constexpr const char* HelpLetter = "-h";
constexpr const char* VersionName = "--version";

// The rules every table follows, said once in every --help.
constexpr const char* Rules =
    "Each option may be given once: a second one is refused, as one of the two would be lost\n"
    "unseen. --OPTION=VALUE is the same as --OPTION VALUE.\n";

// The name must match exactly, so an abbreviation finds nothing. The pointer leads into the
// table's own rows and lasts as long as they do.
const OptionRow* Find(const CommandLine& table, std::string_view name)
{
    // Not std::ranges::find_if: the web build's standard library has no ranges algorithms yet.
    const auto found = std::find_if(table.Options.begin(), table.Options.end(),
                                    [&](const OptionRow& option) { return option.Name == name; });
    return found == table.Options.end() ? nullptr : &*found;
}

// A lone "-" is an operand, while "-5" counts as an option and is refused as unknown unless the
// table lists it.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg.starts_with("-"); }

void TakeOperand(const CommandLine& table, const std::string& arg, ParsedCommandLine& parsed)
{
    if (table.Operand == nullptr) throw UsageError("unexpected argument '" + QuotedText(arg) + "'");
    if (parsed.Operand) throw UsageError(std::string("more than one ") + table.OperandNoun + ": '" + QuotedText(arg) + "'");
    parsed.Operand = arg;
}

// One line of --help: the left column padded to width, then what it does.
void AddLine(std::string& text, const std::string& left, std::size_t width, const char* help)
{
    // width must be no less than left.size(): the subtraction is unsigned and would wrap to a huge
    // count.
    text += "  " + left + std::string(width - left.size(), ' ') + help + '\n';
}

std::string Left(const OptionRow& option)
{
    return option.Value == nullptr ? std::string(option.Name) : std::string(option.Name) + ' ' + option.Value;
}

}  // namespace

// A switch that was given also yields an empty text, so only Has tells it from one that was not.
std::string ParsedCommandLine::Value(const std::string& name) const
{
    const auto found = Values.find(name);
    return found == Values.end() ? std::string() : found->second;
}

ParsedCommandLine ParseCommandLine(const CommandLine& table, const std::vector<std::string>& args)
{
    ParsedCommandLine parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!IsOption(arg)) {
            TakeOperand(table, arg, parsed);
            continue;
        }
        // The split is at the first "=", so "--trace=a=b" gives the name "--trace" and the value
        // "a=b". A single-dash argument is not split: "-h=x" stays whole and does not ask for
        // help.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const std::optional<std::string> attached =
            equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1));
        const bool help = name == HelpName || name == HelpLetter;
        // Reading goes left to right, so a mistake before --help is still refused, while anything
        // after it goes unread.
        if (help || name == VersionName) {
            if (attached) throw UsageError(name + " takes no value");
            (help ? parsed.Help : parsed.Version) = true;
            return parsed;
        }
        const OptionRow* option = Find(table, name);
        if (option == nullptr) throw UsageError("unknown option " + QuotedText(name));
        if (parsed.Has(name)) throw UsageError(name + " is given twice");
        if (option->Value == nullptr) {
            if (attached) throw UsageError(name + " takes no value");
            // Indexing the map adds an empty entry, which is what Has finds later and what makes a
            // second use of the switch a refusal.
            parsed.Values[name];
            continue;
        }
        // An option where the value should be means the value was left out.
        const bool nextIsValue = !attached && i + 1 < args.size() && !args[i + 1].starts_with("--");
        // Advancing i consumes the value, so it is not read again as an operand. "--trace="
        // attaches an empty text, which is refused below just like a missing one.
        const std::string value = attached ? *attached : nextIsValue ? args[++i] : std::string();
        if (value.empty()) throw UsageError(name + " needs " + option->ValueNeeded);
        parsed.Values[name] = value;
    }
    // Checked only after the loop, since the operand may stand before, between or after the
    // options.
    if (table.Operand != nullptr && !parsed.Operand) throw UsageError(std::string("no ") + table.OperandNoun + " given");
    return parsed;
}

std::string UsageLine(const CommandLine& table)
{
    std::string line = std::string("usage: ") + table.Program;
    for (const OptionRow& option : table.Options) line += " [" + Left(option) + "]";
    line += std::string(" [") + VersionName + "] [" + HelpName + "]";
    if (table.Operand != nullptr) line += std::string(" ") + table.Operand;
    return line;
}

std::string HelpText(const CommandLine& table)
{
    const std::string helpLeft = std::string(HelpLetter) + ", " + HelpName;
    // The left column is as wide as its longest entry plus two, which keeps a gap before every
    // help text. With a longest entry of 14 characters, the 9 of "--version" are followed by 7
    // spaces.
    std::size_t width = std::max(helpLeft.size(), std::string_view(VersionName).size());
    if (table.Operand != nullptr) width = std::max(width, std::string_view(table.Operand).size());
    for (const OptionRow& option : table.Options) width = std::max(width, Left(option).size());
    width += 2;

    std::string text = UsageLine(table) + '\n';
    if (table.About != nullptr) text += table.About;
    text += '\n';
    if (table.Operand != nullptr) AddLine(text, table.Operand, width, table.OperandHelp);
    for (const OptionRow& option : table.Options) AddLine(text, Left(option), width, option.Help);
    AddLine(text, VersionName, width, "print the version and exit");
    AddLine(text, helpLeft, width, "print this help and exit");
    text += '\n';
    text += Rules;
    if (table.Footer != nullptr) text += table.Footer;
    return text;
}

}  // namespace toolbox

// --diff: the frames where two traces differ, field by field; what it prints is in
// docs/recording.md ("Comparing two runs").
#include "tools/tavrin-replay/replay_trace_diff.h"

#include <algorithm>
#include <optional>

#include "tools/tavrin-replay/replay_trace_fields.h"

namespace replay {

namespace {

// Shown by ListFields in place of a value when one of the two lines lacks the field.
constexpr const char* None = "(none)";

struct Frame {
    long Number;
    std::size_t Line;  // from 0
};

// The frame number of every line, checked to be trace lines in order.
std::vector<Frame> FramesOf(const NamedTrace& trace)
{
    std::vector<Frame> frames;
    frames.reserve(trace.Lines.size());
    for (std::size_t line = 0; line < trace.Lines.size(); ++line) {
        const auto where = [&] { return trace.Name + ":" + std::to_string(line + 1) + ": "; };
        long number = 0;
        try {
            // TraceFields lets only digits through as the first value, so stol can fail here just
            // for a number too large for a long, which is caught below.
            number = std::stol(TraceFields(trace.Lines[line]).front().Value);
        } catch (const TraceLineError& error) {
            throw TraceDiffError(where() + "not a trace line: " + error.what());
        } catch (const std::out_of_range&) {
            throw TraceDiffError(where() + "a frame number past counting");
        }
        // Numbers must rise strictly, so a repeated one is refused too: DiffTraces walks both
        // lists once, side by side, and would pair lines wrongly without this order. Gaps are
        // allowed.
        if (!frames.empty() && number <= frames.back().Number)
            throw TraceDiffError(where() + "frame " + std::to_string(number) + " after frame "
                                 + std::to_string(frames.back().Number));
        frames.push_back({number, line});
    }
    return frames;
}

// The names a trace's layout is made of: every field of its first line but the shots and draws,
// which come and go.
std::vector<std::string> LayoutOf(const NamedTrace& trace)
{
    std::vector<std::string> names;
    if (trace.Lines.empty()) return names;
    for (const TraceField& field : TraceFields(trace.Lines.front()))
        if (!field.Name.starts_with("shots[") && !field.Name.starts_with("draws[")) names.push_back(field.Name);
    return names;
}

// Stops the comparison when the first lines name different fields; without it, a field added to
// the format would be listed again for frame after frame.
void CheckLayouts(const NamedTrace& before, const NamedTrace& after)
{
    const std::vector<std::string> was = LayoutOf(before), is = LayoutOf(after);
    // A trace without lines has no layout to disagree with, so it passes, and the other's frames
    // are then told as being in one trace only.
    if (was.empty() || is.empty() || was == is) return;
    const auto onlyIn = [](const std::vector<std::string>& these, const std::vector<std::string>& those) {
        for (const std::string& name : these)
            if (std::find(those.begin(), those.end(), name) == those.end()) return name;
        return std::string();
    };
    const std::string gone = onlyIn(was, is), added = onlyIn(is, was);
    // A name only the second trace has is told first: with hero.X in the first and hero.Y in the
    // second, the message is about hero.Y. When neither has a name of its own, the order is
    // blamed.
    const std::string what = !added.empty() ? "'" + added + "', which " + before.Name + " has not"
                             : !gone.empty() ? "no '" + gone + "', which " + before.Name + " has"
                                             : "the fields of " + before.Name + " in another order";
    throw TraceDiffError(after.Name + ":1: a trace of another layout: " + what);
}

// Each field that differs between the two lines of a frame.
void ListFields(long frame, const std::string& was, const std::string& is, std::ostream& out)
{
    const std::vector<TraceField> before = TraceFields(was), after = TraceFields(is);
    const auto find = [](const std::vector<TraceField>& fields, const std::string& name) -> const std::string* {
        for (const TraceField& field : fields)
            if (field.Name == name) return &field.Value;
        return nullptr;
    };
    const auto tell = [&](const std::string& name, const std::string* old, const std::string* now) {
        out << "frame " << frame << ' ' << name << ' ' << (old ? *old : None) << " -> " << (now ? *now : None)
            << '\n';
    };
    // Values are compared as text, so 40.5 and 40.50 differ. This pass tells changed and vanished
    // fields in the first line's order; the next adds those only the second line has, so a shared
    // field isn't told twice.
    for (const TraceField& field : before)
        if (const std::string* now = find(after, field.Name); !now || *now != field.Value)
            tell(field.Name, &field.Value, now);
    for (const TraceField& field : after)
        if (!find(before, field.Name)) tell(field.Name, nullptr, &field.Value);
}

}  // namespace

bool DiffTraces(const NamedTrace& before, const NamedTrace& after, long most, std::ostream& out)
{
    // FramesOf has to come first: it parses each line and turns a bad one into an error with name
    // and line, so the later TraceFields calls on the same lines cannot raise.
    const std::vector<Frame> was = FramesOf(before), is = FramesOf(after);
    CheckLayouts(before, after);
    long frames = 0, differing = 0, first = 0, last = 0;
    std::size_t i = 0, j = 0;
    while (i < was.size() || j < is.size()) {
        // The lowest number not yet handled; a trace that has run out takes the other's number.
        // Frames 1, 2, 4 against 1, 3, 4 are visited as 1, 2, 3, 4.
        const long number = std::min(i < was.size() ? was[i].Number : is[j].Number,
                                     j < is.size() ? is[j].Number : was[i].Number);
        // An index moves on only when its frame has this number, which holds for at least one
        // side, so the loop ends; the other side stays null and keeps its frame for later.
        const std::string* old = i < was.size() && was[i].Number == number ? &before.Lines[was[i++].Line] : nullptr;
        const std::string* now = j < is.size() && is[j].Number == number ? &after.Lines[is[j++].Line] : nullptr;
        ++frames;
        if (old && now && *old == *now) continue;
        if (differing == 0) out << "first difference: frame " << number << '\n';
        if (differing < most && old && now) ListFields(number, *old, *now, out);
        if (differing < most && !(old && now)) out << "frame " << number << " only in " << (old ? before : after).Name << '\n';
        // Printed once, at the first differing frame past the limit: with most at 2, the third
        // prints this and the fourth nothing. Counting goes on for the summary.
        if (differing == most) out << "(--max " << most << ": the other differing frames are not listed)\n";
        ++differing;
        if (first == 0) first = number;
        last = number;
    }
    if (differing == 0) {
        out << before.Name << " and " << after.Name << " are the same: " << frames << " frames\n";
        return false;
    }
    // The total counts a frame number once even if both traces have it: 1, 2, 4 against 1, 3, 4,
    // with 1 and 4 alike, gives 2 of 4, from 2 to 3.
    out << differing << " of " << frames << " frames differ, from frame " << first << " to frame " << last
        << " (frames in " << before.Name << ": " << before.Lines.size() << ", in " << after.Name << ": "
        << after.Lines.size() << ")\n";
    return true;
}

}  // namespace replay

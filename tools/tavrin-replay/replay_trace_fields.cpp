// A trace line's values by their paths, for --diff; the fields are in docs/trace-format.md, the
// paths in docs/recording.md ("Comparing two runs").
#include "tools/tavrin-replay/replay_trace_fields.h"

namespace replay {

namespace {

// Reads the JSON the trace writes (objects, arrays, numbers, true, false, strings without
// escapes) into named fields.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // Good for one call, since the fields are moved out. The outermost value gets an empty name,
    // so its keys become paths without a leading dot. Even a trailing space counts as text after
    // the object.
    std::vector<TraceField> Read()
    {
        Value("");
        if (at_ != text_.size()) Fail("text after the object");
        return std::move(fields_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw TraceLineError(what + " at column " + std::to_string(at_ + 1));
    }

    // The end of the text reads as a zero character, which matches no expected one, so a line cut
    // short ends in Fail instead of a read past the end.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void Expect(char ch)
    {
        if (Peek() != ch) Fail(std::string("no '") + ch + "'");
        ++at_;
    }

    std::string String()
    {
        Expect('"');
        const std::size_t end = text_.find('"', at_);
        if (end == std::string_view::npos) Fail("an unended string");
        std::string text(text_.substr(at_, end - at_));
        at_ = end + 1;
        return text;
    }

    // Adds one field for a plain value and hands objects and arrays on with their path; an empty
    // one of these adds no field.
    void Value(const std::string& name)
    {
        if (Peek() == '{') return Object(name);
        if (Peek() == '[') return Array(name);
        const std::size_t start = at_;
        if (Peek() == '"') {
            // Called only to move past the string; the field keeps its quotes, so "1" and 1 stay
            // different values.
            String();
        } else {
            while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']') ++at_;
            if (at_ == start) Fail("no value");
        }
        fields_.push_back({name, std::string(text_.substr(start, at_ - start))});
    }

    void Object(const std::string& name)
    {
        Expect('{');
        if (Peek() == '}') return static_cast<void>(++at_);
        for (;;) {
            const std::string key = String();
            Expect(':');
            Value(name.empty() ? key : name + "." + key);
            if (Peek() == '}') return static_cast<void>(++at_);
            Expect(',');
        }
    }

    // An entry is named by its place, or by its slot when its first key is "slot" (the shots).
    void Array(const std::string& name)
    {
        Expect('[');
        if (Peek() == ']') return static_cast<void>(++at_);
        for (int place = 0;; ++place) {
            // Marks where this entry's fields begin, so that only they are renamed below; an entry
            // that added none is left alone.
            const std::size_t first = fields_.size();
            Value(name + "[" + std::to_string(place) + "]");
            const std::string prefix = name + "[" + std::to_string(place) + "]";
            if (fields_.size() > first && fields_[first].Name == prefix + ".slot") {
                // Naming by slot keeps a shot's path when others before it come or go. At place 0,
                // {"slot":3,"VX":2} first gives shots[0].slot and shots[0].VX; the slot field is
                // dropped and the other becomes shots[3].VX.
                const std::string slot = name + "[" + fields_[first].Value + "]";
                fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(first));
                for (std::size_t k = first; k < fields_.size(); ++k) fields_[k].Name.replace(0, prefix.size(), slot);
            }
            if (Peek() == ']') return static_cast<void>(++at_);
            Expect(',');
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<TraceField> fields_;
};

}  // namespace

std::vector<TraceField> TraceFields(std::string_view line)
{
    // Checked here because the reader would also take an array or a bare value at the top.
    if (line.empty() || line.front() != '{') throw TraceLineError("not a JSON object");
    std::vector<TraceField> fields = FieldReader(line).Read();
    // Digits only, so -1, 1.5 and a quoted "12" are refused; FramesOf relies on this when it
    // converts the first field.
    if (fields.empty() || fields.front().Name != "frame" || fields.front().Value.empty()
        || fields.front().Value.find_first_not_of("0123456789") != std::string::npos)
        throw TraceLineError("no frame number first");
    return fields;
}

}  // namespace replay

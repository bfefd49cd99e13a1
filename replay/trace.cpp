// Writing a frame's trace line; the fields, their order and how values are written are in
// docs/trace-format.md.
#include "replay/trace.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "replay/shortest_real.h"
#include "game/Unit1.h"

namespace replay {

namespace {

// Appends "key":value pairs, with commas, to one JSON line, writing the characters straight into
// the line's string: each field first makes room for its longest text, and nothing else may fail.
class JsonWriter {
public:
    // A frame's line is about 700 bytes: one allocation for most lines.
    explicit JsonWriter(std::string& text) : text_(text) { text_.resize(1024); }

    void Open(char bracket, std::string_view key = {})
    {
        char* out = Key(key, 1);
        *out++ = bracket;
        End(out);
        first_ = true;
    }
    void Close(char bracket)
    {
        char* out = Room(1);
        *out++ = bracket;
        End(out);
        first_ = false;
    }
    void Int(std::string_view key, std::int64_t value)
    {
        constexpr std::size_t longest = 20;  // -9223372036854775808
        char* out = Key(key, longest);
        End(std::to_chars(out, out + longest, value).ptr);
    }
    void Bool(std::string_view key, bool value)
    {
        const std::string_view text = value ? "true" : "false";
        char* out = Key(key, text.size());
        End(std::copy(text.begin(), text.end(), out));
    }
    // Shortest text that reads back as the same value, for float and double alike.
    template <typename T>
    void Real(std::string_view key, T value)
    {
        End(replay::WriteShortestReal(Key(key, replay::LongestReal), value));
    }
    // The line is whole: the string keeps what was written.
    void Finish() { text_.resize(used_); }

private:
    char* Room(std::size_t length)
    {
        if (text_.size() - used_ < length) text_.resize(std::max(2 * text_.size(), used_ + length));
        return text_.data() + used_;
    }
    // Writes the comma and the key, with room after them for a value of that length.
    char* Key(std::string_view key, std::size_t valueLength)
    {
        char* out = Room(key.size() + 4 + valueLength);
        if (!first_) *out++ = ',';
        first_ = false;
        if (!key.empty()) {
            *out++ = '"';
            out = std::copy(key.begin(), key.end(), out);
            *out++ = '"';
            *out++ = ':';
        }
        return out;
    }
    void End(const char* out) { used_ = static_cast<std::size_t>(out - text_.data()); }

    std::string& text_;
    std::size_t used_ = 0;
    bool first_ = true;
};

// The keys repeat the field names; renaming or moving one changes the bytes of a trace.
void WriteInput(JsonWriter& json, const TJoyKeyD& k)
{
    json.Open('{', "input");
    json.Int("AxisX", k.AxisX);
    json.Int("AxisY", k.AxisY);
    json.Int("Btn0", k.Btn0);
    json.Int("Btn1", k.Btn1);
    json.Int("Btn2", k.Btn2);
    json.Int("Btn3", k.Btn3);
    json.Int("Btn4", k.Btn4);
    json.Int("PushX", k.PushX);
    json.Int("PushY", k.PushY);
    json.Int("Push0", k.Push0);
    json.Int("Push1", k.Push1);
    json.Int("Release0", k.Release0);
    json.Int("RepeatX", k.RepeatX);
    json.Int("RepeatY", k.RepeatY);
    json.Int("RepeatWait", k.RepeatWait);
    json.Int("Dir4X", k.Dir4X);
    json.Int("Dir4Y", k.Dir4Y);
    json.Bool("JoyOn", k.JoyOn);
    json.Close('}');
}

void WriteHero(JsonWriter& json, const TChara& c)
{
    json.Open('{', "hero");
    json.Real("X", c.X);
    json.Real("Y", c.Y);
    json.Real("VX", c.VX);
    json.Real("VY", c.VY);
    json.Int("CenterX", c.CenterX);
    json.Int("CenterY", c.CenterY);
    json.Int("HitLeft", c.HitLeft);
    json.Int("HitTop", c.HitTop);
    json.Int("HitRight", c.HitRight);
    json.Int("HitBottom", c.HitBottom);
    json.Int("InsetTop", c.InsetTop);
    json.Bool("Alive", c.Alive);
    json.Bool("OnGround", c.OnGround);
    json.Bool("OnLadder", c.OnLadder);
    json.Bool("LadderTop", c.LadderTop);
    json.Bool("Sliding", c.Sliding);
    json.Bool("Walking", c.Walking);
    json.Bool("FacingRight", c.FacingRight);
    json.Bool("GravityOn", c.GravityOn);
    json.Bool("HitWall", c.HitWall);
    json.Int("ShotCount", c.ShotCount);
    json.Int("IdleCount", c.IdleCount);
    json.Int("WalkCount", c.WalkCount);
    json.Int("ClimbCount", c.ClimbCount);
    json.Int("ShootTime", c.ShootTime);
    json.Int("SlideTime", c.SlideTime);
    json.Int("StepCount", c.StepCount);
    json.Int("Charge", c.Charge);
    json.Close('}');
}

void WriteShots(JsonWriter& json, const TForm1& form)
{
    json.Open('[', "shots");
    for (std::size_t slot = 0; slot < form.Guns.size(); ++slot) {
        // Free slots are dereferenced as well, since Kind is read through the pointer, so each
        // slot must hold an object.
        const TGun& g = *form.Guns[slot];
        if (g.Kind == gkFreeSlot) continue;
        json.Open('{');
        // Free slots are left out, so the index is written to tell which slot of the pool a shot
        // is in.
        json.Int("slot", static_cast<std::int64_t>(slot));
        json.Int("Kind", g.Kind);
        json.Int("Owner", g.Owner);
        json.Bool("FacingRight", g.FacingRight != 0);
        json.Real("X", g.X);
        json.Real("Y", g.Y);
        json.Real("VX", g.VX);
        json.Real("VY", g.VY);
        json.Int("CenterX", g.CenterX);
        json.Int("CenterY", g.CenterY);
        json.Int("HalfSize", g.HalfSize);
        json.Int("Timer", g.Timer);
        json.Int("AnimCount", g.AnimCount);
        json.Close('}');
    }
    json.Close(']');
}

// Keeps the order of the vector; without draws the array is written empty.
void WriteDraws(JsonWriter& json, const std::vector<DrawRecord>& draws)
{
    json.Open('[', "draws");
    for (const DrawRecord& draw : draws) {
        json.Open('{');
        json.Int("pattern", draw.Pattern);
        json.Int("x", draw.X);
        json.Int("y", draw.Y);
        json.Bool("mirrored", draw.Mirrored);
        json.Close('}');
    }
    json.Close(']');
}

// Kept out of TraceLine, whose string has to be destroyed if anything throws: in the web build
// every call that might throw from a function with something to destroy goes through JavaScript,
// and inlined here that would be every field of the line.
[[gnu::noinline]] void WriteLine(std::string& line, long frame, const TForm1& form, const std::vector<DrawRecord>& draws)
{
    JsonWriter json(line);
    json.Open('{');
    json.Int("frame", frame);
    WriteInput(json, *form.KeyD);
    WriteHero(json, *form.Charas[0]);
    WriteShots(json, form);
    WriteDraws(json, draws);
    json.Close('}');
    json.Finish();
}

}  // namespace

std::string TraceLine(long frame, const TForm1& form, const std::vector<DrawRecord>& draws)
{
    std::string line;
    WriteLine(line, frame, form, draws);
    return line;
}

}  // namespace replay

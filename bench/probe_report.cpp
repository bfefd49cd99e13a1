// tavrin-probe-report GAME_LOG REFERENCE_LOG [DOUBLE_LOG]: the probe's table, each figure of the
// game beside the same figure of the plain SDL2 loop and their ratio, as Markdown; with the log of
// a run at double size, a second table sets the game at double size beside the game at 1x.
#include <cstdio>
#include <iterator>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "bench/probe_stats.h"

namespace {

// One line of a table: the same Value function is applied to both runs, so the two columns show
// the same figure.
struct Row {
    const char* Name;
    // An empty result prints as a dash. A plain double, such as a spread's mean, converts to a
    // filled optional, so a spread without samples prints as 0.
    std::function<std::optional<double>(const probe::Figures&)> Value;
    const char* Unit;
    int Decimals;
    // Printed as it stands; no figure is compared with it.
    const char* Target;
};

// Formats a figure for its cell: 16.667 with 2 decimals and the unit " ms" gives "16.67 ms". The
// unit goes in through %s, so a percent sign in it prints literally.
std::string Text(std::optional<double> value, const Row& row)
{
    if (!value) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", row.Decimals, *value, row.Unit);
    return text;
}

// The quotient to two decimals, so 3.0 against 2.0 gives "1.50". A figure missing on either side,
// or a reference of zero as with no missed frames, gives a dash instead of a division by zero.
std::string Ratio(std::optional<double> game, std::optional<double> reference)
{
    if (!game || !reference || *reference == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *game / *reference);
    return text;
}

// Wraps a count as the optional that Row::Value returns. It is filled even for 0, so a count of
// none prints as 0 and not as a dash.
std::optional<double> Count(int count) { return static_cast<double>(count); }

// Prints the rows for two runs side by side, with the first's figure divided by the second's.
void PrintTable(const char* first, const char* second, const Row* rows, std::size_t count, const probe::Figures& a,
                const probe::Figures& b)
{
    std::printf("| figure | %s | %s | %s / %s | target |\n|---|---|---|---|---|\n", first, second, first, second);
    for (std::size_t i = 0; i < count; ++i) {
        const Row& row = rows[i];
        // Kept unrounded for the ratio, which can therefore differ slightly from the quotient of
        // the two printed figures.
        const auto mine = row.Value(a), theirs = row.Value(b);
        std::printf("| %s | %s | %s | %s | %s |\n", row.Name, Text(mine, row).c_str(), Text(theirs, row).c_str(),
                    Ratio(mine, theirs).c_str(), row.Target);
    }
}

// Empty only when the file cannot be opened. A log without any known line still gives Figures,
// whose gaps then print as dashes or zeros.
std::optional<probe::Figures> Read(const char* path)
{
    std::ifstream log(path);
    if (!log) {
        std::fprintf(stderr, "tavrin-probe-report: cannot read %s\n", path);
        return std::nullopt;
    }
    return probe::Measure(probe::ReadRun(log));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: tavrin-probe-report GAME_LOG REFERENCE_LOG [DOUBLE_LOG]\n");
        return 2;
    }
    // Both logs are read before either result is tested, so two unreadable paths are both reported
    // in one run.
    const auto game = Read(argv[1]), reference = Read(argv[2]);
    // Empty both when no third log was given and when it could not be read; the test below tells
    // the cases apart by argc.
    const auto doubled = argc == 4 ? Read(argv[3]) : std::nullopt;
    if (!game || !reference || (argc == 4 && !doubled)) return 1;

    using F = const probe::Figures&;
    // The order here is the order printed. The lambdas capture nothing and read only the Figures
    // passed in, so one array serves both columns.
    const Row rows[] = {
        {"start-up to the first present", [](F f) { return f.StartUpMs; }, " ms", 1, "under 150 ms"},
        {"present interval, mean", [](F f) { return f.Intervals.Mean; }, " ms", 2, "16.67 ms"},
        {"present interval, p50", [](F f) { return f.Intervals.P50; }, " ms", 2, "16.67 ms"},
        {"present interval, p99", [](F f) { return f.Intervals.P99; }, " ms", 2, "16.67 ms ± 1 ms (with vsync)"},
        {"present interval, max", [](F f) { return f.Intervals.Max; }, " ms", 2, ""},
        {"intervals measured", [](F f) { return Count(f.Intervals.Count); }, "", 0, ""},
        {"frames missed", [](F f) { return Count(static_cast<int>(f.FramesMissed)); }, "", 0, "0"},
        {"present call, mean", [](F f) { return f.PresentCall.Mean; }, " ms", 2, ""},
        {"present call, p99", [](F f) { return f.PresentCall.P99; }, " ms", 2, ""},
        {"CPU, % of one core", [](F f) { return f.CpuPercent; }, " %", 2, "under 3 %"},
        {"CPU outside the yield phases", [](F f) { return f.CpuBesidesSpinPercent; }, " %", 2, ""},
        {"yield phase a frame (first yield to present)", [](F f) { return f.YieldPhaseMs; }, " ms", 2, ""},
        {"sleeps a frame", [](F f) { return f.SleepsPerFrame; }, "", 1, ""},
        {"yields a frame", [](F f) { return f.YieldsPerFrame; }, "", 1, ""},
        {"event pumps a frame", [](F f) { return f.PumpsPerFrame; }, "", 2, ""},
        {"peak resident memory", [](F f) { return f.PeakMiB; }, " MiB", 1, "under 60 MB"},
        {"X key to picture, mean", [](F f) { return f.InputToPicture.Mean; }, " ms", 1, ""},
        {"X key to picture, p50", [](F f) { return f.InputToPicture.P50; }, " ms", 1, ""},
        {"X key to picture, max", [](F f) { return f.InputToPicture.Max; }, " ms", 1,
         "16.67 ms plus the present"},
        {"presses answered", [](F f) { return Count(f.InputToPicture.Count); }, "", 0, "every press"},
        {"presses sent", [](F f) { return Count(f.Presses); }, "", 0, ""},
    };
    PrintTable("game", "loop", rows, std::size(rows), *game, *reference);
    if (doubled) {
        // A shorter list for comparing the sizes; the first target applies to the ratio column,
        // not to either percentage.
        const Row doubleRows[] = {
            {"CPU, % of one core", [](F f) { return f.CpuPercent; }, " %", 2, "2x / 1x at most 1.15"},
            {"CPU outside the yield phases", [](F f) { return f.CpuBesidesSpinPercent; }, " %", 2, ""},
            {"yield phase a frame (first yield to present)", [](F f) { return f.YieldPhaseMs; }, " ms", 2, ""},
            {"present interval, p50", [](F f) { return f.Intervals.P50; }, " ms", 2, "16.67 ms"},
            {"frames missed", [](F f) { return Count(static_cast<int>(f.FramesMissed)); }, "", 0, "0"},
            {"present call, mean", [](F f) { return f.PresentCall.Mean; }, " ms", 2, ""},
            {"event pumps a frame", [](F f) { return f.PumpsPerFrame; }, "", 2, ""},
            {"peak resident memory", [](F f) { return f.PeakMiB; }, " MiB", 1, ""},
        };
        std::printf("\nThe game at double size (512 x 448) beside the game at 1x:\n\n");
        // The game at 1x moves to second place here, as the divisor: 3.3 % at double size against
        // 3.0 % gives 1.10.
        PrintTable("2x", "1x", doubleRows, std::size(doubleRows), *doubled, *game);
    }
    return 0;
}

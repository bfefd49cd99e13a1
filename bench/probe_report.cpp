// tavrin-probe-report GAME_LOG REFERENCE_LOG: the probe's table, each figure of the game beside
// the same figure of the plain SDL2 loop and their ratio, as Markdown.
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "bench/probe_stats.h"

namespace {

struct Row {
    const char* Name;
    std::function<std::optional<double>(const probe::Figures&)> Value;
    const char* Unit;
    int Decimals;
    const char* Target;
};

std::string Text(std::optional<double> value, const Row& row)
{
    if (!value) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", row.Decimals, *value, row.Unit);
    return text;
}

std::string Ratio(std::optional<double> game, std::optional<double> reference)
{
    if (!game || !reference || *reference == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *game / *reference);
    return text;
}

std::optional<double> Count(int count) { return static_cast<double>(count); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavrin-probe-report GAME_LOG REFERENCE_LOG\n");
        return 2;
    }
    std::ifstream gameLog(argv[1]), referenceLog(argv[2]);
    if (!gameLog || !referenceLog) {
        std::fprintf(stderr, "tavrin-probe-report: cannot read %s\n", gameLog ? argv[2] : argv[1]);
        return 1;
    }
    const probe::Figures game = probe::Measure(probe::ReadRun(gameLog));
    const probe::Figures reference = probe::Measure(probe::ReadRun(referenceLog));

    using F = const probe::Figures&;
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
        {"peak resident memory", [](F f) { return f.PeakMiB; }, " MiB", 1, "under 60 MB"},
        {"X key to picture, mean", [](F f) { return f.InputToPicture.Mean; }, " ms", 1, ""},
        {"X key to picture, p50", [](F f) { return f.InputToPicture.P50; }, " ms", 1, ""},
        {"X key to picture, max", [](F f) { return f.InputToPicture.Max; }, " ms", 1,
         "16.67 ms plus the present"},
        {"presses answered", [](F f) { return Count(f.InputToPicture.Count); }, "", 0, "every press"},
        {"presses sent", [](F f) { return Count(f.Presses); }, "", 0, ""},
    };
    std::printf("| figure | game | plain SDL2 loop | game / loop | target |\n|---|---|---|---|---|\n");
    for (const Row& row : rows) {
        const auto mine = row.Value(game), theirs = row.Value(reference);
        std::printf("| %s | %s | %s | %s | %s |\n", row.Name, Text(mine, row).c_str(), Text(theirs, row).c_str(),
                    Ratio(mine, theirs).c_str(), row.Target);
    }
    return 0;
}

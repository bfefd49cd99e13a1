#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

// What one probe run recorded, and the figures made from it.
namespace probe {

struct Present {
    std::int64_t Time;      // nanoseconds, after the present returned
    std::uint64_t Hash;     // of the watched region of the presented picture
    std::int64_t Duration;  // nanoseconds in the present call
};

// What the program did between two presents, noted with the second.
struct FrameWork {
    std::int64_t Time;  // nanoseconds, as the present was called
    long Sleeps, Yields, Pumps;
    std::int64_t YieldPhase;  // nanoseconds from the first yield to the present, 0 without one
    std::int64_t YieldCpu;    // CPU nanoseconds of the thread over that time
};

struct Run {
    std::optional<std::int64_t> Start;  // the exec
    std::vector<Present> Presents;
    std::vector<FrameWork> Work;
    std::optional<std::int64_t> MeasureFrom, MeasureTo;
    std::vector<std::int64_t> Presses;
    std::optional<double> CpuSeconds;  // used over the measured stretch
    std::optional<double> PeakKiB;     // resident, at the end
};

// Reads the log's lines; lines it does not know are skipped.
Run ReadRun(std::istream& log);

struct Spread {
    double Mean = 0, P50 = 0, P99 = 0, Max = 0;  // milliseconds
    int Count = 0;
};

struct Figures {
    std::optional<double> StartUpMs;
    Spread Intervals;
    long FramesMissed = 0;
    Spread PresentCall;
    std::optional<double> CpuPercent;
    std::optional<double> PeakMiB;
    Spread InputToPicture;
    int Presses = 0;
    // Means a frame over the measured stretch.
    std::optional<double> SleepsPerFrame, YieldsPerFrame, PumpsPerFrame, YieldPhaseMs;
    // The CPU used outside the yield phases (the pacing's spin), % of one core.
    std::optional<double> CpuBesidesSpinPercent;
};

// Present intervals and present calls inside the measured stretch; a frame counts as missed for every whole
// frame period of 1/60 s beyond the first that an interval lasted (rounded to the nearest).
// Input to picture: from each press to the first present after it whose region shows something
// that no present of the resting stretch before the first press showed.
Figures Measure(const Run& run);

// Nearest-rank percentile of values, p from 0 to 1; 0 for no values.
double Percentile(std::vector<double> values, double p);

}  // namespace probe

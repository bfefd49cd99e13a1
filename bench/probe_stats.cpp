/*
 * Turns a probe log into figures in two steps: ReadRun sorts the lines into a Run, and Measure
 * reduces that to spreads, means and percentages. The measure and end marks bound the intervals,
 * present calls and per-frame work, so a log lacking either mark leaves those empty. Idle and
 * present lines are paired by their order in the log, which must therefore be kept.
 */
#include "bench/probe_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>
#include <string>

namespace probe {

namespace {

constexpr double FramePeriodMs = 1000.0 / 60.0;

double Ms(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

// With no values everything stays 0, and only Count tells that from a spread of real zeros.
Spread SpreadOf(const std::vector<double>& values)
{
    Spread spread;
    spread.Count = static_cast<int>(values.size());
    if (values.empty()) return spread;
    spread.Mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    spread.P50 = Percentile(values, 0.5);
    spread.P99 = Percentile(values, 0.99);
    spread.Max = *std::max_element(values.begin(), values.end());
    return spread;
}

// Both ends belong to the stretch; without both marks nothing is inside it.
bool Measured(const Run& run, std::int64_t time)
{
    return run.MeasureFrom && run.MeasureTo && time >= *run.MeasureFrom && time <= *run.MeasureTo;
}

// A press that no new picture follows adds no entry, so the result can be shorter than Presses and
// its size is the number answered.
std::vector<double> InputToPicture(const Run& run)
{
    std::vector<double> latencies;
    if (run.Presses.empty() || !run.MeasureFrom) return latencies;
    // The program may animate at rest, so all pictures seen before the first press are collected,
    // not just the last one.
    std::set<std::uint64_t> resting;
    for (const Present& present : run.Presents)
        if (present.Time >= *run.MeasureFrom && present.Time < run.Presses.front()) resting.insert(present.Hash);
    for (std::size_t i = 0; i < run.Presses.size(); ++i) {
        const std::int64_t press = run.Presses[i];
        // The search ends at the following press, so one late picture is not credited to two
        // presses; the last press has no such limit.
        const std::int64_t next = i + 1 < run.Presses.size() ? run.Presses[i + 1] : INT64_MAX;
        const auto reaction = std::find_if(run.Presents.begin(), run.Presents.end(), [&](const Present& present) {
            return present.Time > press && present.Time < next && !resting.contains(present.Hash);
        });
        if (reaction != run.Presents.end()) latencies.push_back(Ms(reaction->Time - press));
    }
    return latencies;
}

}  // namespace

// Takes a copy, so sorting leaves the caller's order alone.
double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For 10 values, p = 0.5 gives rank 5, the fifth smallest, and p = 0.99 gives ceil(9.9) = 10,
    // the largest. The clamp lifts the rank 0 of p = 0 to 1.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

Run ReadRun(std::istream& log)
{
    Run run;
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        std::int64_t time = 0;
        if (what == "start" && words >> time) {
            run.Start = time;
        } else if (what == "present" && words >> time) {
            std::uint64_t hash = 0;
            std::int64_t duration = 0;
            words >> hash >> duration;
            run.Presents.push_back({time, hash, duration});
            // The idle line comes before its present, so equal sizes mean the last work entry
            // belongs to this one. It takes the present's own time, so both fall inside or outside
            // the stretch together.
            if (run.Work.size() == run.Presents.size()) run.Work.back().Time = time;
        } else if (what == "idle") {
            FrameWork work{};
            // The present that follows gives the time.
            if (words >> work.Sleeps >> work.Yields >> work.Pumps >> work.YieldPhase >> work.YieldCpu)
                run.Work.push_back(work);
        } else if (what == "measure" && words >> time) {
            run.MeasureFrom = time;
        } else if (what == "end" && words >> time) {
            run.MeasureTo = time;
        } else if (what == "press" && words >> time) {
            run.Presses.push_back(time);
        } else if (what == "cpu") {
            double ticks = 0, perSecond = 0;
            // 150 ticks at 100 a second make 1.5 s; a rate of zero is ignored.
            if (words >> ticks >> perSecond && perSecond > 0) run.CpuSeconds = ticks / perSecond;
        } else if (what == "hwm") {
            double kib = 0;
            if (words >> kib) run.PeakKiB = kib;
        }
    }
    return run;
}

Figures Measure(const Run& run)
{
    Figures figures;
    if (run.Start && !run.Presents.empty()) figures.StartUpMs = Ms(run.Presents.front().Time - *run.Start);

    std::vector<double> intervals, calls;
    for (const Present& present : run.Presents)
        if (Measured(run, present.Time)) calls.push_back(Ms(present.Duration));
    figures.PresentCall = SpreadOf(calls);
    for (std::size_t i = 1; i < run.Presents.size(); ++i) {
        // Both presents must be inside, so an interval that straddles a mark is left out.
        if (!Measured(run, run.Presents[i - 1].Time) || !Measured(run, run.Presents[i].Time)) continue;
        const double interval = Ms(run.Presents[i].Time - run.Presents[i - 1].Time);
        intervals.push_back(interval);
        // 50 ms rounds to 3 periods and counts 2 missed; 20 ms rounds to 1 and counts none. The
        // max keeps an interval that rounds to 0 from lowering the total.
        figures.FramesMissed += std::max(0L, std::lround(interval / FramePeriodMs) - 1);
    }
    figures.Intervals = SpreadOf(intervals);

    // 0.3 CPU seconds over a 10 s stretch give 3 %.
    if (run.CpuSeconds && run.MeasureFrom && run.MeasureTo && *run.MeasureTo > *run.MeasureFrom)
        figures.CpuPercent = 100.0 * *run.CpuSeconds / (Ms(*run.MeasureTo - *run.MeasureFrom) / 1000.0);
    if (run.PeakKiB) figures.PeakMiB = *run.PeakKiB / 1024.0;

    double sleeps = 0, yields = 0, pumps = 0, yieldPhase = 0, yieldCpuMs = 0;
    int frames = 0;
    for (const FrameWork& work : run.Work) {
        if (!Measured(run, work.Time)) continue;
        ++frames;
        sleeps += static_cast<double>(work.Sleeps);
        yields += static_cast<double>(work.Yields);
        pumps += static_cast<double>(work.Pumps);
        yieldPhase += Ms(work.YieldPhase);
        yieldCpuMs += Ms(work.YieldCpu);
    }
    // Without measured frames the means stay empty instead of becoming 0.
    if (frames > 0) {
        figures.SleepsPerFrame = sleeps / frames;
        figures.YieldsPerFrame = yields / frames;
        figures.PumpsPerFrame = pumps / frames;
        figures.YieldPhaseMs = yieldPhase / frames;
        // CpuPercent is set only for a stretch with both marks and a positive length, which the
        // division below relies on. With 3 % in total and 100 ms of yield CPU over 10 s, 2 %
        // remains.
        if (figures.CpuPercent)
            figures.CpuBesidesSpinPercent = *figures.CpuPercent - 100.0 * (yieldCpuMs / 1000.0) / (Ms(*run.MeasureTo - *run.MeasureFrom) / 1000.0);
    }

    figures.Presses = static_cast<int>(run.Presses.size());
    figures.InputToPicture = SpreadOf(InputToPicture(run));
    return figures;
}

}  // namespace probe

// The benchmarks' own main: runs them as Google Benchmark does, then prints every figure
// beside the floor measured in the same run, and the ratio. These machines are shared
// and noisy, so only a ratio of two figures from one run means anything.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The decimals argument fills the * in the format, so Fixed(2.5, 1, "x") gives "2.5x". snprintf
// cuts a result longer than 31 characters instead of running past the buffer.
std::string Fixed(double value, int decimals, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f%s", decimals, value, unit);
  return text;
}

// Times are held in nanoseconds whatever unit the benchmark reports in, so a figure in
// milliseconds can be divided by a floor in microseconds.
struct Measured {
  double realNs = 0;
  double cpuNs = 0;
  std::map<std::string, double> counters;
};

// A row of the table: a figure and its floor, each a benchmark's time or one of its
// counters. A goal of 0 means none is set.
struct Row {
  const char* figure;
  // Must equal the key ReportRuns builds, the function's name and then "/" and its arguments, as
  // in "BM_HostNamePrompt/16"; otherwise the row prints as not run.
  const char* benchmark;
  const char* counter;  // nullptr: the time per call
  const char* floorName;
  const char* floorBenchmark;
  const char* floorCounter;
  // The highest ratio that still passes.
  double goal;
  bool elapsed = false;  // the ratio in elapsed time: a figure that waits, not computes
};

constexpr Row kRows[] = {
    {"galaxy creation (1 node)", "BM_NewGalaxyByMaxNodes/1", nullptr,
     "writing its bytes", "BM_WriteNewGalaxyBytes", nullptr, 4},
    {"galaxy creation (8 nodes)", "BM_NewGalaxyByMaxNodes/8", nullptr,
     "writing its bytes", "BM_WriteNewGalaxyBytes", nullptr, 4},
    {"opening a galaxy", "BM_OpenExistingGalaxy", nullptr,
     "reading what it reads", "BM_ReadOpenedGalaxyBytes", nullptr, 0},
    {"/M on a busy galaxy", "BM_DailyRunBusy", nullptr,
     "each record once", "BM_DailyRunFloor", nullptr, 2.5},
    {"rankings", "BM_Rankings", nullptr, "reading its files", "BM_RankingsFloor", nullptr, 5},
    {"complete port report", "BM_CompletePortReport", nullptr,
     "reading its file", "BM_PortReportFloor", nullptr, 0},
    {"first rankings after creation", "BM_FirstRankingsAfterCreation", nullptr,
     "a later rankings", "BM_LaterRankingsOnNewGalaxy", nullptr, 3},
    {"PlotCourse", "BM_PlotCourseFromSectorOne", nullptr,
     "plain breadth-first", "BM_PlainBreadthFirst", nullptr, 0},
    {"record transaction", "BM_RecordTransaction", nullptr,
     "plain read and write", "BM_PlainReadWrite", nullptr, 0},
    {"sector view, bytes", "BM_SectorViewBytes", "sent", "its text", "BM_SectorViewBytes", "text", 0},
    {"help screen, bytes", "BM_HelpScreenBytes", "sent", "its text", "BM_HelpScreenBytes", "text", 0},
    {"ship information, bytes", "BM_ShipInfoBytes", "sent", "its text", "BM_ShipInfoBytes", "text", 0},
    {"connect to Name:, 16 idle", "BM_HostNamePrompt/16", nullptr, "with none idle", "BM_HostNamePrompt/0", nullptr, 1.5,
     true},
};

// Keeps what the console shows and notes each result: the median when repeated.
class TableReporter final : public benchmark::ConsoleReporter {
 public:
  // The library calls this as results come in, possibly several times for one benchmark:
  // repetitions arrive as plain runs and their statistics as aggregates.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      // With repetitions the first run is kept as a stand-by and later ones are skipped; the
      // median has no such check, so it overwrites that entry when it comes.
      if (!median && results_.count(name) != 0 && run.repetitions > 1) continue;
      Measured& m = results_[name];
      // The multiplier is units per second: 1e3 for milliseconds, so toNs is 1e6 and 2.5 ms
      // becomes 2500000 ns.
      const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      m.realNs = run.GetAdjustedRealTime() * toNs;
      m.cpuNs = run.GetAdjustedCPUTime() * toNs;
      for (const auto& [key, counter] : run.counters) m.counters[key] = counter.value;
    }
  }

  // Needs the results ReportRuns has gathered, so it is called after the benchmarks have run. Rows
  // come out in the order of kRows, not in the order of running.
  void PrintTable() const {
    std::printf("\n%-31s %12s  %-22s %12s %8s %8s %6s\n", "figure", "value", "floor", "value",
                "ratio", "wall", "goal");
    // 106 is the width of the heading: columns of 31, 12, 22, 12, 8, 8 and 6 characters with 7
    // spaces between them.
    std::printf("%s\n", std::string(106, '-').c_str());
    for (const Row& row : kRows) {
      const auto figure = Lookup(row.benchmark, row.counter, row.elapsed);
      const auto floor = Lookup(row.floorBenchmark, row.floorCounter, row.elapsed);
      // A benchmark left out by a filter or stopped by an error has no entry, and a floor of zero
      // cannot be divided by.
      if (!figure || !floor || *floor <= 0) {
        std::printf("%-31s %12s\n", row.figure, "(not run)");
        continue;
      }
      const double ratio = *figure / *floor;
      std::string wall = "";
      if (row.counter == nullptr) {
        // Both lookups hold a value here: the check above found both benchmarks, and a time lookup
        // fails only when the name is missing.
        const double wallRatio = *Lookup(row.benchmark, nullptr, true) /
                                 *Lookup(row.floorBenchmark, nullptr, true);
        wall = Fixed(wallRatio, 2, "x");
      }
      // The mark compares the unrounded ratio, so 4.001 against a goal of 4 prints as 4.00x and is
      // still marked over; exactly 4 is not.
      std::printf("%-31s %12s  %-22s %12s %7.2fx %8s %6s%s\n", row.figure,
                  Value(*figure, row.counter).c_str(), row.floorName,
                  Value(*floor, row.floorCounter).c_str(), ratio, wall.c_str(),
                  row.goal > 0 ? Fixed(row.goal, 1, "x").c_str() : "",
                  row.goal > 0 && ratio > row.goal ? "  over" : "");
    }
    std::printf("ratio: CPU time (or bytes, or for a figure that waits, elapsed time) over the floor's;\n"
                "wall: the same in elapsed time.\n");
  }

 private:
  // Empty when the benchmark has no result or lacks that counter. The wall flag matters only for
  // times; a counter has a single value.
  std::optional<double> Lookup(const char* name, const char* counter, bool wall) const {
    const auto it = results_.find(name);
    if (it == results_.end()) return std::nullopt;
    if (counter == nullptr) return wall ? it->second.realNs : it->second.cpuNs;
    const auto c = it->second.counters.find(counter);
    if (c == it->second.counters.end()) return std::nullopt;
    return c->second;
  }

  // The counter's name only tells bytes from time here. Times are given in nanoseconds: 2500000
  // shows as "2.50 ms", 1500 as "1.5 us" and 999 as "999 ns".
  static std::string Value(double value, const char* counter) {
    if (counter != nullptr) return Fixed(value, 0, " B");
    if (value >= 1e6) return Fixed(value / 1e6, 2, " ms");
    if (value >= 1e3) return Fixed(value / 1e3, 1, " us");
    return Fixed(value, 0, " ns");
  }

  std::map<std::string, Measured> results_;
};

}  // namespace

// Initialize takes the flags it knows out of argv, so anything left over is an error and ends the
// program before a benchmark runs. A ratio over its goal is only marked in the table; the exit
// code stays 0.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// Each colony's day worked out once. The first pass of the daily run needs every
// colony's day for the totals the settlers follow; the record transaction later gives
// the fresh record its day. Where the fresh record is still byte for byte the one the
// first pass read, the day worked out then is the day, and it is reused with its lines.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "maintenance/production_report.h"
#include "store/records.h"

namespace maintenance {

// Economy, devices and a race port's factories and purchases; its lines go to `report`.
void LiveOneDay(store::ColonyRecord& rec, ProductionReport& report);

class ColonyDays {
 public:
  explicit ColonyDays(std::size_t colonies);
  // Works out the day of sector n's record as read; returns the record after it. Each
  // sector is planned once.
  const store::ColonyRecord& Plan(int n, const store::ColonyRecord& read);
  // Gives `fresh` its day: the planned one when `fresh` is what Plan read, else worked
  // out anew. Returns whether the plan was used.
  bool Live(int n, store::ColonyRecord& fresh);
  // Each day given, in the order given: the sector's heading and the day's lines.
  const std::string& Report();

 private:
  using Bytes = std::array<std::uint8_t, store::ColonyRecord::kEncodedSize>;
  struct Day {
    Bytes read;
    store::ColonyRecord after;
    std::size_t textBegin;
    std::size_t textEnd;
  };
  static Bytes Encoded(const store::ColonyRecord& rec);
  // Leaves the planned text for a copy of what has been given so far.
  void LeavePlannedText();

  std::vector<int> index_;  // by sector: into days_, -1 when not planned
  std::vector<Day> days_;
  ProductionReport planned_;
  // While the days are given as planned, in order, the planned text is the report and
  // nothing is copied; `given_` counts them.
  bool asPlanned_ = true;
  std::size_t given_ = 0;
  ProductionReport report_;
};

}  // namespace maintenance

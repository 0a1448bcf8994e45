/*
 * Works out colonies' days ahead and hands each one out later if the record still encodes to the
 * same bytes. Plan stores the days and their text, Live gives them out, and Report returns the
 * text of those given. While days are given in planned order the planned text serves as the
 * report; the first departure copies the part given so far, and later days are appended.
 */
#include "maintenance/colony_days.h"

#include <string_view>

#include "maintenance/colony_economy.h"
#include "maintenance/race_purchases.h"

namespace maintenance {
namespace {

// Room for a colony's heading and figures, so the text is seldom moved while it grows.
constexpr std::size_t kTypicalDayText = 640;

}  // namespace

// Race factories are built after production, so new ones first produce the next day.
void LiveOneDay(store::ColonyRecord& rec, ProductionReport& report) {
  const ColonyDay day = ConsumeProduceAndEarn(rec);
  report.ColonyFigures(rec, day);
  DeviceProduction(rec, report);
  if (IsRaceOwned(rec)) {
    BuildRaceFactories(rec);
    AutomaticPurchases(rec, report);
  }
}

// The reserve also keeps the references Plan returns valid, as long as no more than `colonies`
// days are planned. The extra index entry lets sector numbers from 1 be used directly.
ColonyDays::ColonyDays(std::size_t colonies) : index_(store::kSectorCount + 1, -1) {
  days_.reserve(colonies);
  planned_.Reserve(colonies * kTypicalDayText);
}

ColonyDays::Bytes ColonyDays::Encoded(const store::ColonyRecord& rec) {
  Bytes bytes;
  rec.Encode(bytes);
  return bytes;
}

const store::ColonyRecord& ColonyDays::Plan(int n, const store::ColonyRecord& read) {
  const std::size_t begin = planned_.text().size();
  planned_.SectorHeading(n);
  Day& day = days_.emplace_back(Day{Encoded(read), read, begin, 0});
  LiveOneDay(day.after, planned_);
  day.textEnd = planned_.text().size();
  index_[std::size_t(n)] = static_cast<int>(days_.size() - 1);
  return day.after;
}

void ColonyDays::LeavePlannedText() {
  if (!asPlanned_) return;
  asPlanned_ = false;
  const std::size_t end = given_ == 0 ? 0 : days_[given_ - 1].textEnd;
  report_.Append(std::string_view(planned_.text()).substr(0, end));
}

bool ColonyDays::Live(int n, store::ColonyRecord& fresh) {
  const int i = n >= 0 && std::size_t(n) < index_.size() ? index_[std::size_t(n)] : -1;
  // The day depends on nothing but the record, and the encoding holds every field: equal
  // bytes mean an equal record and an equal day.
  if (i < 0 || Encoded(fresh) != days_[std::size_t(i)].read) {
    LeavePlannedText();
    report_.SectorHeading(n);
    LiveOneDay(fresh, report_);
    return false;
  }
  const Day& day = days_[std::size_t(i)];
  fresh = day.after;
  if (asPlanned_ && std::size_t(i) != given_) LeavePlannedText();
  if (asPlanned_)
    ++given_;
  else
    report_.Append(std::string_view(planned_.text()).substr(day.textBegin, day.textEnd - day.textBegin));
  return true;
}

// With fewer days given than planned, the text is cut after the last one given.
const std::string& ColonyDays::Report() {
  if (asPlanned_ && given_ != days_.size()) LeavePlannedText();
  return asPlanned_ ? planned_.text() : report_.text();
}

}  // namespace maintenance

#pragma once
// DAILY.VTL, the daily run's own record: when the last day was done, and how far a day
// under way has come, so a run that was killed is finished by the next start and no
// player or colony gets its day twice. Before each player of a day is written, the
// player is named here with its bytes as they are: a start after a kill knows from the
// record on disk whether that one write still has to be made. The colonies get their
// day in batches, each an atomic unit with the count of colonies done here.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "doorkit/clock.h"
#include "store/data_file.h"

namespace store {
class Store;
}

namespace maintenance {

inline constexpr const char* kDailyRunFile = "DAILY.VTL";

// How far the day under way has come; kNone when no day is under way.
enum class Stage : std::int16_t { kNone = 0, kUsers, kColonyTotals, kColonies, kNews, kLast };

struct DailyRunState {
  Stage stage = Stage::kNone;
  doorkit::DateTime dayStarted{0, 0, 0};  // of the day under way, or of the last one done
  doorkit::DateTime lastFinished{0, 0, 0};  // year 0: no day done yet
  // Worked out once a day, before the first colony gets its day.
  std::vector<int> sectors;  // every port and colony, in the order they get their day
  int drones = 0;
  long double totalColonists = 0;
  long double totalAttraction = 0;
  int newsLines = 0;  // kept by the trim
  // Among the players, the one in hand: its number, 0 for none. Among the colonies, how
  // many of `sectors` have had their day.
  int item = 0;
};

template <typename Record>
std::array<std::uint8_t, Record::kEncodedSize> EncodedBytes(const Record& rec) {
  std::array<std::uint8_t, Record::kEncodedSize> bytes;
  rec.Encode(bytes);
  return bytes;
}

class DailyRunFile {
 public:
  // Opens DAILY.VTL, or makes it (no day done yet). Failures are fatal, naming the file.
  explicit DailyRunFile(store::Store& s);

  DailyRunState& state() { return state_; }
  // Writes the whole state; the record in hand goes with it.
  void Save();
  // Names the record about to be written (state().item becomes `item`) with its bytes
  // `before` the change, in one write.
  void SaveStep(int item, std::span<const std::uint8_t> before);
  // Inside the unit that gives a batch of colonies their day: `done` of state().sectors
  // have had it once the unit's records are written (state().item becomes `done`).
  void SaveColoniesDone(store::Store& s, int done);
  // Whether the write of the record in hand was made, judged by `onDisk`, the record as
  // it is now: still the bytes it had, it was not. Bytes a player changed since the kill
  // count as written: the write most likely came first (a kill lands far more often
  // between two records than between naming one and writing it), and a day is never
  // given twice. A day that changes nothing leaves the same bytes, and doing it again
  // changes nothing either.
  bool StepWritten(std::span<const std::uint8_t> onDisk) const;

 private:
  void Decode(std::span<const std::uint8_t> bytes);
  store::DataFile file_;
  DailyRunState state_;
  std::vector<std::uint8_t> before_;
  std::vector<std::uint8_t> step_;  // the bytes of the last SaveStep
};

}  // namespace maintenance

#pragma once
// What each player has seen of the galaxy, kept for his own map: the sectors he has been
// in, each port there as he last saw it, and the last course he plotted. SEEN.VTL holds
// one record per player number; a record past the end of the file is all unseen.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/records.h"

namespace store {

class Store;

inline constexpr const char* kSectorsSeenFile = "SEEN.VTL";
inline constexpr int kSeenCourseLength = 32;
inline constexpr std::size_t kSeenCourseOffset = 2 * kSectorCount;
inline constexpr std::size_t kSeenRecordSize = 4096;

struct SeenSector {
  bool visited = false;
  bool port = false;        // a port was there at his last visit
  std::uint8_t sells = 0;   // bit r-1: the port sold commodity r
  std::uint8_t buys = 0;    // bit r-1: the port bought commodity r
};

struct SeenRecord {
  std::array<SeenSector, kSectorCount + 1> sectors{};  // [0] unused
  std::vector<int> course;  // start first; empty when none is plotted
};

std::uint16_t EncodeSeenSector(const SeenSector& seen);
SeenSector DecodeSeenSector(std::uint16_t word);
// `bytes` is a record as read; missing bytes count as zero.
SeenRecord DecodeSeenRecord(std::span<const std::uint8_t> bytes);

// The current player is in the current sector: it is noted with its port as it is now.
// Reaching the end of the plotted course clears the course.
void NoteSectorVisited(Store& store);
// The course (start first, 0 after the last) the current player just plotted.
void NoteCoursePlotted(Store& store, std::span<const std::int16_t> course);
// A player record taken by a new player starts with nothing seen.
void ForgetSectorsSeen(Store& store, int player);
// A new galaxy: nobody has seen any of it.
void ForgetAllSectorsSeen(const std::string& directory);

// Player n's record in `directory`, for the readers (the host, the admin tool).
SeenRecord ReadSectorsSeen(const std::string& directory, int player);

}  // namespace store

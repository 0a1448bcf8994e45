#pragma once
// Files every node appends to and the daily run cuts down: NEWS.VTL and USERNEWS.VTL.
// An append is a transaction of the file's tail: lock from the end on, look again where
// the end is, write there. A cut holds the whole file while it reads it and renames the
// shorter copy over it, so an append waits for it; a writer that then finds the name on
// another file appends again, to that one. Nothing appended meanwhile is lost.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class DataFile;
class Store;

inline constexpr const char* kNewsLogFile = "NEWS.VTL";

// Locks `file` from its end on, the end rounded down to a whole record of `recordSize`
// bytes (a record cut short by a killed writer is written over), on the file now under
// its name; returns that end, where the lock starts (Unlock(end, 0) lets it go).
std::uint64_t LockTail(DataFile& file, std::uint64_t recordSize);
// Writes `bytes` at the end of `file`, under LockTail.
void AppendAtTail(DataFile& file, std::span<const std::uint8_t> bytes, std::uint64_t recordSize);
// Runs `work` while the file now under `file`'s name is locked whole; `file` is opened
// again first when another process replaced it.
void WithWholeFileLocked(DataFile& file, const std::function<void()>& work);

// Appends `line` and a CR LF to NEWS.VTL, making the file when it is missing. Inside a
// unit the line goes out with the unit's records (Store::AppendNewsLine).
void AppendNewsLine(Store& s, std::string_view line);
// Replaces NEWS.VTL with rewrite(its lines) in one step (built as NEWS.BAK), while no
// line can be appended. False, with nothing done, when there is no NEWS.VTL.
bool RewriteNewsLog(Store& s, const std::function<std::string(const std::vector<std::string>&)>& rewrite);

}  // namespace store

// Finding and reading the drop file the control file names. BBSes on Linux write the
// names in either case, so a name matches without regard to case.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "doorkit/door.h"
#include "doorkit/door_parts.h"
#include "doorkit/drop_files.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

namespace fs = std::filesystem;

// `name` in `directory` ("" is the current one): the exact name when it is there, else
// the first entry that differs from it in case only; "" when there is none.
std::string FindNoCase(const std::string& directory, const std::string& name) {
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  std::error_code error;
  if (fs::is_regular_file(dir / name, error)) return directory.empty() ? name : (dir / name).string();
  std::string found;
  const std::string wanted = UpperCase(name);
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (UpperCase(entry) != wanted || !it->is_regular_file(error)) continue;
    if (found.empty() || entry < fs::path(found).filename().string())
      found = directory.empty() ? entry : it->path().string();
  }
  return found;
}

// The whole file, or false when it cannot be opened.
bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) throw FatalFileError(path, "read", errno);
  return true;
}

struct DropFormat {
  BbsType type;
  const char* fileName;   // the DORINFO name is built from the parameter instead
  const char* opening;    // shown before reading; nullptr: nothing
  const char* missing;    // the whole line shown when the file cannot be opened
};

constexpr DropFormat kFormats[] = {
    {BbsType::kPcBoard12, "PCBOARD.SYS", nullptr, "\a\a\aCan't read system file PCBOARD.SYS\a\a\a"},
    {BbsType::kPcBoard14, "PCBoard.Sys", nullptr, "...Unable to open PCBoard.Sys file..."},
    {BbsType::kWwiv, "chain.txt", "Opening file \"Chain.txt\"", "\a\aError in opening \"Chain.txt\""},
    {BbsType::kPhoenix, "info.bbs", "Opening file \"info.bbs\"", "\a\aError in opening \"info.bbs\""},
    {BbsType::kWildcat, "callinfo.bbs", "Opening file \"Callinfo.bbs\"", "\a\aError in opening \"Callinfo.bbs\""},
    {BbsType::kDoor32, "door32.sys", "Opening file \"door32.sys\"", "\a\aError in opening \"door32.sys\""},
    {BbsType::kDoorSys, "door.sys", "Opening file \"door.sys\"", "\a\aError in opening \"door.sys\""},
    {BbsType::kQuick, nullptr, nullptr, nullptr},
};

}  // namespace

void ReadDropFile(Door& door, DoorConfig& config, CallerInfo& caller, const std::string& parameter,
                  const std::vector<std::string>& args, const std::string& dropPath) {
  if (config.bbsType == BbsType::kNone) return;
  if (config.bbsType == BbsType::kEdit) {
    ReadCommandLineDrop(args, config, caller);
    return;
  }
  const DropFormat* format = nullptr;
  for (const DropFormat& f : kFormats)
    if (f.type == config.bbsType) format = &f;
  if (format == nullptr) return;

  const bool dorinfo = config.bbsType == BbsType::kQuick;
  const std::string name = dorinfo ? "DORINFO" + parameter + ".DEF" : format->fileName;
  const std::string missing = dorinfo ? "\a\aCan't open DORINFO" + parameter + ".DEF\a\a" : format->missing;
  if (format->opening != nullptr) door.LocalWriteLine(format->opening);

  // /DROP: names the file itself, or the directory the BBS writes it to.
  std::error_code error;
  std::string path;
  if (dropPath.empty() || fs::is_directory(dropPath, error)) {
    path = FindNoCase(dropPath, name);
  } else {
    const fs::path given(dropPath);
    path = FindNoCase(given.parent_path().string(), given.filename().string());
  }
  std::string bytes;
  if (path.empty() || !ReadWhole(path, bytes)) {
    door.LocalWriteLine(missing);
    std::string report;
    for (const char c : missing)
      if (c != '\a') report += c;
    door.KitStop(report + " (looked in " + (dropPath.empty() ? std::string("the game directory") : dropPath) + ")", 1,
            2000);
  }

  const bool record = config.bbsType == BbsType::kPcBoard12 || config.bbsType == BbsType::kPcBoard14;
  if (record && bytes.size() < kPcboardRecordSize)
    throw FatalFileError(path, "read (shorter than one 128-byte record)", 0);
  switch (config.bbsType) {
    case BbsType::kQuick: ReadDorinfo(SplitDropLines(bytes), parameter, config, caller); break;
    case BbsType::kPcBoard12: ReadPcboardOld(bytes, caller); break;
    case BbsType::kPcBoard14:
      for (const std::string& line : ReadPcboardNew(bytes, config, caller)) door.LocalWriteLine(line);
      break;
    case BbsType::kWwiv: ReadChainTxt(SplitDropLines(bytes), config, caller); break;
    case BbsType::kPhoenix: ReadInfoBbs(SplitDropLines(bytes), config, caller); break;
    case BbsType::kWildcat: ReadCallinfoBbs(SplitDropLines(bytes), config, caller); break;
    case BbsType::kDoor32: ReadDoor32Sys(SplitDropLines(bytes), config, caller); break;
    case BbsType::kDoorSys: ReadDoorSys(SplitDropLines(bytes), config, caller); break;
    default: break;
  }
}

}  // namespace doorkit

#pragma once
// The BBS drop files: who the caller is, on which line, with how much time. Pure: each
// reader takes the file's lines (or its record's bytes) and fills the caller's details,
// so they are tested and fuzzed without files. What a format does not give keeps the
// value it had.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "doorkit/door_config.h"

namespace doorkit {

using DropLines = std::vector<std::string>;

// A text drop file's lines: CR LF, LF or a lone CR end a line, a DOS end-of-file byte
// ends the text, each line is cut at 255 characters.
DropLines SplitDropLines(std::string_view bytes);

// First name: the text before the first blank; last name: everything after it.
void SplitNameLine(std::string_view line, CallerInfo& caller);

// DORINFO<n>.DEF; `parameter` is the first command-line parameter, which names the file
// and the node.
void ReadDorinfo(const DropLines& lines, std::string_view parameter, DoorConfig& config,
                 CallerInfo& caller);
// PCBOARD.SYS, old layout: a record of at least 128 bytes.
void ReadPcboardOld(std::string_view record, CallerInfo& caller);
// PCBoard.Sys, new layout; returns the lines it shows on the local console.
std::vector<std::string> ReadPcboardNew(std::string_view record, DoorConfig& config,
                                        CallerInfo& caller);
void ReadChainTxt(const DropLines& lines, DoorConfig& config, CallerInfo& caller);
void ReadInfoBbs(const DropLines& lines, DoorConfig& config, CallerInfo& caller);
void ReadCallinfoBbs(const DropLines& lines, DoorConfig& config, CallerInfo& caller);
// BBSTYPE EDIT: port, speed and minutes as the first three parameters.
void ReadCommandLineDrop(const std::vector<std::string>& args, DoorConfig& config,
                         CallerInfo& caller);
// DOOR32.SYS: comm type (0 local, 1 serial, 2 telnet socket), then the COM port or the
// socket's descriptor.
void ReadDoor32Sys(const DropLines& lines, DoorConfig& config, CallerInfo& caller);
// DOOR.SYS (31 or 52 lines, any beyond are ignored).
void ReadDoorSys(const DropLines& lines, DoorConfig& config, CallerInfo& caller);

constexpr std::size_t kPcboardRecordSize = 128;

// Microsoft Binary Format single precision, as BASIC wrote it.
double MbfSingle(std::string_view fourBytes);

}  // namespace doorkit

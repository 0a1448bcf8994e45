#pragma once
// The kit's settings from the control file and the caller's details from the drop file
// or the command line.
#include <array>
#include <cstdint>
#include <string>

namespace doorkit {

enum class BbsType : std::uint8_t {
  kNone = 1,
  kPcBoard12 = 4,
  kWwiv = 5,
  kQuick = 7,  // also RBBS
  kPhoenix = 8,
  kWildcat = 9,
  kPcBoard14 = 10,
  kEdit = 11,
  kDoor32 = 12,   // DOOR32.SYS: what BBSes on Linux write
  kDoorSys = 13,  // DOOR.SYS
};

// How a caller who is not local reaches the door.
enum class CallerLink : std::uint8_t {
  kSerial,        // a serial device: COMDEVICE, else the device of comPort
  kTelnetSocket,  // a connected telnet socket inherited from the BBS (socketHandle)
  kStdio,         // standard input and output, the BBS doing the telnet side
};

// UTF8: what the caller's terminal is sent.
enum class Utf8Mode : std::uint8_t {
  kOff,   // CP437, as BBS terminals expect
  kOn,    // UTF-8 both ways
  kAuto,  // UTF-8 when the caller's terminal answers the probe like a UTF-8 one
};

struct DoorConfig {
  bool quietMode = false;
  std::uint8_t comPort = 1;
  bool colorMonitor = true;
  std::string sysopFirstName = "ARLEN";
  std::string sysopLastName = "TOSK";
  std::string boardName = "The Hollowmere bbs";
  BbsType bbsType = BbsType::kNone;
  bool statusLine = true;
  std::uint16_t maxTime = 999;
  bool useFossil = true;
  std::uint8_t statusColor = 0;
  std::uint8_t statusBackground = 7;
  std::uint8_t defaultColor = 7;
  std::uint8_t defaultBackground = 0;
  bool filterAllowed = false;
  bool color1 = false;
  bool tallScreen = false;
  std::array<std::uint8_t, 16> foregroundRemap{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::array<std::uint8_t, 8> backgroundRemap{0, 1, 2, 3, 4, 5, 6, 7};
  bool soundBlaster = false;
  // COMDEVICE: the serial device's path as written (case kept); empty: the comPort's.
  std::string comDevice;
  // KEEPSPEED: the serial line's speed is left as the BBS set it.
  bool keepLineSpeed = false;
  // IDLELIMIT: minutes without a key before the call ends; 0 is no limit.
  std::uint16_t idleLimit = 0;
  Utf8Mode utf8 = Utf8Mode::kOff;
  std::uint8_t fieldColor = 0;
  std::uint8_t fieldBackground = 7;
  std::uint8_t fieldTextColor = 15;
};

struct CallerInfo {
  std::string userFirstName;
  std::string userLastName;
  std::uint8_t nodeNumber = 0;
  std::uint16_t baudRate = 0;
  std::uint16_t graphicsLevel = 1;
  std::int16_t minutesAllowed = 0;
  std::uint16_t accessLevel = 0;
  bool localMode = false;
  int startHour = 0;
  int startMinute = 0;
  int startSecond = 0;
  std::string programTitle = "Lumen Kit";
  CallerLink link = CallerLink::kSerial;
  int socketHandle = -1;
  // The speed a BBS keeps the serial line at (DOOR.SYS); 0: set it to baudRate's.
  std::uint32_t lineSpeed = 0;
  // The BBS said the line's speed is locked: leave it alone.
  bool lineSpeedLocked = false;
  // The caller's terminal takes UTF-8 (/UTF8, the UTF8 key or its probe).
  bool utf8 = false;
};

}  // namespace doorkit

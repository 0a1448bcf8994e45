// A serial line through the system's driver: what the FOSSIL and the kit's own UART
// driver were on a PC. Both choices end up here; they differ only in how the speed is
// picked.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

#include "doorkit/platform/caller_ports.h"

namespace doorkit {

namespace {

constexpr int kUartClock = 115200;
constexpr int kInternalPorts = 4;

struct LineSpeed {
  int baud;
  speed_t code;
};

constexpr std::array<LineSpeed, 17> kSpeeds = {{{50, B50},       {75, B75},       {110, B110},
                                                {134, B134},     {150, B150},     {200, B200},
                                                {300, B300},     {600, B600},     {1200, B1200},
                                                {1800, B1800},   {2400, B2400},   {4800, B4800},
                                                {9600, B9600},   {19200, B19200}, {38400, B38400},
                                                {57600, B57600}, {115200, B115200}}};

const LineSpeed& NearestSpeed(int baud) {
  const LineSpeed* best = &kSpeeds[0];
  for (const LineSpeed& s : kSpeeds)
    if (std::abs(s.baud - baud) <= std::abs(best->baud - baud)) best = &s;
  return *best;
}

// Raw 8N1, no flow control, the modem lines ignored for reading (the carrier is asked
// for separately) and DTR kept up on close.
bool SetLine(int fd, int baud) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return false;
  const speed_t kept = cfgetospeed(&tio);
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD | CS8;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | HUPCL | CRTSCTS);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  const speed_t code = baud > 0 ? NearestSpeed(baud).code : kept;
  cfsetispeed(&tio, code);
  cfsetospeed(&tio, code);
  if (tcsetattr(fd, TCSANOW, &tio) != 0) return false;
  tcflush(fd, TCIOFLUSH);
  return true;
}

}  // namespace

int SerialLineSpeed(std::uint16_t baudRate, bool useFossil) {
  if (useFossil) {
    switch (baudRate) {
      case 300: case 1200: case 2400: case 4800: case 9600: return baudRate;
      default: return 19200;
    }
  }
  const int speed = baudRate < 50 ? 50 : baudRate;
  const int divisor = (kUartClock + speed / 2) / speed;
  return NearestSpeed(kUartClock / divisor).baud;
}

int CallLineSpeed(const DoorConfig& config, const CallerInfo& caller) {
  if (config.keepLineSpeed || caller.lineSpeedLocked) return 0;
  if (caller.lineSpeed > 0) return NearestSpeed(static_cast<int>(std::min<std::uint32_t>(caller.lineSpeed, 4'000'000))).baud;
  return SerialLineSpeed(caller.baudRate, config.useFossil);
}

std::string SerialDevice(const DoorConfig& config) {
  if (!config.comDevice.empty()) return config.comDevice;
  if (config.comPort == 0) return "";
  // The kit's own driver knows the four PC ports only; the FOSSIL takes any.
  if (!config.useFossil && config.comPort > kInternalPorts) return "";
  return "/dev/ttyS" + std::to_string(config.comPort - 1);
}

bool ModemCarrier(int fd) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) == 0) return (lines & TIOCM_CAR) != 0;
  // A line without modem signals cannot tell; a dead one shows as a read error.
  return errno == ENOTTY || errno == EINVAL;
}

SerialPort::SerialPort(std::string device, int lineSpeed, CarrierProbe carrier)
    : StreamPort(false), device_(std::move(device)), lineSpeed_(lineSpeed), carrier_(std::move(carrier)) {
  Reopen();
}

SerialPort::~SerialPort() { Close(); }

void SerialPort::Close() {
  if (fd_ < 0) return;
  Flush();
  close(fd_);
  fd_ = -1;
  Detach();
}

void SerialPort::PurgeOutput() {
  StreamPort::PurgeOutput();
  if (fd_ >= 0) tcflush(fd_, TCOFLUSH);
}

void SerialPort::Reopen() {
  if (fd_ >= 0 || device_.empty()) return;
  const int fd = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (!SetLine(fd, lineSpeed_)) {
    close(fd);
    return;
  }
  fd_ = fd;
  Attach(fd, fd);
}

}  // namespace doorkit

/*
 * Exercises the caller port layers on real descriptors made by the test itself: socket pairs,
 * pseudo-terminals and pipes. Each opener returns a Line with the port under test and the far end
 * of its connection, so a test plays the caller by writing to peerIn, reading peerOut and calling
 * hangUp. CallerPortContract puts the same expectations to four kinds of line; the later tests
 * cover what belongs to one layer and how speeds and device names are chosen. Output stays in the
 * port until Flush, so tests flush before they drain.
 */
#include "doorkit/platform/caller_ports.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace doorkit {
namespace {

constexpr const char* kTelnetOffer = "\xff\xfb\x01\xff\xfb\x03";  // WILL ECHO, WILL SGA

// Descriptors a test opened, closed when the last holder goes.
struct Descriptors {
  std::vector<int> fds;
  Descriptors(std::initializer_list<int> list) : fds(list) {}
  ~Descriptors() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  Descriptors(const Descriptors&) = delete;
  Descriptors& operator=(const Descriptors&) = delete;
  // The slot becomes -1 so that the destructor does not close the number again, when it may
  // already belong to another file.
  void Close(int which) {
    for (int& fd : fds)
      if (fd == which) {
        close(fd);
        fd = -1;
      }
  }
};

// The far end of a caller's line: what the caller's side writes and reads.
struct Line {
  std::shared_ptr<Descriptors> owned;  // first, so it goes after the port
  std::unique_ptr<CallerPort> port;
  int peerIn = -1;   // the caller writes here
  int peerOut = -1;  // and reads here
  std::string greeting;  // what the layer sends by itself before any output
  std::function<void()> hangUp;
};

// Also true after a hang-up: poll() reports POLLHUP and POLLERR even though only POLLIN is asked
// for.
bool Readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) > 0;
}

// Everything the caller side can read within a short time.
std::string Drain(int fd, std::size_t atLeast = 0) {
  std::string got;
  char buffer[4096];
  // Until atLeast bytes have come, each wait may last 2 s; after that, 100 ms of quiet ends the
  // reading.
  while (Readable(fd, got.size() < atLeast ? 2000 : 100)) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// A short write fails the test, but ASSERT only returns from this helper, so the calling test runs
// on.
void Write(int fd, const std::string& bytes) { ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size())); }

// Every key the port has for the door once its handle says input is there.
std::string Keys(CallerPort& port) {
  std::string keys;
  for (int i = 0; i < 20 && Readable(port.WaitHandle(), 200); ++i) {
    // Receive gives 0 to 255 for a key and -1 for none, so byte 255 is not mistaken for the end.
    for (int k = port.Receive(); k >= 0; k = port.Receive()) keys += static_cast<char>(k);
    if (!keys.empty() && !Readable(port.WaitHandle(), 50)) break;
  }
  return keys;
}

Line TelnetLine() {
  int ends[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
  auto owned = std::make_shared<Descriptors>(std::initializer_list<int>{ends[1]});
  // A socket carries both directions, so one descriptor is both peerIn and peerOut.
  Line line{owned, std::make_unique<TelnetPort>(ends[0]), ends[1], ends[1], kTelnetOffer, {}};
  line.hangUp = [owned, fd = ends[1]] { owned->Close(fd); };
  return line;
}

// The pty's slave stands for the serial device; the master is the modem's side.
Line SerialLine(CarrierProbe probe = ModemCarrier) {
  int master = -1;
  int slave = -1;
  openpty(&master, &slave, nullptr, nullptr, nullptr);
  // The port opens the device by name, and ttyname needs the slave still open to find that name. A
  // pty has no modem signals, so ModemCarrier's ioctl fails and it reports a carrier; a hang-up
  // then shows only when a read fails.
  auto port = std::make_unique<SerialPort>(ttyname(slave), 9600, std::move(probe));
  close(slave);
  auto owned = std::make_shared<Descriptors>(std::initializer_list<int>{master});
  Line line{owned, std::move(port), master, master, "", {}};
  line.hangUp = [owned, master] { owned->Close(master); };
  return line;
}

Line StdioPipeLine() {
  int toDoor[2];
  int fromDoor[2];
  pipe2(toDoor, O_CLOEXEC);
  pipe2(fromDoor, O_CLOEXEC);
  // StdioPort's Close only restores terminal settings, so all four pipe ends are listed here for
  // closing.
  auto owned = std::make_shared<Descriptors>(std::initializer_list<int>{toDoor[0], toDoor[1], fromDoor[0], fromDoor[1]});
  Line line{owned, std::make_unique<StdioPort>(toDoor[0], fromDoor[1]), toDoor[1], fromDoor[0], "", {}};
  // Closing the pipe's only write end makes the door's next read return 0, which StreamPort takes
  // as a hang-up.
  line.hangUp = [owned, fd = toDoor[1]] { owned->Close(fd); };
  return line;
}

Line StdioTerminalLine() {
  int master = -1;
  int slave = -1;
  openpty(&master, &slave, nullptr, nullptr, nullptr);
  auto owned = std::make_shared<Descriptors>(std::initializer_list<int>{master, slave});
  Line line{owned, std::make_unique<StdioPort>(slave, slave), master, master, "", {}};
  line.hangUp = [owned, master] { owned->Close(master); };
  return line;
}

struct Layer {
  const char* name;
  // A plain function pointer carries no default arguments, which is why SerialLine is wrapped in a
  // lambda in the list of layers below.
  Line (*open)();
};

class CallerPortContract : public testing::TestWithParam<Layer> {
 protected:
  // Declared before port, which refers into it: members are initialised in order of declaration.
  Line line = GetParam().open();
  CallerPort& port = *line.port;
};

TEST_P(CallerPortContract, OutputWaitsForFlushAndArrivesWhole) {
  port.Send("hello, ");
  port.Send("caller");
  // For telnet this also shows that the greeting waits for the first Flush.
  EXPECT_FALSE(Readable(line.peerOut, 50));
  port.Flush();
  EXPECT_EQ(line.greeting + "hello, caller", Drain(line.peerOut));
}

TEST_P(CallerPortContract, PurgeDropsOutputNotYetSent) {
  port.Send("never seen");
  // Only the door's text may go: the greeting, also unsent at this point, is still expected below.
  port.PurgeOutput();
  port.Send("after");
  port.Flush();
  EXPECT_EQ(line.greeting + "after", Drain(line.peerOut));
}

TEST_P(CallerPortContract, LargeOutputIsWrittenThroughPartialWrites) {
  // Far more than a pipe or socket buffer holds, so Flush gets through only while the other thread
  // reads. The letter x needs no telnet escaping, so the size stays 524288 bytes plus the
  // greeting.
  const std::string big(512 * 1024, 'x');
  std::string got;
  std::thread reader([&] { got = Drain(line.peerOut, line.greeting.size() + big.size()); });
  port.Send(big);
  port.Flush();
  // got is shared without a lock and may be looked at only after the join.
  reader.join();
  EXPECT_EQ(line.greeting.size() + big.size(), got.size());
  EXPECT_TRUE(port.Carrier());
}

TEST_P(CallerPortContract, ReceiveNeverBlocksAndTheHandleWakesForInput) {
  EXPECT_EQ(-1, port.Receive());
  ASSERT_GE(port.WaitHandle(), 0);
  EXPECT_FALSE(Readable(port.WaitHandle(), 20));
  Write(line.peerIn, "go");
  EXPECT_EQ("go", Keys(port));
  EXPECT_EQ(-1, port.Receive());
  EXPECT_TRUE(port.Carrier());
}

TEST_P(CallerPortContract, HangUpIsALostCarrier) {
  port.Flush();
  line.hangUp();
  EXPECT_TRUE(Readable(port.WaitHandle(), 1000));
  // Receive is what finds the loss: its read meets end of input or an error and detaches the port.
  // Carrier is therefore asked after it.
  EXPECT_EQ(-1, port.Receive());
  EXPECT_FALSE(port.Carrier());
  // Output to a caller who has gone is dropped, never an error.
  port.Send("anyone?");
  port.Flush();
  EXPECT_EQ(-1, port.Receive());
}

// The last argument turns each layer's name into the test's suffix, as in
// HangUpIsALostCarrier/Serial; googletest wants these unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Layers, CallerPortContract,
                         testing::Values(Layer{"Telnet", TelnetLine}, Layer{"Serial", [] { return SerialLine(); }},
                                         Layer{"StdioPipes", StdioPipeLine},
                                         Layer{"StdioTerminal", StdioTerminalLine}),
                         [](const testing::TestParamInfo<Layer>& p) { return std::string(p.param.name); });

class TelnetPortTest : public testing::Test {
 protected:
  // Takes the opening offers off the line, so that each test sees only the bytes it caused itself.
  TelnetPortTest() {
    port.Flush();
    EXPECT_EQ(kTelnetOffer, Drain(line.peerOut));
  }
  Line line = TelnetLine();
  CallerPort& port = *line.port;
};

TEST_F(TelnetPortTest, CommandsAndSubnegotiationsAreStrippedFromInput) {
  // Between the letters stand DO ECHO, a window size of 80 by 24 and a NOP; the closing pair of
  // 255s is one literal 255. The length 19 is given because zero bytes would end the string early,
  // and the literal is split because \x01b would read as one hex escape.
  Write(line.peerIn, std::string("a\xff\xfd\x01" "b\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0" "c\xff\xf1\xff\xff", 19));
  EXPECT_EQ("abc\xff", Keys(port));
}

TEST_F(TelnetPortTest, EnterArrivesAsOneCarriageReturn) {
  // CR LF, CR NUL and a lone LF each become one CR. Deliver remembers a CR in lastCr_, so the LF
  // opening the next Write is dropped as the second half of the last Enter.
  Write(line.peerIn, std::string("1\r\n2\r\0" "3\n4\r", 10));
  Write(line.peerIn, "\n5");  // CR LF split between two packets
  EXPECT_EQ("1\r2\r3\r4\r5", Keys(port));
}

TEST_F(TelnetPortTest, ByteTwoFiftyFiveIsDoubledAndALoneCrCarriesANul) {
  // 15 bytes go in and 17 come out: one more for the doubled 255 and one for the NUL after the
  // bare CR. The CR LF pair passes unchanged.
  port.Send("\xff|line\r\n|over\r|");
  port.Flush();
  EXPECT_EQ(std::string("\xff\xff|line\r\n|over\r\0|", 17), Drain(line.peerOut));
}

TEST_F(TelnetPortTest, OptionsTheDoorDoesNotHaveAreRefused) {
  Write(line.peerIn, "\xff\xfb\x1f");  // WILL NAWS
  // The command is decoded only when the port reads, so Keys has to run before an answer can be
  // looked for.
  EXPECT_EQ("", Keys(port));
  port.Flush();
  EXPECT_EQ("\xff\xfe\x1f", Drain(line.peerOut));  // DONT NAWS
}

// The door's text is 8-bit: binary transmission is accepted either way it is asked.
TEST_F(TelnetPortTest, BinaryIsAcceptedBothWays) {
  Write(line.peerIn, std::string("\xff\xfd\x00\xff\xfb\x00\x82", 7));  // DO BINARY, WILL BINARY, a byte
  EXPECT_EQ("\x82", Keys(port));
  port.Flush();
  EXPECT_EQ(std::string("\xff\xfb\x00\xff\xfd\x00", 6), Drain(line.peerOut));  // WILL BINARY, DO BINARY
}

TEST(SerialPort, CarrierFollowsTheModemLines) {
  bool carrier = true;
  // Captured by reference, so changing the variable changes the probe's next answer.
  Line line = SerialLine([&carrier](int) { return carrier; });
  EXPECT_TRUE(line.port->Carrier());
  carrier = false;
  EXPECT_FALSE(line.port->Carrier());
}

TEST(SerialPort, ClosedAroundTheShellAndReopened) {
  Line line = SerialLine([](int) { return true; });
  CallerPort& port = *line.port;
  port.Send("before");
  // Close flushes before it lets the device go, so the queued text still arrives.
  port.Close();
  EXPECT_EQ("before", Drain(line.peerOut));
  // The probe would say true here; the answer is false because the port is closed.
  EXPECT_FALSE(port.Carrier());
  EXPECT_EQ(-1, port.WaitHandle());
  port.Reopen();
  EXPECT_TRUE(port.Carrier());
  port.Send("after");
  port.Flush();
  EXPECT_EQ("after", Drain(line.peerOut));
}

TEST(SerialPort, LineIsRawAtTheChosenSpeedAndKeepsDtrOnClose) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
  SerialPort port(ttyname(slave), 38400);
  ASSERT_TRUE(port.IsOpen());
  // Settings belong to the terminal, not to a descriptor, so the test's own slave shows what the
  // port has set.
  termios tio{};
  ASSERT_EQ(0, tcgetattr(slave, &tio));
  EXPECT_EQ(B38400, cfgetospeed(&tio));
  EXPECT_EQ(0u, tio.c_lflag & (ICANON | ECHO | ISIG));
  // With HUPCL clear, closing the device does not drop DTR, so the call survives a Close and
  // Reopen.
  EXPECT_EQ(0u, tio.c_cflag & HUPCL);
  EXPECT_NE(0u, tio.c_cflag & CLOCAL);
  close(slave);
  close(master);
}

// A BBS that keeps the line locked at its own speed gets it back as it was.
TEST(SerialPort, SpeedZeroLeavesTheLinesSpeedAlone) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
  termios tio{};
  ASSERT_EQ(0, tcgetattr(slave, &tio));
  cfsetospeed(&tio, B115200);
  cfsetispeed(&tio, B115200);
  ASSERT_EQ(0, tcsetattr(slave, TCSANOW, &tio));
  {
    // For speed 0, SetLine puts back the speed it read from the line, here the 115200 set above.
    SerialPort port(ttyname(slave), 0);
    ASSERT_TRUE(port.IsOpen());
    ASSERT_EQ(0, tcgetattr(slave, &tio));
    EXPECT_EQ(B115200, cfgetospeed(&tio));
    EXPECT_EQ(0u, tio.c_lflag & (ICANON | ECHO | ISIG)) << "raw all the same";
  }
  close(slave);
  close(master);
}

TEST(CallLineSpeed, LockedLinesAndDropFileSpeeds) {
  // An expected 0 means the speed is left alone, and either flag is enough for that. Otherwise a
  // given line speed wins over the baud rate and goes to the nearest in the table: 57000 gives
  // 57600.
  struct Case {
    bool keep;
    bool locked;
    std::uint32_t lineSpeed;
    std::uint16_t baud;
    int expected;
  };
  for (const Case& c : {Case{false, false, 0, 2400, 2400}, Case{true, false, 0, 2400, 0},
                        Case{false, true, 0, 2400, 0}, Case{false, false, 115200, 2400, 115200},
                        Case{false, false, 57000, 2400, 57600}}) {
    DoorConfig config;
    config.keepLineSpeed = c.keep;
    CallerInfo caller;
    caller.lineSpeedLocked = c.locked;
    caller.lineSpeed = c.lineSpeed;
    caller.baudRate = c.baud;
    EXPECT_EQ(c.expected, CallLineSpeed(config, caller)) << c.keep << c.locked << c.lineSpeed;
  }
}

TEST(SerialPort, AMissingDeviceDoesNotOpen) {
  SerialPort port("/dev/no-such-serial-line", 2400);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Carrier());
  EXPECT_EQ(-1, port.Receive());
  // An empty name returns from Reopen before any open is tried.
  SerialPort none("", 2400);
  EXPECT_FALSE(none.IsOpen());
}

TEST(SerialLineSpeed, FossilTableAndUartDivisor) {
  // The FOSSIL keeps five rates and makes the rest 19200. The UART goes through a rounded whole
  // divisor of 115200: 49664 gives 2 and so 57600, while 0 is first raised to 50.
  struct Case {
    std::uint16_t baud;
    bool fossil;
    int speed;
  };
  for (const Case& c : {Case{300, true, 300}, Case{2400, true, 2400}, Case{9600, true, 9600},
                        Case{38400, true, 19200}, Case{14400, true, 19200}, Case{57600, true, 19200},
                        Case{38400, false, 38400}, Case{49664, false, 57600}, Case{2400, false, 2400},
                        Case{0, false, 50}, Case{110, false, 110}, Case{19200, false, 19200}}) {
    EXPECT_EQ(c.speed, SerialLineSpeed(c.baud, c.fossil)) << c.baud << (c.fossil ? " fossil" : " internal");
  }
}

TEST(SerialDevice, ComPortNumberOrTheControlFileDevice) {
  // The steps build on one config, so their order matters. Port numbers count from 1 and device
  // names from 0, and port 0 has no device.
  DoorConfig config;
  EXPECT_EQ("/dev/ttyS0", SerialDevice(config));
  config.comPort = 4;
  EXPECT_EQ("/dev/ttyS3", SerialDevice(config));
  config.comPort = 0;
  EXPECT_EQ("", SerialDevice(config));
  config.comPort = 5;
  EXPECT_EQ("/dev/ttyS4", SerialDevice(config));
  // Without the FOSSIL only ports 1 to 4 exist, so port 5 loses its device.
  config.useFossil = false;
  EXPECT_EQ("", SerialDevice(config));
  config.comPort = 4;
  EXPECT_EQ("/dev/ttyS3", SerialDevice(config));
  config.comDevice = "/dev/ttyUSB0";
  EXPECT_EQ("/dev/ttyUSB0", SerialDevice(config));
}

TEST(StdioPort, TerminalIsRawWhileHeldAndGivenBackAsFound) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
  termios before{};
  tcgetattr(slave, &before);
  // Echo has to be on at the start, or the checks for raw mode below would prove nothing.
  ASSERT_NE(0u, before.c_lflag & ECHO);
  auto lflag = [slave] {
    termios now{};
    tcgetattr(slave, &now);
    return now.c_lflag;
  };
  {
    StdioPort port(slave, slave);
    EXPECT_EQ(0u, lflag() & (ECHO | ICANON));
    // Close gives back the settings but leaves the descriptor open, so lflag can still read it and
    // Reopen can make it raw again.
    port.Close();
    EXPECT_EQ(before.c_lflag, lflag());
    port.Reopen();
    EXPECT_EQ(0u, lflag() & (ECHO | ICANON));
  }
  EXPECT_EQ(before.c_lflag, lflag());
  close(slave);
  close(master);
}

TEST(IsConnectedSocket, OnlyAConnectedStreamSocket) {
  // OpenCallerPort asks this before it builds a TelnetPort, so a handle that is no live connection
  // has to give false.
  int ends[2];
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends));
  EXPECT_TRUE(IsConnectedSocket(ends[0]));
  int pipes[2];
  ASSERT_EQ(0, pipe2(pipes, O_CLOEXEC));
  EXPECT_FALSE(IsConnectedSocket(pipes[0]));
  const int lonely = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_FALSE(IsConnectedSocket(lonely));
  EXPECT_FALSE(IsConnectedSocket(-1));
  for (int fd : {ends[0], ends[1], pipes[0], pipes[1], lonely}) close(fd);
}

}  // namespace
}  // namespace doorkit

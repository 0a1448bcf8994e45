#pragma once
// The caller's line on Linux: a serial device, a telnet socket inherited from the BBS,
// or standard input and output. Output is queued and written whole on Flush; Receive
// never blocks; WaitHandle is the descriptor input arrives on.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "doorkit/caller_port.h"
#include "doorkit/door_config.h"

struct telnet_t;

namespace doorkit {

// What every layer shares: a descriptor to read, one to write, the queue between.
class StreamPort : public CallerPort {
 public:
  ~StreamPort() override = default;
  void Send(std::string_view bytes) override;
  void Flush() override;
  void SendReady() override;
  std::size_t Unsent() const override { return queued_.size() + wire_.size(); }
  int OutputHandle() const override { return up_ ? out_ : -1; }
  int Receive() override;
  bool Carrier() override { return up_ && LineUp(); }
  int WaitHandle() const override { return up_ ? in_ : -1; }
  // The door's output not yet sent is dropped; protocol bytes the layer queued itself
  // (a telnet offer or answer) still go.
  void PurgeOutput() override { queued_.clear(); }

 protected:
  // `foldEnter`: CR LF, CR NUL and a lone LF reach the door as one CR, the way a
  // keyboard's Enter does.
  explicit StreamPort(bool foldEnter) : foldEnter_(foldEnter) {}
  void Attach(int inFd, int outFd);
  // The line is gone: the carrier is lost, output is dropped.
  void Detach();
  int in() const { return in_; }
  // Keys for the door, after the layer's own decoding.
  void Deliver(std::string_view keys);
  // Bytes for the wire that the layer adds itself (telnet negotiation).
  void SendRaw(std::string_view bytes) { wire_.append(bytes); }

  // The door's bytes as they go on the wire.
  virtual void Encode(std::string_view bytes) { SendRaw(bytes); }
  // Bytes from the wire.
  virtual void Decode(std::string_view bytes) { Deliver(bytes); }
  virtual bool LineUp() { return true; }
  virtual ssize_t WriteSome(const char* data, std::size_t size);

 private:
  // Writes the wire bytes; with `wait`, waits for room until all are out. A line that
  // takes nothing for a minute has gone.
  void WriteWire(bool wait);

  int in_ = -1;
  int out_ = -1;
  bool up_ = false;
  bool foldEnter_;
  bool lastCr_ = false;
  std::string queued_;
  std::string wire_;
  std::int64_t stalledSince_ = -1;
  std::string keys_;
  std::size_t keysTaken_ = 0;
};

// The carrier of an open serial device; the modem lines by default.
using CarrierProbe = std::function<bool(int fd)>;
// CD from the modem lines; true on a device that has none (a pseudo-terminal).
bool ModemCarrier(int fd);

// A termios device in raw 8N1 without flow control, at `lineSpeed` (0: the speed the
// device already has). Closing leaves DTR up, so the caller stays connected for the BBS.
class SerialPort final : public StreamPort {
 public:
  SerialPort(std::string device, int lineSpeed, CarrierProbe carrier = ModemCarrier);
  ~SerialPort() override;
  bool IsOpen() const { return fd_ >= 0; }
  void Close() override;
  void Reopen() override;
  // Also drops what the serial driver still holds for the line.
  void PurgeOutput() override;

 protected:
  bool LineUp() override { return carrier_(fd_); }

 private:
  std::string device_;
  int lineSpeed_;
  CarrierProbe carrier_;
  int fd_ = -1;
};

// A connected telnet socket: the door offers to echo and to suppress go-ahead, strips
// commands from the input and escapes byte 255 on output.
class TelnetPort final : public StreamPort {
 public:
  explicit TelnetPort(int socket);
  ~TelnetPort() override;

  // Called by the protocol handler.
  void OnData(std::string_view keys) { Deliver(keys); }
  void OnSend(std::string_view bytes) { SendRaw(bytes); }

 protected:
  void Encode(std::string_view bytes) override;
  void Decode(std::string_view bytes) override;
  ssize_t WriteSome(const char* data, std::size_t size) override;

 private:
  telnet_t* telnet_ = nullptr;
  int socket_;
};

// Standard input and output, the BBS holding the telnet side. A terminal is put in raw
// mode while the door has it and given back as it was found.
class StdioPort final : public StreamPort {
 public:
  StdioPort(int inFd, int outFd);
  ~StdioPort() override;
  void Close() override;
  void Reopen() override;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// The device a COM port number stands for (COM1 is /dev/ttyS0), unless COMDEVICE names
// one; "" when there is none, and for ports past COM4 with the internal driver.
std::string SerialDevice(const DoorConfig& config);
// The speed the line is set to: the FOSSIL's table with `useFossil`, else the UART's
// divisor of 115200, then the nearest speed termios has.
int SerialLineSpeed(std::uint16_t baudRate, bool useFossil);
// What the line is set to for this call: 0 (left alone) when KEEPSPEED or the drop file
// says the BBS has locked it, the drop file's port speed when it gives one, else the
// caller's speed as above.
int CallLineSpeed(const DoorConfig& config, const CallerInfo& caller);
// True for a descriptor that is a connected stream socket.
bool IsConnectedSocket(int fd);

// The Door's port opener for this platform.
std::unique_ptr<CallerPort> OpenCallerPort(const DoorConfig& config, const CallerInfo& caller);

}  // namespace doorkit

#pragma once
// A browser's side of the web terminal for the host's tests: a WebSocket client of our
// own on a raw socket, its frames masked as a browser masks them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "host_fixture.h"
#include "testing/ansi_text.h"

namespace hosttest {

// A browser's WebSocket to `path` (the terminal's /play, perhaps with a query), seen byte by byte: the handshake's answer, then the
// payload of the host's frames as text.
class WebCaller {
 public:
  WebCaller(int port, const std::string& source, const std::string& origin, const std::string& path = "/play") {
    fd_ = ConnectFrom(port, source);
    if (fd_ < 0) return;
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    if (!origin.empty()) request += "Origin: " + origin + "\r\n";
    Put(request + "\r\n");
  }
  ~WebCaller() {
    if (fd_ >= 0) close(fd_);
  }
  WebCaller(const WebCaller&) = delete;
  WebCaller& operator=(const WebCaller&) = delete;

  // The status line and headers of the host's answer.
  std::string Answer(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (raw_.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && ReadSome()) {
    }
    const std::size_t end = raw_.find("\r\n\r\n");
    if (end == std::string::npos) return raw_;
    std::string answer = raw_.substr(0, end + 4);
    raw_.erase(0, end + 4);
    return answer;
  }
  const std::string& rest() const { return raw_; }

  // Keys, in one masked text frame.
  void Type(const std::string& keys) {
    const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
    std::string frame = {'\x81', static_cast<char>(0x80 | keys.size())};
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (std::size_t i = 0; i < keys.size(); ++i) frame += static_cast<char>(keys[i] ^ mask[i % 4]);
    Put(frame);
  }

  // As the other callers of the fixture's dialogues are driven.
  void Send(const std::string& keys) { Type(keys); }

  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      Decode();
      const std::string plain = harness::StripAnsi(text_);
      if (const std::size_t at = plain.find(text, mark_); at != std::string::npos) {
        mark_ = at + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline || !ReadSome()) return false;
    }
  }
  std::string Text() const { return harness::StripAnsi(text_); }
  bool closed() const { return closed_; }

 private:
  void Put(const std::string& bytes) {
    if (fd_ >= 0) send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  bool ReadSome() {
    if (fd_ < 0 || closed_) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return true;
    char buffer[8192];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    raw_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // Whole frames from the host (never masked) into text; a close frame ends it.
  void Decode() {
    for (;;) {
      if (raw_.size() < 2) return;
      const auto opcode = static_cast<unsigned char>(raw_[0]) & 0x0F;
      std::size_t length = static_cast<unsigned char>(raw_[1]) & 0x7F;
      std::size_t header = 2;
      if (length == 126) {
        if (raw_.size() < 4) return;
        length = static_cast<unsigned char>(raw_[2]) << 8 | static_cast<unsigned char>(raw_[3]);
        header = 4;
      } else if (length == 127) {
        if (raw_.size() < 10) return;
        length = 0;
        for (int i = 2; i < 10; ++i) length = length << 8 | static_cast<unsigned char>(raw_[i]);
        header = 10;
      }
      if (raw_.size() < header + length) return;
      if (opcode == 0x8) text_ += "<closed>";
      else if (opcode <= 0x2) text_ += raw_.substr(header, length);
      raw_.erase(0, header + length);
    }
  }

  int fd_ = -1;
  bool closed_ = false;
  std::string raw_;
  std::string text_;
  std::size_t mark_ = 0;
};

}  // namespace hosttest

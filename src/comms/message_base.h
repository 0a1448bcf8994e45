#pragma once
// The message area players write to: one interface over the game's own pair of files
// (NEWVTL.IDX headers, NEWVTL.BDY texts) and the FidoNet stored-message format (one
// <n>.msg file per message, as mail tossers expect it).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace comms {

inline constexpr int kMessageLines = 100;
inline constexpr std::size_t kMessageLineLength = 85;
// Message numbers are 16-bit wherever the game keeps one (lastMailRead, reply links).
inline constexpr int kMaxMessageNumber = 65535;
inline constexpr std::uint16_t kPrivateMessage = 0x0001;
inline constexpr const char* kDeletedName = "DELETED";
inline constexpr const char* kMessageArea = "NEWVTL";

// One message, passed whole between the base and the editor and reader.
struct MessageRecord {
  std::string from;     // up to 36 characters
  std::string to;       // up to 36
  std::string subject;  // up to 72
  std::string date;     // "05 Mar 94  14:07:09" and a character 0
  std::uint16_t destNode = 0;
  std::uint16_t origNode = 0;
  std::uint16_t cost = 0;
  std::uint16_t origNet = 0;
  std::uint16_t destNet = 0;
  std::uint16_t attributes = 0;  // bit 0: private
  // A line may end with a carriage return: a hard line end.
  std::array<std::string, kMessageLines> lines{};
  int lineCount = 0;
  std::uint16_t replyTo = 0;
  std::uint16_t nextReply = 0;

  bool IsDeleted() const { return from == kDeletedName; }
};

// What a missing message reads as.
MessageRecord DeletedMessage();

class MessageBase {
 public:
  virtual ~MessageBase() = default;
  // The highest message number in use, 0 when there is none.
  virtual int HighestMessage() = 0;
  // A missing number (0 included) reads as a DELETED message without lines.
  virtual void ReadMessage(int n, MessageRecord& out) = 0;
  // Every field but the text; lineCount is 0.
  virtual void ReadMessageHeader(int n, MessageRecord& out) = 0;
  // ReadMessageHeader for first..last in order; the own format reads many per call.
  virtual void ForEachMessageHeader(int first, int last,
                                    const std::function<void(int, const MessageRecord&)>& each);
  // Stores the message under number n and returns the number it got: the FidoNet
  // area never writes 1.msg (the tosser's high-water mark) and never replaces a file,
  // so it may take a higher one. 0 when the area has no number left.
  virtual int WriteMessage(int n, const MessageRecord& message) = 0;
  // Stores a new message under the next free number, which no other node saving at the
  // same moment gets; returns it, or 0 when the area has no number left.
  virtual int AddMessage(const MessageRecord& message) = 0;
  // The lowest number a message of the area may have: in the FidoNet area 1.msg is the
  // tosser's high-water mark, never a message.
  virtual int FirstMessage() const { return 1; }
};

enum class MessageFormat { kOwn = 0, kFido = 1 };

// Opens the area in `directory` (created when missing). The own format opens or
// creates `area`.IDX and `area`.BDY there and keeps them open while the object lives;
// files under creation carry `node` in their names. Failures are FatalFileErrors
// naming the file.
std::unique_ptr<MessageBase> OpenMessageBase(MessageFormat format, const std::string& directory,
                                             int node, const std::string& area = kMessageArea);

}  // namespace comms

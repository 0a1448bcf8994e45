// The FidoNet area: message n is the stored message <n>.msg in the directory, written
// so that a mail tosser (CrashMail II and the like) exports it and read the way tossed
// messages arrive.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "comms/message_base_coding.h"
#include "comms/message_base_files.h"
#include "comms/message_base_formats.h"

namespace comms {
namespace {

// Tossers keep their high-water mark in 1.msg and overwrite it: never ours.
constexpr int kFirstFidoMessage = 2;
// Far more than 100 lines need, however many line feeds a sender put in.
constexpr std::size_t kReadLimit = 1 << 20;
constexpr std::string_view kExtension = ".msg";

// The number of a "<n>.msg" name; 0 for any other name or a number beyond the area.
int MessageNumberOf(std::string_view name) {
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) return 0;
  const std::string_view stem = name.substr(0, name.find('.'));
  int n = 0;
  const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
  if (error != std::errc() || end != stem.data() + stem.size() || n > kMaxMessageNumber) return 0;
  return std::max(n, 0);
}

class FidoMessageBase final : public MessageBase {
 public:
  FidoMessageBase(std::string directory, int node)
      : directory_(std::move(directory)), node_(node) {}

  int HighestMessage() override {
    int highest = 0;
    for (const std::string& name : FileNamesIn(directory_))
      highest = std::max(highest, MessageNumberOf(name));
    return highest;
  }

  void ReadMessageHeader(int n, MessageRecord& out) override {
    const auto file = Load(n, kFidoHeaderSize);
    DecodeFidoHeader(file, out);
  }

  void ReadMessage(int n, MessageRecord& out) override {
    const auto file = Load(n, kReadLimit);
    if (DecodeFidoHeader(file, out)) DecodeFidoText(file, out);
  }

  int FirstMessage() const override { return kFirstFidoMessage; }

  // A new file is linked under a name nobody has yet, so two nodes never share one.
  int AddMessage(const MessageRecord& message) override {
    return WriteMessage(HighestMessage() + 1, message);
  }

  int WriteMessage(int n, const MessageRecord& message) override {
    // Local marks a message the tosser is to send out; a private one is marked sent as
    // well, so that it never leaves the system.
    std::uint16_t attributes = message.attributes | kFidoLocal;
    if ((attributes & kPrivateMessage) != 0) attributes |= kFidoSent;
    const auto bytes = EncodeFidoMessage(message, attributes);
    for (n = std::max(n, kFirstFidoMessage); n <= kMaxMessageNumber; ++n)
      if (CreateNewFile(PathOf(n), directory_ + "/vantrel" + std::to_string(node_) + ".tmp", bytes))
        return n;
    return 0;
  }

 private:
  std::string PathOf(int n) const { return directory_ + "/" + std::to_string(n) + ".msg"; }

  std::vector<std::uint8_t> Load(int n, std::size_t limit) {
    if (n < 1) return {};
    return ReadFileStart(PathOf(n), limit).value_or(std::vector<std::uint8_t>{});
  }

  std::string directory_;
  int node_;
};

}  // namespace

std::unique_ptr<MessageBase> OpenFidoMessageBase(const std::string& directory, int node) {
  return std::make_unique<FidoMessageBase>(directory, node);
}

}  // namespace comms

// The game's own area: NEWVTL.IDX, one 195-byte header per message (record 0 unused),
// and NEWVTL.BDY, the texts packed one after another into 1024-byte blocks.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <vector>

#include "comms/message_base_coding.h"
#include "comms/message_base_formats.h"
#include "doorkit/program_end.h"
#include "store/data_file.h"
#include "store/record_blocks.h"

namespace comms {
namespace {

// The area name as a file name: path separators and dots become "$".
std::string AreaFileName(const std::string& area) {
  std::string name = area;
  for (char& c : name)
    if (c == '.' || c == '/' || c == ':' || c == '\\') c = '$';
  return name;
}

class OwnMessageBase final : public MessageBase {
 public:
  OwnMessageBase(const std::string& directory, int node, const std::string& area)
      : index_(Named(directory, area, ".IDX", node)), body_(Named(directory, area, ".BDY", node)) {
    if (!index_.Open()) {
      index_.Create({});
      index_.Commit();
    }
    if (!body_.Open()) {
      const std::vector<std::uint8_t> block(kBodyBlockSize, 0);
      body_.Create(block);
      body_.Commit();
    }
  }

  int HighestMessage() override {
    return std::clamp(RecordCount() - 1, 0, kMaxMessageNumber);
  }

  void ReadMessageHeader(int n, MessageRecord& out) override { ReadHeader(n, out); }

  void ForEachMessageHeader(int first, int last,
                            const std::function<void(int, const MessageRecord&)>& each) override {
    if (first > last) return;
    const int count = RecordCount();
    const int end = std::min(last + 1, count);
    MessageRecord header;
    for (int n = first; n < std::min(0, last + 1); ++n) each(n, DeletedMessage());
    store::ForEachRecordBlock(
        kIndexRecordSize, first, end,
        [this](std::uint64_t offset, std::span<std::uint8_t> out) { index_.Read(offset, out); },
        [&](int n, std::span<const std::uint8_t> bytes) {
          header = DeletedMessage();
          DecodeIndexRecord(bytes.first<kIndexRecordSize>(), header);
          each(n, header);
        });
    for (int n = std::max(first, end); n <= last; ++n) each(n, DeletedMessage());
  }

  void ReadMessage(int n, MessageRecord& out) override {
    const BodyPlace place = ReadHeader(n, out);
    if (out.IsDeleted() || place.length == 0) return;
    const std::uint64_t end = std::uint64_t{place.offset} + place.length;
    if (end > body_.Size())
      throw doorkit::FatalFileError(
          body_.path(), "read text of message " + std::to_string(n) + " (past the end)", EINVAL);
    std::string text(place.length, '\0');
    body_.Read(place.offset, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    DecodeOwnText(text, out);
  }

  // Numbering, the text's place and both writes under one lock (the bytes of index
  // record 0, which holds no message): of two nodes saving at once, the second finds
  // the first one's message in place.
  int AddMessage(const MessageRecord& message) override {
    store::DataFile::RangeLock lock(index_, 0, kIndexRecordSize);
    return WriteMessage(std::max(RecordCount(), 1), message);
  }

  int WriteMessage(int n, const MessageRecord& message) override {
    if (n < 1 || n > kMaxMessageNumber) return 0;
    const std::string text = EncodeOwnText(message);
    const std::uint64_t start = EndOfTexts();
    const std::uint64_t end = start + text.size();
    if (end > std::numeric_limits<std::uint32_t>::max())
      throw doorkit::FatalFileError(body_.path(), "write (file full)", EFBIG);
    if (!text.empty()) {
      // The text and zeros up to the end of its last block.
      std::vector<std::uint8_t> bytes(text.begin(), text.end());
      bytes.resize((end + kBodyBlockSize - 1) / kBodyBlockSize * kBodyBlockSize - start, 0);
      body_.Write(start, bytes);
    }

    std::array<std::uint8_t, kIndexRecordSize> record;
    EncodeIndexRecord(message, {static_cast<std::uint32_t>(start),
                                static_cast<std::uint16_t>(text.size())},
                      record);
    if (const int count = RecordCount(); count < n) {
      const std::vector<std::uint8_t> gap(
          static_cast<std::size_t>(n - count) * kIndexRecordSize, 0);
      index_.Write(static_cast<std::uint64_t>(count) * kIndexRecordSize, gap);
    }
    index_.Write(static_cast<std::uint64_t>(n) * kIndexRecordSize, record);
    return n;
  }

 private:
  static store::DataFile Named(const std::string& directory, const std::string& area,
                               const char* extension, int node) {
    const std::string path = directory + "/" + AreaFileName(area) + extension;
    return store::DataFile(path, path + ".NEW" + std::to_string(node));
  }

  // Whole records only: a record another node is still writing does not count yet.
  int RecordCount() {
    const std::uint64_t records = index_.Size() / kIndexRecordSize;
    return static_cast<int>(std::min<std::uint64_t>(records, kMaxMessageNumber + 1));
  }

  BodyPlace ReadHeader(int n, MessageRecord& out) {
    out = DeletedMessage();
    if (n < 0 || n >= RecordCount()) return {};
    std::array<std::uint8_t, kIndexRecordSize> record;
    index_.Read(static_cast<std::uint64_t>(n) * kIndexRecordSize, record);
    return DecodeIndexRecord(record, out);
  }

  // Where the next text starts: right after the last non-zero byte of the last block,
  // or at a fresh block when that block is full. A short last block counts as padded
  // with zeros.
  std::uint64_t EndOfTexts() {
    const std::uint64_t size = body_.Size();
    if (size == 0) return 0;
    const std::uint64_t blockStart = (size - 1) / kBodyBlockSize * kBodyBlockSize;
    std::array<std::uint8_t, kBodyBlockSize> block{};
    body_.Read(blockStart, std::span(block).first(static_cast<std::size_t>(size - blockStart)));
    if (block.back() != 0) return blockStart + kBodyBlockSize;
    const auto last = std::find_if(block.rbegin(), block.rend(), [](std::uint8_t b) { return b != 0; });
    return blockStart + static_cast<std::uint64_t>(block.rend() - last);
  }

  store::DataFile index_;
  store::DataFile body_;
};

}  // namespace

std::unique_ptr<MessageBase> OpenOwnMessageBase(const std::string& directory, int node,
                                                const std::string& area) {
  return std::make_unique<OwnMessageBase>(directory, node, area);
}

}  // namespace comms

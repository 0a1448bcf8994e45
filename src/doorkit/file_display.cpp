// ShowFile: a text file to the caller, paged, with keys to hold and abort it; the local
// copy goes through the ANSI interpreter so the sysop sees what the caller sees.
#include "doorkit/file_display.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "doorkit/door.h"
#include "doorkit/door_output.h"
#include "doorkit/local_screen.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

// Indexed by graphics level.
constexpr const char* kExtensions[] = {"", "", ".ASC", ".ANS", ".MUS"};
constexpr int kHighestLevel = 4;
constexpr int kPagedLines = 23;
constexpr char kPagePrompt[] = "Continue,Stop,Non-stop ? ";
constexpr std::size_t kPromptErase = 26;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlK = 11;
constexpr std::uint8_t kCtrlS = 19;
constexpr char kDosEndOfFile = 26;
// Keys are looked at once per piece: a line, or this much of a file without line ends.
constexpr std::size_t kMaxPiece = 4096;
// The file goes out in blocks of about this size, so a slow line paces the display and
// a Ctrl-C finds most of the file still unsent.
constexpr std::size_t kFlushBytes = 2048;
constexpr std::size_t kReadBlock = 64 * 1024;

// No page pause and the local copy through the ANSI interpreter while a file is shown;
// what was there before comes back, also when the call ends in the middle.
class DisplayModes {
 public:
  explicit DisplayModes(Output& output)
      : output_(output), pagePause_(output.PagePause()), localAnsi_(output.AnsiLocalCopy()) {
    output.SetPagePause(false);
    output.SetAnsiLocalCopy(true);
  }
  ~DisplayModes() { Restore(); }
  DisplayModes(const DisplayModes&) = delete;
  DisplayModes& operator=(const DisplayModes&) = delete;
  void Restore() {
    output_.SetPagePause(pagePause_);
    output_.SetAnsiLocalCopy(localAnsi_);
  }

 private:
  Output& output_;
  bool pagePause_;
  bool localAnsi_;
};

enum class PageAnswer { kContinue, kStop, kNonStop };

PageAnswer AskToContinue(Door& door) {
  door.WriteText(kPagePrompt);
  const std::uint8_t answer = door.ReadKey();
  // The caller's prompt stays until the text overwrites it; the local one goes.
  door.WriteText(std::string(kPromptErase, '\b'));
  door.screen().ClearToEndOfLine();
  if (answer == 'S' || answer == 's') return PageAnswer::kStop;
  if (answer == 'N' || answer == 'n') return PageAnswer::kNonStop;
  return PageAnswer::kContinue;
}

// Keys typed while the file is shown, one for each byte about to go out: Ctrl-S holds
// the display until the next key, Ctrl-C or Ctrl-K (also as that next key) abort it,
// anything else is dropped, so it never answers the next page prompt.
bool AbortRequested(Door& door, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes && door.KeyWaiting(); ++i) {
    std::uint8_t key = door.ReadKey();
    if (key == kCtrlS) key = door.ReadKey();
    if (key == kCtrlC || key == kCtrlK) return true;
  }
  return false;
}

}  // namespace

DisplayChoice ChooseDisplayFile(const std::string& name, int graphicsLevel) {
  if (name.find('.') != std::string::npos) return {name, false};
  for (int k = std::min(graphicsLevel, kHighestLevel); k >= 0; --k) {
    std::string candidate = name + kExtensions[k];
    if (FileExists(candidate)) return {std::move(candidate), k == 2 || k == 3};
  }
  return {"ERROR", false};
}

std::optional<std::string> ReadDisplayFile(const std::string& name) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                            &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  std::string block(kReadBlock, '\0');
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) bytes.append(block, 0, got);
  if (std::ferror(file.get())) throw FatalFileError(name, "read", errno != 0 ? errno : EIO);
  if (const auto eof = bytes.find(kDosEndOfFile); eof != std::string::npos) bytes.resize(eof);
  return bytes;
}

void Door::ShowFile(const std::string& name) {
  DisplayModes modes(output());
  const DisplayChoice choice = ChooseDisplayFile(name, caller().graphicsLevel);
  const std::optional<std::string> text = ReadDisplayFile(choice.name);
  if (!text) {
    WriteLine("File " + name + " missing - please inform sysop");
    return;
  }

  const std::string_view bytes = *text;
  bool nonStop = choice.nonStop;
  int fileLine = 1;
  std::size_t unflushed = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    if (at > 0 && bytes[at - 1] == '\n') ++fileLine;
    if (fileLine == kPagedLines + 1 && !nonStop) {
      fileLine = 1;
      const PageAnswer answer = AskToContinue(*this);
      if (answer == PageAnswer::kStop) break;
      if (answer == PageAnswer::kNonStop) nonStop = true;
    }
    const std::size_t lineEnd = bytes.find('\n', at);
    const std::size_t end = std::min({lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1,
                                      at + kMaxPiece, bytes.size()});
    if (AbortRequested(*this, end - at)) {
      // What the caller has not received yet is dropped, so the screen stops at once.
      PurgeOutput();
      WriteLine("");
      return;
    }
    std::string_view piece = bytes.substr(at, end - at);
    // A file edited on Linux ends its lines with LF alone; the caller's terminal needs the
    // CR as well, or the text runs down the screen in steps.
    if (piece.back() == '\n' && (piece.size() > 1 ? piece[piece.size() - 2] : (at > 0 ? bytes[at - 1] : '\0')) != '\r') {
      WriteText(piece.substr(0, piece.size() - 1));
      WriteText("\r\n");
    } else {
      WriteText(piece);
    }
    unflushed += end - at;
    at = end;
    if (unflushed >= kFlushBytes) {
      Flush();
      unflushed = 0;
    }
  }
  modes.Restore();
  SetColor(DefaultColor());
}

}  // namespace doorkit

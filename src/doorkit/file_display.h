#pragma once
// Text file display: which version of a file is shown, and reading it whole. The
// display itself is Door::ShowFile.
#include <optional>
#include <string>

namespace doorkit {

struct DisplayChoice {
  std::string name;      // the file to open
  bool nonStop = false;  // shown without page prompts
};

// A name holding "." is used unchanged. Otherwise the first existing name + extension,
// from the graphics level down: 4 ".MUS", 3 ".ANS", 2 ".ASC", 1 and 0 none; the .ANS and
// .ASC versions show without page prompts. When none exists the file "ERROR" stands in.
DisplayChoice ChooseDisplayFile(const std::string& name, int graphicsLevel);

// The file's bytes up to a DOS end-of-file mark (26), which also keeps an ANSI file's
// trailing description record off the screen. Empty when the file cannot be opened; a
// failed read is a FatalFileError naming the file.
std::optional<std::string> ReadDisplayFile(const std::string& name);

}  // namespace doorkit

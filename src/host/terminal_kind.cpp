/*
 * Lower-cases a terminal type name and sorts it into one of three outcomes: no ANSI, UTF-8 with
 * ANSI, or the defaults of code page 437 with ANSI.
 */
#include "host/terminal_kind.h"

#include "doorkit/text_helpers.h"

namespace host {

TerminalKind KindOfTerminal(std::string_view type) {
  const std::string name = doorkit::LowerCase(type);
  auto startsWith = [&name](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
  TerminalKind kind;
  if (name == "dumb" || name == "unknown" || name == "tty") {
    kind.ansi = false;
    return kind;
  }
  // Matched as prefixes of the lower-cased name: "XTERM-256COLOR" becomes "xterm-256color" and is
  // found by "xterm".
  static constexpr std::string_view kUtf8Families[] = {"xterm", "vt", "linux", "screen", "tmux", "rxvt",
                                                       "putty", "alacritty", "kitty", "foot", "konsole",
                                                       "gnome", "st-", "wezterm", "iterm", "contour"};
  for (const std::string_view family : kUtf8Families)
    if (startsWith(family)) kind.utf8 = true;
  // "ansi", "ansi-bbs", "pc-ansi", "syncterm" and anything unknown stay on code page 437.
  return kind;
}

}  // namespace host

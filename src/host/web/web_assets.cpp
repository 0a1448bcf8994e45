/*
 * Holds the web terminal's files inside the program's read-only data and finds them by request
 * path. The assembler copies each file in at build time between two labels, and the table built on
 * the first lookup turns each pair of labels into a view. Nothing is copied or read from disk at
 * run time.
 */
#include "host/web/web_assets.h"

#include <array>

// Each file is assembled into the program as it stands (the paths come from the
// build), between a begin and an end label.
#define VANTREL_EMBED(name, file)                                              \
  asm(".pushsection .rodata\n"                                                 \
      ".balign 16\n"                                                           \
      ".globl vantrel_web_" #name "_begin\n"                                   \
      "vantrel_web_" #name "_begin:\n"                                         \
      ".incbin \"" file "\"\n"                                                 \
      ".globl vantrel_web_" #name "_end\n"                                     \
      "vantrel_web_" #name "_end:\n"                                           \
      ".popsection\n");                                                        \
  extern "C" const char vantrel_web_##name##_begin[];                          \
  extern "C" const char vantrel_web_##name##_end[];

// The first argument becomes part of global symbol names, so it must be unique and match the name
// used in the table below. The path must be a string literal, as it is joined to its neighbours at
// compile time.
VANTREL_EMBED(page, VANTREL_WEB_DIR "/index.html")
VANTREL_EMBED(script, VANTREL_WEB_DIR "/terminal.js")
VANTREL_EMBED(map_script, VANTREL_WEB_DIR "/map.js")
VANTREL_EMBED(style, VANTREL_WEB_DIR "/terminal.css")
VANTREL_EMBED(scores_style, VANTREL_WEB_DIR "/scores.css")
VANTREL_EMBED(xterm_script, VANTREL_XTERM_DIR "/lib/xterm.js")
VANTREL_EMBED(xterm_style, VANTREL_XTERM_DIR "/css/xterm.css")
VANTREL_EMBED(font, VANTREL_WEB_FONT)

namespace host {

namespace {

// The files carry no closing zero byte, so their length can only come from the distance between
// the labels.
std::string_view Between(const char* begin, const char* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

#define VANTREL_ASSET(path, type, name) \
  WebAsset { path, type, Between(vantrel_web_##name##_begin, vantrel_web_##name##_end) }

}  // namespace

// The match is exact: "/" finds the page, but "/index.html" or "/map.js?x=1" finds nothing. The
// returned pointer stays good for the rest of the program.
const WebAsset* FindWebAsset(std::string_view path) {
  // Keep the size equal to the number of entries: more entries do not compile, and fewer leave
  // blank ones that match an empty path.
  static const std::array<WebAsset, 8> assets = {
      VANTREL_ASSET("/", "text/html; charset=utf-8", page),
      VANTREL_ASSET("/terminal.js", "text/javascript; charset=utf-8", script),
      VANTREL_ASSET("/map.js", "text/javascript; charset=utf-8", map_script),
      VANTREL_ASSET("/terminal.css", "text/css; charset=utf-8", style),
      VANTREL_ASSET("/scores.css", "text/css; charset=utf-8", scores_style),
      VANTREL_ASSET("/xterm.js", "text/javascript; charset=utf-8", xterm_script),
      VANTREL_ASSET("/xterm.css", "text/css; charset=utf-8", xterm_style),
      VANTREL_ASSET("/DejaVuSansMono.ttf", "font/ttf", font),
  };
  for (const WebAsset& asset : assets)
    if (asset.path == path) return &asset;
  return nullptr;
}

}  // namespace host

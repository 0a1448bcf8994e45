#pragma once
// The files of the web terminal, built into the host: the page, its script and
// styles, xterm.js and a font with the PC's box characters. Nothing else on disk is
// ever served, whatever a request names.
#include <string_view>

namespace host {

struct WebAsset {
  std::string_view path;  // as requested, "/" for the page
  std::string_view contentType;
  std::string_view body;
};

// The asset served at `path` (no query), or nullptr.
const WebAsset* FindWebAsset(std::string_view path);

}  // namespace host

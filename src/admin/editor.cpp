#include "admin/editor.h"

#include "admin/game_files.h"
#include "doorkit/text_helpers.h"
#include "store/news_files.h"

namespace admin {
namespace {
// Above the real nodes: its own bit is none of theirs, and its signals go to all of them.
constexpr int kToolNode = store::kMaxNodes + 1;
}  // namespace

Editor::Editor(const std::string& directory)
    : directory_(directory),
      door_(doorkit::DoorDevices{&clock_, &terminal_, nullptr, nullptr}),
      config_(store::ReadGameConfig(door_, PathIn(directory, "GAME.CTL"), "GAME.CTL", directory)),
      store_(clock_, nullptr, directory, kToolNode, config_.maxNodes) {
  doorkit::CallerInfo local;
  local.localMode = true;
  door_.SetCaller(local);
  store_.OpenAll(config_, random_);
}

Editor::~Editor() { store_.CloseAll(); }

void Editor::LogNews(const std::string& aliasCp437, const std::string& event) {
  std::string line = "    " + doorkit::ProperName(aliasCp437) + " " + event;
  if (line.size() > 255) line.resize(255);
  store::AppendNewsLine(store_, line);
}

}  // namespace admin

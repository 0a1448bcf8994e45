// Bringing a visit up and down.
#include "door/startup.h"

#include "comms/mail_notice.h"
#include "comms/node_table.h"
#include "door/logon.h"
#include "door/main_loop.h"
#include "doorkit/door.h"
#include "doorkit/local_screen.h"
#include "doorkit/program_end.h"
#include "news/news_log.h"
#include "store/data_file.h"
#include "store/game_text.h"
#include "store/store.h"
#include "visit/game.h"

namespace door {

void ShowStartupBanner(doorkit::Door& door) {
  door.screen().ClearWindow();
  door.LocalSetColor(2);
  door.LocalWriteLine("Startup of Vantrel II.");
  door.LocalWriteLine("By Arlen Tosk.");
  door.LocalSetColor(15);
  door.LocalWriteLine(std::string(80, '\xC4'));
}

void StartGame(visit::Game& g) {
  store::Store& store = g.store;
  store::ShowProgress(g.door, "Allocating sector data space.");
  store::ShowProgress(g.door, "Initializing variables");
  store.batchSectors = false;
  store.batchPlayerSectors = false;
  store.OpenAll(g.config, g.random);
  // Set only after OpenAll has returned: if it throws, the flag stays false and the exit hook does
  // not call StopGame.
  g.filesOpen = true;
}

void StopGame(visit::Game& g) {
  // Cleared first, so a hook destroyed after this call returns at once and does not stop the game
  // twice.
  g.filesOpen = false;
  // Must come before CloseAll, because releasing the node still needs the open store.
  comms::ReleaseNode(g.store);
  g.store.CloseAll();
}

void PlayVisit(visit::Game& g) {
  Logon(g);
  g.door.WriteLine("");
  comms::ShowMailNotice(g);
  g.door.WriteLine("");
  news::ShowPlayerNews(g);
  MainLoop(g);
}

GameExitHook::~GameExitHook() {
  if (game_ == nullptr || !game_->filesOpen) return;
  // An exception leaving a destructor would terminate the program. Both handlers close the store
  // themselves, since a throw from ReleaseNode skips the CloseAll in StopGame.
  try {
    StopGame(*game_);
  } catch (const doorkit::FatalFileError& e) {
    report_ = doorkit::RuntimeErrorReport(e);
    game_->store.CloseAll();
  } catch (const store::FilesBusy&) {
    // The presence record stays behind; the released node lock marks it stale.
    game_->store.CloseAll();
  }
}

}  // namespace door

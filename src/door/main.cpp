// Program entry: wires the platform devices, the door, the store and the game, and
// installs the exit handlers, which run kit, game, voice on every way out.
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "door/startup.h"
#include "doorkit/ansi_music.h"
#include "doorkit/door.h"
#include "doorkit/door_start.h"
#include "doorkit/platform/caller_ports.h"
#include "doorkit/platform/console_speaker.h"
#include "doorkit/platform/system_devices.h"
#include "doorkit/platform/voice_card.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "doorkit/voice_driver.h"
#include "maintenance/maintenance.h"
#include "store/data_file.h"
#include "store/file_owner.h"
#include "store/game_config.h"
#include "store/node_lock.h"
#include "store/records.h"
#include "store/store.h"
#include "vantrel_version.h"
#include "visit/game.h"

namespace {

constexpr const char* kControlFile = "GAME.CTL";
constexpr const char* kGameDirectory = ".";
constexpr const char* kEventLog = "VANTREL.LOG";  // beside the control file
constexpr int kErrorExitCode = 1;


// The kit's exit handler: what is still buffered reaches the caller and the console.
class KitExitHook {
 public:
  explicit KitExitHook(doorkit::Door& door) : door_(door) {}
  ~KitExitHook() { door_.ClosePort(); }
  KitExitHook(const KitExitHook&) = delete;
  KitExitHook& operator=(const KitExitHook&) = delete;

 private:
  doorkit::Door& door_;
};

std::uint64_t SeedFromTimeOfDay(doorkit::Clock& clock) {
  const doorkit::DateTime now = clock.Now();
  return static_cast<std::uint64_t>(((now.hour * 60 + now.minute) * 60 + now.second) * 100 +
                                    now.hundredths);
}

// Why a kit stop ended a daily run before it began: the last line it left on the local
// screen, which nobody sees when cron starts the run.
std::string MaintenanceStopReport(const doorkit::Door& door) {
  const doorkit::LocalScreen& screen = door.screen();
  for (int row = screen.WindowBottom(); row >= screen.WindowTop(); --row) {
    std::string text;
    for (const char c : screen.RowText(row))
      if (static_cast<unsigned char>(c) >= ' ') text += c;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) return "Maintenance was not run: " + text;
  }
  return "Maintenance was not run.";
}

// /M /ONCE: the daily run, unless today's is done.
bool OncePerDay(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i)
    if (doorkit::UpperCase(args[i]) == "/ONCE") return true;
  return false;
}

// `report` is for stderr, `lines` for stdout, both printed once the console is handed back.
int RunProgram(const std::vector<std::string>& args, std::string& report, std::vector<std::string>& lines) {
  const bool maintenanceRun = !args.empty() && doorkit::UpperCase(args[0]) == "/M";
  doorkit::SystemClock clock;
  const std::unique_ptr<doorkit::SysopTerminal> terminal = doorkit::OpenSysopTerminal(doorkit::CallerOnStdio(args));
  doorkit::PollWaiter waiter;
  // The kit opens the caller's line itself; local mode has none.
  doorkit::Door door(doorkit::DoorDevices{&clock, terminal.get(), &waiter, nullptr});
  const std::unique_ptr<doorkit::Speaker> speaker =
      doorkit::OpenConsoleSpeaker([&door](int ms) { door.Sleep(ms); });
  doorkit::AnsiMusicPlayer music(*speaker);
  door.SetAnsiMusic(&music);
  std::optional<store::Store> store;
  std::optional<visit::Game> game;

  doorkit::VoiceDriver voice(doorkit::LoadSystemVoiceCard);  // shut down last, on every way out
  // Released only after the exit hook has cleared this node's presence record.
  std::optional<store::NodeLock> nodeLock;
  door::GameExitHook gameExit(report);
  KitExitHook kitExit(door);

  try {
    const std::uint64_t seed = SeedFromTimeOfDay(clock);
    door.InitLocalAnsi();
    doorkit::StartDoor(door, {kControlFile, args, store::kMaxNodes, doorkit::OpenCallerPort});
    if (door.config().soundBlaster) voice.LoadVoice(door);
    door::ShowStartupBanner(door);
    store::GameConfig config = store::ReadGameConfig(door, kControlFile, kControlFile, kGameDirectory);
    store.emplace(door, kGameDirectory, door.caller().nodeNumber, config.maxNodes);
    // A door watches its caller's line and time while a lock is taken; the daily run,
    // with no caller, waits longer.
    if (maintenanceRun)
      store->SetLockWait(std::chrono::seconds(config.maintWaitSeconds), nullptr);
    else
      store->SetLockWait(std::chrono::seconds(config.lockWaitSeconds), [&door](int ms) {
        if (door.WaitForKey(ms)) door.Sleep(ms);
      });
    // The daily run is no node and takes no node's place.
    if (!maintenanceRun) {
      std::optional<store::NodeLock> lock = store::NodeLock::Acquire(kGameDirectory, store->nodeNumber());
      if (!lock) {
        report = "Node " + std::to_string(store->nodeNumber()) +
                 " is already running the game; try again later.";
        door.WriteLine(report);
        return kErrorExitCode;
      }
      nodeLock.emplace(std::move(*lock));
    }
    game.emplace(door, *store);
    game->config = std::move(config);
    game->random.Seed(seed);
    // The daily run is no node: it leaves the node table alone on its way out.
    if (!maintenanceRun) gameExit.Attach(&*game);
    door::StartGame(*game);
    door.SetPagePause(false);
    if (maintenanceRun) {
      maintenance::MaintenanceOutcome outcome =
          OncePerDay(args) ? maintenance::RunMaintenanceOnce(*game) : maintenance::RunMaintenance(*game);
      lines = std::move(outcome.lines);
      report = std::move(outcome.failure);
      return report.empty() ? 0 : kErrorExitCode;
    }
    door::PlayVisit(*game);
    return 0;
  } catch (const doorkit::ProgramEnd& end) {
    if (maintenanceRun) {
      report = MaintenanceStopReport(door);
      return kErrorExitCode;
    }
    return end.exitCode;
  } catch (const doorkit::FatalFileError& e) {
    report = doorkit::RuntimeErrorReport(e);
  } catch (const store::FilesBusy& busy) {
    if (!maintenanceRun) door.WriteLine(store::kFilesBusyText);
    report = std::string(busy.what()) + " (" + busy.path() + " is held by another process)";
    std::cerr << report << '\n';
  } catch (const std::exception& e) {
    report = std::string("Runtime error: ") + e.what();
  }
  door.LogRuntimeError(report);
  door.LocalWriteLine("");
  door.LocalWriteLine(report);
  return kErrorExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("vantrel %s\n", kVantrelVersion);
    return 0;
  }
  std::string report;
  std::vector<std::string> lines;
  int code = RunProgram(args, report, lines);
  // Made by this run when it is the first line: the game's user must still write to it.
  store::GiveToDirectoryOwner(kGameDirectory, kEventLog);
  // Printed once the console is handed back, so it stays readable.
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  if (!report.empty()) {
    std::fprintf(stderr, "%s\n", report.c_str());
    if (code == 0) code = kErrorExitCode;
  }
  return code;
}

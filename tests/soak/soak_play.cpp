// A random but plausible caller: flies about, trades at the shared ports, talks, writes
// mail, attacks, deploys drones, lands; answers whatever the game asks on the way.
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "soak_caller.h"
#include "soak_play.h"

namespace soak {
namespace {

using namespace std::chrono_literals;

// Deadlines, not expected times: eight nodes and a daily run share a loaded machine.
constexpr auto kStep = 60s;
// How long Settle waits for a known prompt before it types something anyway.
constexpr auto kPromptWait = 4s;
constexpr int kQuietMs = 700;
// Counts every answer one Settle call gives away from the main prompt, to known prompts as well as
// on silence. The 41st is a failure.
constexpr int kMaxBlindAnswers = 40;
// These must match the game's output to the last blank; Sync also relies on the exact length of
// kMain.
const std::string kMain = "Main command (?=Help) ? ";
const std::string kPortPrompt = "Port command (?=Help) ? ";
const std::string kComputerPrompt = "Computer command (?=Help) ? ";

std::string LastLine(const std::string& text) {
  const std::size_t at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

// Token('s', 3, 12) gives "s3n0012". Kind, node and number together keep tokens of different nodes
// and commands apart.
std::string Token(char kind, int node, int seq) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%dn%04d", kind, node, seq);
  return buffer;
}

std::string DropDirectory(const Run& run, int node) {
  return run.directory + "/drop" + std::to_string(node);
}

// Must run before a Script is constructed, because the constructor already starts the door on this
// directory. The name written here has to agree with the one PlayNode puts in the result.
void WriteDropFile(const Run& run, int node) {
  const std::string dir = DropDirectory(run, node);
  std::string command = "mkdir -p '" + dir + "'";
  if (std::system(command.c_str()) != 0) return;
  std::ofstream out(dir + "/DOOR32.SYS", std::ios::binary);
  out << "2\r\n0\r\n38400\r\nSoak BBS\r\n" << node << "\r\nSoak N" << node << "\r\nsoak" << node
      << "\r\n100\r\n120\r\n1\r\n"
      << node << "\r\n";
}

class Script {
 public:
  // Each node gets its own random stream from the common seed: seed 2 and node 3 start from 2 *
  // 7919 + 3 = 15841.
  Script(Run& run, NodeResult& result)
      : run_(run),
        r_(result),
        random_(run.seed * 7919 + static_cast<std::uint64_t>(result.node)),
        caller_(StartDoor()) {}

  // Both latches are counted down on every path, even after a failed logon. If a node skipped
  // doneActing, the others would pump forever; if node 1 skipped galaxyReady, neither the other
  // nodes nor the coordinator would start.
  void Play() {
    const bool on = LogOn();
    if (r_.node == 1) run_.galaxyReady.count_down();
    if (on) {
      run_.portsChosen.wait();
      while (Clock::now() < run_.playUntil && alive_ && r_.failure.empty()) Act();
    }
    run_.doneActing.count_down();
    while (!run_.doneActing.try_wait()) caller_->Pump(100);
    // Messages sent in the last moments reach the main prompt at its next poll.
    const auto until = Clock::now() + 4s;
    while (Clock::now() < until) caller_->Pump(100);
    // After a lost ship or a failure there is no quitting, and survived stays false.
    if (alive_ && r_.failure.empty()) Quit();
    r_.text = earlierText_ + caller_->text();
  }

 private:
  std::unique_ptr<Caller> StartDoor() const {
    return std::make_unique<Caller>(run_.directory,
                                    std::vector<std::string>{"/STDIO", "/DROP:" + DropDirectory(run_, r_.node)});
  }

  // Whether this deal's door is to be killed: while kills are left, one port in a phase
  // at most, about one deal in ten.
  bool KillThisDeal(int port) {
    // The guard covers killsLeft and killedAt, which all nodes share. Reading phase needs the
    // trade gate, which Trade holds when it calls this. With three ports and two phases, at most
    // six kills can happen, however many were asked for.
    std::lock_guard guard(run_.killGuard);
    if (run_.killsLeft <= 0 || Pick(10) != 0 || run_.killedAt.count({run_.phase, port}) != 0) return false;
    --run_.killsLeft;
    run_.killedAt.insert({run_.phase, port});
    return true;
  }

  // The door is killed a moment after the deal's key (anywhere in its writes, or before
  // or after them), and the caller calls again at once: that start finishes whatever the
  // killed door left.
  void KillAndCallAgain(int port, int r, bool buy) {
    // A pause of 0 to 7999 microseconds, so the kill falls at a different point of the deal each
    // time.
    std::this_thread::sleep_for(std::chrono::microseconds(Pick(8000)));
    caller_->Kill();
    // Kept apart from the tallies because the outcome is unknown. The commodity is the 1-based
    // number typed, while the tally arrays are indexed from 0.
    r_.killedDeals[std::size_t(run_.phase)].push_back({port, r, buy});
    // Must come before caller_ is replaced, or the killed door's output would be lost from the
    // node's text.
    earlierText_ += caller_->text();
    caller_ = StartDoor();
    ++r_.restarts;
    // Settle gives default answers to whatever the new start asks; LogOn would insist on its two
    // questions.
    if (!Settle()) {
      if (alive_) Fail("calling again after the kill did not reach the main prompt");
      return;
    }
    r_.loggedOnAt = Clock::now();
  }

  // Gives 0 to n - 1; n must be above zero.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

  // Only the first failure is kept, with the last 1500 characters of output, so later errors that
  // follow from it can't hide the cause. A set failure also ends the loop in Play.
  void Fail(const std::string& why) {
    if (!r_.failure.empty()) return;
    const std::string& text = caller_->text();
    r_.failure = why + "\n--- last output ---\n" + text.substr(text.size() > 1500 ? text.size() - 1500 : 0);
  }

  // The program ended: a lost ship ends the visit, anything else is a failure.
  void Ended() {
    // With exit code 0 the failure stays empty, and the node is merely reported as ended early.
    alive_ = false;
    const int code = caller_->Finish(kStep);
    if (code != 0) Fail("the program ended with code " + std::to_string(code));
  }

  bool LogOn() {
    if (caller_->WaitForAny({"use an alias (Y/N) ? "}, kStep) != 0) {
      Fail("no alias question");
      return false;
    }
    caller_->Send("N\r");
    if (caller_->WaitForAny({"ok (Y/N) ? "}, kStep) != 0) {
      Fail("no name confirmation");
      return false;
    }
    caller_->Send("Y\r");
    if (!Settle()) {
      // When the program has ended, Ended has already judged its exit code, so only a living door
      // is reported here.
      if (alive_) Fail("logon did not reach the main prompt");
      return false;
    }
    r_.loggedOn = true;
    r_.loggedOnAt = Clock::now();
    return true;
  }

  // survived is set only after the quit question was answered and the program left with code 0. If
  // Expect saw the program end badly, that failure was recorded first and stays.
  void Quit() {
    caller_->Send("Q\r");
    if (!Expect("are you sure (Y/N) ? ")) return Fail("no quit question");
    caller_->Send("Y\r");
    const int code = caller_->Finish(kStep);
    if (code != 0) return Fail("quitting ended with code " + std::to_string(code));
    r_.survived = true;
  }

  // Waits for `prompt` after a command. A main prompt counts only once the program is
  // known to wait there (Sync): node messages redraw the main prompt before the
  // command's dialogue starts. False when the game came back to the main prompt or ended.
  bool Expect(const std::string& prompt) {
    for (;;) {
      const int which = caller_->WaitForAny({prompt, kMain}, kStep);
      if (which == 0) return true;
      if (which == -2) {
        Ended();
        return false;
      }
      if (which == -1) {
        // No prompt came in time. Settle brings the game back to the main prompt for the next
        // action; its result can be ignored because it records its own failures.
        Settle();
        return false;
      }
      // More output after a main prompt suggests a mere redraw, so the wait starts again and may
      // still find the wanted prompt.
      if (!caller_->Quiet(kQuietMs)) continue;
      // When Sync succeeds, the command ended at the main prompt without asking. Otherwise another
      // prompt swallowed the probe, and Settle has to work its way back.
      if (Sync()) return false;
      Settle();
      return false;
    }
  }

  // Types a command the main loop does not know: at the main prompt it comes back as
  // the prompt, the echo and the prompt again. False when some other prompt took it.
  bool Sync() {
    char token[16];
    // A new number for each probe keeps an earlier echo from being taken for this one.
    std::snprintf(token, sizeof token, "K%05d", ++syncs_);
    caller_->Send(std::string(token) + "\r");
    const int which = caller_->WaitForAny({token}, kStep);
    if (which == -2) {
      Ended();
      return false;
    }
    if (which != 0) return false;
    const std::string line = caller_->LineToMark();
    // The 6 is the length of a token such as "K00001". The line must end with the 24 characters of
    // kMain and then the token: for "Main command (?=Help) ? K00001" the size is 30 and the
    // comparison starts at 0. Anything between prompt and token means the probe was typed
    // elsewhere.
    if (line.size() < kMain.size() + 6 || line.compare(line.size() - kMain.size() - 6, kMain.size(), kMain) != 0)
      return false;
    return caller_->WaitForAny({kMain}, kStep) == 0;
  }

  // Answers what the game asks until it is back at the main prompt and quiet. `special`
  // may answer a prompt first (an empty answer leaves it to the defaults).
  bool Settle(const std::function<std::string(const std::string&)>& special = {}) {
    // DefaultAnswer switches on the index in this list, so moving or inserting an entry means
    // renumbering its cases.
    static const std::vector<std::string> kPrompts = {
        kMain, "command (?=Help) ? ", " (Y/N) ? ", "] ? ", "[L]eave ? ", "[R]etreat ? ",
        "or [P]ay ? ", "Q=Quit) ? ", "[Q] to quit ? ", "[Q]uit ? ", " ? "};
    int blind = 0;
    for (;;) {
      const int which = caller_->WaitForAny(kPrompts, kPromptWait);
      if (which == -2) {
        Ended();
        return false;
      }
      if (which == 0) {
        if (!caller_->Quiet(kQuietMs)) continue;
        // A failed probe with the program still running means another prompt was open, so the loop
        // goes on to answer that one.
        if (Sync()) return true;
        if (!alive_) return false;
        continue;
      }
      if (++blind > kMaxBlindAnswers) {
        Fail("stuck away from the main prompt");
        return false;
      }
      if (which < 0) {
        // Nothing known appeared: Return is tried, and Q whenever the count is a multiple of 4, to
        // back out of a menu that Return doesn't leave.
        caller_->Send(blind % 4 == 0 ? "Q\r" : "\r");
        continue;
      }
      // The matched ending alone, such as " ? ", doesn't tell what is asked; the whole last line
      // does.
      const std::string prompt = LastLine(caller_->matched());
      std::string answer = special ? special(prompt) : "";
      if (answer.empty()) answer = DefaultAnswer(which, prompt);
      caller_->Send(answer);
    }
  }

  // Yes/no questions get No unless their text is listed: an attack is a coin toss, and deploying,
  // wasting and entering a course get Yes, since the action would otherwise stop there. Indexes 3
  // and 10 fall to the default, a bare Return.
  std::string DefaultAnswer(int which, const std::string& prompt) {
    switch (which) {
      case 1:
        return "Q\r";
      case 2:
        if (prompt.find("Attack ") != std::string::npos) return Pick(2) ? "Y\r" : "N\r";
        if (prompt.find("Deploy one") != std::string::npos ||
            prompt.find("Waste it") != std::string::npos ||
            prompt.find("Enter course into autopilot") != std::string::npos)
          return "Y\r";
        return "N\r";
      case 4:
        return Pick(2) ? "R\r" : "L\r";
      case 5:
      case 6:
        return Pick(4) == 0 ? "A\r" : "R\r";
      case 7:
      case 8:
      case 9:
        return "Q\r";
      default:
        return "\r";
    }
  }

  void Act() {
    static const std::vector<std::pair<const char*, int>> kWeights = {
        {"move", 5}, {"autopilot", 2}, {"trade", 5}, {"say", 2},   {"yell", 1}, {"mail", 1},
        {"attack", 1}, {"drone", 1},   {"land", 1},  {"list", 1}, {"view", 1}};
    int total = 0;
    for (const auto& w : kWeights) total += w.second;
    // The weights add up to 21, so pick is 0 to 20. A pick of 8 passes move (leaving 3) and
    // autopilot (leaving 1), and 1 is below 5, so it means trade.
    int pick = Pick(total);
    std::string action;
    for (const auto& w : kWeights) {
      if (pick < w.second) {
        action = w.first;
        break;
      }
      pick -= w.second;
    }
    // Counts what was chosen, not what came of it: a trade that turns into a flight still counts
    // as a trade.
    ++r_.actions[action];
    if (action == "move") Move();
    else if (action == "autopilot") Autopilot(run_.ports[std::size_t(Pick(int(run_.ports.size())))]);
    else if (action == "trade") Trade();
    else if (action == "say") Talk("SAY", 's', r_.says);
    else if (action == "yell") Yell();
    else if (action == "mail") Mail();
    else if (action == "attack") Command("A\r");
    else if (action == "drone") Drone();
    else if (action == "land") Land();
    else if (action == "list") Command("LIST\r");
    else Command("\r");
  }

  void Command(const std::string& keys) {
    caller_->Send(keys);
    Settle();
  }

  // Takes the sector from the last "System: " the current door printed; the 16 characters hold
  // that label and up to 8 more. Gives 0 when there is none yet, as can happen with a new door.
  int CurrentSector() const {
    static const std::regex kSystem("System: ([0-9]+)");
    const std::string& text = caller_->text();
    const std::size_t at = text.rfind("System: ");
    if (at == std::string::npos) return 0;
    std::smatch m;
    const std::string tail = text.substr(at, 16);
    return std::regex_search(tail, m, kSystem) ? std::stoi(m[1]) : 0;
  }

  void Move() {
    caller_->Send("M\r");
    if (!Expect("Move to what sector ? ")) return;
    const std::string& seen = caller_->matched();
    std::vector<int> warps;
    const std::size_t at = seen.rfind("Warps lead to: ");
    if (at != std::string::npos) {
      // 15 is the length of "Warps lead to: ". A line "Warps lead to: 2, 7, 15" gives 2, 7 and 15;
      // stoi skips the leading blanks, and items without a digit are passed over.
      std::istringstream list(seen.substr(at + 15, seen.find('\n', at) - at - 15));
      std::string item;
      while (std::getline(list, item, ','))
        if (item.find_first_of("0123456789") != std::string::npos) warps.push_back(std::stoi(item));
    }
    // Mostly a neighbouring sector, but one time in twenty, or when no warps were read, any number
    // from 1 to 2000, so that other requests are tried too.
    const int target = warps.empty() || Pick(20) == 0 ? 1 + Pick(2000) : warps[std::size_t(Pick(int(warps.size())))];
    caller_->Send(std::to_string(target) + "\r");
    Settle();
  }

  void Autopilot(int sector) {
    caller_->Send("Y\r");
    if (!Expect("Autopilot to what sector number ? ")) return;
    caller_->Send(std::to_string(sector) + "\r");
    Settle();
  }

  void Trade() {
    const int here = CurrentSector();
    bool atPort = false;
    for (int port : run_.ports) atPort = atPort || port == here;
    if (!atPort) {
      // Away from the ports this only sets off towards one; dealing is left to a later trade.
      Autopilot(run_.ports[std::size_t(Pick(int(run_.ports.size())))]);
      return;
    }
    // Tried rather than waited for, so the node keeps playing through the daily run. The lock
    // lasts to the end of the function, including a kill and the new start after it, so the
    // coordinator's snapshots around the daily run can't fall between the two.
    std::shared_lock gate(run_.tradeGate, std::try_to_lock);
    if (!gate) {
      Move();
      return;
    }
    Tally& tally = r_.tallies[std::size_t(run_.phase)][here];
    caller_->Send("PC\r");
    if (!Expect(kPortPrompt)) return;
    static const std::regex kDeal("You (bought|sold) (-?[0-9]+) units of [^\n]* for (-?[0-9]+) credits\\.");
    for (int deals = 1 + Pick(2); deals > 0; --deals) {
      const bool buy = Pick(2) == 0;
      const int r = 1 + Pick(5);
      caller_->Send(std::string(buy ? "B" : "S") + std::to_string(r) + "\r");
      // Checked after the key is sent, so the kill can hit the deal at work. The early return
      // leaves the tally alone.
      if (KillThisDeal(here)) return KillAndCallAgain(here, r, buy);
      const bool back = Expect(kPortPrompt);
      std::smatch m;
      const std::string seen = caller_->matched();
      // "You bought 12 units of Ore for 340 credits." after choosing commodity 2 adds 12 to
      // bought[1] and 340 to paidToPort. A missing line is a failure only when the port prompt
      // came back; otherwise the visit to the port simply ends.
      if (std::regex_search(seen, m, kDeal)) {
        const std::int64_t q = std::stoll(m[2]);
        const std::int64_t total = std::stoll(m[3]);
        if (m[1] == "bought") {
          tally.bought[std::size_t(r - 1)] += q;
          tally.paidToPort += total;
        } else {
          tally.sold[std::size_t(r - 1)] += q;
          tally.paidByPort += total;
        }
      } else if (back) {
        Fail("a deal without its deal line");
      }
      if (!back) return;
    }
    caller_->Send("Q\r");
    Settle();
  }

  void Talk(const char* command, char kind, std::vector<std::string>& sent) {
    // One sequence serves says, yells and mail, so a number is never used twice by a node.
    const std::string token = Token(kind, r_.node, ++sequence_);
    sent.push_back(token);
    caller_->Send(std::string(command) + " " + token + "\r");
    Settle();
  }

  void Yell() {
    const std::string token = Token('y', r_.node, ++sequence_);
    // The time is taken before sending, so it can't be later than the yell itself.
    r_.yells.emplace_back(Clock::now(), token);
    caller_->Send("YELL " + token + "\r");
    Settle();
  }

  void Mail() {
    caller_->Send("C\r");
    if (!Expect(kComputerPrompt)) return;
    const std::string subject = Token('m', r_.node, ++sequence_);
    caller_->Send("E\r");
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"To: ", "All\r"},
        {"Subject: ", subject + "\r"},
        {"Private: ", "N\r"},
        {"Type a blank line to exit entry mode.", "soak mail from node " + std::to_string(r_.node) + "\r\r"},
        {"Save, Abort ? ", "S\r"}};
    for (const auto& [prompt, answer] : steps) {
      // If the dialogue breaks off, Expect has already dealt with the way back, and the subject
      // stays unrecorded.
      if (!Expect(prompt)) return;
      caller_->Send(answer);
    }
    if (!Expect(kComputerPrompt)) return;
    // The subject counts as sent only if the game said it was saving; otherwise the checks would
    // look for mail that was never stored.
    if (caller_->matched().find("Saving message") != std::string::npos) r_.mails.push_back(subject);
    caller_->Send("Q\r");
    Settle();
  }

  void Drone() {
    int transfers = 0;
    caller_->Send("D\r");
    // The first maintenance prompt gets one transfer, 4 or 6 at random, with an amount of 0 to 59;
    // the next gets Q, or the menu would go on forever. Other prompts get the default, which
    // agrees to deploy.
    Settle([&](const std::string& prompt) -> std::string {
      if (prompt.find("Drone maint command") != std::string::npos)
        return transfers++ < 1 ? (Pick(2) ? "4\r" : "6\r") : "Q\r";
      if (prompt.find("Put how many on drone") != std::string::npos)
        return std::to_string(Pick(60)) + "\r";
      return "";
    });
  }

  void Land() {
    caller_->Send("L\r");
    // Only the question for a name needs its own answer; the rest is left to DefaultAnswer.
    Settle([&](const std::string& prompt) -> std::string {
      if (prompt.find("name it") != std::string::npos) return "Soakworld " + std::to_string(r_.node) + "\r";
      return "";
    });
  }

  Run& run_;
  NodeResult& r_;
  std::mt19937_64 random_;
  // Declared after run_ and r_ because members are initialised in this order and StartDoor reads
  // both.
  std::unique_ptr<Caller> caller_;
  std::string earlierText_;  // what the doors killed before this one sent
  // Cleared only by Ended. A deliberate kill leaves it true, as a new door follows at once.
  bool alive_ = true;
  int sequence_ = 0;
  int syncs_ = 0;
};

}  // namespace

void PlayNode(Run& run, NodeResult& result) {
  WriteDropFile(run, result.node);
  result.name = "Soak N" + std::to_string(result.node);
  // The other nodes start their doors only once node 1's logon attempt is over. Node 1 must not
  // wait here, since it is the one that opens the latch.
  if (result.node != 1) run.galaxyReady.wait();
  Script script(run, result);
  script.Play();
}

}  // namespace soak

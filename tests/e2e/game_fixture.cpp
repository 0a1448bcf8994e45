// A hand-laid game directory and real nodes on it.
#include "game_fixture.h"

#include "store/commodities.h"
#include "testing/test_node.h"
#include "testing/whole_visit.h"

namespace e2e {
namespace {

// First and last name of "Alma One".
std::pair<std::string, std::string> SplitName(const std::string& name) {
  // Splits at the first blank only: "Alma One" gives "Alma" and "One", and further blanks stay in
  // the last name. With no blank, find returns npos and npos + 1 wraps to 0, so both halves are
  // the whole name.
  const std::size_t blank = name.find(' ');
  return {name.substr(0, blank), name.substr(blank + 1)};
}

}  // namespace

// Logs the names on one after another, stopping each node before the next begins. Their order
// matters: Launch takes player n's name from names_[n - 1].
GameFixture::GameFixture(const std::vector<std::string>& names, int sector) : names_(names) {
  dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\nBBSTYPE DOOR32\n");
  for (const std::string& name : names) {
    const auto [first, last] = SplitName(name);
    harness::TestNode maker(dir, {.node = 1, .firstName = first, .lastName = last});
    harness::LogOn(maker);
    maker.store.currentSector = static_cast<std::int16_t>(sector);
    maker.store.SaveCurrentSector();
    maker.Stop();
  }
}

// Works as node 8, apart from the low node numbers the tests play on, so records can be read or
// changed while sessions are open.
void GameFixture::Edit(const std::function<void(store::Store&)>& edit) {
  harness::TestNode editor(dir, {.node = 8, .firstName = "SYSTEM", .lastName = "EDIT"});
  edit(editor.store);
  editor.Stop();
}

store::PlayerRecord GameFixture::Player(int n) {
  store::PlayerRecord rec;
  Edit([&](store::Store& s) { s.ReadPlayer(n, rec); });
  return rec;
}

store::ColonyRecord GameFixture::Colony(int sector) {
  store::ColonyRecord rec;
  Edit([&](store::Store& s) { s.ReadColony(sector, rec); });
  return rec;
}

store::DroneRecord GameFixture::Drone(int sector) {
  store::DroneRecord rec;
  Edit([&](store::Store& s) { s.ReadDrone(sector, rec); });
  return rec;
}

// The flag is a 1-based number, not a mask: the tests set it as 1 << (flag - 1).
bool GameFixture::SectorHas(int sector, int flag) {
  bool has = false;
  Edit([&](store::Store& s) {
    s.RefreshSector(sector);
    has = s.SectorHas(sector, flag);
  });
  return has;
}

// A missing prompt is recorded as a failure, but the session is still returned and the test goes
// on.
std::unique_ptr<PtySession> GameFixture::Start(int node, int player) {
  auto session = Launch(node, player, {});
  EXPECT_TRUE(Expect(*session, "Main command (?=Help) ? "));
  return session;
}

// Returns without waiting for a prompt, so a caller can handle a program that dies early. Players
// count from 1; at() throws for a number outside the names.
std::unique_ptr<PtySession> GameFixture::Launch(int node, int player,
                                                const std::vector<std::string>& environment) {
  // One drop file per node, so starting node 2 leaves node 1's file alone.
  const std::string drop = "node" + std::to_string(node) + ".sys";
  // Local line, the caller's real name, ANSI, the node number.
  dir.Write(drop, "0\n0\n38400\nTest BBS\n1\n" + names_.at(static_cast<std::size_t>(player - 1)) +
                      "\nx\n100\n60\n1\n" + std::to_string(node) + "\n");
  PtyOptions options;
  options.environment = environment;
  return std::make_unique<PtySession>(dir.path().string(),
                                      std::vector<std::string>{"/STDIO", "/DROP:" + dir.File(drop)}, options);
}

::testing::AssertionResult Expect(PtySession& node, const std::string& text) {
  if (node.WaitFor(text, kStep)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no \"" << text << "\" in:\n" << node.Text();
}

::testing::AssertionResult Answer(PtySession& node, const std::string& keys, const std::string& text) {
  // Empty keys send a bare Enter, which takes a prompt's default.
  node.Send(keys + "\r");
  return Expect(node, text);
}

// surplusOf counts commodities from 1, and 0 gives none a surplus. With 2 and 200, stock[1] ends
// 200 above what the port wants and the others exactly at it.
store::ColonyRecord MakePort(int owner, int surplusOf, store::Comp surplus, store::Comp money) {
  store::ColonyRecord port;
  port.name.set("VEGA EXCHANGE");
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    port.priceLow[i] = store::kCommodities[i].priceLow;
    port.priceHigh[i] = store::kCommodities[i].priceHigh;
  }
  port.colonists = 1000;
  for (int r = 1; r <= store::kCommodityCount; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    port.stock[i] = store::PortNeed(port, r);  // need is wanted minus 0
    if (r == surplusOf) port.stock[i] += surplus;
  }
  port.money = money;
  port.flags = store::kColonyTrading;
  port.owner = static_cast<std::int16_t>(owner);
  return port;
}

}  // namespace e2e

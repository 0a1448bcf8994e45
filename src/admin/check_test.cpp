// check and check --repair on planted faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "store/coding.h"

#include "admin/admin_fixture.h"
#include "store/node_lock.h"

namespace admin {
namespace {

using harness::Has;

using Check = AdminTest;

// Sets the baseline for the other tests: a new game with one player gives exit code kOk. The JSON
// is compared as a whole, newline included, so an added key or a new order of keys fails here.
TEST_F(Check, AFreshGalaxyHasNoFindings) {
  AddPlayer("ANNA", "LYST");
  const AdminResult r = Admin({"check"});
  EXPECT_EQ(kOk, r.code) << r.out;
  EXPECT_TRUE(Has(r.out, "No findings")) << r.out;
  EXPECT_EQ("{\"wholeFiles\":true,\"findings\":[],\"left\":0}\n", Admin({"--json", "check"}).out);
}

// Three faults a crash or an old version can leave: a port flag on a sector whose colony
// record holds no port, a drone record in a sector without a drone, and the presence
// record of a node that no longer runs. A fourth cannot be mended and stays.
TEST_F(Check, FindsAndMendsPlantedFaults) {
  // The texts and the `set` command below say "player 1" outright, so this has to be the first
  // player added.
  const int player = AddPlayer("ANNA", "LYST");
  int portless = 2;
  int droneless = 0;
  WithStore([&](store::Store& s) {
    while (s.Sector(portless).contents != 0) ++portless;
    // The search goes on behind `portless`, so the two faults land in different empty sectors and
    // each gives its own finding.
    droneless = portless + 1;
    while (s.Sector(droneless).contents != 0) ++droneless;
    // Only the sector gets the port flag; the colony record is not touched, and this mismatch is
    // the fault.
    s.UpdateSector(portless, [](store::SectorRecord& rec) { rec.contents = 2; });
    s.UpdateDrone(droneless, [&](store::DroneRecord& rec) { rec.owner = static_cast<std::int16_t>(player); });
    s.UpdateNodeBytes(4, [](std::span<std::uint8_t, 80> rec) {
      rec[0] = 1;
      rec[1] = 1;
      // The length byte of the name that follows, four letters for "Anna", which the finding
      // quotes.
      rec[3] = 4;
      rec[4] = 'A';
      rec[5] = 'n';
      rec[6] = 'n';
      rec[7] = 'a';
    });
    // A negative figure has no mend, so this one keeps the exit code at kFailed even after
    // --repair.
    s.UpdatePlayer(player, [](store::PlayerRecord& rec) { rec.credits = -5; });
  });
  // Node 4 has run with node locks before, and stopped.
  { store::NodeLock::Acquire(dir.path().string(), 4); }

  // A plain check only reports: the four planted faults are still there for the --repair run
  // below, which has to count 4 again.
  const AdminResult found = Admin({"check"});
  EXPECT_EQ(kFailed, found.code);
  const std::string portText = "sector " + std::to_string(portless) +
                               ": port flag, but the colony record holds no port (--repair would "
                               "clear the port flag)";
  const std::string droneText = "sector " + std::to_string(droneless) + ": a drone record (owner " +
                                std::to_string(player) + ") with no drone in the sector";
  for (const std::string& part :
       {portText, droneText, std::string("node 4: says Anna is playing, but no game runs on it"),
        std::string("player 1: money is negative (-5)"), std::string("4 finding(s), 0 mended, 4 left.")})
    EXPECT_TRUE(Has(found.out, part)) << part << '\n' << found.out;

  const AdminResult repaired = Admin({"check", "--repair"});
  EXPECT_EQ(kFailed, repaired.code);  // the money is the sysop's to decide
  EXPECT_TRUE(Has(repaired.out, "4 finding(s), 3 mended, 1 left.")) << repaired.out;
  EXPECT_TRUE(Has(repaired.out, "-- mended: clear the port flag")) << repaired.out;
  // The port flag was the sector's only content, so clearing it leaves 0.
  EXPECT_EQ(0, Sector(portless).contents);
  EXPECT_EQ(0, Drone(droneless).owner);
  // Node records are 80 bytes and indexed by node number, so node 4 starts at byte 320. The mend
  // has to clear the whole record, name included, not just its first byte.
  EXPECT_EQ(std::string(9 * 80, '\0').substr(0, 80), dir.Read("NODES.VTL").substr(4 * 80, 80));

  // The sysop's own command removes the last fault, after which check is content.
  EXPECT_EQ(kOk, Admin({"player", "1", "set", "money", "100"}).code);
  const AdminResult clean = Admin({"check"});
  EXPECT_EQ(kOk, clean.code) << clean.out;
}

// One planted fault of each kind that has a range or a rule: what check says, and that
// --repair mends exactly the mendable ones, as the records read back show.
TEST_F(Check, EachRangeFaultIsFoundAndMendedOrLeft) {
  // The numbers have to come out as 1, 2 and 3, because the expected texts below name the players
  // by them.
  const int anna = AddPlayer("ANNA", "LYST");
  const int bert = AddPlayer("BERT", "BOW");
  const int carl = AddPlayer("CARL", "COX");
  std::vector<int> ports;
  int drone = 0;
  WithStore([&](store::Store& s) {
    // Takes sectors that hold a port and nothing else. Each colony fault gets a port of its own,
    // so no fault can hide or change the finding of another.
    for (int n = 10; n <= store::kSectorCount && ports.size() < 10; ++n)
      if (s.Sector(n).contents == 2) ports.push_back(n);
    drone = 3;
    while (s.Sector(drone).contents != 0) ++drone;
  });
  // Stops the test here when there are too few ports, as the cases below index into the vector.
  ASSERT_EQ(10u, ports.size());
  const auto at = [](int n) { return "sector " + std::to_string(n) + ": "; };
  using Plant = std::function<void(store::Store&)>;
  // Makes a planting step out of a change to one colony. The number and the change are captured by
  // copy, since the step runs only after this lambda has returned.
  const auto colony = [](int n, std::function<void(store::ColonyRecord&)> f) -> Plant {
    return [n, f](store::Store& s) { s.UpdateColony(n, [&](store::ColonyRecord& rec) { f(rec); }); };
  };
  // `text` need only be a part of check's output. `mendable` says whether it must be gone after
  // --repair or still be there.
  struct Case {
    Plant plant;
    std::string text;
    bool mendable;
  };
  const Case cases[] = {
      {colony(ports[0], [](auto& r) { r.name.raw[0] = 200; }),
       at(ports[0]) + "the name's length byte is 200 (at most 20)", true},
      {colony(ports[1], [](auto& r) { r.stock[4] = -40; }), at(ports[1]) + "the PRD stock is negative (-40)", true},
      {colony(ports[2], [](auto& r) { r.colonists = -3; }), at(ports[2]) + "colonists is negative (-3)", false},
      {colony(ports[3], [](auto& r) { r.contamination = 200; }), at(ports[3]) + "contamination is 200 (at most 100)",
       true},
      {colony(ports[4], [](auto& r) { r.production[0] = 150; }),
       at(ports[4]) + "the FRM production percentage is 150 (at most 100)", true},
      {colony(ports[5], [](auto& r) { r.flags = static_cast<std::int16_t>(r.flags | 64); }),
       at(ports[5]) + "flags ", true},
      {colony(ports[6], [](auto& r) { r.purchaseCursor = 0; }), at(ports[6]) + "purchase cursor is 0 (1 to 7)", true},
      {colony(ports[7], [](auto& r) { r.devices[4].kind = 30; }),
       at(ports[7]) + "device slot 5 holds unknown kind 30", true},
      {colony(ports[8], [](auto& r) { r.owner = 300; }),
       at(ports[8]) + "port owned by player 300, who is not in the game", true},
      {[&](store::Store& s) {
         // CheckDrone looks only at sectors with the drone flag, so the drone has to be put on the
         // map for its program and energy faults to be seen.
         s.UpdateSector(drone, [](store::SectorRecord& rec) { rec.contents = 4; });
         s.UpdateDrone(drone, [&](store::DroneRecord& rec) {
           rec.owner = static_cast<std::int16_t>(anna);
           rec.program = 9;
         });
       },
       "sector " + std::to_string(drone) + " (drone): program is 9 (1 to 5)", true},
      {[&](store::Store& s) { s.UpdateDrone(drone, [](store::DroneRecord& rec) { rec.energy = -1; }); },
       "sector " + std::to_string(drone) + " (drone): energy is negative (-1)", true},
      {[&](store::Store& s) { s.UpdatePlayer(carl, [](store::PlayerRecord& rec) { rec.alias.raw[0] = 99; }); },
       "player 3: the alias's length byte is 99 (at most 35)", true},
      {[&](store::Store& s) {
         // Written in lower case on purpose: aliases are compared in upper case, so this equals
         // ANNA LYST. The finding falls on player 2, the later of the two.
         s.UpdatePlayer(bert, [](store::PlayerRecord& rec) { rec.alias.set("anna lyst"); });
       },
       "player 2: has the same alias as player 1 (ANNA LYST)", false},
      {[&](store::Store& s) { s.UpdatePlayer(bert, [](store::PlayerRecord& rec) { rec.torpedoes = -2; }); },
       "player 2: torpedoes is negative (-2) (--repair cannot mend this; set it with: vantrel-admin player 2 set "
       "torpedoes)",
       false},
  };
  WithStore([&](store::Store& s) {
    for (const Case& c : cases) c.plant(s);
  });
  // The player-sector table outside the map, as an old or broken file holds it.
  std::string usersec = dir.Read("USERSEC.VTL");
  // Entries are two bytes with the low one first, and player 1 has the first entry. 2500 is 9 *
  // 256 + 196, so byte 0 becomes 196 and byte 1 becomes 9.
  usersec[2 * (anna - 1)] = static_cast<char>(2500 & 0xff);
  usersec[2 * (anna - 1) + 1] = static_cast<char>(2500 >> 8);
  dir.Write("USERSEC.VTL", usersec);

  const AdminResult found = Admin({"check"});
  EXPECT_EQ(kFailed, found.code);
  for (const Case& c : cases) EXPECT_TRUE(Has(found.out, c.text)) << c.text << '\n' << found.out;
  EXPECT_TRUE(Has(found.out, "player 1: player-sector table puts the player in sector 2500")) << found.out;

  const AdminResult repaired = Admin({"check", "--repair"});
  EXPECT_EQ(kFailed, repaired.code) << "the unmendable ones are left";
  // Neither wording may appear: every mend must find its fault still there and put it right
  // itself.
  EXPECT_FALSE(Has(repaired.out, "already in order again")) << repaired.out;
  EXPECT_FALSE(Has(repaired.out, "NOT mended")) << repaired.out;
  const AdminResult after = Admin({"check"});
  // One comparison covers both kinds: a mendable text must be gone, an unmendable one must still
  // be found.
  for (const Case& c : cases) EXPECT_EQ(!c.mendable, Has(after.out, c.text)) << c.text << '\n' << after.out;
  // The three are the colonists at -3, the shared alias and the torpedoes at -2. A higher count
  // would mean that a mend had failed or caused a new fault.
  EXPECT_TRUE(Has(after.out, "3 finding(s), 0 mended, 3 left.")) << after.out;

  // Read back byte for byte: the length byte of the name is cut in both copies, the
  // owner and the player's entry hold 0.
  EXPECT_EQ(20, Colony(ports[0]).name.raw[0]);
  // The second copy of the name is in COLVAL.VTL, in records of 31 bytes. The cast matters for a
  // byte above 127, which would compare as negative where char is signed.
  EXPECT_EQ(20, static_cast<std::uint8_t>(dir.Read("COLVAL.VTL")[std::size_t(ports[0]) * 31]));
  const std::string colonies = dir.Read("COLONY.VTL");
  // Colony records are 401 bytes with the owner at byte 90. Player 300 was planted there, and the
  // mend leaves 0, no owner.
  EXPECT_EQ(0, store::DecodeFixed16(reinterpret_cast<const std::uint8_t*>(colonies.data()) +
                                    std::size_t(ports[8]) * 401 + 90));
  EXPECT_EQ(0, store::DecodeFixed16(reinterpret_cast<const std::uint8_t*>(dir.Read("USERSEC.VTL").data()) +
                                    2 * (anna - 1)));
  EXPECT_EQ(0, Colony(ports[1]).stock[4]);
  EXPECT_EQ(100, Colony(ports[3]).contamination);
  EXPECT_EQ(1, Drone(drone).program);
  // 99 was planted; the mend cuts it to the 35 characters the alias can hold.
  EXPECT_EQ(35, Player(carl).alias.raw[0]);
}

// What a daily run leaves where colonists left is no fault: listed, and --repair may
// do now what the next run does.
TEST_F(Check, AStockEmigrantsLeftBelowZeroIsNoFaultLeft) {
  int port = 0;
  WithStore([&](store::Store& s) {
    port = 10;
    while (s.Sector(port).contents != 2) ++port;
    // Entry 1 is MET, a commodity that colonists need, so its finding is marked as one that
    // settles. The PRD stock in the test above is not.
    s.UpdateColony(port, [](store::ColonyRecord& rec) { rec.stock[1] = -616; });
  });
  const AdminResult r = Admin({"check"});
  // The exit code counts only the faults that are left, and a settling finding is not among them.
  EXPECT_EQ(kOk, r.code) << r.out;
  EXPECT_TRUE(Has(r.out, "sector " + std::to_string(port) +
                             ": the MET stock is negative (-616) (the next daily run puts it right; --repair "
                             "would set it to 0)"))
      << r.out;
  EXPECT_TRUE(Has(r.out, "1 finding(s), 0 mended, 0 left (and 1 the next daily run puts right).")) << r.out;
  EXPECT_EQ(kOk, Admin({"check", "--repair"}).code);
  EXPECT_EQ(0, Colony(port).stock[1]);
}

// The counterpart of the stopped node 4 above: a presence record that looks the same has to
// survive --repair while its node holds the lock.
TEST_F(Check, LeavesTheRecordOfARunningNode) {
  const int player = AddPlayer("ANNA", "LYST");
  // Has to stay in scope until the end of the test. A released lock would make node 2 look
  // stopped, and its record would be cleared.
  auto lock = store::NodeLock::Acquire(dir.path().string(), 2);
  ASSERT_TRUE(lock);
  WithStore([&](store::Store& s) {
    s.UpdateNodeBytes(2, [&](std::span<std::uint8_t, 80> rec) {
      rec[0] = 1;
      rec[1] = static_cast<std::uint8_t>(player);
    });
  });
  EXPECT_EQ(kOk, Admin({"check", "--repair"}).code);
  // Node 2's record starts at byte 160, and its first byte still holds the 1 written above.
  EXPECT_EQ(1, dir.Read("NODES.VTL")[2 * 80]);
}

// Run with --repair on purpose: with one file too short and another gone, nothing may be written,
// neither padding nor a new file.
TEST_F(Check, ACutFileStopsTheRecordChecks) {
  std::string users = dir.Read("USERS.VTL");
  // Takes 239203 bytes down to the 239103 in the expected texts. `users` keeps the cut content,
  // and its size is compared with the file again after the run.
  users.resize(users.size() - 100);
  dir.Write("USERS.VTL", users);
  std::filesystem::remove(dir.File("DRONE.VTL"));
  const AdminResult r = Admin({"check", "--repair"});
  EXPECT_EQ(kFailed, r.code);
  EXPECT_TRUE(Has(r.out, "USERS.VTL: holds 239103 bytes instead of 239203")) << r.out;
  EXPECT_TRUE(Has(r.out, "DRONE.VTL: is missing")) << r.out;
  EXPECT_TRUE(Has(r.out, "Record checks skipped")) << r.out;
  EXPECT_FALSE(dir.Exists("DRONE.VTL"));  // --repair makes no new file
  EXPECT_EQ(users.size(), dir.Read("USERS.VTL").size());
  // Commands that need whole files refuse.
  const AdminResult players = Admin({"players"});
  EXPECT_EQ(kFailed, players.code);
  EXPECT_TRUE(Has(players.err, "USERS.VTL holds 239103 bytes")) << players.err;
}

}  // namespace
}  // namespace admin

// The owner's maintenance menu: transfers, devices, program and toll.
#include "drones/drone_maintenance.h"

#include "drones/drone_test_fixture.h"
#include "store/device_catalog.h"

namespace drones {
namespace {

using harness::Has;
using store::MakeDevice;
using testing::kHere;
using testing::kZed;

// Every test starts with Zed's own drone in the sector: program 1, 50 energy and no devices.
class DroneMaintenanceTest : public testing::DroneTest {
 protected:
  DroneMaintenanceTest() { SetDrone(kZed, 1, 50); }
  // `keys` must close each dialogue it opens and then the menu, hence the double Q in many tests;
  // otherwise the input runs out at the next question.
  std::string Menu(const std::string& keys) {
    return node.Try([](visit::Game& g) { DroneMaintenance(g, kHere); }, keys);
  }
};

// The unknown Z only brings the prompt back. The drone has energy but no devices, so quitting
// gives the defenseless warning without the one about energy.
TEST_F(DroneMaintenanceTest, HelpAndUnknownCommands) {
  const std::string text = Menu("?\rZ\rQ\r");
  EXPECT_TRUE(Has(text, "Drone maint command (?=Help) ? ?\n<Help>\n\n"
                        "[4] Transfer energy to/from drone\n[6] Transfer torpedoes to/from drone\n"
                        "[D] Drop off device on drone\n[G] Get device from drone\n"
                        "[P] Drone program\n[T] Set drone Toll\n[Q] Quit\n[V] View Drone\n"
                        "\nDrone maint command (?=Help) ? Z\n\nDrone maint command (?=Help) ? Q\n"
                        "<Quit Drone>\nWarning: Drone is defenseless and open to attack!\n"))
      << text;
}

// `drone` and `ship` are what each must hold after the answer.
struct TransferCase {
  const char* answer;
  store::Comp drone, ship;
  const char* message;
};

// The drone's 50 and the ship's 100 make 150 to share out. The answer is what the drone keeps, not
// what is added: 120 leaves the ship 30, and 1 moves energy back to the ship. One more than the
// total is refused; zero, nothing, words and negative numbers abort with both sides unchanged.
TEST_F(DroneMaintenanceTest, EnergyTransferSetsWhatTheDroneKeeps) {
  const TransferCase cases[] = {
      {"120", 120, 30, "Done."},
      {"150", 150, 0, "Done."},
      {"1", 1, 149, "Done."},
      {"151", 50, 100, "There isn't that much available!"},
      {"0", 50, 100, "<Abort>"},
      {"", 50, 100, "<Abort>"},
      {"lots", 50, 100, "<Abort>"},
      {"-5", 50, 100, "<Abort>"},
  };
  for (const TransferCase& c : cases) {
    // Both sides are set again for each row because a successful transfer changes them.
    SetDrone(kZed, 1, 50);
    node.Refit([](store::PlayerRecord& rec) { rec.energy = 100; });
    const std::string text = Menu(std::string("4\r") + c.answer + "\rQ\r");
    EXPECT_TRUE(Has(text, "<Transfer Energy>\n\nThere are 150 units of energy available. "
                          "Put how many on drone ? " +
                              std::string(c.answer) + "\n" + c.message + "\n"))
        << text;
    EXPECT_EQ(c.drone, Drone().energy) << c.answer;
    EXPECT_EQ(c.ship, node.Player(kZed).energy) << c.answer;
  }
}

TEST_F(DroneMaintenanceTest, TorpedoTransfer) {
  // 8 on the ship and 2 on the drone make 10; keeping 3 on the drone leaves 7 for the ship.
  node.Refit([](store::PlayerRecord& rec) { rec.torpedoes = 8; });
  store::DroneRecord drone = Drone();
  drone.torpedoes = 2;
  WriteDrone(drone);
  EXPECT_TRUE(Has(Menu("6\r3\rQ\r"), "<Transfer Torpedoes>\n\nThere are 10 photon torpedoes "
                                     "available. Put how many on drone ? 3\nDone.\n"));
  EXPECT_EQ(3, Drone().torpedoes);
  EXPECT_EQ(7, node.Player(kZed).torpedoes);
}

// A drone that has energy and a shield is not open to attack.
TEST_F(DroneMaintenanceTest, DevicesMoveWholeBetweenShipAndDrone) {
  // The class is changed to 4 so that the checks can tell the device itself moved, not just its
  // kind. Slots are numbered from 1 on the screen, so index 3 is device 4.
  node.Refit([](store::PlayerRecord& rec) { rec.devices[3].deviceClass = 4; });
  const store::DeviceSlot shield = node.Player(kZed).devices[3];
  // The first 4 drops the device, the second finds that slot empty, and 16 and x only ask again.
  // The last two answers leave the dialogue and then the menu.
  const std::string text = Menu("D\r4\r4\r16\rx\rQ\rQ\r");
  EXPECT_TRUE(Has(text, "Device num to drop, [L] to list, or [Q] to quit ? 4\n<Done>\n\n"
                        "Device num to drop, [L] to list, or [Q] to quit ? 4\nDrop what ?\n\n"
                        "Device num to drop, [L] to list, or [Q] to quit ? 16\n\n"))
      << text;
  EXPECT_FALSE(Has(text, "defenseless")) << text;
  EXPECT_EQ(shield.kind, Drone().devices[0].kind);
  EXPECT_EQ(4, Drone().devices[0].deviceClass);
  EXPECT_EQ(0, node.Player(kZed).devices[3].kind);

  EXPECT_TRUE(Has(Menu("G\r2\r1\rQ\rQ\r"),
                  "Device num to get, [L] to list, or [Q] to quit ? 2\nGet what ?\n\n"
                  "Device num to get, [L] to list, or [Q] to quit ? 1\n<Done>\n"));
  EXPECT_EQ(0, Drone().devices[0].kind);
  EXPECT_EQ(shield.kind, node.Player(kZed).devices[3].kind) << "the first empty ship slot";
  EXPECT_EQ(4, node.Player(kZed).devices[3].deviceClass);
}

TEST_F(DroneMaintenanceTest, FullDroneAndFullShipRefuse) {
  using testing::kPhaser;
  // Five devices fill the drone, so the next drop is refused and the device stays on the ship.
  SetDrone(kZed, 1, 50, {MakeDevice(kPhaser, 1), MakeDevice(kPhaser, 1), MakeDevice(kPhaser, 1),
                         MakeDevice(kPhaser, 1), MakeDevice(kPhaser, 1)});
  EXPECT_TRUE(Has(Menu("D\r1\rQ\rQ\r"), "? 1\nThere is no room on the drone!\n"));
  EXPECT_EQ(1, node.Player(kZed).devices[0].kind);
  // Fills every ship slot, so the refusal comes from the ship while device 5 on the drone is a
  // real choice.
  node.Refit([](store::PlayerRecord& rec) { rec.devices.fill(MakeDevice(1, 1)); });
  EXPECT_TRUE(Has(Menu("G\r5\rQ\rQ\r"), "? 5\nThere is no room on your ship!\n"));
  EXPECT_EQ(kPhaser, Drone().devices[4].kind);
}

TEST_F(DroneMaintenanceTest, ListsShowTheSource) {
  // The drone is empty here, so the engines in the list can only be the ship's.
  const std::string text = Menu("D\rL\rQ\rQ\r");
  EXPECT_TRUE(Has(text, "Engines")) << text;
}

// The move is stored at once: a call lost in the middle of the menu keeps the device.
TEST_F(DroneMaintenanceTest, ADroppedCallLosesNothingMoved) {
  // No Q follows, so the input ends at the question after the drop, with the dialogue still open;
  // both records must already show the move.
  Menu("D\r1\r");
  EXPECT_EQ(harness::TestNode::End::kOutOfKeys, node.last);
  EXPECT_EQ(1, Drone().devices[0].kind);
  EXPECT_EQ(0, node.Player(kZed).devices[0].kind);
}

TEST_F(DroneMaintenanceTest, ProgramAndToll) {
  // 9 is outside the five programs, so the dialogue shows the unchanged program and asks again.
  const std::string help = Menu("P\r?\r9\rQ\rQ\r");
  EXPECT_TRUE(Has(help, "<Set Drone Program>\n\nCurrent program: Defensive\n"
                        "Drone programming option (?=Help) ? ?\n<Help>\n\n"
                        "[1] Defensive\n[2] Hostile\n[3] Charge Toll\n[4] Guard Planet\n"
                        "[5] Guard Planet/Port\n[Q] Quit\n\nCurrent program: Defensive\n"
                        "Drone programming option (?=Help) ? 9\n\nCurrent program: Defensive\n"))
      << help;

  // The program is still 1, so the refusal comes before any question; that is why no fee stands
  // between T and Q.
  EXPECT_TRUE(Has(Menu("T\rQ\r"),
                  "<Set drone toll>\n\nTolls may only be used with the toll program!\n"));
  EXPECT_TRUE(Has(Menu("P\r3\rQ\rT\r500\rV\rQ\r"),
                  "? 3\nDone.\n\nCurrent program: Charge Toll\n"));
  EXPECT_EQ(3, Drone().program);
  EXPECT_EQ(500, Drone().tollFee);

  // The view shows the toll only under program 3, so it disappears here although the record still
  // holds 500.
  const std::string hostile = Menu("P\r2\rQ\rV\rQ\r");
  EXPECT_TRUE(Has(hostile, "<View Drone>\n\nTorpedoes: 0\n   Energy: 50\n  Program: Hostile\n\n"))
      << hostile;
  EXPECT_EQ(500, Drone().tollFee) << "kept for a return to the toll program";
  EXPECT_TRUE(Has(Menu("P\r3\rQ\rV\rQ\r"), "  Program: Charge Toll\n     Toll: 500 credits\n"));

  // The step before put program 3 back, which the toll dialogue needs. Answers below 1 and words
  // all store 0, the first of them replacing the 500.
  for (const char* answer : {"0", "-20", "abc"}) {
    Menu(std::string("T\r") + answer + "\rQ\r");
    EXPECT_EQ(0, Drone().tollFee) << answer;
  }
}

}  // namespace
}  // namespace drones

// The ports of a new galaxy: Earth (SOL), the five race home planets and 6 x 83
// trading ports named from PORTNAME.TXT.
#include <cerrno>

#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/commodities.h"
#include "store/galaxy.h"
#include "store/game_text.h"
#include "store/random.h"
#include "store/store.h"

namespace store {

namespace {

// The view points into the buffer, so encoding through it changes record n in place. Nothing
// checks n: it has to be 0..kSectorCount, the range the constructor of NewPorts makes room for.
std::span<std::uint8_t, ColonyRecord::kEncodedSize> Slice(std::vector<std::uint8_t>& bytes, int n) {
  return std::span<std::uint8_t, ColonyRecord::kEncodedSize>(
      bytes.data() + std::size_t(n) * ColonyRecord::kEncodedSize, ColonyRecord::kEncodedSize);
}
std::span<const std::uint8_t, ColonyRecord::kEncodedSize> Slice(const std::vector<std::uint8_t>& bytes,
                                                                 int n) {
  return std::span<const std::uint8_t, ColonyRecord::kEncodedSize>(
      bytes.data() + std::size_t(n) * ColonyRecord::kEncodedSize, ColonyRecord::kEncodedSize);
}

// With the scale of 5 used for special ports, 80 % gives four times the base stock and 50 % gives
// two and a half times.
constexpr std::array<std::uint8_t, kCommodityCount> kSpecialProduction = {80, 80, 80, 80, 50};

constexpr int kTradingPortsPerRace = 83;
constexpr int kPortNameHeaderLines = 10;

constexpr int kPlanetaryDefense = 13;
constexpr int kTorpedoFactory = 14;
constexpr int kPlanetScreens = 17;

constexpr std::int16_t kPortFlags = kColonyTrading | kColonyForSale;

// Every port starts trading at the tables' prices, with stock from its production
// percentages: `scale` times the base stock at 100 %.
void StockPort(ColonyRecord& rec, long double scale) {
  for (std::size_t i = 0; i < kCommodities.size(); ++i) {
    rec.priceLow[i] = kCommodities[i].priceLow;
    rec.priceHigh[i] = kCommodities[i].priceHigh;
    // Dividing by a long double keeps the fraction; 50 / 100 in integers would be 0 and leave the
    // port without stock. The percentages must be in the record before this runs.
    rec.stock[i] = RoundComp(rec.production[i] / 100.0L *
                             static_cast<long double>(kCommodities[i].baseStock) * scale);
  }
}

}  // namespace

// Builds the SOL record, which CreateSpecialPorts also reuses for the home planets after changing
// flags, name and owner. Production is set before StockPort, which works out the stock from it.
ColonyRecord SpecialPortTemplate() {
  ColonyRecord rec;
  rec.name.set(kSpecialPortNames[0]);
  rec.flags = kPortFlags | kColonySol;
  rec.owner = kFirstRace;
  rec.money = 250000;
  rec.colonists = 2500 * 5;
  rec.factories = 5;
  rec.torpedoes = 25 * 10;
  rec.askingPrice = 750000 * 10;
  rec.purchaseCursor = 1;
  rec.production = kSpecialProduction;
  StockPort(rec, 5);
  rec.devices[0] = store::MakeDevice(kPlanetaryDefense, 10);
  rec.devices[1] = store::MakeDevice(kPlanetScreens, 5);
  rec.devices[2] = store::MakeDevice(kTorpedoFactory, 5);
  return rec;
}

// Turns a drawn record into a port of `race`, where 1 stands for kFirstRace. The production
// percentages are left alone, and the stock follows from them, so two ports of one race can differ
// in stock.
void FitTradingPort(ColonyRecord& rec, int race, std::string_view nameLine) {
  rec.name.set(doorkit::ProperName(nameLine));
  rec.flags = kPortFlags;
  rec.colonists = 2500;
  rec.devices[0] = store::MakeDevice(kPlanetaryDefense, 1);
  rec.devices[1] = store::MakeDevice(kPlanetScreens, 1);
  StockPort(rec, 1);
  rec.askingPrice = 750000;
  rec.contamination = 0;
  rec.torpedoes = 0;
  rec.owner = static_cast<std::int16_t>(kFirstRace - 1 + race);
  rec.money = 250000;
  rec.factories = 1;
  rec.purchaseCursor = 1;
}

// Draws a record for every index, including 0, which is no sector. Starting at 1 would shift all
// later draws and give a different galaxy for the same seed.
NewPorts::NewPorts(Random& random)
    : bytes_(std::size_t{kSectorCount + 1} * ColonyRecord::kEncodedSize) {
  for (int n = 0; n <= kSectorCount; ++n)
    DrawProductionRecord(random).Encode(Slice(bytes_, n));
}

// Returns a decoded copy; changes to it reach the buffer only through Place.
ColonyRecord NewPorts::Record(int n) const {
  ColonyRecord rec;
  rec.Decode(Slice(bytes_, n));
  return rec;
}

// Replaces the drawn record and notes the sector in order of placement. A repeated n would be
// listed twice, so callers pick sectors without a port.
void NewPorts::Place(int n, const ColonyRecord& rec) {
  rec.Encode(Slice(bytes_, n));
  sectors_.push_back(n);
}

// Keeps record and sector flag in step: the draw loops below look only at the flag to see whether
// a sector is taken.
void PlacePort(Store& store, NewPorts& ports, int n, const ColonyRecord& rec) {
  ports.Place(n, rec);
  store.SetSectorFlag(n, kFlagPort);
}

// Has to run before CreateTradingPorts, because sector 1 is taken here without asking whether it
// already has a port.
void CreateSpecialPorts(Store& store, const GameConfig&, Random& random, NewPorts& ports) {
  store.ShowProgress("Creating special ports.");
  ColonyRecord rec = SpecialPortTemplate();
  // Earth is SOL, always in sector 1.
  PlacePort(store, ports, 1, rec);
  // Only Earth carries kColonySol; stock, devices and money of the template stay for the other
  // home planets.
  rec.flags = kPortFlags;
  for (int r = 2; r <= kRaceCount; ++r) {
    // Below(2000) never gives 2000, so no home planet lies at the end of the chain.
    int e = 0;
    // Sector 0 can be drawn and is rejected before the store is asked about it.
    do e = random.Below(kSectorCount);
    while (e < 1 || store.SectorHas(e, kFlagPort));
    rec.name = {};  // no tail of the previous home planet's name in a new record
    rec.name.set(kSpecialPortNames[r - 1]);
    rec.owner = static_cast<std::int16_t>(kFirstRace - 1 + r);
    PlacePort(store, ports, e, rec);
  }
}

std::vector<std::string> ReadPortNames(const std::string& path) {
  auto lines = ReadTextLines(path);
  // errno is read straight after the failed read, before another call can change it.
  if (!lines) throw doorkit::FatalFileError(path, "open", errno);
  return std::move(*lines);
}

void CreateTradingPorts(Store& store, const GameConfig&, Random& random,
                        const std::vector<std::string>& portNames, NewPorts& ports) {
  store.ShowProgress("Creating trading ports.", true);
  std::size_t next = kPortNameHeaderLines;

  for (int r = 1; r <= kRaceCount; ++r) {
    for (int j = 1; j <= kTradingPortsPerRace; ++j) {
      store.ShowProgress(
          "Creating trading ports. (" + std::to_string(r) + "-" + std::to_string(j) + ")", true);
      int a = 0;
      // The + 1 gives 1..kSectorCount, so unlike a home planet a trading port may lie at the end
      // of the chain. Redrawing ends quickly, as the ports fill only about a quarter of the
      // sectors.
      do a = random.Below(kSectorCount) + 1;
      while (store.SectorHas(a, kFlagPort));
      // The drawn record keeps its production percentages.
      ColonyRecord rec = ports.Record(a);
      // Names past the end of a short file are empty.
      const std::string_view name = next < portNames.size() ? portNames[next] : std::string_view();
      ++next;
      FitTradingPort(rec, r, name);
      PlacePort(store, ports, a, rec);
    }
  }
  store.ShowProgress("");
}

}  // namespace store

// The attacker's choice of phasers, torpedoes and antimatter pods for one volley.
#include <algorithm>
#include <cstddef>
#include <string>

#include "combat/combat_exchange.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace combat {
namespace {

using visit::FormatNumber;
using store::Comp;

constexpr std::uint8_t kFigureColor = 10;
constexpr std::uint8_t kPromptColor = 2;

// Shows what is on hand and asks for an amount up to `maximum`; an empty answer means
// `emptyAnswer`. False when the amount asked is above the maximum.
bool AskAmount(visit::Game& g, const std::string& figures, const std::string& prompt, Comp maximum,
               Comp emptyAnswer, Comp& amount) {
  g.door.SetColor(kFigureColor);
  g.door.WriteLine(figures);
  const std::string answer =
      visit::Ask(g.door, prompt + " [" + FormatNumber(maximum) + "] ? ", kPromptColor);
  amount = answer.empty() ? emptyAnswer : visit::ParseComp(answer);
  if (amount > maximum) return false;
  amount = std::max<Comp>(amount, 0);
  return true;
}

bool HasShip(const store::PlayerRecord& rec) { return (rec.shipFlags & 1) != 0; }

// Offers every antimatter pod aboard, slot by slot; the accepted ones are launched with
// the volley.
std::vector<PodChoice> ChooseAntimatter(visit::Game& g) {
  store::Store& store = g.store;
  std::vector<PodChoice> pods;
  store.LoadCurrentPlayer();
  const store::PlayerRecord offered = store.player;
  for (std::size_t s = 0; s < offered.devices.size(); ++s) {
    for (int j = 1; j <= 6; ++j) {
      const store::DeviceSlot& slot = offered.devices[s];
      if (slot.kind == 0 || visit::FunctionCode(slot, j) != visit::kCodeAntimatter)
        continue;
      const std::string prompt =
          "A class-" + doorkit::WordToText(static_cast<std::uint16_t>(slot.deviceClass)) + " " +
          std::string(store::Kind(slot.kind).name) + " is available. Launch it (Y/N) ? ";
      if (visit::AskUpper(g.door, prompt, kPromptColor) != "Y") continue;
      pods.push_back({s, j, slot.kind});
    }
  }
  return pods;
}

}  // namespace

Volley SelectWeapons(visit::Game& g) {
  store::Store& store = g.store;
  Volley volley;
  store.LoadCurrentPlayer();
  const Comp phaserCapability =
      visit::ShipCapability(store, 0, store.player, visit::kCodeBlast);
  const Comp phaserMaximum = std::min(phaserCapability, store.player.energy);
  g.door.WriteLine("");
  if (!AskAmount(g,
                 "Energy on hand: " + FormatNumber(store.player.energy) +
                     ". Phaser Capability: " + FormatNumber(phaserCapability) + ".",
                 "Fire how many phaser units", phaserMaximum, phaserMaximum, volley.phasers)) {
    visit::Refuse(g.door, "You cannot fire that much!");
    return {};
  }

  // The torpedoes on hand as they are after the first answer.
  store.LoadCurrentPlayer();
  if (!HasShip(store.player)) return {};
  const Comp torpedoCapability =
      visit::ShipCapability(store, 0, store.player, visit::kCodeTorpedoCapacity);
  const Comp torpedoMaximum = std::min(torpedoCapability, store.player.torpedoes);
  // The number in brackets is only the limit: an empty answer launches none.
  if (torpedoMaximum > 0 &&
      !AskAmount(g,
                 "Torpedoes on hand: " + FormatNumber(store.player.torpedoes) +
                     ". Torpedo Capability: " + FormatNumber(torpedoCapability) + ".",
                 "Launch how many photon torpedoes", torpedoMaximum, 0, volley.torpedoes)) {
    visit::Refuse(g.door, "You cannot launch that many!");
    return {};
  }

  volley.pods = ChooseAntimatter(g);
  if (volley.Empty()) {
    visit::Refuse(g.door, "<Abort>");
    return {};
  }
  return volley;
}

const char* SpendVolley(visit::Game& g, Volley& volley) {
  // Another node may have drained, raided or destroyed the ship while the caller chose.
  const char* refusal = nullptr;
  g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    const Comp phasers = std::min(
        visit::DeviceCapability(player.devices, visit::kCodeBlast, store::kPlaceShip), player.energy);
    const Comp torpedoes =
        std::min(visit::DeviceCapability(player.devices, visit::kCodeTorpedoCapacity, store::kPlaceShip),
                 player.torpedoes);
    if (!HasShip(player))
      refusal = "";
    else if (volley.phasers > phasers)
      refusal = "You cannot fire that much!";
    else if (volley.torpedoes > torpedoes)
      refusal = "You cannot launch that many!";
    if (refusal != nullptr) return false;
    player.energy -= volley.phasers;
    player.torpedoes -= volley.torpedoes;
    volley.antimatter = 0;
    for (const PodChoice& choice : volley.pods) {
      store::DeviceSlot& pod = player.devices[choice.slot];
      if (pod.kind != choice.kind || visit::FunctionCode(pod, choice.function) != visit::kCodeAntimatter)
        continue;
      volley.antimatter = store::RoundComp(
          static_cast<long double>(volley.antimatter) +
          static_cast<long double>(pod.values[static_cast<std::size_t>(choice.function - 1)]));
      pod = store::DeviceSlot{};
    }
    return true;
  });
  return refusal;
}

}  // namespace combat

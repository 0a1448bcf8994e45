#pragma once
// Steps every attack shares: the target's return fire and the end of an attacker left
// defenceless by it.
#include <span>
#include <string>
#include <string_view>

#include "combat/combat_exchange.h"
#include "store/comp.h"
#include "store/records.h"
#include "store/store.h"
#include "visit/game.h"

namespace combat {

// The alias as the texts show it.
std::string AliasOf(const store::PlayerRecord& rec);

// What the target's working devices in `place` and its `energy` and `torpedoes` can
// fire back, taken from them. Runs inside the target's record transaction.
Volley TakeReturnFire(std::span<const store::DeviceSlot> slots, int place, store::Comp& energy,
                      store::Comp& torpedoes);
// Where a target keeps the energy its shields and phasers use: a colony in its stock of
// commodity 4.
inline store::Comp& EnergyOf(store::PlayerRecord& rec) { return rec.energy; }
inline store::Comp& EnergyOf(store::DroneRecord& rec) { return rec.energy; }
inline store::Comp& EnergyOf(store::ColonyRecord& rec) { return rec.stock[3]; }

// One exchange of fire, made as one atomic unit by the attack: the attacker's weapons
// spent and fired at the target, the target's return fire taken from it and fired at the
// attacker's ship. Its lines are shown after the unit.
struct Exchange {
  const char* refusal = nullptr;  // as SpendVolley: nothing was fired
  bool hit = false;               // false: the target was gone, nothing was fired
  VolleyOutcome outcome;
  Volley back;
  VolleyOutcome backOutcome;

  // Inside the target's record transaction: spends `volley` and fires it at the target
  // (`slots`, shields paid from `pool`), then takes its return fire from it. False when
  // the attacker could not fire, so the target's record is left as it was.
  bool Fire(visit::Game& g, Volley& volley, std::span<store::DeviceSlot> slots, store::Comp& pool,
            store::Comp& torpedoes, int place);
  // Still inside the unit: the return fire hits the attacker's ship as it is now.
  void Answer(visit::Game& g);
  // After the unit: says why nothing was fired; true when the shot was fired.
  bool Fired(visit::Game& g) const;
  // After the unit: what the attacker hit, then the return fire under `heading`, if
  // there was any.
  void Show(visit::Game& g, std::string_view heading) const;

  // The whole unit, then as Fired. `update` is the target's record transaction (as
  // Store::UpdatePlayer for the target); `stillTarget` tells whether the fresh record is
  // still the one attacked. The record as hit is kept in `target`. `news` writes the
  // exchange's news inside the unit: both or neither.
  template <class Record, class Update, class StillTarget, class News>
  bool Strike(visit::Game& g, Volley& volley, int place, const Update& update,
              const StillTarget& stillTarget, Record& target, const News& news) {
    g.store.Unit([&] {
      if (update([&](Record& rec) {
            if (!stillTarget(rec) ||
                !Fire(g, volley, rec.devices, EnergyOf(rec), rec.torpedoes, place))
              return false;
            target = rec;
            return true;
          })) {
        Answer(g);
        news();
      }
    });
    return Fired(g);
  }
};

// Reloads the current player. A ship left defenceless while the target still has defences
// is destroyed and the player leaves the game: true. Otherwise false, with the record
// loaded for the caller's next test.
bool DestroyedInRetaliation(visit::Game& g, bool targetDefenseless);


inline bool HasShip(const store::PlayerRecord& rec) { return (rec.shipFlags & 1) != 0; }

}  // namespace combat

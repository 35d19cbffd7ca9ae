// The eleven conditions a crew member can suffer, and the registry holding one instance of each.
#include "effects.h"

#include <algorithm>

#include "crew.h"
#include "damage.h"
#include "events.h"
#include "expedition.h"
#include "gamestate.h"
#include "harm.h"
#include "hints.h"
#include "messages.h"
#include "people.h"
#include "player.h"

std::unordered_map<std::type_index, std::unique_ptr<Effect>> AllEffects;

namespace {
// The registered instances, heaviest first and otherwise in the order they were registered. The
// random pick walks this list, so a seeded game draws the same effects whatever order the hash map
// keeps; and since the first entry of a weighted pick loses one weight, a kind of weight 1 placed
// first could never be drawn at all.
std::vector<Effect*> drawOrder;
// Instances replaced by a later registration. Rules and crew members built before a reload may
// still point at them, so they live on until the program ends.
std::vector<std::unique_ptr<Effect>> retired;

bool IsThePlayer(const CrewMember* victim) {
    return ThePlayer != nullptr && victim == static_cast<const CrewMember*>(ThePlayer);
}

// The cause is ours: the report and the summary tell it.
void DiesDuringFlight(Man* person, const std::string& cause) {
    Log(person->name + " died during the flight");
    NoteFateCause(person, cause);
    if (person == PlayerGuy) NotePlayersEnd("Died of " + cause, EndPlace::WayHome);
    person->dead = true;
    RaiseGameEvent(GameEventKind::DiedOnFlightHome, person);
}

// Confusion turns the feeling for the player upside down, and the flight home turns it back. The
// player's own person has no feeling for itself, so there is nothing to turn.
void ReverseLikingOfPlayer(Man* person) {
    if (person == PlayerGuy) return;
    auto entry = person->Like.find(PlayerGuy);
    KORVALIS_CHECK(entry != person->Like.end(), person->name + " has no liking for the player");
    entry->second = -entry->second;
}

// A zombie is crew no more: it leaves the landed crew and nobody drags it to the shuttle.
void DropFromCrew(CrewMember* victim) {
    for (size_t i = 0; i < LandedCrew.size();) {
        if (LandedCrew[i] == victim) {
            LandedCrew[i] = LandedCrew.back();
            LandedCrew.pop_back();
        } else {
            ++i;
        }
    }
    ForgetCarried(victim);
}
} // namespace

// --- the base ---------------------------------------------------------------------------------

int32_t Effect::Chance() const { return 10; }

void Effect::apply(CrewMember* victim) {
    Log(victim->Who->name + " " + action());
    victim->Effects.push_back(this);
}

void Effect::applyFinal(Man*) {}

bool Effect::process(CrewMember*) { return false; }

// --- Death ------------------------------------------------------------------------------------

int32_t Death::Chance() const { return 1; }
std::string Death::name() const { return "Death"; }
std::string Death::action() const { return "died"; }
std::string Death::description() const { return "Irreversible effect"; }

void Death::apply(CrewMember* victim) {
    Effect::apply(victim);
    TellHarm(victim, HarmOutcome::Killed);
    if (IsThePlayer(victim)) {
        Log("You are dead!");
        LoseOnThePlanet(GameOverCause::DiedOnPlanet);
        return;
    }
    victim->die();
    victim->Who->dead = true;
}

void Death::applyFinal(Man* person) { person->dead = true; }

// --- Unconsciousness --------------------------------------------------------------------------

int32_t Unconsciousness::Chance() const { return 10; }
std::string Unconsciousness::name() const { return "Unconsciousness"; }
std::string Unconsciousness::action() const { return "lost consciousness"; }
std::string Unconsciousness::description() const {
    return "object won't move till medically threated";
}

void Unconsciousness::apply(CrewMember* victim) {
    Effect::apply(victim);
    TellHarm(victim, HarmOutcome::KnockedOut);
    victim->LieDown();
    if (IsThePlayer(victim)) {
        Log("You are dead!");
        LoseOnThePlanet(GameOverCause::DiedOnPlanet);
        return;
    }
    if (!victim->Who->dead) Hint(HintKind::Unconscious);
}

void Unconsciousness::applyFinal(Man* person) {
    if (dice(1, 1) == 0) DiesDuringFlight(person, "unconsciousness");
}

// A body on the ground: the turn is gone, and a little time with it.
bool Unconsciousness::process(CrewMember* victim) {
    const int32_t before = victim->Energy;
    victim->Energy -= 5;
    NoteEnergy(*victim, EnergyAction::LyingUnconscious, before);
    return true;
}

// --- Zombification ----------------------------------------------------------------------------

int32_t Zombification::Chance() const { return 1; }
std::string Zombification::name() const { return "Zombification"; }
std::string Zombification::action() const { return " lusts for the human blood!"; }
std::string Zombification::description() const {
    return "object's brain is dead, but something forces him to continue walking and kill "
           "everybody";
}

// A zombie leaves the landed crew at once, so nobody carries it and no effect of its runs on the
// flight home; the return then gives its person up for dead.
void Zombification::apply(CrewMember* victim) {
    Effect::apply(victim);
    TellHarm(victim, HarmOutcome::Turned);
    if (IsThePlayer(victim)) {
        Log("You turned into zombie!");
        LoseOnThePlanet(GameOverCause::TurnedZombie);
        return;
    }
    victim->TurnZombie();
    AddRule<ZombieAI>(victim, 2000);
    DropFromCrew(victim);
}

// --- Confused ---------------------------------------------------------------------------------

int32_t Confused::Chance() const { return 10; }
std::string Confused::name() const { return "Confused"; }
std::string Confused::action() const { return " is confused!"; }
std::string Confused::description() const { return "object is confused and deafened"; }

void Confused::apply(CrewMember* victim) {
    Effect::apply(victim);
    ReverseLikingOfPlayer(victim->Who);
    if (IsThePlayer(victim)) ThePlayer->MoveConfused = true;
}

void Confused::applyFinal(Man* person) { ReverseLikingOfPlayer(person); }

// --- Blind ------------------------------------------------------------------------------------

int32_t Blind::Chance() const { return 5; }
std::string Blind::name() const { return "Blind"; }
std::string Blind::action() const { return " is blinded!"; }
std::string Blind::description() const {
    return "object can't see anything, someone have to guide him";
}

void Blind::apply(CrewMember* victim) {
    Effect::apply(victim);
    if (IsThePlayer(victim)) ThePlayer->Sight = 1;
}

void Blind::applyFinal(Man* person) {
    if (dice(1, 3) == 0) DiesDuringFlight(person, "blindness");
}

// --- Mutated ----------------------------------------------------------------------------------

int32_t Mutated::Chance() const { return 2; }
std::string Mutated::name() const { return "Mutated"; }
std::string Mutated::action() const { return "'s body twisted violently!"; }
std::string Mutated::description() const {
    return "object's genom modified, object have wrong number of limbs and eyes, but still can "
           "think, speak and walk";
}

void Mutated::applyFinal(Man* person) {
    Log(person->name + " turned into ooze during the flight");
    NoteFateCause(person, "turned into ooze");
    if (person == PlayerGuy) NotePlayersEnd("Turned into ooze", EndPlace::WayHome);
    person->dead = true;
    RaiseGameEvent(GameEventKind::TurnedOoze, person);
}

// --- RestoreMind ------------------------------------------------------------------------------

int32_t RestoreMind::Chance() const { return 4; }
std::string RestoreMind::name() const { return "RestoreMind"; }
std::string RestoreMind::action() const { return " mind is cleared!"; }
std::string RestoreMind::description() const { return "partially restores damaged mind"; }

// Acts at once and leaves no trace, so it can strike the same member again and again.
void RestoreMind::apply(CrewMember* victim) {
    victim->Health[Psy] = (victim->Health[Psy] + victim->Who->MaxHealth[Psy]) / 2;
}

// --- DamageMind -------------------------------------------------------------------------------

int32_t DamageMind::Chance() const { return 4; }
std::string DamageMind::name() const { return "DamageMind"; }
std::string DamageMind::action() const { return " mind is damaged!"; }
std::string DamageMind::description() const { return "damage mind"; }

void DamageMind::apply(CrewMember* victim) { victim->Damaged(Psy, 10); }

// --- Doomed -----------------------------------------------------------------------------------

int32_t Doomed::Chance() const { return 5; }
std::string Doomed::name() const { return "Doomed"; }
std::string Doomed::action() const { return " received lethal dose!"; }
std::string Doomed::description() const { return "object is doomed to die within several days"; }

void Doomed::applyFinal(Man* person) { DiesDuringFlight(person, "a lethal dose"); }

// --- Wounded ----------------------------------------------------------------------------------

int32_t Wounded::Chance() const { return 10; }
std::string Wounded::name() const { return "Wounded"; }
std::string Wounded::action() const { return " wounded!"; }
std::string Wounded::description() const { return "object is covered with bleeding wounds"; }

void Wounded::applyFinal(Man* person) {
    if (dice(1, 5) == 0) DiesDuringFlight(person, "bleeding wounds");
}

// The wounds bleed now and then, and the pain costs the time of a step, but the member goes on.
bool Wounded::process(CrewMember* victim) {
    if (dice(1, 10) == 0) {
        NoteBleeding(victim);
        victim->Damaged(Phys, 2);
    }
    // Bled to death, the member feels no pain: the dead change nothing more in the turn.
    if (dice(1, 1) == 0 && victim->OnMap()) {
        const int32_t before = victim->Energy;
        victim->Energy -= StepCost;
        NoteEnergy(*victim, EnergyAction::WoundPain, before);
    }
    return false;
}

// --- Panic ------------------------------------------------------------------------------------

int32_t Panic::Chance() const { return 0; }
std::string Panic::name() const { return "Panic"; }
std::string Panic::action() const { return " panics!"; }
std::string Panic::description() const {
    return "object overcomed by fear, it is running to a shuttle";
}

// The leader hears of a member's panic once: a member already running for the shuttle, or the
// player's own character, is not news.
void Panic::apply(CrewMember* victim) {
    if (!IsThePlayer(victim) && !victim->FindRule<PanicAI>())
        Log(victim->Who->name + " " + action());
    AddRule<PanicAI>(victim, PanicPower);
}

// --- the registry -----------------------------------------------------------------------------

void AddEff(std::unique_ptr<Effect> effect) {
    Effect* fresh = effect.get();
    auto& slot = AllEffects[std::type_index(typeid(*fresh))];
    if (slot) {
        std::replace(drawOrder.begin(), drawOrder.end(), slot.get(), fresh);
        retired.push_back(std::move(slot));
    } else {
        drawOrder.push_back(fresh);
    }
    slot = std::move(effect);
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](const Effect* a, const Effect* b) { return a->Chance() > b->Chance(); });
}

void InitEffects() {
    AddEff(std::make_unique<Death>());
    AddEff(std::make_unique<Unconsciousness>());
    AddEff(std::make_unique<Zombification>());
    AddEff(std::make_unique<RestoreMind>());
    AddEff(std::make_unique<Doomed>());
    AddEff(std::make_unique<DamageMind>());
    AddEff(std::make_unique<Confused>());
    AddEff(std::make_unique<Blind>());
    AddEff(std::make_unique<Mutated>());
    AddEff(std::make_unique<Wounded>());
    AddEff(std::make_unique<Panic>());
}

Effect* RandomEffect() { return WeightedRandom(drawOrder); }

Effect* FindEffect(const std::type_info& kind) {
    auto entry = AllEffects.find(std::type_index(kind));
    KORVALIS_CHECK(entry != AllEffects.end(),
                   std::string("effect kind not registered: ") + kind.name());
    return entry->second.get();
}

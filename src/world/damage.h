// The three kinds of damage; each indexes every per-kind health array of the game.
#pragma once

enum TDamage : int { Phys = 0, Psy = 1, Will = 2 };
// "Physical", "Mental", "Moral".
extern const char* const DamageNames[3];
// How a strike of each kind is told: "health damaged", "mind damaged", "demoralized".
extern const char* const DamageActionNames[3];

// A game's life: a new game on the station, and the world wiped clean for the next one.
#pragma once

// Drops the last game's planet, frees its persons, forgets its flights and opens a new one: the
// player's own person and a few others, money and the first morning, a fresh record, the first
// flights; raises GameStarted and logs the arrival.
void NewGame();
// Wipes the world before the screens are built afresh (and between tests): no expedition, no
// persons (freed) or flights, no money, the first morning and an empty record. The message log
// outlives games (each new one marks its start there), so it is left alone.
void ResetGame();

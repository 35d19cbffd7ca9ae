// What the bar's items and the buddy actions cost and do, told before the player chooses them,
// and the cash label's warning of how far the money is from the loss.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "station.h"
#include "ui.h"

// The bar menu's items and the buddy actions, in the order they are listed.
enum class BarItem : int { Drink, Wander, Sleep, CheckFlights, BuddiesList, Quit };
enum class BuddyAction : int { MakeFavorite, GoToBar, AskAboutOthers, Forget, Cancel };

// "3 hours, 200$", "8 hours, free", "3 hours, 200$ + 200$ at midnight",
// "8 hours, free; 200$ at midnight".
std::string CostText(const StationCost& cost);
std::string BarItemLine(BarItem item);
std::string BuddyActionLine(BuddyAction action);
// "Remaining cash: 400$", with the floor of the loss beneath while the money is low.
std::string CashLine(int32_t cash);
// The bar's line of its own for the highlighted item of the bar menu, or of the buddy actions
// while those are open.
std::unique_ptr<UICustomLabel> MakeCostLine(const UIList* barMenu, const UIList* buddyActions);

// The soak's two players. The random one presses keys and moves and clicks the mouse, weighted
// toward what the current screen takes; the goal-directed one plays to win: it picks flights and
// crews, lands, loots around the traps, recalls the crew and flies home, trip after trip.
#pragma once

#include <memory>
#include <random>

#include "input.h"
#include "trace.h"

class Observer;

class SoakPlayer {
  public:
    virtual ~SoakPlayer() = default;
    // The input of the next frame.
    virtual TraceEntry Next() = 0;
    // What the frame did, as the observer saw it.
    virtual void AfterFrame(const Observer&) {}
    // The screens were built afresh: a new game starts at the start menu.
    virtual void OnRebuild() {}
};

std::unique_ptr<SoakPlayer> MakeRandomPlayer(std::mt19937& rng, InputMaker& input);
// randomShare: the share of frames handed to a random player, to stir odd paths into a sound game.
std::unique_ptr<SoakPlayer> MakeGoalPlayer(std::mt19937& rng, InputMaker& input,
                                           double randomShare);

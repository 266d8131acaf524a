#pragma once
// Tells the sequencer how to give a tank its driver: the human tank controller for a human
// player, the CPU opponent for a computer player. Call once at start-up.
namespace match {

void InstallTurnControllers();

}  // namespace match

#pragma once
#include "platform/facilities/ToneRecipe.hpp"

// The game's own sounds, made in code: one tone recipe for every sound group SoundManager
// plays, given to the sound player at start-up. All of them sit in C major, so sounds that
// overlap (a coin over the fanfare, a spread note over the shot) agree.
namespace services {

// Every sound group of the game with its recipe; built on first use, kept for the run.
const platform::ToneRecipeBook& SoundRecipes();

}  // namespace services

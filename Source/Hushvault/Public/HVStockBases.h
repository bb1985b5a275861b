// The layouts the game carries: the training raid's starter base, the showcase
// base behind the start menu's title, the empty base a new builder opens with,
// and the title-screen builder's base derived from the showcase.
#pragma once

#include "HVBaseLayout.h"

// "Starter Base", the base the training raid is played on.
FHVBaseLayout StarterBase();
// The same, built once on first use and kept for the program's life.
const FHVBaseLayout& GetStarterBase();

// "Umber Foxes", the start menu's title-screen base until HQ provides one.
FHVBaseLayout ShowcaseBase();
// The same, built once on first use and kept for the program's life.
const FHVBaseLayout& GetShowcaseBase();

// A fresh "My Base": outer wall, intel and entry, no security.
FHVBaseLayout DefaultBase();

// A fresh title base: the showcase's walls, intel and entry without its crates
// or security.
FHVBaseLayout MakeTitleBase();

#pragma once
// One lineup position of the battle being fought; its fields come with the battle set-up decoder.

struct Combatant {};

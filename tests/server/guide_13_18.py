"""The new player's world for the tutorial's chapters 13 to 18, written from the byte layouts.
`add_guide_13_18(scenario)` gives the new role a plunder of its own (the battle modes' entries, the plunder's
among them, come with the later chapters' module): one treasure whose first fragment is still missing, so that
the chapter's compound finds nothing to use up and its fragment tap asks for the holders of that fragment."""

from world import Item

# The new role's treasure and its fragments (icon, held, id, name, count, needed).
FIRST_TREASURE = 611
MISSING_FRAGMENT = 6111


def new_player_plunder():
    return {
        "blocks": [
            [
                (FIRST_TREASURE, Item(FIRST_TREASURE, 5111, "太平要术", 0, 1, 2), 0, [
                    (1, 0, MISSING_FRAGMENT, "上篇", 0, 1), (2, 1, 6112, "下篇", 1, 1)]),
            ],
        ],
        "escape": 0,
        "left": 5,
    }


def add_guide_13_18(scenario):
    scenario.state["rob"] = new_player_plunder()
    return scenario

"""The new player's world for the tutorial's chapter 21: an account that enters with chapter 21 stored wears
a blade at position 3 of both suits of its first seat's card, so that the item popup opened from that
position has an item to show and refine. Every other chapter enters as before."""

import world

CHAPTER = 21
POSITION = 3
# One blade per suit, both already worn, so a one-key wear leaves them where they are.
BLADES = (world.Item(806, 2002, "青龙刀", 0, 3, 3), world.Item(807, 2003, "偃月刀", 0, 4, 3))


def dress_position_three(held):
    cid = held.lineup[0]
    if cid is None or held.item(BLADES[0].gid) is not None:
        return
    for index, blade in enumerate(BLADES):
        held.items.append(blade)
        held.suits_of(cid)[index][POSITION] = blade.gid


def add_guide_21(scenario):
    initial_load = scenario.handler(world.RESOURCE_DATA)

    def load_dressed(scenario, batch, request):
        held = scenario.state["account"]
        if held.tutorial_chapter == CHAPTER:
            dress_position_three(held)
        return initial_load(scenario, batch, request)

    scenario.on(world.RESOURCE_DATA, load_dressed)
    return scenario

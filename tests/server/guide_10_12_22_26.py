"""The new player's world for the tutorial's chapters 10 to 12 and 22 to 26, written from the byte layouts.
`add_later_chapters(scenario)` leaves seat 3 of the lineup (seat index 2) open for chapter 10's card, opens
the arena ladder (10730), the dungeon copies (10121 answered with 10251, their fight 10252) and the
underground palace (10740, its fight 10744), and after a copy's clearing (10253) pushes the level-up (10102)
to the level at which the stored chapter starts: a copy fought in chapter 23, 24 or 25 stores the next
chapter before the fight's reply, so its clearing lifts the player to 23, 25 or 27."""

import clearing
import modes

# Chapter 10 puts a card into the lineup's seat index 2.
LINEUP = [501, 503, None, None, None, None]
# The stored chapter -> the level at which it starts, for the chapters a copy fight leads to.
CHAPTER_LEVELS = {24: 23, 25: 25, 26: 27}


def add_later_chapters(scenario):
    from new_player import LEVEL_UP, level_up

    held = scenario.state["account"]
    held.lineup = list(LINEUP)
    modes.add_copies(scenario)
    copy_clearing = scenario.handler(clearing.COPY)

    def clearing_then_level_up(scenario, batch, request):
        answers = copy_clearing(scenario, batch, request)
        held = scenario.state["account"]
        target = CHAPTER_LEVELS.get(held.tutorial_chapter)
        if answers and target is not None and held.level < target:
            held.level = target
            answers.append((LEVEL_UP, level_up(held.level)))
        return answers

    scenario.on(clearing.COPY, clearing_then_level_up)
    return scenario

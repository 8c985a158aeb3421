"""The new player's world for the tutorial's chapters 4 to 9 (levels 2 to 5): the first campaign chapter has a
stage for each of chapters 3, 5, 7 and 8, every stage is won, and its clearing brings the level the next chapter
starts at (10102: section 1 -> level 2, 2 -> 3, 3 -> 4, 4 -> 5). An account that enters at a later stored
chapter (the control channel's "guide") finds the stages before it passed, so a test or the demo can start at
any of these chapters. The role's equipment starts at level 1. The lineup's one-key wear and strengthen, the reward centre and the tavern are answered
by the world's own modules from the same account."""

import battle
import campaign
import clearing
import world
from wire import Writer, read_request

LEVEL_UP = 10102
# The stage each chapter fights, by its section id in the first campaign chapter, and the level its win brings.
STAGE_LEVELS = {1: 2, 2: 3, 3: 4, 4: 5}
# How many of the first chapter's stages a stored chapter has behind it.
PASSED_BEFORE = [(4, 1), (6, 2), (8, 3), (9, 4)]
STAGES = [campaign.Section(3, "黄巾余党", 0, 0), campaign.Section(4, "讨伐张宝", 0, 0)]


def stages_passed(chapter):
    """The number of the first campaign chapter's stages won before the stored tutorial chapter."""
    passed = 0
    for first_chapter, count in PASSED_BEFORE:
        if chapter >= first_chapter:
            passed = count
    return passed


def catch_up(held):
    """Passes the stages before the stored chapter (never takes a won one back) and opens the next."""
    first = held.campaign.maps[0][0]
    passed = stages_passed(held.tutorial_chapter)
    for index, section in enumerate(first.sections):
        if index < passed:
            section.status, section.star, section.plot = 1, max(section.star, 3), 0
        elif index == passed and section.status == 0:
            section.status = 2


def add_guide_4_to_9(scenario):
    held = scenario.state["account"]
    held.campaign.maps[0][0].sections.extend(STAGES)
    # A new role's equipment is at level 1, so one-key strengthen has something to raise at level 2.
    for item in held.items:
        item.level = 1
    # Every tutorial stage is the won battle, whatever its section.
    battle.add_battles(scenario, by_section=False)

    enter = scenario.handler(world.RESOURCE_DATA)

    def initial_load(scenario, batch, request):
        catch_up(scenario.state["account"])
        return enter(scenario, batch, request)

    scenario.on(world.RESOURCE_DATA, initial_load)

    clearing_answer = clearing.add_clearing(scenario).handler(clearing.CAMPAIGN)

    def clearing_then_level_up(scenario, batch, request):
        answers = clearing_answer(scenario, batch, request)
        fields = read_request(request.body, clearing.REQUESTS[clearing.CAMPAIGN])
        account = scenario.state["account"]
        level = STAGE_LEVELS.get(fields[3]) if answers and fields else None
        if level is not None and account.level < level:
            account.level = level
            answers.append((LEVEL_UP, Writer().i32(level).bytes()))
        return answers

    scenario.on(clearing.CAMPAIGN, clearing_then_level_up)
    return scenario

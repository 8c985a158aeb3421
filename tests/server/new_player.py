"""The new player's world for the tutorial's first chapters, written from the byte layouts: a level-1 account
with chapter 0 stored, whose campaign has only its first chapter open with the first section being played and
its story pending. `add_new_player(scenario)` records each chapter the client stores (request 10132: i8 1,
i8 chapter) in scenario.state["guide_saves"], answers the first stage's set-up and fight (the won battle
"short_win"), its clearing, and after the clearing pushes the level-up (10102) to level 2."""

import battle
import campaign
import clearing
import guide_10_12_22_26
import guide_13_18
import guide_21
import guide_4_to_9
import guide_demo_run
import world
from wire import Reader, Writer

GUIDE_SAVE = 10132
LEVEL_UP = 10102
FIRST_STAGE_LEVEL = 2


def new_player_campaign():
    """The campaign of a new role: chapter 1 being played, its first section current with a story."""
    held = campaign.Campaign()
    held.maps[0] = [
        campaign.Chapter(1, "黄巾之乱", 2, 0, 240, 900,
                         [campaign.Section(1, "涿郡起兵", 2, 0, plot=1), campaign.Section(2, "广宗之战", 0, 0)],
                         picture=1),
    ]
    return held


def new_player_account():
    return world.Account(name="新手", level=1, exp=0, exp_next=100, tutorial_chapter=0, vip_level=0,
                         campaign=new_player_campaign())


def read_guide_save(body):
    """The chapter of a 10132 request, or None unless its body is (1, chapter)."""
    if len(body) != 2:
        return None
    r = Reader(body)
    flag, chapter = r.i8(), r.i8()
    return chapter if flag == 1 else None


def level_up(level):
    """10102: the new level."""
    return Writer().i32(level).bytes()


def add_new_player(scenario):
    scenario.state["account"] = new_player_account()
    scenario.state["guide_saves"] = []

    @scenario.on(GUIDE_SAVE)
    def guide_save(scenario, batch, request):
        chapter = read_guide_save(request.body)
        if chapter is not None:
            scenario.state["guide_saves"].append(chapter)
            scenario.state["account"].tutorial_chapter = chapter
        return []

    battle.add_battles(scenario)
    clearing.add_clearing(scenario)
    clearing_answer = scenario.handler(clearing.CAMPAIGN)

    def clearing_then_level_up(scenario, batch, request):
        answers = clearing_answer(scenario, batch, request)
        held = scenario.state["account"]
        if answers and held.level < FIRST_STAGE_LEVEL:
            held.level = FIRST_STAGE_LEVEL
            answers.append((LEVEL_UP, level_up(held.level)))
        return answers

    scenario.on(clearing.CAMPAIGN, clearing_then_level_up)
    # The early chapters' module sets the clearings up afresh, so the later ones wrap theirs after it.
    guide_4_to_9.add_guide_4_to_9(scenario)
    guide_10_12_22_26.add_later_chapters(scenario)
    guide_13_18.add_guide_13_18(scenario)
    guide_21.add_guide_21(scenario)
    guide_demo_run.add_guide_run(scenario)
    return scenario

"""The battle modes' entry requests. The world boss: 10750 (i8 type, i32 key) answers with the raid's
state (i8 type, i32 key, i32 invade and revive seconds, i8 auto, string name, i8 health percent, string
killer, i8 n hits (i32 damage, string name), i16 attacks, i8 inspire, i32 ranking, i32 damage) and queues
other players' hits (10751: i32 damage, string name) for the following replies; 10752 inspires, 10753
switches automatic fight (i8), 10754 (i8 channel, i8 type, i32 key) opens the short battle, 10756 and
10757 answer the damage rankings (i8 n, n x (i32 place, string name, i32 damage)). The underground palace: 10740 answers with the sweep's countdown
(i32) and the floor list (i32 current floor, i8 resets left, i8 n, n floors: i32 id, string name, string
condition, i8 fight times, i8 k drops (i8 kind, string name, i32 icon for kinds outside 0-3, i32 count,
i8 quality, i8 extra), i32 guardian icon); 10742 resets to the first floor; 10743 (i8 1 start, 0 stop)
answers with the countdown and the floor; 10744 (i8 channel, i32 floor) opens the short battle. The arena: 10730 (no body) answers with the ladder (i8 fights now,
i8 fights maximum, i32 ranking, i8 n, then per opponent i32 id, i8 self flag, i8 view flag, string name,
six i32 (level, combat, unnamed, ranking, gold, reputation), i8 nobility, i8 m, m x i32 card icons); 10731
(i8 channel, i32 opponent) is acknowledged and opens the short battle on that channel; 10732 answers
with the lucky ranks (i8 n, n x (i32 rank, string name, i32 coins); i8 m, m x (i32 rank, i32 coins)). The dungeon copies: the pop-menu's copy entries (ids 105 to 107, at
positions 5 to 7) answer their refresh request 10121 with the copy's rows (10251: i32 copy id, i8 n, then
n x (i8 difficulty, i8 stamina cost, i8 entries left)); a copy fight 10252 (i32 copy id, i8 channel,
i8 difficulty) is acknowledged and opens the short battle on the channel the request gave. The plunder:
10720 (no body) answers with i8 T type blocks, each i16 n treasures {i32 id; an item record; i32 protection
seconds; i8 k fragments {i32 icon, i8 held, i32 id, string name, i16 count, i16 needed}}, then i32 escape
seconds and i8 plunders left; 10721 renews the escape (i32 seconds); 10722 (i32 treasure id) puts a
treasure together when every fragment is held (i32 id, i32 protection, the fragments again) and answers
an unknown id with the id alone; 10723 (i32 fragment id) and 10724 (i32 that id) answer with the holders
(i32 fragment id, i8 n, n x (i32 id, string name, i8 m, m x i32 card icon, i8 chance 0-3)); 10725 (i8
channel, i32 opponent, i32 fragment id) is acknowledged and opens the short battle on that channel."""

import copy

from wire import Writer, read_fields
from battle import BATTLES, battle_init
from world import Item, item_record

BOSS_OPEN = 10750
BOSS_HARM = 10751
BOSS_INSPIRE = 10752
BOSS_AUTO = 10753
BOSS_FIGHT = 10754
BOSS_RANKING = 10756
BOSS_RANKING_CUR = 10757
PALACE_OPEN = 10740
PALACE_RESET = 10742
PALACE_SWEEP = 10743
PALACE_FIGHT = 10744
ARENA_OPEN = 10730
ARENA_FIGHT = 10731
ARENA_LUCKY = 10732
MENU_REFRESH = 10121
COPY_OPEN = 10251
COPY_FIGHT = 10252
BATTLE_INIT = 10240
ROB_OPEN = 10720
ROB_ESCAPE = 10721
ROB_COMPOUND = 10722
ROB_HOLDERS = 10723
ROB_REFRESH = 10724
ROB_FIGHT = 10725

# Copy id -> its rows: difficulty, stamina cost, entries left today.
COPIES = {
    105: [(0, 6, 3), (1, 8, 2), (2, 10, 1)],
    106: [(0, 6, 3), (1, 8, 2), (2, 10, 0)],
    107: [(0, 6, 3), (1, 8, 2)],
}


# The ladder: fights now and maximum, the player's ranking, then the opponents (id, self, view, name,
# level, combat, ranking, nobility, card icons).
LADDER = (2, 5, 37, [
    (7101, 0, 0, "赵云", 32, 6100, 35, 4, [1001, 1002, 1003, 1004]),
    (7102, 0, 1, "马超", 31, 5800, 36, 3, [1005]),
    (7000, 1, 0, "铁壁", 30, 5321, 37, 3, [1001, 1002]),
    (7103, 0, 0, "黄忠", 29, 5000, 38, 2, []),
])
LUCKY = ([(1, "吕布", 5000), (10, "貂蝉", 2000)], [(50, 800), (100, 500), (200, 300)])


def ladder(state):
    now, most, ranking, rivals = state
    w = Writer()
    w.i8(now).i8(most).i32(ranking).i8(len(rivals))
    for rid, own, view, name, level, combat, rank, nobility, icons in rivals:
        w.i32(rid).i8(own).i8(view).string(name)
        for value in (level, combat, 0, rank, 500, 60):
            w.i32(value)
        w.i8(nobility).i8(len(icons))
        for icon in icons:
            w.i32(icon)
    return w.bytes()


# The palace: current floor, resets left, then floors (id, name, condition, fight times, drops as
# (kind, name, icon, count, quality), guardian icon).
PALACE = (2, 3, [
    (1, "第一层", "击败守卫", 3, [(5, "铁剑", 301, 1, 1), (5, "皮甲", 302, 1, 1)], 20001),
    (2, "第二层", "三回合内获胜", 3, [(5, "钢刀", 303, 1, 2), (5, "强化石", 3001, 5, 1), (0, "金币", 0, 500, 0)], 20002),
])
SWEEP_SECONDS = 3661


def floor_list(state):
    current, resets, floors = state
    w = Writer()
    w.i32(current).i8(resets).i8(len(floors))
    for fid, name, condition, times, drops, guardian in floors:
        w.i32(fid).string(name).string(condition).i8(times).i8(len(drops))
        for kind, drop_name, icon, count, quality in drops:
            w.i8(kind).string(drop_name)
            if kind < 0 or kind > 3:
                w.i32(icon)
            w.i32(count).i8(quality).i8(0)
        w.i32(guardian)
    return w.bytes()


# The boss: seconds until it arrives and until the player may fight again, its name, health in percent,
# the last killer, the feed so far and the fight numbers (attacks, inspire, ranking, damage); the hits the
# server pushes while the screen is open; the damage rankings.
BOSS = {"invade": 0, "revive": 0, "auto": 0, "name": "魔王董卓", "ratio": 62, "killer": "赵云",
        "feed": [(-12000, "马超"), (-8800, "黄忠")], "numbers": (3, 1, 17, 99000)}
BOSS_PUSHES = [(-15000, "关羽"), (-9000, "张飞"), (-20500, "诸葛亮")]
BOSS_RANKS = [(1, "关羽", 500000), (2, "张飞", 420000), (17, "铁壁", 99000)]


def boss_open(boss_type, key, boss):
    w = Writer()
    w.i8(boss_type).i32(key).i32(boss["invade"]).i32(boss["revive"]).i8(boss["auto"]).string(boss["name"])
    w.i8(boss["ratio"]).string(boss["killer"]).i8(len(boss["feed"]))
    for damage, name in boss["feed"]:
        w.i32(damage).string(name)
    attacks, inspire, ranking, damage = boss["numbers"]
    return w.i16(attacks).i8(inspire).i32(ranking).i32(damage).bytes()


def boss_numbers(boss):
    attacks, inspire, ranking, damage = boss["numbers"]
    return Writer().i16(attacks).i8(inspire).i32(ranking).i32(damage).bytes()


def boss_ranks(rows):
    w = Writer()
    w.i8(len(rows))
    for rank, name, damage in rows:
        w.i32(rank).string(name).i32(damage)
    return w.bytes()


# The plunder: type blocks of treasures (id, item, protection, fragments as icon, held, id, name, count,
# needed), the escape seconds and the plunders left today.
ROB = {
    "blocks": [
        [
            (601, Item(601, 5101, "青龙偃月刀", 0, 1, 3), 0, [
                (1, 1, 6011, "刀柄", 1, 1), (2, 0, 6012, "刀身", 0, 1), (3, 1, 6013, "刀穗", 2, 1)]),
            (602, Item(602, 5102, "八卦镜", 4, 1, 2), 0, [
                (4, 1, 6021, "镜面", 1, 1), (5, 1, 6022, "镜框", 1, 1), (6, 1, 6023, "镜座", 1, 1),
                (1, 1, 6024, "镜钮", 1, 1)]),
        ],
        [
            (603, Item(603, 5103, "兵书", 1, 1, 2), 0, [(2, 0, 6031, "上卷", 0, 1), (3, 0, 6032, "下卷", 0, 1)]),
        ],
    ],
    "escape": 0,
    "left": 5,
}
ROB_ESCAPE_SECONDS = 3661
ROB_PROTECTION = 7200
# The players holding each fragment, in the order the refreshes walk through them.
HOLDERS = [
    (7201, "孙权", [1001, 1002, 1003], 0),
    (7202, "周瑜", [1004], 1),
    (7203, "陆逊", [], 2),
    (7204, "吕蒙", [1005, 1006, 1007, 1008], 3),
]


def rob_open(state):
    w = Writer()
    w.i8(len(state["blocks"]))
    for block in state["blocks"]:
        w.i16(len(block))
        for tid, item, protection, fragments in block:
            w.i32(tid)
            item_record(w, item)
            w.i32(protection)
            rob_fragments(w, fragments)
    return w.i32(state["escape"]).i8(state["left"]).bytes()


def rob_fragments(w, fragments):
    w.i8(len(fragments))
    for icon, held, fid, name, count, needed in fragments:
        w.i32(icon).i8(held).i32(fid).string(name).i16(count).i16(needed)
    return w


def rob_holders(fragment, holders):
    w = Writer()
    w.i32(fragment).i8(len(holders))
    for hid, name, icons, chance in holders:
        w.i32(hid).string(name).i8(len(icons))
        for icon in icons:
            w.i32(icon)
        w.i8(chance)
    return w.bytes()


def rob_compound(state, tid):
    """Every fragment held: one of each is used up and the treasure is protected."""
    for block in state["blocks"]:
        for index, (held_id, item, protection, fragments) in enumerate(block):
            if held_id != tid:
                continue
            if all(held for _, held, *_ in fragments):
                fragments = [(icon, 1 if count > 1 else 0, fid, name, count - 1, needed)
                             for icon, _, fid, name, count, needed in fragments]
                protection = ROB_PROTECTION
                block[index] = (held_id, item, protection, fragments)
            return rob_fragments(Writer().i32(tid).i32(protection), fragments).bytes()
    return Writer().i32(tid).bytes()


def lucky_ranks(first, second):
    w = Writer()
    w.i8(len(first))
    for rank, name, coins in first:
        w.i32(rank).string(name).i32(coins)
    w.i8(len(second))
    for rank, coins in second:
        w.i32(rank).i32(coins)
    return w.bytes()


def _short_battle(scenario, battle, channel, difficulty, chapter):
    scenario.state["battle"] = battle
    scenario.state["turn"] = 1
    chosen = BATTLES[battle]
    return battle_init(channel, difficulty, chapter, 0, 1, len(chosen.turns), chosen.map_id, chosen.enemy, chosen.own)


def copy_rows(copy_id, rows):
    w = Writer()
    w.i32(copy_id).i8(len(rows))
    for difficulty, cost, left in rows:
        w.i8(difficulty).i8(cost).i8(left)
    return w.bytes()


def add_copies(scenario, battle="short_win"):
    @scenario.on(MENU_REFRESH, reads="i32", short=[])
    def menu_refresh(scenario, batch, request, entry):
        rows = scenario.state.get("copies", COPIES).get(entry)
        return [] if rows is None else [(COPY_OPEN, copy_rows(entry, rows))]

    @scenario.on(COPY_FIGHT, reads="i32 i8 i8", short=[(COPY_FIGHT, b"")])
    def copy_fight(scenario, batch, request, copy_id, channel, difficulty):
        scenario.state["copy_fight"] = (copy_id, channel, difficulty)
        return [(COPY_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, difficulty, copy_id))]

    @scenario.on(ARENA_OPEN)
    def arena_open(scenario, batch, request):
        return [(ARENA_OPEN, ladder(scenario.state.get("ladder", LADDER)))]

    @scenario.on(ARENA_FIGHT, reads="i8 i32", short=[(ARENA_FIGHT, b"")])
    def arena_fight(scenario, batch, request, channel, opponent):
        scenario.state["arena_fight"] = (channel, opponent)
        return [(ARENA_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, 0, opponent))]

    def boss_state(scenario):
        return scenario.state.setdefault("boss", dict(BOSS))

    @scenario.on(BOSS_OPEN, reads="i8 i32", short=[])
    def boss_opened(scenario, batch, request, boss_type, key):
        scenario.state["boss_key"] = (boss_type, key)
        # The hits of other players arrive as pushes with the following replies.
        for damage, name in scenario.state.get("boss_pushes", BOSS_PUSHES):
            scenario.push(BOSS_HARM, Writer().i32(damage).string(name).bytes())
        return [(BOSS_OPEN, boss_open(boss_type, key, boss_state(scenario)))]

    @scenario.on(BOSS_INSPIRE)
    def boss_inspire(scenario, batch, request):
        boss = boss_state(scenario)
        attacks, inspire, ranking, damage = boss["numbers"]
        boss["numbers"] = (attacks, inspire + 1, ranking, damage)
        return [(BOSS_INSPIRE, boss_numbers(boss))]

    @scenario.on(BOSS_AUTO)
    def boss_auto(scenario, batch, request):
        on = read_fields(request.body, "i8", 0)
        boss_state(scenario)["auto"] = 1 if on == 1 else 0
        return [(BOSS_AUTO, Writer().i8(boss_state(scenario)["auto"]).bytes())]

    @scenario.on(BOSS_FIGHT, reads="i8 i8 i32", short=[(BOSS_FIGHT, b"")])
    def boss_fight(scenario, batch, request, channel, boss_type, key):
        return [(BOSS_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, boss_type, key))]

    @scenario.on(BOSS_RANKING)
    def boss_ranking(scenario, batch, request):
        return [(BOSS_RANKING, boss_ranks(scenario.state.get("boss_ranks", BOSS_RANKS)))]

    @scenario.on(BOSS_RANKING_CUR)
    def boss_ranking_cur(scenario, batch, request):
        return [(BOSS_RANKING_CUR, boss_ranks(scenario.state.get("boss_ranks", BOSS_RANKS)))]

    @scenario.on(PALACE_OPEN)
    def palace_open(scenario, batch, request):
        w = Writer()
        w.i32(scenario.state.get("palace_sweep", 0))
        return [(PALACE_OPEN, w.bytes() + floor_list(scenario.state.get("palace", PALACE)))]

    @scenario.on(PALACE_RESET)
    def palace_reset(scenario, batch, request):
        current, resets, floors = scenario.state.get("palace", PALACE)
        scenario.state["palace"] = (floors[0][0], max(0, resets - 1), floors)
        return [(PALACE_RESET, floor_list(scenario.state["palace"]))]

    @scenario.on(PALACE_SWEEP)
    def palace_sweep(scenario, batch, request):
        start = read_fields(request.body, "i8", 0)
        scenario.state["palace_sweep"] = SWEEP_SECONDS if start == 1 else 0
        current = scenario.state.get("palace", PALACE)[0]
        w = Writer()
        w.i32(scenario.state["palace_sweep"]).i32(current)
        return [(PALACE_SWEEP, w.bytes())]

    @scenario.on(PALACE_FIGHT, reads="i8 i32", short=[(PALACE_FIGHT, b"")])
    def palace_fight(scenario, batch, request, channel, floor):
        return [(PALACE_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, 0, floor))]

    @scenario.on(ARENA_LUCKY)
    def arena_lucky(scenario, batch, request):
        return [(ARENA_LUCKY, lucky_ranks(*scenario.state.get("lucky", LUCKY)))]

    @scenario.on(ROB_OPEN)
    def plunder_open(scenario, batch, request):
        return [(ROB_OPEN, rob_open(_rob(scenario)))]

    @scenario.on(ROB_ESCAPE)
    def plunder_escape(scenario, batch, request):
        _rob(scenario)["escape"] = ROB_ESCAPE_SECONDS
        return [(ROB_ESCAPE, Writer().i32(ROB_ESCAPE_SECONDS).bytes())]

    @scenario.on(ROB_COMPOUND, reads="i32", short=[(ROB_COMPOUND, b"")])
    def plunder_compound(scenario, batch, request, tid):
        return [(ROB_COMPOUND, rob_compound(_rob(scenario), tid))]

    @scenario.on(ROB_HOLDERS, reads="i32", short=[(ROB_HOLDERS, b"")])
    def plunder_holders(scenario, batch, request, fragment):
        scenario.state["rob_turn"] = 0
        return [(ROB_HOLDERS, rob_holders(fragment, HOLDERS[:3]))]

    @scenario.on(ROB_REFRESH, reads="i32", short=[(ROB_REFRESH, b"")])
    def plunder_refresh(scenario, batch, request, fragment):
        turn = scenario.state.get("rob_turn", 0) + 1
        scenario.state["rob_turn"] = turn
        holders = HOLDERS[turn % len(HOLDERS):] + HOLDERS[:turn % len(HOLDERS)]
        return [(ROB_REFRESH, rob_holders(fragment, holders[:3]))]

    @scenario.on(ROB_FIGHT, reads="i8 i32 i32", short=[(ROB_FIGHT, b"")])
    def plunder_fight(scenario, batch, request, channel, opponent, fragment):
        scenario.state["rob_fight"] = (channel, opponent, fragment)
        return [(ROB_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, 0, opponent))]

    return scenario


def _rob(scenario):
    """The scenario's own copy of the plunder, so one run's compounds do not reach the next."""
    if "rob" not in scenario.state:
        scenario.state["rob"] = copy.deepcopy(ROB)
    return scenario.state["rob"]

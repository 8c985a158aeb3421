"""The battle modes' entry requests. The arena: 10730 (no body) answers with the ladder (i8 fights now,
i8 fights maximum, i32 ranking, i8 n, then per opponent i32 id, i8 self flag, i8 view flag, string name,
six i32 (level, combat, unnamed, ranking, gold, reputation), i8 nobility, i8 m, m x i32 card icons); 10731
(i8 channel, i32 opponent) is acknowledged and opens the short battle on that channel; 10732 answers
with the lucky ranks (i8 n, n x (i32 rank, string name, i32 coins); i8 m, m x (i32 rank, i32 coins)). The dungeon copies: the pop-menu's copy entries (ids 105 to 107, at
positions 5 to 7) answer their refresh request 10121 with the copy's rows (10251: i32 copy id, i8 n, then
n x (i8 difficulty, i8 stamina cost, i8 entries left)); a copy fight 10252 (i32 copy id, i8 channel,
i8 difficulty) is acknowledged and opens the short battle on the channel the request gave."""

from wire import Reader, WireError, Writer
from battle import BATTLES, battle_init

ARENA_OPEN = 10730
ARENA_FIGHT = 10731
ARENA_LUCKY = 10732
MENU_REFRESH = 10121
COPY_OPEN = 10251
COPY_FIGHT = 10252
BATTLE_INIT = 10240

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
    @scenario.on(MENU_REFRESH)
    def menu_refresh(scenario, batch, request):
        try:
            entry = Reader(request.body).i32()
        except WireError:
            return []
        rows = scenario.state.get("copies", COPIES).get(entry)
        return [] if rows is None else [(COPY_OPEN, copy_rows(entry, rows))]

    @scenario.on(COPY_FIGHT)
    def copy_fight(scenario, batch, request):
        try:
            reader = Reader(request.body)
            copy_id, channel, difficulty = reader.i32(), reader.i8(), reader.i8()
        except WireError:
            return [(COPY_FIGHT, b"")]
        scenario.state["copy_fight"] = (copy_id, channel, difficulty)
        return [(COPY_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, difficulty, copy_id))]

    @scenario.on(ARENA_OPEN)
    def arena_open(scenario, batch, request):
        return [(ARENA_OPEN, ladder(scenario.state.get("ladder", LADDER)))]

    @scenario.on(ARENA_FIGHT)
    def arena_fight(scenario, batch, request):
        try:
            reader = Reader(request.body)
            channel, opponent = reader.i8(), reader.i32()
        except WireError:
            return [(ARENA_FIGHT, b"")]
        scenario.state["arena_fight"] = (channel, opponent)
        return [(ARENA_FIGHT, b""), (BATTLE_INIT, _short_battle(scenario, battle, channel, 0, opponent))]

    @scenario.on(ARENA_LUCKY)
    def arena_lucky(scenario, batch, request):
        return [(ARENA_LUCKY, lucky_ranks(*scenario.state.get("lucky", LUCKY)))]

    return scenario

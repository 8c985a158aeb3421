"""The battle modes' entry requests. The dungeon copies: the pop-menu's copy entries (ids 105 to 107, at
positions 5 to 7) answer their refresh request 10121 with the copy's rows (10251: i32 copy id, i8 n, then
n x (i8 difficulty, i8 stamina cost, i8 entries left)); a copy fight 10252 (i32 copy id, i8 channel,
i8 difficulty) is acknowledged and opens the short battle on the channel the request gave."""

from wire import Reader, WireError, Writer
from battle import BATTLES, battle_init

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
        scenario.state["battle"] = battle
        scenario.state["turn"] = 1
        chosen = BATTLES[battle]
        set_up = battle_init(channel, difficulty, copy_id, 0, 1, len(chosen.turns), chosen.map_id, chosen.enemy,
                             chosen.own)
        return [(COPY_FIGHT, b""), (BATTLE_INIT, set_up)]

    return scenario

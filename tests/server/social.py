"""The friends screen's requests, answered from scenario.state["social"] (a copy of SOCIAL, the friends the
initial load's 10170 holds): suggestions (10171) and a search (10172: i8 numeric flag, str text; 1 finds a
player by id, 0 by a part of the name) from the players the account does not know yet; give (10173), collect
(10174) and one-key (10175) to friends; the answers to friend requests (10176, by request id: 0 makes the
player a friend, 1 drops the request); deleting a friend (10177); a friend request (10179, answered with the
server's message); and a friend duel (10178: i8 2, i32 friend), answered with 10178 and the duel's set-up
(10240 in channel 2) when the friend is known. A body too short for its layout is answered with an empty
body of the same action and changes nothing."""

import copy

from battle import BATTLES
from wire import Reader, WireError, Writer

MORE = 10171
SEARCH = 10172
GIVE = 10173
COLLECT = 10174
ONE_KEY = 10175
APPLY = 10176
DELETE = 10177
DUEL = 10178
ADD = 10179
BATTLE_SET_UP = 10240

FRIEND_DUEL_CHANNEL = 2
DUEL_BATTLE = "short_win"
ACCEPT, REFUSE = 0, 1
UNKNOWN_REQUEST = 2

# A player: (id, name, level, combat, icon id, quality, extra1, extra2, get state).
SOCIAL = {
    "friends": {10033: (10033, "关羽", 22, 7000, 0, 1, 0, 0, 0), 10047: (10047, "小乔", 19, 7000, 0, 1, 0, 0, 0)},
    # Pending requests by player id: (request id, player).
    "applicants": {10051: (0, (10051, "黄忠", 21, 6800, 0, 0, 0, 0, 0))},
    "strangers": {10061: (10061, "张飞", 23, 7300, 1, 2, 0, 0, 0), 10062: (10062, "赵云", 25, 8100, 2, 3, 0, 0, 0),
                  10063: (10063, "<i>马超</i>", 20, 6500, 3, 1, 0, 0, 0)},
    "gifts": 20,
    "player_id": 0,
    "given": [],
    "collected": [],
    "requested": [],
}


def pal(w, player):
    player_id, name, level, combat, icon, quality, extra1, extra2, state = player
    return w.i32(player_id).string(name).i16(level).i32(combat).i32(icon).i8(quality).i8(extra1).i8(extra2).i8(state)


def friend_data(held):
    """10170: the friends, the requests with their request ids, the gift count and the player's id."""
    w = Writer().u8(len(held["friends"]))
    for _, player in sorted(held["friends"].items()):
        pal(w, player)
    w.u8(len(held["applicants"]))
    for _, (apply_id, player) in sorted(held["applicants"].items()):
        pal(w.i32(apply_id), player)
    return w.i8(held["gifts"]).i32(held["player_id"]).bytes()


def strangers(players):
    w = Writer().u8(len(players))
    for player in players:
        pal(w, player)
    return w.bytes()


def unknown(held):
    return [p for _, p in sorted(held["strangers"].items()) if p[0] not in held["requested"]]


def more(scenario, held, reader):
    return [(MORE, strangers(unknown(held)))]


def search(scenario, held, reader):
    numeric, text = reader.i8(), reader.string()
    if numeric == 1:
        found = [p for p in unknown(held) if str(p[0]) == text]
    else:
        found = [p for p in unknown(held) if text in p[1]]
    scenario.state.setdefault("searches", []).append((numeric, text))
    return [(SEARCH, strangers(found))]


def give(scenario, held, reader):
    player_id = reader.i32()
    if player_id in held["friends"] and player_id not in held["given"] and held["gifts"] > 0:
        held["given"].append(player_id)
        held["gifts"] -= 1
    flag = 1 if player_id in held["given"] else 0
    return [(GIVE, Writer().i32(player_id).i8(held["gifts"]).i8(flag).bytes())]


def collect(scenario, held, reader):
    player_id = reader.i32()
    if player_id in held["friends"] and player_id not in held["collected"]:
        held["collected"].append(player_id)
    flag = 1 if player_id in held["collected"] else 0
    return [(COLLECT, Writer().i32(player_id).i8(flag).bytes())]


def one_key(scenario, held, reader):
    w = Writer().u8(len(held["friends"]))
    for player_id in sorted(held["friends"]):
        for done in (held["collected"], held["given"]):
            if player_id not in done:
                done.append(player_id)
        w.i32(player_id).i8(1).i8(1)
    return [(ONE_KEY, w.bytes())]


def apply(scenario, held, reader):
    answers = [(reader.i32(), reader.i8()) for _ in range(reader.u8())]
    by_request = {apply_id: player_id for player_id, (apply_id, _) in held["applicants"].items()}
    w = Writer().u8(len(answers))
    for apply_id, answer in answers:
        player_id = by_request.get(apply_id)
        if player_id is None or answer not in (ACCEPT, REFUSE):
            w.i32(apply_id).i8(UNKNOWN_REQUEST)
            continue
        _, player = held["applicants"].pop(player_id)
        if answer == ACCEPT:
            held["friends"][player_id] = player
        w.i32(player_id).i8(answer)
    return [(APPLY, w.bytes())]


def delete(scenario, held, reader):
    player_id = reader.i32()
    held["friends"].pop(player_id, None)
    return [(DELETE, Writer().i32(player_id).string("已删除").bytes())]


def duel(scenario, held, reader):
    kind, player_id = reader.i8(), reader.i32()
    if kind != FRIEND_DUEL_CHANNEL or player_id not in held["friends"]:
        return [(DUEL, b"")]
    scenario.state["battle"] = DUEL_BATTLE
    scenario.state["turn"] = 1
    scenario.state["channel"] = FRIEND_DUEL_CHANNEL
    scenario.state["duel"] = player_id
    return [(DUEL, b""), (BATTLE_SET_UP, BATTLES[DUEL_BATTLE].set_up(1, FRIEND_DUEL_CHANNEL))]


def add(scenario, held, reader):
    player_id = reader.i32()
    if player_id not in held["strangers"]:
        return [(ADD, Writer().i32(player_id).string("找不到这个玩家").bytes())]
    if player_id not in held["requested"]:
        held["requested"].append(player_id)
    return [(ADD, Writer().i32(player_id).string("好友申请已发送").bytes())]


HANDLERS = {MORE: more, SEARCH: search, GIVE: give, COLLECT: collect, ONE_KEY: one_key, APPLY: apply,
            DELETE: delete, DUEL: duel, ADD: add}


def add_social(scenario):
    """Answers the friends screen's requests from scenario.state["social"]."""
    scenario.state.setdefault("social", copy.deepcopy(SOCIAL))

    def answer(action, handler):
        def on_request(scenario, batch, request):
            held = scenario.state["social"]
            before = copy.deepcopy(held)
            try:
                return handler(scenario, held, Reader(request.body))
            except WireError:
                scenario.state["social"] = before
                return [(action, b"")]
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(action, handler))
    return scenario

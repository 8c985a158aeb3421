"""The account's events (the initial load's 10180) and the events screen's requests answered from them:
10182 (six new cards for the lottery, one round less), 10183 (a draw: index, item id; the first undrawn
card holding that item is drawn, answered with its status), 10184 (publishing on the dark-token board: a
new line and new texts), 10185 (an exchange: offer id, row id; one use less) and the claims: 10186 (the
altar's new state), 10188 and 10193 (the VIP gift and the month card, each followed by its state push
10187 or 10189) and 10194 (a VIP level and its new state). A claim of a state other than 1 changes
nothing. A body too short for its layout gets no answer. The state pushes 10187 and 10189 also go
through the control channel ({"push": [[10187, "01"]]});
`vip_gift_state` and `month_card_state` write their bodies.

The events live on the account (`held(account)`), so a new login shows what the player changed."""

import copy

from wire import Reader, WireError, Writer
import world

LOAD = 10180
WAGER_REFRESH = 10182
WAGER_DRAW = 10183
DARK_TOKEN_PUBLICISE = 10184
EXCHANGE = 10185
SOURCE_CLAIM = 10186
VIP_GIFT_STATE = 10187
VIP_GIFT_CLAIM = 10188
MONTH_CARD_STATE = 10189
MONTH_CARD_CLAIM = 10193
PRIVILEGE_CLAIM = 10194

DRAWN = 1

# Tabs in page order: 0 lottery, 1 board, 2 altar, 3 VIP gift, 4 month card, 5 privileges, 6 the exchange.
# Each (id, icon, status, value, name); status 0 greys the tab.
TABS = [
    (1, 1, 1, 0, "翻牌有礼"),
    (2, 2, 1, 0, "暗号活动"),
    (3, 3, 1, 0, "体力祭坛"),
    (4, 4, 1, 0, "VIP福利"),
    (5, 5, 1, 0, "月卡福利"),
    (6, 6, 1, 0, "VIP特权"),
    (7, 7, 0, 0, "限时兑换"),
]

# Cards (status, item id, picture id, name, frame number).
FIRST_CARDS = [
    (0, 2001, 1001, "青釭剑", 3),
    (0, 2101, 1002, "锁子甲", 2),
    (0, 3001, 1003, "强化石", 1),
    (0, 3002, 1004, "元宝", 4),
    (0, 3003, 1005, "铜钱", 1),
    (0, 3004, 1006, "体力丹", 2),
]
NEXT_CARDS = [
    (0, 3101, 1011, "招募令", 3),
    (0, 3102, 1012, "进阶丹", 4),
    (0, 3103, 1013, "洗练石", 2),
    (0, 3104, 1014, "银钥匙", 1),
    (0, 3105, 1015, "金钥匙", 5),
    (0, 3106, 1016, "将魂", 2),
]

EVENTS = {
    "tabs": TABS,
    "cards": FIRST_CARDS,
    "cost": "每次翻牌消耗20元宝",
    "time": 5,
    "board": {"title": "暗号榜", "lines": ["铁壁 发布了暗号", "赵云 对上了暗号"],
              "top_left": "今日发布 1/3", "middle": "暗号: 天王盖地虎", "bottom_left": "奖励: 铜钱x1000",
              "bottom_right": "剩余 2 次"},
    # The claim states; 0 keeps the home page's event bar as the world starts it.
    "source": 0,
    "vip_gift": 0,
    "vip_gift_rewards": [(0, "铜钱", 5000)],
    "month_card": 0,
    "month_card_rewards": [(1, "元宝", 120)],
    # VIP level -> (state, rewards).
    "privileges": {0: (0, [(0, "铜钱", 1000)]), 3: (1, [(1, "元宝", 50)])},
    # Offer id -> (title, content, rows); a row (kind, id, name, needs, gives, times, max times, condition).
    "exchanges": {1: ("限时兑换", "用强化石换好礼", [
        (0, 51, "等级奖励", [], [(4, "强化石", 5, 3001)], 1, 1, "达到20级"),
        (1, 52, "强化石换铜钱", [(4, "强化石", 2, 3001)], [(0, "铜钱", 2000)], 3, 10, ""),
    ])},
    "rounds": 0,
}


def held(account):
    """The account's events, made from EVENTS the first time."""
    if getattr(account, "events", None) is None:
        account.events = copy.deepcopy(EVENTS)
    return account.events


def write_rewards(w, rewards):
    w.u8(len(rewards))
    for entry in rewards:
        kind, name, count = entry[:3]
        world.reward(w, kind, name, count, icon=entry[3] if len(entry) > 3 else 0)
    return w


def write_cards(w, cards):
    w.u8(len(cards))
    for status, item, picture, name, frame in cards:
        w.i8(status).i32(item).i32(picture).string(name).i8(frame)
    return w


def events_reply(ev):
    """10180: tabs, the lottery, the board, the altar, VIP gift and month card, privileges, exchanges."""
    w = Writer().u8(len(ev["tabs"]))
    for tab_id, icon, status, value, name in ev["tabs"]:
        w.i8(tab_id).i32(icon).i8(status).i32(value).string(name)
    write_cards(w, ev["cards"]).string(ev["cost"]).i8(ev["time"])
    board = ev["board"]
    w.string(board["title"]).u8(len(board["lines"]))
    for line in board["lines"]:
        w.string(line)
    w.string(board["top_left"]).string(board["middle"]).string(board["bottom_left"]).string(board["bottom_right"])
    w.i8(ev["source"]).i8(ev["vip_gift"])
    write_rewards(w, ev["vip_gift_rewards"]).i8(ev["month_card"])
    write_rewards(w, ev["month_card_rewards"]).u8(len(ev["privileges"]))
    for level, (state, rewards) in sorted(ev["privileges"].items()):
        write_rewards(w.i8(state).i32(level), rewards)
    w.u8(len(ev["exchanges"]))
    for offer_id, (title, content, rows) in sorted(ev["exchanges"].items()):
        w.i8(offer_id).string(title).string(content).u8(len(rows))
        for kind, row_id, name, needs, gives, times, max_times, condition in rows:
            w.i8(kind).i32(row_id).string(name)
            write_rewards(write_rewards(w, needs), gives).i8(times).i8(max_times).string(condition)
    return w.bytes()


def wager_refresh(scenario, ev, reader):
    ev["rounds"] += 1
    ev["cards"] = list(NEXT_CARDS if ev["rounds"] % 2 else FIRST_CARDS)
    ev["time"] = max(ev["time"] - 1, 0)
    return [(WAGER_REFRESH, write_cards(Writer(), ev["cards"]).i8(ev["time"]).bytes())]


def wager_draw(scenario, ev, reader):
    # The client shuffles its own list, so the card is found by its item; the index is only echoed.
    index, item = reader.i8(), reader.i32()
    cards = ev["cards"]
    status = 0
    for at, card in enumerate(cards):
        if card[1] == item and card[0] != DRAWN:
            cards[at] = (DRAWN,) + card[1:]
            status = DRAWN
            break
    return [(WAGER_DRAW, Writer().i8(index).i32(item).i8(status).bytes())]


def dark_token_publicise(scenario, ev, reader):
    reader.i8()
    board = ev["board"]
    line = "%s 发布了暗号" % scenario.state["account"].name
    board["lines"].append(line)
    published = len(board["lines"])
    board["top_left"] = "今日发布 %d/3" % min(published, 3)
    board["bottom_right"] = "剩余 %d 次" % max(3 - published, 0)
    return [(DARK_TOKEN_PUBLICISE, Writer().string(line).string(board["top_left"]).string(board["middle"])
             .string(board["bottom_left"]).string(board["bottom_right"]).bytes())]


def exchange(scenario, ev, reader):
    offer_id, row_id = reader.i8(), reader.i32()
    w = Writer().i8(offer_id)
    offer = ev["exchanges"].get(offer_id)
    if offer is None:
        return [(EXCHANGE, w.bytes())]
    w.i32(row_id)
    rows = offer[2]
    for index, row in enumerate(rows):
        if row[1] == row_id:
            times = max(row[5] - 1, 0)
            rows[index] = row[:5] + (times,) + row[6:]
            w.i8(times).i8(row[6]).string(row[7])
            break
    return [(EXCHANGE, w.bytes())]


CLAIMABLE = 1
CLAIMED = 2


def claimed(ev, key):
    """A claimable reward becomes claimed; any other state stays. The state after the claim."""
    if ev[key] == CLAIMABLE:
        ev[key] = CLAIMED
    return ev[key]


def source_claim(scenario, ev, reader):
    """10186: the altar's new state."""
    return [(SOURCE_CLAIM, Writer().i8(claimed(ev, "source")).bytes())]


def vip_gift_claim(scenario, ev, reader):
    """10188, then the pushed 10187 when the state changed."""
    before = ev["vip_gift"]
    after = claimed(ev, "vip_gift")
    return [(VIP_GIFT_CLAIM, b"")] + ([(VIP_GIFT_STATE, vip_gift_state(after))] if after != before else [])


def month_card_claim(scenario, ev, reader):
    """10193, then the pushed 10189 when the state changed."""
    before = ev["month_card"]
    after = claimed(ev, "month_card")
    return [(MONTH_CARD_CLAIM, b"")] + ([(MONTH_CARD_STATE, month_card_state(after))] if after != before else [])


def privilege_claim(scenario, ev, reader):
    """10194: the level and its state after the claim; 0 for a level the account has no package for."""
    level = reader.i8()
    state, rewards = ev["privileges"].get(level, (0, None))
    if state == CLAIMABLE:
        state = CLAIMED
        ev["privileges"][level] = (state, rewards)
    return [(PRIVILEGE_CLAIM, Writer().i8(level).i8(state).bytes())]


def vip_gift_state(state):
    """The body of the pushed 10187: the VIP gift's new state."""
    return Writer().i8(state).bytes()


def month_card_state(state):
    """The body of the pushed 10189: the month card's new state."""
    return Writer().i8(state).bytes()


HANDLERS = {
    WAGER_REFRESH: wager_refresh,
    WAGER_DRAW: wager_draw,
    DARK_TOKEN_PUBLICISE: dark_token_publicise,
    EXCHANGE: exchange,
    SOURCE_CLAIM: source_claim,
    VIP_GIFT_CLAIM: vip_gift_claim,
    MONTH_CARD_CLAIM: month_card_claim,
    PRIVILEGE_CLAIM: privilege_claim,
}


def add_events(scenario):
    """Answers the events screen's requests from the held account's events."""

    def answer(handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario, held(scenario.state["account"]), Reader(request.body))
            except WireError:
                return []
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(handler))
    return scenario

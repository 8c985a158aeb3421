"""The events screen's claim and exchange pages as the server keeps them for the held account: the
stamina altar, the VIP gift, the month card, the VIP privileges 0 to 15 and the exchange offers. The part
of 10180 from the altar's state on is written from `EventPages`; `add_event_pages(scenario)` answers
10185 (an exchange), 10186 (the altar), 10188 (the VIP gift, then the push 10187), 10193 (the month card,
then the push 10189) and 10194 (a VIP level's package). A claim of a state other than 1 changes nothing;
a short body is answered with nothing."""

import copy
from dataclasses import dataclass, field

from wire import Reader, WireError, Writer

EXCHANGE = 10185
SOURCE = 10186
VIP_GIFT_STATE = 10187
VIP_GIFT = 10188
MONTH_CARD_STATE = 10189
MONTH_CARD = 10193
PRIVILEGE = 10194

CLAIMABLE = 1
CLAIMED = 2

# (kind, name, count, icon, grade, quality); kinds 0 to 3 carry no icon id.
VIP_GIFT_REWARDS = [(1, "金币", 5000, 0, 2, 2), (4, "强化石", 5, 3001, 3, 3)]
MONTH_CARD_REWARDS = [(0, "元宝", 100, 0, 4, 4)]


def privilege_rewards(level):
    return [(1, "金币", 1000 * (level + 1), 0, 2, 2)] + ([(4, "强化石", level, 3001, 3, 3)] if level else [])


# Offers by id: title, content, rows (kind, row id, name, wanted items, given items, times, max, condition).
EXCHANGES = {
    3: ("限时兑换", "消耗道具兑换珍稀奖励", [
        (0, 301, "每日礼包", [], [(4, "强化石", 2, 3001, 3, 3)], 1, 1, "等级达到20级"),
        (1, 302, "宝石合成", [(4, "强化石", 10, 3001, 3, 3)], [(4, "青釭剑", 1, 2001, 4, 4)], 3, 5, "消耗10个强化石"),
    ]),
    1: ("首充兑换", "充值后可兑换", [
        (0, 101, "首充奖励", [], [(0, "元宝", 50, 0, 4, 4)], 0, 1, "已兑换"),
    ]),
}


@dataclass
class EventPages:
    source_status: int = CLAIMABLE
    vip_gift_status: int = CLAIMABLE
    month_card_status: int = CLAIMABLE
    # VIP level -> claim state; the player's level 3 and the one below can be claimed.
    privileges: dict = field(default_factory=lambda: {level: CLAIMABLE if level in (2, 3) else 0
                                                      for level in range(16)})
    exchanges: dict = field(default_factory=lambda: copy.deepcopy(EXCHANGES))


def reward(w, entry):
    kind, name, count, icon, grade, quality = entry
    w.i8(kind).string(name)
    if kind not in (0, 1, 2, 3):
        w.i32(icon)
    return w.i32(count).i8(grade).i8(quality)


def rewards(w, entries):
    w.u8(len(entries))
    for entry in entries:
        reward(w, entry)
    return w


def write_pages(w, pages):
    """10180 from the altar on: altar, VIP gift and its rewards, month card and its rewards, the privilege
    levels {state, i32 level, rewards}, the exchange offers in the server's order."""
    w.i8(pages.source_status)
    rewards(w.i8(pages.vip_gift_status), VIP_GIFT_REWARDS)
    rewards(w.i8(pages.month_card_status), MONTH_CARD_REWARDS)
    w.u8(len(pages.privileges))
    for level, state in sorted(pages.privileges.items()):
        rewards(w.i8(state).i32(level), privilege_rewards(level))
    w.u8(len(pages.exchanges))
    for offer_id, (title, content, rows) in pages.exchanges.items():
        w.i8(offer_id).string(title).string(content).u8(len(rows))
        for kind, row_id, name, wanted, given, times, most, condition in rows:
            w.i8(kind).i32(row_id).string(name)
            rewards(rewards(w, wanted), given)
            w.u8(times).u8(most).string(condition)
    return w


def claim(pages, attribute):
    """The state after a claim: a claimable reward becomes claimed; any other state stays."""
    if getattr(pages, attribute) == CLAIMABLE:
        setattr(pages, attribute, CLAIMED)
    return getattr(pages, attribute)


def on_source(pages, reader):
    return [(SOURCE, Writer().i8(claim(pages, "source_status")).bytes())]


def on_vip_gift(pages, reader):
    before = pages.vip_gift_status
    after = claim(pages, "vip_gift_status")
    pushed = [(VIP_GIFT_STATE, Writer().i8(after).bytes())] if after != before else []
    return [(VIP_GIFT, b"")] + pushed


def on_month_card(pages, reader):
    before = pages.month_card_status
    after = claim(pages, "month_card_status")
    pushed = [(MONTH_CARD_STATE, Writer().i8(after).bytes())] if after != before else []
    return [(MONTH_CARD, b"")] + pushed


def on_privilege(pages, reader):
    level = reader.i8()
    state = pages.privileges.get(level, 0)
    if state == CLAIMABLE:
        state = pages.privileges[level] = CLAIMED
    return [(PRIVILEGE, Writer().i8(level).i8(state).bytes())]


def on_exchange(pages, reader):
    offer_id = reader.i8()
    row_id = reader.i32()
    w = Writer().i8(offer_id)
    offer = pages.exchanges.get(offer_id)
    if offer is None:
        return [(EXCHANGE, w.bytes())]
    w.i32(row_id)
    rows = offer[2]
    for i, row in enumerate(rows):
        kind, rid, name, wanted, given, times, most, condition = row
        if rid != row_id:
            continue
        if times > 0:
            times -= 1
            rows[i] = (kind, rid, name, wanted, given, times, most, condition)
        return [(EXCHANGE, w.u8(times).u8(most).string(condition).bytes())]
    return [(EXCHANGE, w.bytes())]


HANDLERS = {EXCHANGE: on_exchange, SOURCE: on_source, VIP_GIFT: on_vip_gift, MONTH_CARD: on_month_card,
            PRIVILEGE: on_privilege}


def add_event_pages(scenario):
    """Answers the claim and exchange pages' requests from the held account's `event_pages`."""
    def answer(handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario.state["account"].event_pages, Reader(request.body))
            except WireError:
                return []
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(handler))
    return scenario

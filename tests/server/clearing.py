"""The clearing replies that close a won battle, one per mode channel, written from their byte layouts here
and nowhere else. Each request is answered on its own action id with the channel (and the ids) it carried.

Requests: 10260 i8 channel, i8 difficulty, i32 chapter, i32 section; 10253 i32 chapter, i8 channel,
i8 difficulty; 10755 i8 channel, i8 difficulty, i32 chapter; 10726, 10733, 10745 and 10169 i8 channel.
Lists in the replies are an i8 count and their records (cards and items as the initial load writes them)."""

from dataclasses import dataclass, field
from typing import List

import world
from battle import _count
from wire import Writer, read_request

CAMPAIGN = 10260
COPY = 10253
PALACE = 10745
PLUNDER = 10726
ARENA = 10733
BOSS = 10755
DUEL = 10169


@dataclass
class Spoils:
    """What the server hands out after a won battle."""
    text: str = "大获全胜"
    cards: List[world.Card] = field(default_factory=list)
    items: List[world.Item] = field(default_factory=list)
    coins: int = 45
    exp: int = 120
    levels: int = 0
    upgrade_info: str = ""
    reputation: int = 30


# By reply: a card and two items for a campaign stage, an item for a copy, the palace and a plunder.
SPOILS = {
    CAMPAIGN: Spoils("第一章 首战告捷", cards=[world.Card(9001, 10040, "赵云", 1, 1, 3, 300, 60)],
                     items=[world.Item(9101, 40100, "铁剑", 0, 1, 1), world.Item(9102, 40200, "强化石", 1, 1, 2, 5)]),
    COPY: Spoils("副本通关", items=[world.Item(9103, 40300, "皮甲", 4, 1, 1)]),
    PALACE: Spoils("地宫一层", items=[world.Item(9104, 40400, "宝箱钥匙", 2, 1, 3, 2)], exp=80),
    PLUNDER: Spoils("抢夺成功", items=[world.Item(9105, 40500, "宝物碎片", 3, 1, 2)], coins=500, exp=0),
    ARENA: Spoils("竞技胜利", coins=300, exp=0, reputation=20),
    BOSS: Spoils("世界首领", coins=1000, exp=0, reputation=150),
    DUEL: Spoils("切磋胜利", coins=0, exp=0),
}


def _cards(writer, cards):
    _count(writer, cards)
    for card in cards:
        world.card_record(writer, card)


def _items(writer, items):
    _count(writer, items)
    for item in items:
        world.item_record(writer, item)


def campaign(channel, difficulty, chapter, section, s):
    w = Writer().i8(channel).i8(difficulty).i32(chapter).i32(section).string(s.text)
    _cards(w, s.cards)
    _items(w, s.items)
    return w.i32(s.coins).i32(s.exp).i8(s.levels).string(s.upgrade_info).bytes()


def copy(channel, difficulty, chapter, s):
    w = Writer().i8(channel).i8(difficulty).i32(chapter).string(s.text).i32(s.coins).i32(s.exp).i8(s.levels)
    w.string(s.upgrade_info)
    _cards(w, s.cards)
    _items(w, s.items)
    return w.bytes()


def palace(channel, s):
    w = Writer().i8(channel).string(s.text)
    _items(w, s.items)
    return w.i32(s.coins).i32(s.exp).i8(s.levels).string(s.upgrade_info).bytes()


def plunder(channel, s):
    w = Writer().i8(channel).string(s.text)
    _items(w, s.items)
    return w.i32(s.coins).bytes()


def arena(channel, s):
    return Writer().i8(channel).string(s.text).i32(s.coins).i32(s.reputation).bytes()


def boss(channel, difficulty, chapter, s):
    return Writer().i8(channel).i8(difficulty).i32(chapter).string(s.text).i32(s.reputation).i32(s.coins).bytes()


def duel(channel, s):
    return Writer().i8(channel).string(s.text).bytes()


# The request layouts; the other clearings send only their channel byte.
REQUESTS = {CAMPAIGN: "i8 i8 i32 i32", COPY: "i32 i8 i8", BOSS: "i8 i8 i32"}


def answer(action, body, spoils=None):
    """The reply to one clearing request, or None when its body is too short for its layout."""
    s = (spoils or SPOILS)[action]
    fields = read_request(body, REQUESTS.get(action, "i8"))
    if fields is None:
        return None
    if action == CAMPAIGN:
        channel, difficulty, chapter, section = fields
        return campaign(channel, difficulty, chapter, section, s)
    if action == COPY:
        chapter, channel, difficulty = fields
        return copy(channel, difficulty, chapter, s)
    if action == BOSS:
        channel, difficulty, chapter = fields
        return boss(channel, difficulty, chapter, s)
    return {PALACE: palace, PLUNDER: plunder, ARENA: arena, DUEL: duel}[action](fields[0], s)


def add_clearing(scenario, spoils=None):
    """Answers every clearing request from `spoils` (by reply id; SPOILS by default)."""
    for action in (CAMPAIGN, COPY, PALACE, PLUNDER, ARENA, BOSS, DUEL):
        def handler(scenario, batch, request, action=action):
            body = answer(action, request.body, spoils)
            return [] if body is None else [(action, body)]
        scenario.on(action, handler)
    return scenario

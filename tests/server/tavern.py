"""The tavern's requests, answered from the held account (world.Account): the panels (10620), the common
draw (10621), the draws of kind 0, 1 and 2 (10622), the destiny shop's refresh (10623) and purchase (10624).
Every card drawn or bought joins the account and is pushed to the client's card bag (11151, operation 0).
A request the tavern cannot carry out, or a body too short for its layout, is answered with the message
popup 49997 and changes nothing."""

from dataclasses import dataclass, field

from wire import Reader, WireError, Writer
import world

OPEN = 10620
COMMON = 10621
DRAW = 10622
REFRESH = 10623
BUY = 10624
CARD_PUSH = 11151
REFUSAL = 49997

COMMON_DRAW, ONE_DRAW, TEN_DRAW = 0, 1, 2
# Seconds until the common draw is free again after one.
COMMON_WAIT = 3725
# The cards the tavern hands out, in turn: table id, name, career, grade, life, attack.
POOL = [
    (1005, "关羽", 1, 4, 3100, 760),
    (1006, "周仓", 1, 2, 2000, 450),
    (1007, "小乔", 3, 3, 1400, 690),
    (1008, "马超", 1, 4, 2800, 800),
    (1009, "黄忠", 2, 3, 2100, 720),
    (1011, "孙尚香", 2, 3, 1800, 700),
    (1012, "甘宁", 1, 2, 2200, 560),
]
# Destiny offers: pool index, price kind (0 gold coins, 1 game coins, 2 reputation), price.
FIRST_OFFERS = [(0, 0, 120), (3, 1, 5000)]
REFRESHED_OFFERS = [(4, 2, 300), (1, 0, 60), (6, 1, 2400), (2, 0, 90)]


@dataclass
class Offer:
    table_id: int
    price_kind: int
    price: int
    bought: bool = False


@dataclass
class Tavern:
    seconds_common: int = 0
    seconds_epic: int = COMMON_WAIT
    one_price: int = 88
    ten_price: int = 800
    refresh_price: int = 20
    recruit_price: int = 5
    offers: list = field(default_factory=lambda: [Offer(POOL[i][0], kind, price) for i, kind, price in FIRST_OFFERS])
    next_cid: int = 901
    next_pool: int = 0


def refusal(text):
    return [(REFUSAL, Writer().string(text).bytes())]


def pool_card(t, table_id=None):
    """A new card of the table id, or the pool's next one."""
    entry = next((p for p in POOL if p[0] == table_id), None) if table_id is not None else None
    if entry is None:
        entry = POOL[t.next_pool % len(POOL)]
        t.next_pool += 1
    table, name, career, grade, life, attack = entry
    card = world.Card(t.next_cid, table, name, 1, career, grade, life, attack)
    t.next_cid += 1
    return card


def offer_card(table_id):
    """The shop's view of an offered card: no instance yet."""
    table, name, career, grade, life, attack = next(p for p in POOL if p[0] == table_id)
    return world.Card(0, table, name, 1, career, grade, life, attack)


def offers(w, t):
    w.i8(len(t.offers))
    for offer in t.offers:
        world.card_record(w, offer_card(offer.table_id)).i8(offer.price_kind).i32(offer.price)
    return w


def joined(a, cards):
    """The cards enter the account, each pushed to the client's bag."""
    a.cards.extend(cards)
    return [(CARD_PUSH, world.card_record(Writer().i8(0), card).bytes()) for card in cards]


def open_tavern(a, t, request):
    """10620: the two countdowns, the two prices, the offers, the refresh and recruit prices."""
    w = Writer().i32(t.seconds_common).i32(t.seconds_epic).i16(t.one_price).i16(t.ten_price)
    offers(w, t).i16(t.refresh_price).i16(t.recruit_price)
    return [(OPEN, w.bytes())]


def common(a, t, request):
    """10621: the next countdown and one card."""
    card = pool_card(t)
    return [(COMMON, world.card_record(Writer().i32(t.seconds_common), card).bytes())] + joined(a, [card])


def draw(a, t, request):
    """10622: i8 kind. Kind 0 the next countdown and one card, 1 one card, 2 ten cards."""
    kind = Reader(request.body).i8()
    if kind == COMMON_DRAW:
        card = pool_card(t)
        t.seconds_epic = COMMON_WAIT
        return [(DRAW, world.card_record(Writer().i8(kind).i32(t.seconds_epic), card).bytes())] + joined(a, [card])
    if kind not in (ONE_DRAW, TEN_DRAW):
        return refusal("未知的招募")
    cards = [pool_card(t) for _ in range(1 if kind == ONE_DRAW else 10)]
    w = Writer().i8(kind).i8(len(cards))
    for card in cards:
        world.card_record(w, card)
    return [(DRAW, w.bytes())] + joined(a, cards)


def refresh(a, t, request):
    """10623: a new set of offers, none bought."""
    t.offers = [Offer(POOL[i][0], kind, price) for i, kind, price in REFRESHED_OFFERS]
    return [(REFRESH, offers(Writer(), t).bytes())]


def buy(a, t, request):
    """10624: i32 table id; the first offer of that card not bought yet is bought."""
    table_id = Reader(request.body).i32()
    offer = next((o for o in t.offers if o.table_id == table_id and not o.bought), None)
    if offer is None:
        return refusal("没有这个武将可以购买")
    offer.bought = True
    card = pool_card(t, table_id)
    return [(BUY, world.card_record(Writer(), card).bytes())] + joined(a, [card])


HANDLERS = {OPEN: open_tavern, COMMON: common, DRAW: draw, REFRESH: refresh, BUY: buy}


def add_tavern(scenario):
    """Answers the tavern's requests from scenario.state["account"] and scenario.state["tavern"]."""
    scenario.state.setdefault("tavern", Tavern())

    def answer(handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario.state["account"], scenario.state["tavern"], request)
            except WireError:
                return refusal("请求有误")
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(handler))

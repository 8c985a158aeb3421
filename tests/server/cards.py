"""The card screens' requests, answered from the held account (world.Account): seating and taking off
cards (10162), one-key wear (10167) and strengthen (10166), the equipment operation (10550), evolving a card
(10610, 10611), the preview of refining (10511), card strengthening (10600 to 10603), dismantling (10710),
the drop query (10910) and another player's lineup (10820). A request the account cannot carry out is answered with the
message popup 49997 and changes nothing."""

from dataclasses import dataclass, field

from wire import Reader, WireError, Writer
import world

ENROL = 10162
AUTO_INTENSIFY = 10166
AUTO_DRESS = 10167
REFINE_ADD = 10511
EQUIPMENT_OPERATE = 10550
CARD_INTENSIFY_OPEN = 10600
CARD_INTENSIFY_ADD = 10601
CARD_INTENSIFY_AUTO = 10602
CARD_INTENSIFY_SURE = 10603
EVOLVE_OPEN = 10610
EVOLVE_SURE = 10611
ITEM_PUSH = 11150
CARD_PUSH = 11151
DECOMPOSE = 10710
TROOPS_VIEW = 10820
QUERY_DROP = 10910
REFUSAL = 49997

PUT_IN, CHANGE, TAKE_OUT = 0, 1, 2
PUT_ON, TAKE_OFF, REPLACE = 0, 1, 2
# Item kind -> the slot it is worn in; the other kinds are materials.
EQUIPMENT_SLOTS = {0: 0, 4: 1}
MAX_GRADE = 5
# The evolve material: the strengthening stone's table id, and how many one step takes.
EVOLVE_STONE, EVOLVE_STONES = 3001, 10
EVOLVE_COST_PER_LEVEL = 1000
REFINE_EXP_PER_LEVEL = 50
FEED_EXP_PER_LEVEL = 100
FEED_COST_PER_CARD = 500
# Experience a card needs for each level; fed experience beyond it carries over.
CARD_EXP_PER_LEVEL = 1000
PUSH_SET, PUSH_DELETE = 0, 1
# Where each card and item table id drops, for the drop query.
DROPS = {
    (0, 1001): "赵云: 黄巾之乱 第1节",
    (0, 1003): "张飞: 黄巾之乱 第2节、虎牢关 第1节",
    (1, 2001): "青釭剑: 虎牢关 第2节",
    (1, 3001): "强化石: 每个副本都会掉落",
}
NO_DROP = "暂无掉落信息"


@dataclass
class Player:
    """Another player whose lineup 10820 shows."""
    name: str
    account: world.Account = field(default_factory=world.Account)


def other_players():
    """The friends of the held account (10170) by player id; 关羽 has two seats filled and wears a sword."""
    guan = world.Account(name="关羽", cards=[world.Card(701, 1005, "关羽", 22, 1, 4, 3100, 760, "武圣"),
                                           world.Card(702, 1006, "周仓", 18, 1, 2, 2000, 450)],
                         items=[world.Item(811, 2002, "青龙偃月刀", 0, 18, 4)],
                         lineup=[701, None, 702, None, None, None])
    guan.suits_of(701)[0][0] = 811
    qiao = world.Account(name="小乔", cards=[world.Card(711, 1007, "小乔", 19, 3, 3, 1400, 690)], items=[],
                         lineup=[711, None, None, None, None, None])
    return {10033: Player("关羽", guan), 10047: Player("小乔", qiao)}


def refusal(text):
    return [(REFUSAL, Writer().string(text).bytes())]


def seated_at(a, seat, cid):
    return 0 <= seat < len(a.lineup) and cid != 0 and a.lineup[seat] == cid


def enrol(a, request):
    """10162: i8 seat, i32 card, i8 operation. Seating or changing a card needs a held card that sits in no
    seat; the leader cannot be taken out. A changed seat keeps its equipment on the new card."""
    r = Reader(request.body)
    seat, cid, operation = r.i8(), r.i32(), r.i8()
    if not 0 <= seat < len(a.lineup):
        return refusal("没有这个位置")
    current = a.lineup[seat]
    if operation == TAKE_OUT:
        if seat == 0:
            return refusal("主将不能下阵")
        if current is None or current != cid:
            return refusal("这个位置没有该卡牌")
        a.lineup[seat] = None
        a.worn.pop(cid, None)
        w = Writer().i8(seat).i8(TAKE_OUT).i32(0).i8(0).i32(cid).i8(0)
        return [(ENROL, w.bytes())]
    if operation not in (PUT_IN, CHANGE):
        return refusal("未知的操作")
    if a.card(cid) is None or cid in a.lineup:
        return refusal("该卡牌不能上阵")
    if (operation == PUT_IN) != (current is None):
        return refusal("位置已有卡牌" if current is not None else "位置上没有卡牌")
    a.lineup[seat] = cid
    previous = current or 0
    if current is not None:
        a.worn[cid] = a.worn.pop(current, None) or [[0] * world.SLOTS for _ in range(world.SUITS)]
    w = Writer().i8(seat).i8(operation).i32(cid).i8(1).i32(previous).i8(0)
    world.suits(w, a, cid)
    return [(ENROL, w.bytes())]


def member_suit(a, r):
    """The card, seat and suit that start 10166 and 10167, or None when the card does not sit there."""
    cid, seat, index = r.i32(), r.i8(), r.i8()
    if not seated_at(a, seat, cid) or not 0 <= index < world.SUITS:
        return None
    return cid, seat, index


def auto_dress(a, request):
    """10167: every free equipment item goes into its empty slot of the suit."""
    found = member_suit(a, Reader(request.body))
    if found is None:
        return refusal("这个位置没有该卡牌")
    cid, seat, index = found
    worn = a.suits_of(cid)[index]
    put_on = []
    for item in a.items:
        slot = EQUIPMENT_SLOTS.get(item.kind)
        if slot is not None and worn[slot] == 0 and not a.worn_anywhere(item.gid):
            worn[slot] = item.gid
            put_on.append(item.gid)
    if not put_on:
        return refusal("没有可穿戴的装备")
    w = world.suit(Writer().i32(cid).i8(seat).i8(index), a, cid, index)
    w.u8(len(put_on))
    for gid in put_on:
        w.i32(gid).i8(1)
    return [(AUTO_DRESS, w.bytes())]


def auto_intensify(a, request):
    """10166: i32 card, i8 seat, i8 suit, i8 n, n item ids. Each named item worn in that suit gains a level,
    up to the player's level."""
    r = Reader(request.body)
    found = member_suit(a, r)
    ids = [r.i32() for _ in range(r.i8())]
    if found is None:
        return refusal("这个位置没有该卡牌")
    cid, seat, index = found
    worn = a.suits_of(cid)[index]
    raised = [a.item(gid) for gid in ids if gid and gid in worn and a.item(gid).level < a.level]
    if not raised:
        return refusal("没有可强化的装备")
    for item in raised:
        item.level += 1
    values = Reader(world.suit(Writer(), a, cid, index).bytes())
    w = Writer().i32(cid).i8(seat).i8(index)
    for _ in range(5):
        w.i32(values.i32())
    w.u8(len(raised))
    for item in raised:
        w.i32(item.gid).i32(item.level)
    return [(AUTO_INTENSIFY, w.bytes())]


def equipment_operate(a, request):
    """10550: i8 operation, i8 suit, i32 card, i32 item. Put on into an empty slot, replace what the slot
    holds, or take the item off."""
    r = Reader(request.body)
    operation, index, cid, gid = r.i8(), r.i8(), r.i32(), r.i32()
    item = a.item(gid)
    if cid == 0 or cid not in a.lineup or not 0 <= index < world.SUITS or item is None:
        return refusal("不能这样穿戴")
    worn = a.suits_of(cid)[index]
    if operation == TAKE_OFF:
        if gid not in worn:
            return refusal("该装备没有穿戴")
        worn[worn.index(gid)] = 0
        changes = (gid, 0, 0, 0)
    else:
        slot = EQUIPMENT_SLOTS.get(item.kind)
        if slot is None or a.worn_anywhere(gid) or operation not in (PUT_ON, REPLACE):
            return refusal("不能这样穿戴")
        if (operation == REPLACE) != (worn[slot] != 0):
            return refusal("不能这样穿戴")
        previous = worn[slot]
        worn[slot] = gid
        changes = (gid, 1, previous, 0)
    w = Writer().i8(operation).i8(index).i32(cid).i32(changes[0]).i8(changes[1]).i32(changes[2]).i8(changes[3])
    return [(EQUIPMENT_OPERATE, world.suit(w, a, cid, index).bytes())]


def evolve_offer(w, a, card):
    """The card one grade up, its material with what the player holds, and the cost."""
    stones = sum(i.sums for i in a.items if i.table_id == EVOLVE_STONE)
    w.i32(card.table_id).string(card.name).i8(card.grade + 1).i8(1).i32(card.level)
    w.i32(card.life * 6 // 5).i32(card.attack * 6 // 5)
    w.i8(1).i32(EVOLVE_STONE).i16(EVOLVE_STONES).i32(stones)
    return w.i32(card.level * EVOLVE_COST_PER_LEVEL)


def evolve_open(a, request):
    """10610: i32 card, i8 channel; answered with the card evolved one grade up, its material and its
    cost. Opening changes nothing."""
    r = Reader(request.body)
    cid, channel = r.i32(), r.i8()
    card = a.card(cid)
    if card is None:
        return refusal("没有这张卡牌")
    if card.grade >= MAX_GRADE:
        return refusal("该卡牌已经不能再进化")
    return [(EVOLVE_OPEN, evolve_offer(Writer().i32(cid).i8(channel), a, card).bytes())]


def take_stones(a, count):
    """Takes `count` strengthening stones from the stacks in bag order; the item pushes of the change."""
    pushes = []
    for item in [i for i in a.items if i.table_id == EVOLVE_STONE]:
        used = min(count, item.sums)
        item.sums -= used
        count -= used
        if item.sums == 0:
            a.items.remove(item)
            pushes.append((ITEM_PUSH, Writer().i8(PUSH_DELETE).i32(item.gid).bytes()))
        elif used:
            pushes.append((ITEM_PUSH, world.item_record(Writer().i8(PUSH_SET), item).bytes()))
        if count == 0:
            break
    return pushes


def evolve_sure(a, request):
    """10611: i32 card. The card goes one grade up for its stones and silver; the reply carries the next
    offer, or sustainable 0 once the card is at the top grade."""
    cid = Reader(request.body).i32()
    card = a.card(cid)
    if card is None or card.grade >= MAX_GRADE:
        return refusal("该卡牌已经不能再进化")
    stones = sum(i.sums for i in a.items if i.table_id == EVOLVE_STONE)
    cost = card.level * EVOLVE_COST_PER_LEVEL
    if stones < EVOLVE_STONES or a.game_coins < cost:
        return refusal("进阶材料或银币不足")
    pushes = take_stones(a, EVOLVE_STONES)
    a.game_coins -= cost
    card.grade += 1
    card.life = card.life * 6 // 5
    card.attack = card.attack * 6 // 5
    pushes.append((CARD_PUSH, world.card_record(Writer().i8(PUSH_SET), card).bytes()))
    w = Writer().i32(cid)
    if card.grade >= MAX_GRADE:
        return pushes + [(EVOLVE_SURE, w.i8(0).bytes())]
    return pushes + [(EVOLVE_SURE, evolve_offer(w.i8(1), a, card).bytes())]


def chosen(r):
    """A target id, then i8 n and n ids (0 for an empty choice): the target and the chosen ids."""
    target = r.i32()
    ids = [r.i32() for _ in range(r.i8())]
    return target, [i for i in ids if i]


def refine_add(a, request):
    """10511: the preview of refining an item with the chosen materials; changes nothing."""
    target, ids = chosen(Reader(request.body))
    item = a.item(target)
    if item is None or target in ids or not ids or any(a.item(i) is None for i in ids):
        return refusal("不能用这些材料精炼")
    exp = sum(a.item(i).level * REFINE_EXP_PER_LEVEL for i in ids)
    w = Writer().i32(target).i32(exp).i8(0).i8(len(ids))
    for i in ids:
        w.i32(i)
    w.i8(2).i32(exp // 10).i32(exp // 20).i8(0)
    return [(REFINE_ADD, w.i32(exp * 2).bytes())]


def feedable(a, target, ids):
    """Whether the cards can be fed to the target: all held, none seated, not the target itself."""
    return (a.card(target) is not None and ids and target not in ids
            and all(a.card(i) is not None and i not in a.lineup for i in ids))


def feed_preview(w, a, target, ids):
    """The gains of feeding the cards to the target, in the 10601 layout: levels, experience, life and
    attack gained, the ids and the cost."""
    card = a.card(target)
    exp = sum(a.card(i).level * FEED_EXP_PER_LEVEL for i in ids)
    w.i32(target).i8((card.exp + exp) // CARD_EXP_PER_LEVEL).i32(exp).i32(exp // 10).i32(exp // 20).i8(len(ids))
    for i in ids:
        w.i32(i)
    return w.i32(FEED_COST_PER_CARD * len(ids))


def card_intensify_open(a, request):
    """10600: i32 card; its experience and what the next level needs."""
    cid = Reader(request.body).i32()
    card = a.card(cid)
    if card is None:
        return refusal("没有这张卡牌")
    return [(CARD_INTENSIFY_OPEN, Writer().i32(cid).i32(card.exp).i32(CARD_EXP_PER_LEVEL).bytes())]


def card_intensify_add(a, request):
    """10601: the preview of feeding cards to a card; a seated card cannot be fed. Changes nothing."""
    target, ids = chosen(Reader(request.body))
    if not feedable(a, target, ids):
        return refusal("不能用这些卡牌强化")
    return [(CARD_INTENSIFY_ADD, feed_preview(Writer(), a, target, ids).bytes())]


def card_intensify_auto(a, request):
    """10602: i32 card; the server picks up to five unseated cards, lowest level first, and previews them."""
    target = Reader(request.body).i32()
    spare = sorted((c for c in a.cards if c.cid != target and c.cid not in a.lineup), key=lambda c: (c.level, c.cid))
    ids = [c.cid for c in spare[:5]]
    if not feedable(a, target, ids):
        return refusal("没有可以用来强化的卡牌")
    return [(CARD_INTENSIFY_AUTO, feed_preview(Writer(), a, target, ids).bytes())]


def card_intensify_sure(a, request):
    """10603: i32 card, i8 n, n ids. The fed cards go, the card gains what the preview said and the silver
    is charged; the pushes of the changed cards and the new experience come before the result. Without the
    silver the result is 0 and nothing changes."""
    target, ids = chosen(Reader(request.body))
    if not feedable(a, target, ids):
        return refusal("不能用这些卡牌强化")
    card = a.card(target)
    exp = sum(a.card(i).level * FEED_EXP_PER_LEVEL for i in ids)
    cost = FEED_COST_PER_CARD * len(ids)
    if a.game_coins < cost:
        return [(CARD_INTENSIFY_SURE, Writer().i32(target).i8(0).bytes())]
    a.game_coins -= cost
    a.cards = [c for c in a.cards if c.cid not in ids]
    card.level += (card.exp + exp) // CARD_EXP_PER_LEVEL
    card.exp = (card.exp + exp) % CARD_EXP_PER_LEVEL
    card.life += exp // 10
    card.attack += exp // 20
    pushes = [(CARD_PUSH, Writer().i8(PUSH_DELETE).i32(i).bytes()) for i in ids]
    pushes.append((CARD_PUSH, world.card_record(Writer().i8(PUSH_SET), card).bytes()))
    pushes.append((CARD_INTENSIFY_OPEN, Writer().i32(target).i32(card.exp).i32(CARD_EXP_PER_LEVEL).bytes()))
    return pushes + [(CARD_INTENSIFY_SURE, Writer().i32(target).i8(1).bytes())]


def decompose(a, request):
    """10710: i8 kind, i16 n, n item ids. The items go (an item push each, then the reply); a worn item or one
    not held refuses the lot."""
    r = Reader(request.body)
    r.i8()
    ids = [r.i32() for _ in range(r.i16())]
    if not ids or any(a.item(i) is None or a.worn_anywhere(i) for i in ids):
        return refusal("不能分解这些装备")
    a.items = [i for i in a.items if i.gid not in ids]
    # The client's inventory learns of the loss before the reply refreshes the bag.
    return [(ITEM_PUSH, Writer().i8(PUSH_DELETE).i32(i).bytes()) for i in ids] + [(DECOMPOSE, b"")]


def query_drop(a, request):
    """10910: i8 kind (0 a card, 1 an item), i32 table id; one text."""
    r = Reader(request.body)
    kind, table_id = r.i8(), r.i32()
    if kind not in (0, 1):
        return refusal("未知的查询")
    return [(QUERY_DROP, Writer().string(DROPS.get((kind, table_id), NO_DROP)).bytes())]


def troops_view(players, request):
    """10820: i32 player id; that player's seats, a filled seat with its whole card record and its suits."""
    player = players.get(Reader(request.body).i32())
    if player is None:
        return refusal("找不到这个玩家")
    a = player.account
    return [(TROOPS_VIEW, world.seats(a, lambda w, cid: world.suits(world.card_record(w, a.card(cid)).i8(0), a, cid)))]


HANDLERS = {ENROL: enrol, AUTO_INTENSIFY: auto_intensify, AUTO_DRESS: auto_dress, REFINE_ADD: refine_add,
            EQUIPMENT_OPERATE: equipment_operate, CARD_INTENSIFY_OPEN: card_intensify_open,
            CARD_INTENSIFY_ADD: card_intensify_add, CARD_INTENSIFY_AUTO: card_intensify_auto,
            CARD_INTENSIFY_SURE: card_intensify_sure, EVOLVE_OPEN: evolve_open, EVOLVE_SURE: evolve_sure,
            DECOMPOSE: decompose, QUERY_DROP: query_drop}


def add_cards(scenario):
    """Answers the card screens' requests from scenario.state["account"]; scenario.state["players"] holds
    the other players 10820 can show. A body too short for its layout is refused."""
    scenario.state.setdefault("players", other_players())

    def answer(handler, target):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario.state[target], request)
            except WireError:
                return refusal("请求有误")
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(handler, "account"))
    scenario.on(TROOPS_VIEW, answer(troops_view, "players"))

"""The bag's requests, answered from the held account (world.Account): opening the enhance screen (10500),
appraising (10541), using (10711) and discarding (10712) an item, and extending a part of the bag (10715,
the capacities kept in scenario.state["capacities"]). The item changes reach the client as item pushes
(11150) before the reply. A request about an item the account does not hold is refused with the message
popup 49997; a body too short for its layout is refused the same way."""

from wire import Reader, WireError, Writer
import world

ENHANCE_OPEN = 10500
APPRAISE = 10541
USE = 10711
DISCARD = 10712
EXTEND = 10715
ITEM_PUSH = 11150
REFUSAL = 49997

PUSH_SET, PUSH_DELETE = 0, 1
EQUIPMENT_KINDS = (0, 4)
# Bag parts by the request's kind byte: cards, equipment, materials, with the capacities 10130 gives.
CAPACITIES = {0: 60, 1: 80, 2: 80}
EXTEND_STEP = 10
CAPACITY_LIMIT = 0x7FFF
ENHANCE_COST_PER_LEVEL = 100


def refusal(text):
    return [(REFUSAL, Writer().string(text).bytes())]


def item_set(item):
    return (ITEM_PUSH, world.item_record(Writer().i8(PUSH_SET), item).bytes())


def item_deleted(gid):
    return (ITEM_PUSH, Writer().i8(PUSH_DELETE).i32(gid).bytes())


def enhance_open(scenario, a, r):
    """i32 item id, i8 channel; the reply repeats both, then the next step's level gain, its attribute gains
    (the record carries no attributes: none) and its cost."""
    gid, channel = r.i32(), r.i8()
    item = a.item(gid)
    if item is None or item.kind not in EQUIPMENT_KINDS:
        return refusal("没有这件装备")
    body = Writer().i32(gid).i8(channel).i8(1).i8(0).i32(item.level * ENHANCE_COST_PER_LEVEL).bytes()
    return [(ENHANCE_OPEN, body)]


def appraise(scenario, a, r):
    """i32 item id; the appraised record, then the id."""
    gid = r.i32()
    item = a.item(gid)
    if item is None or item.kind not in EQUIPMENT_KINDS:
        return refusal("没有这件装备")
    item.appraised = 1
    return [item_set(item), (APPRAISE, Writer().i32(gid).bytes())]


def use(scenario, a, r):
    """i32 item id; one of the stack is used up."""
    gid = r.i32()
    item = a.item(gid)
    if item is None or not item.usable:
        return refusal("这个物品不能使用")
    item.sums -= 1
    if item.sums <= 0:
        a.items = [i for i in a.items if i.gid != gid]
        return [item_deleted(gid), (USE, b"")]
    return [item_set(item), (USE, b"")]


def discard(scenario, a, r):
    """i32 item id; the whole stack goes."""
    gid = r.i32()
    if a.item(gid) is None or a.worn_anywhere(gid):
        return refusal("不能丢弃这个物品")
    a.items = [i for i in a.items if i.gid != gid]
    return [item_deleted(gid), (DISCARD, b"")]


def extend(scenario, a, r):
    """i8 kind (0 cards, 1 equipment, 2 materials); the reply: the kind and the new capacity (i16)."""
    kind = r.i8()
    capacities = scenario.state["capacities"]
    if kind not in capacities:
        return refusal("无法扩充")
    capacities[kind] = min(capacities[kind] + EXTEND_STEP, CAPACITY_LIMIT)
    return [(EXTEND, Writer().i8(kind).i16(capacities[kind]).bytes())]


HANDLERS = {ENHANCE_OPEN: enhance_open, APPRAISE: appraise, USE: use, DISCARD: discard, EXTEND: extend}


def from_account(handler):
    """A scenario handler calling handler(scenario, held account, body reader); a short body is refused."""
    def on_request(scenario, batch, request):
        try:
            return handler(scenario, scenario.state["account"], Reader(request.body))
        except WireError:
            return refusal("请求有误")
    return on_request


def add_equipment(scenario):
    """Answers the bag's requests from scenario.state["account"]."""
    scenario.state.setdefault("capacities", dict(CAPACITIES))
    for action, handler in HANDLERS.items():
        scenario.on(action, from_account(handler))
    return scenario

"""The equipment upgrade screens' requests, answered from the held account (world.Account): enhancing once
(10501) or automatically (10502) and enchanting (10521). The account's item records carry no attributes, so
the server keeps each piece's enhance attribute and its enchanted extra attributes here, in
scenario.state["upgrade"]. Each level costs its level x 100 silver; the automatic enhance goes on while the
silver lasts, at most AUTO_LEVELS levels. A request about an item the account does not hold, for a level it
cannot pay, or too short for its layout is refused with the message popup 49997."""

from wire import Reader, WireError, Writer
import equipment

ENHANCE_ONCE = 10501
ENHANCE_AUTO = 10502
ENCHANT = 10521

AUTO_LEVELS = 10
ATTRIBUTE_PER_LEVEL = 20
# The enhance attribute by the item's kind: weapons attack, the rest defend.
ATTRIBUTE_NAMES = {0: "攻击"}
OTHER_ATTRIBUTE = "防御"
# Extra attributes by their type byte; an unknown type keeps a name of its own.
EXTRA_NAMES = {1: "命中", 2: "闪避", 3: "暴击", 4: "韧性", 5: "破甲"}
EXTRA_START = 10
ENCHANT_GAIN = 5


def cost_of(level):
    return level * equipment.ENHANCE_COST_PER_LEVEL


def attribute(item):
    return ATTRIBUTE_NAMES.get(item.kind, OTHER_ATTRIBUTE), item.level * ATTRIBUTE_PER_LEVEL


def held_equipment(a, gid):
    item = a.item(gid)
    if item is None or item.kind not in equipment.EQUIPMENT_KINDS:
        return None
    return item


def enhance(scenario, a, r, most):
    """i32 item id; the reply: id, the new level, the next level gain, the attributes with their next gains,
    the next cost and whether a level was gained."""
    gid = r.i32()
    item = held_equipment(a, gid)
    if item is None:
        return equipment.refusal("没有这件装备")
    if a.game_coins < cost_of(item.level):
        return equipment.refusal("银币不足")
    raised = 0
    while raised < most and a.game_coins >= cost_of(item.level):
        a.game_coins -= cost_of(item.level)
        item.level += 1
        raised += 1
    name, value = attribute(item)
    w = Writer().i32(gid).i32(item.level).i8(1).i8(1)
    w.string(name).i32(value).i32(ATTRIBUTE_PER_LEVEL)
    return [(ENHANCE_ONCE if most == 1 else ENHANCE_AUTO, w.i32(cost_of(item.level)).i8(1).bytes())]


def enhance_once(scenario, a, r):
    return enhance(scenario, a, r, 1)


def enhance_auto(scenario, a, r):
    return enhance(scenario, a, r, AUTO_LEVELS)


def enchant(scenario, a, r):
    """i32 item id, i8 n, n x {i8 selected, i8 type}; the reply: id, n x {i8 type, name, the new value, the
    change}. A selected extra attribute gains ENCHANT_GAIN, the others stay."""
    gid = r.i32()
    count = r.i8()
    pairs = [(r.i8(), r.i8()) for _ in range(max(count, 0))]
    if held_equipment(a, gid) is None:
        return equipment.refusal("没有这件装备")
    extras = scenario.state.setdefault("upgrade", {}).setdefault(gid, {})
    w = Writer().i32(gid).i8(len(pairs))
    for selected, kind in pairs:
        change = ENCHANT_GAIN if selected > 0 else 0
        extras[kind] = extras.get(kind, EXTRA_START) + change
        w.i8(kind).string(EXTRA_NAMES.get(kind, "属性%d" % kind)).i32(extras[kind]).i32(change)
    return [(ENCHANT, w.bytes())]


HANDLERS = {ENHANCE_ONCE: enhance_once, ENHANCE_AUTO: enhance_auto, ENCHANT: enchant}


def add_upgrade(scenario):
    """Answers the upgrade screens' requests from scenario.state["account"]."""

    def answer(handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario, scenario.state["account"], Reader(request.body))
            except WireError:
                return equipment.refusal("请求有误")
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(handler))
    return scenario

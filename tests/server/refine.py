"""The refine and evolve screens' requests, answered from the held account (world.Account): the server's
own choice of refine materials (10512, the preview as cards.py answers 10511), refining (10513), opening
the evolve screen (10530) and evolving (10531). What a request changes reaches the client as item pushes
(11150) before its reply. A request about an item the account does not hold, or a body too short for its
layout, is refused with the message popup 49997 and changes nothing."""

from types import SimpleNamespace

from wire import Reader, WireError, Writer
import cards
import equipment
import forge
import world

REFINE_AUTO = 10512
REFINE = 10513
EVOLVE_OPEN = 10530
EVOLVE = 10531

MATERIAL_SLOTS = 5
# The experience a refine step needs, per step reached.
STEP_EXP = 100
# Attack of a refined piece: its level plus this much per step.
ATTACK_PER_STEP = 5
MAX_STAR = 6
# Evolving takes the account's materials (kinds 1 to 3), as many as the piece's star count.
MATERIAL_KINDS = (1, 2, 3)
MATERIAL_IMAGE = 40001


def refusal(text):
    return equipment.refusal(text)


def is_gear(item):
    return item is not None and item.kind in equipment.EQUIPMENT_KINDS


def spare(a, target):
    """Up to five items the server picks as materials: held, not worn, not the target, not a blueprint (crafting
    needs those); lowest ids first."""
    ids = [i.gid for i in sorted(a.items, key=lambda i: i.gid)
           if i.gid != target and not a.worn_anywhere(i.gid) and i.mini_type not in forge.OPERATIONS]
    return ids[:MATERIAL_SLOTS]


def refine_auto(a, r):
    """i32 item id; the preview of the materials the server picks, in the 10511 layout."""
    target = r.i32()
    ids = spare(a, target)
    if not is_gear(a.item(target)) or not ids:
        return refusal("没有可用的精炼材料")
    w = Writer().i32(target).i8(len(ids))
    for i in ids:
        w.i32(i)
    answered = cards.refine_add(a, SimpleNamespace(body=w.bytes()))
    return [(REFINE_AUTO if action == cards.REFINE_ADD else action, body) for action, body in answered]


def attributes(item):
    """The refined piece's attributes as (type, name, value)."""
    return [(1, "攻击", item.level + ATTACK_PER_STEP * item.step)]


def refine(a, r):
    """i32 item id, i8 n, n x i32 material; each material gives one of its stack, the experience raises the
    step. The reply: id, experience, experience needed, step, the attributes, the extra attributes (none)."""
    target = r.i32()
    ids = [r.i32() for _ in range(r.i8())]
    item = a.item(target)
    if not is_gear(item) or not ids or target in ids or any(a.item(i) is None or a.worn_anywhere(i) for i in ids):
        return refusal("不能用这些材料精炼")
    pushes = []
    for gid in ids:
        material = a.item(gid)
        item.exp += material.level * cards.REFINE_EXP_PER_LEVEL
        material.sums -= 1
        if material.sums <= 0:
            a.items = [i for i in a.items if i.gid != gid]
            pushes.append(equipment.item_deleted(gid))
        else:
            pushes.append(equipment.item_set(material))
    while item.exp >= STEP_EXP * (item.step + 1):
        item.exp -= STEP_EXP * (item.step + 1)
        item.step += 1
    item.exp_next = STEP_EXP * (item.step + 1)
    pushes.append(equipment.item_set(item))
    w = Writer().i32(target).i32(item.exp).i32(item.exp_next).i8(item.step)
    rows = attributes(item)
    w.i8(len(rows))
    for kind, name, value in rows:
        w.i8(kind).string(name).i32(value)
    return pushes + [(REFINE, w.i8(0).bytes())]


def owned_materials(a):
    return sum(i.sums for i in a.items if i.kind in MATERIAL_KINDS)


def next_form(w, a, item):
    """The piece one star up and what evolving it takes, in the 10530 layout after the channel."""
    w.i32(item.table_id).string(item.name).i8(item.star + 1).i8(item.step).i32(item.level)
    rows = [(kind, name, value * 2) for kind, name, value in attributes(item)]
    w.i8(len(rows))
    for kind, name, value in rows:
        w.i8(kind).string(name).i32(value)
    return w.i8(1).i32(MATERIAL_IMAGE).i8(item.star).i8(min(owned_materials(a), 127))


def evolve_open(a, r):
    """i32 item id, i8 channel; the reply repeats both, then the next form."""
    gid, channel = r.i32(), r.i8()
    item = a.item(gid)
    if not is_gear(item) or item.star >= MAX_STAR:
        return refusal("这件装备不能进化")
    return [(EVOLVE_OPEN, next_form(Writer().i32(gid).i8(channel), a, item).bytes())]


def evolve(a, r):
    """i32 item id; the piece gains a star. The reply: the id and 1 with the next form, or 0 at the top."""
    gid = r.i32()
    item = a.item(gid)
    if not is_gear(item) or item.star >= MAX_STAR or owned_materials(a) < item.star:
        return refusal("进化材料不足")
    item.star += 1
    w = Writer().i32(gid)
    body = w.i8(0).bytes() if item.star >= MAX_STAR else next_form(w.i8(1), a, item).bytes()
    return [equipment.item_set(item), (EVOLVE, body)]


HANDLERS = {REFINE_AUTO: refine_auto, REFINE: refine, EVOLVE_OPEN: evolve_open, EVOLVE: evolve}


def add_refine(scenario):
    """Answers the refine and evolve requests from scenario.state["account"]."""

    def answer(handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario.state["account"], Reader(request.body))
            except WireError:
                return refusal("请求有误")
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(handler))
    return scenario

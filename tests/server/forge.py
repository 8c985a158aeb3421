"""Crafting's requests, answered from the held account's blueprints (world.Item with mini_type 16 or 15):
the recipe of a blueprint (10700) and the craft (10701), from the recipes below, keyed by the blueprint's
table id. A craft takes the materials and the blueprint, adds the product and charges the cost; the item
changes reach the client as item pushes (11150) before the reply. A blueprint the account does not hold, a
recipe short of materials or coins, or a body too short for its layout is refused with the message popup
49997. The forge's appraisal (10541) is the bag's (equipment.py)."""

from dataclasses import dataclass

from equipment import from_account, item_deleted, item_set, refusal
from wire import Writer
import world

RECIPE = 10700
CRAFT = 10701

BLUEPRINT_KINDS = (1, 2, 3)
FIRST_TAB, SECOND_TAB = 16, 15
# The request's operation byte by blueprint miniType.
OPERATIONS = {FIRST_TAB: 1, SECOND_TAB: 0}


@dataclass
class Material:
    table_id: int
    image: int
    name: str
    needed: int
    about: str


@dataclass
class Recipe:
    materials: list
    product: world.Item
    image: int
    about: str
    cost: int


RECIPES = {
    3101: Recipe([Material(3001, 3001, "强化石", 6, "强化装备的石头")],
                 world.Item(0, 2002, "青龙刀", 0, 1, 3), 2002, "一把好刀", 500),
    3102: Recipe([Material(3001, 3001, "强化石", 2, "强化装备的石头"), Material(3002, 3002, "玄铁", 3, "稀有的铁")],
                 world.Item(0, 2102, "玄铁甲", 4, 1, 2), 2102, "厚重的铠甲", 800),
}

BLUEPRINTS = (
    world.Item(804, 3101, "青龙刀图纸", 1, 1, 1, mini_type=FIRST_TAB),
    world.Item(805, 3102, "玄铁甲图纸", 2, 1, 1, mini_type=SECOND_TAB),
)


def owned(a, table_id):
    return sum(i.sums for i in a.items if i.table_id == table_id)


def blueprint_of(a, gid):
    item = a.item(gid)
    if item is None or item.kind not in BLUEPRINT_KINDS or item.mini_type not in OPERATIONS:
        return None, None
    return item, RECIPES.get(item.table_id)


def recipe(scenario, a, r):
    """i8 operation, i32 blueprint id; the operation, the id, the materials (i32 image, name, i16 needed,
    i16 owned, description), the product's image, name and description, and the cost."""
    operation, gid = r.i8(), r.i32()
    item, found = blueprint_of(a, gid)
    if found is None:
        return refusal("没有这张图纸")
    w = Writer().i8(operation).i32(gid).u8(len(found.materials))
    for m in found.materials:
        w.i32(m.image).string(m.name).i16(m.needed).i16(min(owned(a, m.table_id), 0x7FFF)).string(m.about)
    w.i32(found.image).string(found.product.name).string(found.about).i32(found.cost)
    return [(RECIPE, w.bytes())]


def take(a, table_id, count):
    """Takes count of the material's stacks; the pushes that tell the client."""
    pushes = []
    for item in [i for i in a.items if i.table_id == table_id]:
        if count <= 0:
            break
        used = min(item.sums, count)
        item.sums -= used
        count -= used
        if item.sums <= 0:
            a.items.remove(item)
            pushes.append(item_deleted(item.gid))
        else:
            pushes.append(item_set(item))
    return pushes


def craft(scenario, a, r):
    """i8 operation, i32 blueprint id; the reply is the operation byte."""
    operation, gid = r.i8(), r.i32()
    item, found = blueprint_of(a, gid)
    if found is None:
        return refusal("没有这张图纸")
    if any(owned(a, m.table_id) < m.needed for m in found.materials) or a.game_coins < found.cost:
        return refusal("材料或银币不足")
    pushes = []
    for m in found.materials:
        pushes += take(a, m.table_id, m.needed)
    a.game_coins -= found.cost
    a.items.remove(item)
    pushes.append(item_deleted(gid))
    made = world.Item(max(i.gid for i in a.items + [item]) + 1, found.product.table_id, found.product.name,
                      found.product.kind, found.product.level, found.product.quality)
    a.items.append(made)
    pushes.append(item_set(made))
    return pushes + [(CRAFT, Writer().i8(operation).bytes())]


HANDLERS = {RECIPE: recipe, CRAFT: craft}


def give_blueprints(scenario, stones=8):
    """The account holds the two blueprints and enough stones for the first."""
    a = scenario.state["account"]
    for blueprint in BLUEPRINTS:
        if a.item(blueprint.gid) is None:
            a.items.append(world.Item(**vars(blueprint)))
    for item in a.items:
        if item.table_id == 3001:
            item.sums = max(item.sums, stones)
    return scenario


def add_forge(scenario):
    """Answers crafting's requests from scenario.state["account"]."""
    for action, handler in HANDLERS.items():
        scenario.on(action, from_account(handler))
    return scenario

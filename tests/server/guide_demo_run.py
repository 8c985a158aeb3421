"""The new player's world for one run through the later tutorial chapters in a row, as the demo plays them;
`add_guide_run(scenario)` adds it to the new player's world.
- The first two jar draws (chapter 11 draws twice) win the wheel's card wedge: each card joins the account and
  is pushed to the client's bag (11151). Chapter 10's strengthening eats the spare cards, and chapter 15 needs
  one card for its open seat and one to feed it. Later draws win what they won before.
- The plunder's first clearing (chapter 17's rob) drops the forge's blueprints (11150), so that chapter 20's
  crafting has one to compound; the stones the first one takes are held from the start.
- The first one-key wear of the first seat's card with chapter 21 stored puts chapter 21's blade of that suit on
  at position 3 (pushed to the bag before the reply), as an account entering at chapter 21 finds it, so that
  the chapter's item popup has an item to show and refine."""
import cards
import clearing
import forge
import guide_21
import world
from equipment import item_set
from wire import Reader, WireError, Writer

# The wheel's card wedge (entry id 6) and the cards it hands out: 赵云 at level 1, one a draw.
CARD_WEDGE = 6
WON_CARDS = [world.Card(505, 1001, "赵云", 1, 1, 3, 800, 210), world.Card(506, 1001, "赵云", 1, 1, 3, 800, 210)]


def win_card(scenario, kick, batch, request):
    """The draw answered as the card wedge's, and the next won card joins the account."""
    won = scenario.state.get("jar_cards_won", 0)
    named = scenario.state.get("jar_won")
    scenario.state["jar_won"] = CARD_WEDGE
    answers = kick(scenario, batch, request)
    if named is None:
        scenario.state.pop("jar_won")
    else:
        scenario.state["jar_won"] = named
    scenario.state["jar_cards_won"] = won + 1
    held = scenario.state["account"]
    card = world.Card(**vars(WON_CARDS[won]))
    if held.card(card.cid) is None:
        held.cards.append(card)
        answers.append((cards.CARD_PUSH, world.card_record(Writer().i8(0), card).bytes()))
    return answers


def drop_blueprints(held):
    """The blueprints the account does not hold yet join it; their pushes."""
    dropped = []
    for blueprint in forge.BLUEPRINTS:
        if held.item(blueprint.gid) is None:
            item = world.Item(**vars(blueprint))
            held.items.append(item)
            dropped.append(item_set(item))
    return dropped


def dress_for_chapter_21(held, request):
    """The one-key wear with chapter 21 stored, once: the asked suit's blade joins the bag under a fresh id (the
    forge's product may hold the id the blade has elsewhere) and goes to position 3 of that suit of the first
    seat's card; its push, then the wear's reply naming it. Only the asked suit, as the reply tells the client
    of no other. None when it does not apply."""
    cid = held.lineup[0]
    if held.tutorial_chapter != guide_21.CHAPTER or cid is None or any(
            held.suits_of(cid)[index][guide_21.POSITION] for index in range(world.SUITS)):
        return None
    found = cards.member_suit(held, Reader(request.body))
    if found is None or found[0] != cid:
        return None
    _, seat, asked = found
    blade = world.Item(**vars(guide_21.BLADES[asked]))
    blade.gid = max(i.gid for i in held.items) + 1
    held.items.append(blade)
    held.suits_of(cid)[asked][guide_21.POSITION] = blade.gid
    w = world.suit(Writer().i32(cid).i8(seat).i8(asked), held, cid, asked)
    w.u8(1).i32(blade.gid).i8(1)
    return [item_set(blade), (cards.AUTO_DRESS, w.bytes())]


def add_guide_run(scenario):
    kick = scenario.handler(world.JAR_KICK)
    plunder_clearing = scenario.handler(clearing.PLUNDER)
    wear = scenario.handler(cards.AUTO_DRESS)

    def early_draws_win_cards(scenario, batch, request):
        if scenario.state.get("jar_cards_won", 0) >= len(WON_CARDS):
            return kick(scenario, batch, request)
        return win_card(scenario, kick, batch, request)

    def plunder_drops_blueprints(scenario, batch, request):
        answers = plunder_clearing(scenario, batch, request)
        if answers and not scenario.state.get("blueprints_dropped"):
            scenario.state["blueprints_dropped"] = True
            answers = drop_blueprints(scenario.state["account"]) + answers
        return answers

    def wear_dressed_for_chapter_21(scenario, batch, request):
        try:
            dressed = dress_for_chapter_21(scenario.state["account"], request)
        except WireError:
            dressed = None
        return dressed if dressed is not None else wear(scenario, batch, request)

    scenario.on(world.JAR_KICK, early_draws_win_cards)
    scenario.on(clearing.PLUNDER, plunder_drops_blueprints)
    scenario.on(cards.AUTO_DRESS, wear_dressed_for_chapter_21)
    return scenario

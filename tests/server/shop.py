"""The shop's and top-up's requests, answered from the held account (scenario.state["account"]):
10156 (a purchase: shelf, offer id, buy tag, count; paid from the offer's currency, a limited offer sells
that many fewer and is pushed again as 10157, the new balance as 10104 or 10105), 10158 (what an offer
holds), 8999 (an order of one of the packaged top-up amounts: the order, then its confirmation 8998, the
new VIP record 10109 and the gold coins 10104, then 8305), 8998 (the client's confirmation, kept in
scenario.state["confirmed"]) and 8306 (the VIP gift). A purchase or an order the account cannot carry out,
or a body too short for its layout, is answered 0 (10156) or not at all (8999) and changes nothing."""

from wire import Reader, WireError, Writer
import world

BUY = 10156
OFFER_CHANGED = 10157
VIEW = 10158
ORDER = 8999
ORDER_DONE = 8998
CREDITED = 8305
VIP_GIFT = 8306
GOLD_COINS = 10104
GAME_COINS = 10105
VIP = 10109

ORDER_KIND = 6
UNLIMITED = 999
# The packaged top-up table (assets/text/topupValue.plist): amount -> bonus gold coins.
TOPUP = {6: 0, 30: 5, 68: 15, 128: 35, 198: 60, 328: 120, 648: 280, 1998: 1000}
COINS_PER_YUAN = 10


def find(account, shelf, oid):
    return next((o for o in account.shop.get(shelf, []) if o.oid == oid), None)


def unit_price(offer):
    """What one piece costs: the discount's tenths of the price, rounded up."""
    if offer.discount <= 0:
        return offer.price
    return -(-offer.price * offer.discount // 10)


def buy(scenario, account, reader):
    shelf, oid, tag, count = reader.i8(), reader.i32(), reader.i8(), reader.i16()
    offer = find(account, shelf, oid)
    most = offer.limit if offer is not None and offer.ilimit else UNLIMITED
    refused = [(BUY, Writer().i8(0).bytes())]
    if offer is None or tag != offer.buy_tag or not 1 <= count <= most:
        return refused
    cost = unit_price(offer) * count
    purse = "gold_coins" if offer.cost_type == 0 else "game_coins"
    if getattr(account, purse) < cost:
        return refused
    setattr(account, purse, getattr(account, purse) - cost)
    scenario.state.setdefault("bought", []).append((shelf, oid, count))
    messages = [(BUY, Writer().i8(1).bytes()),
                (GOLD_COINS if purse == "gold_coins" else GAME_COINS, Writer().i32(getattr(account, purse)).bytes())]
    if offer.ilimit:
        offer.limit -= count
        messages.append((OFFER_CHANGED, world.offer_record(Writer().i8(shelf), offer).bytes()))
    return messages


def view(scenario, account, reader):
    oid = reader.i32()
    offer = next((o for offers in account.shop.values() for o in offers if o.oid == oid), None)
    contents = offer.contents if offer is not None else ()
    w = Writer().u8(len(contents))
    for kind, name, count in contents:
        world.reward(w, kind, name, count)
    return [(VIEW, w.bytes())]


def credit(account, amount):
    """The payment lands: gold coins and VIP experience; a full bar raises the level."""
    coins = amount * COINS_PER_YUAN
    account.gold_coins += coins + TOPUP[amount]
    account.vip_exp += coins
    while account.vip_exp >= account.vip_exp_next and account.vip_level < 15:
        account.vip_exp -= account.vip_exp_next
        account.vip_level += 1
        account.vip_exp_next *= 2


def order(scenario, account, reader):
    kind, text = reader.i32(), reader.string()
    amount = int(text) if text.isdigit() else 0
    if kind != ORDER_KIND or amount not in TOPUP:
        return []
    orders = scenario.state.setdefault("orders", [])
    order_id = "K%05d" % (len(orders) + 1)
    orders.append((order_id, amount))
    credit(account, amount)
    return [(ORDER, Writer().string("%d元宝" % (amount * COINS_PER_YUAN)).string(str(amount)).string(order_id).bytes()),
            (ORDER_DONE, Writer().string(order_id).bytes()),
            (VIP, Writer().i32(account.vip_level).i32(account.vip_exp).i32(account.vip_exp_next).bytes()),
            (GOLD_COINS, Writer().i32(account.gold_coins).bytes()),
            (CREDITED, b"")]


def confirmed(scenario, account, reader):
    scenario.state.setdefault("confirmed", []).append(reader.string())
    return []


def vip_gift(scenario, account, reader):
    return [(VIP_GIFT, b"")]


HANDLERS = {BUY: buy, VIEW: view, ORDER: order, ORDER_DONE: confirmed, VIP_GIFT: vip_gift}
SHORT = {BUY: [(BUY, Writer().i8(0).bytes())], VIEW: [(VIEW, Writer().u8(0).bytes())]}


def add_shop(scenario):
    """Answers the shop's and top-up's requests from the held account."""
    def answer(action, handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario, scenario.state["account"], Reader(request.body))
            except WireError:
                return SHORT.get(action, [])
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(action, handler))
    return scenario

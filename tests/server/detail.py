"""The item detail popup's drop query (10910) for items: answered from the items the account holds, so the
text names the piece the player looked at. Card queries (kind 0) stay with the card screens' answer."""

from wire import Reader, WireError, Writer
import cards

ITEM = 1


def query_drop(account, request):
    """10910: i8 kind, i32 table id; one text. An item the account holds and the drop table does not list is
    answered with its name; one it does not hold, as the card screens answer it."""
    r = Reader(request.body)
    kind, table_id = r.i8(), r.i32()
    if kind != ITEM:
        return cards.query_drop(account, request)
    if (kind, table_id) in cards.DROPS:
        text = cards.DROPS[(kind, table_id)]
    else:
        held = next((i for i in account.items if i.table_id == table_id), None)
        text = f"{held.name}: {cards.NO_DROP}" if held is not None else cards.NO_DROP
    return [(cards.QUERY_DROP, Writer().string(text).bytes())]


def add_detail(scenario):
    """Answers 10910 from scenario.state["account"]; a body too short for its layout is refused."""

    def on_request(scenario, batch, request):
        try:
            return query_drop(scenario.state["account"], request)
        except WireError:
            return cards.refusal("请求有误")

    scenario.on(cards.QUERY_DROP, on_request)

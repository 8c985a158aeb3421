"""The mailbox's requests, answered from scenario.state["mails"] (a copy of world.MAILS): a letter (10151)
is kept in scenario.state["letters"] and answered by nothing; collecting (10152) marks an uncollected mail
collected; deleting one (10153: operation, id, tab) and a whole type (10154) remove mails. A body too short
for its layout is answered with an empty body of the same action."""

import copy

from wire import Reader, WireError, Writer
import world

SEND = 10151
COLLECT = 10152
MODIFY = 10153
DELETE_ALL = 10154

REMOVE = 1
COLLECTED = 1


def find(mails, mail_id):
    """(type, index) of the mail with that id, or None."""
    for mail_type, listed in sorted(mails.items()):
        for index, mail in enumerate(listed):
            if mail[0] == mail_id:
                return mail_type, index
    return None


def send(scenario, mails, reader):
    receiver, text = reader.i32(), reader.string()
    scenario.state.setdefault("letters", []).append((receiver, text))
    return []


def collect(scenario, mails, reader):
    mail_id = reader.i32()
    found = find(mails, mail_id)
    if found is None:
        return [(COLLECT, Writer().i8(-1).i32(mail_id).i8(0).bytes())]
    mail_type, index = found
    mail = mails[mail_type][index]
    if mail[5] == 0:
        mails[mail_type][index] = mail[:5] + (COLLECTED,) + mail[6:]
    return [(COLLECT, Writer().i8(mail_type).i32(mail_id).i8(mails[mail_type][index][5]).bytes())]


def modify(scenario, mails, reader):
    operation, mail_id, tab = reader.i8(), reader.i32(), reader.i8()
    if operation == REMOVE:
        listed = mails.get(tab, [])
        listed[:] = [mail for mail in listed if mail[0] != mail_id]
    return [(MODIFY, Writer().i8(REMOVE).i8(tab).i32(mail_id).bytes())]


def delete_all(scenario, mails, reader):
    tab = reader.i8()
    if tab in mails:
        mails[tab] = []
    return [(DELETE_ALL, Writer().i8(tab).bytes())]


HANDLERS = {SEND: send, COLLECT: collect, MODIFY: modify, DELETE_ALL: delete_all}


def add_mail(scenario):
    """Answers the mailbox's requests from scenario.state["mails"]."""
    scenario.state.setdefault("mails", copy.deepcopy(world.MAILS))

    def answer(action, handler):
        def on_request(scenario, batch, request):
            try:
                return handler(scenario, scenario.state["mails"], Reader(request.body))
            except WireError:
                return [] if action == SEND else [(action, b"")]
        return on_request

    for action, handler in HANDLERS.items():
        scenario.on(action, answer(action, handler))
    return scenario

"""Batch envelopes of the game link.

Request (the POST body): u16 session length, session bytes, i16 length of the rest, i16 request count,
then per request u16 action id, i16 body length, body.
Reply (the 200 body): i8 and i32 (both ignored by the client), i16 message count, then per message
u16 action id, u32 body length, body.
"""

from dataclasses import dataclass, field

from wire import Reader, WireError, Writer


class ProtocolError(ValueError):
    """A batch that does not fit its envelope."""


@dataclass
class Request:
    action: int
    body: bytes


@dataclass
class Batch:
    session: bytes
    requests: list = field(default_factory=list)

    @property
    def actions(self):
        return [r.action for r in self.requests]


def decode_batch(data):
    reader = Reader(data)
    try:
        session = reader.string_bytes()
        rest = reader.i16()
        if rest != reader.remaining():
            raise ProtocolError("rest length %d, but %d bytes follow" % (rest, reader.remaining()))
        count = reader.i16()
        if count < 1:
            raise ProtocolError("request count %d" % count)
        requests = []
        for _ in range(count):
            action = reader.u16()
            length = reader.i16()
            if length < 0:
                raise ProtocolError("request %d has body length %d" % (action, length))
            requests.append(Request(action, reader.raw(length)))
    except WireError as error:
        raise ProtocolError(str(error)) from error
    if reader.remaining():
        raise ProtocolError("%d bytes after the last request" % reader.remaining())
    return Batch(session, requests)


def encode_batch(session, requests):
    """The client's side of the request envelope, for tests; requests are (action id, body) pairs."""
    inner = Writer().i16(len(requests))
    for action, body in requests:
        inner.u16(action).i16(len(body)).raw(body)
    rest = inner.bytes()
    return Writer().string(session).i16(len(rest)).raw(rest).bytes()


def encode_reply(messages):
    """messages: (action id, body bytes) pairs, in delivery order."""
    writer = Writer().i8(0).i32(0).i16(len(messages))
    for action, body in messages:
        writer.u16(action).u32(len(body)).raw(body)
    return writer.bytes()


def decode_reply(data):
    """The client's reading of a reply envelope, for tests; raises ProtocolError when it is cut short."""
    reader = Reader(data)
    try:
        reader.i8()
        reader.i32()
        count = reader.i16()
        messages = []
        for _ in range(max(count, 0)):
            action = reader.u16()
            messages.append((action, reader.raw(reader.u32())))
    except WireError as error:
        raise ProtocolError(str(error)) from error
    return messages


# ---- the entry conversation's messages, from their byte layouts ----

@dataclass
class AreaServer:
    area_id: int
    name: str
    host: str
    port: int
    status: int


def version_reply(mode, base_path="", client_version="", res_version=0, items=(), page=""):
    """1006: u8 mode; mode 1: base path, client version, i32 resource version, u8 count, the item names;
    mode 2: the page of the new client."""
    writer = Writer().u8(mode)
    if mode == 1:
        writer.string(base_path).string(client_version).i32(res_version).u8(len(items))
        for item in items:
            writer.string(item)
    elif mode == 2:
        writer.string(page)
    return writer.bytes()


def _write_servers(writer, servers, count=None):
    writer.u8(len(servers) if count is None else count)
    for server in servers:
        # The client reads an i16; ports above 32767 travel as their 16 bits.
        writer.i64(server.area_id).string(server.name).string(server.host).u16(server.port).i8(server.status)
    return writer


def area_server_list(servers, count=None):
    """1002: u8 count (may be told to lie), then per server i64 area id, name, host, i16 port, i8 status."""
    return _write_servers(Writer(), servers, count).bytes()


def register_reply(ok, message, account="", password="", player_id=0):
    """1000: i8 ok, message; when ok is 1: account, password, i64 player id."""
    writer = Writer().i8(1 if ok else 0).string(message)
    if ok:
        writer.string(account).string(password).i64(player_id)
    return writer.bytes()


def login_reply(ok, account="", password="", player_id=0, session="", message=""):
    """1001: i8 ok; when ok: account, password, i64 player id, session; else the message."""
    if not ok:
        return Writer().i8(0).string(message).bytes()
    return Writer().i8(1).string(account).string(password).i64(player_id).string(session).bytes()


def fast_track_reply(ok, account="", password="", player_id=0, session="", servers=(), message=""):
    """1009: the login reply's fields, then the 1002 list in the same body; else i8 0 and the message."""
    if not ok:
        return login_reply(False, message=message)
    writer = Writer().i8(1).string(account).string(password).i64(player_id).string(session)
    return _write_servers(writer, list(servers)).bytes()


def enter_game_reply(kind, actor_id=0, session=""):
    """10010: i8 kind; kind 1 (a role exists): i32 actor id and the new session."""
    writer = Writer().i8(kind)
    if kind == 1:
        writer.i32(actor_id).string(session)
    return writer.bytes()


def troop_choice(actor_id, session, troops):
    """10014: i32 actor id, session, u8 count, per troop i32 id, i32 troop id, name, content, feature."""
    return _write_troops(Writer().i32(actor_id).string(session), list(troops)).bytes()


def _write_troops(writer, troops):
    writer.u8(len(troops))
    for troop_id, (name, content, feature) in enumerate(troops, start=1):
        writer.i32(troop_id).i32(100 + troop_id).string(name).string(content).string(feature)
    return writer


def actor_create_reply(ok, actor_id=0, troops=(), session="", message=""):
    """10011: i8 ok; 1: i32 actor id, u8 count, the troops as in 10014, then the session; 0: the message."""
    if not ok:
        return Writer().i8(0).string(message).bytes()
    writer = Writer().i8(1).i32(actor_id)
    return _write_troops(writer, list(troops)).string(session).bytes()


def actor_troops_reply(ok, message=""):
    """10012: i8 ok; 0: the message."""
    writer = Writer().i8(1 if ok else 0)
    if not ok:
        writer.string(message)
    return writer.bytes()


# Request layouts for wire.read_request. 10011: i8 sex and the nickname; 10012: the chosen troop id.
CREATE_REQUEST = "i8 string"
TROOPS_REQUEST = "i32"


def announcements(outlines, notices):
    """10013: u8 count of outline lines, each a string; u8 count of announcements, each headline and content."""
    writer = Writer().u8(len(outlines))
    for line in outlines:
        writer.string(line)
    writer.u8(len(notices))
    for headline, content in notices:
        writer.string(headline).string(content)
    return writer.bytes()


# 1001 as the client sends it: account (or the SDK's session id), password, version text, i8 channel.
LOGIN_REQUEST = "string string string i8"
# 1000: account and password.
REGISTER_REQUEST = "string string"
# 10010: the low 32 bits of the player id.
ENTER_REQUEST = "i32"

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

"""The game server's byte formats: big-endian integers, a bool as one byte, a string as a u16 byte
length and its UTF-8 bytes, floats in little-endian order."""

import struct


class WireError(ValueError):
    """A body that ends before the field being read."""


class Writer:
    def __init__(self):
        self._parts = []

    def _pack(self, fmt, value):
        self._parts.append(struct.pack(fmt, value))
        return self

    def i8(self, value):
        return self._pack(">b", value)

    def u8(self, value):
        return self._pack(">B", value)

    def i16(self, value):
        return self._pack(">h", value)

    def u16(self, value):
        return self._pack(">H", value)

    def i32(self, value):
        return self._pack(">i", value)

    def u32(self, value):
        return self._pack(">I", value)

    def i64(self, value):
        return self._pack(">q", value)

    def boolean(self, value):
        return self.u8(1 if value else 0)

    def f32(self, value):
        return self._pack("<f", value)

    def string(self, text):
        data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
        if len(data) > 0xFFFF:
            raise WireError("string of %d bytes does not fit a u16 length" % len(data))
        self.u16(len(data))
        return self.raw(data)

    def raw(self, data):
        self._parts.append(bytes(data))
        return self

    def bytes(self):
        return b"".join(self._parts)


class Reader:
    def __init__(self, data):
        self._data = bytes(data)
        self._pos = 0

    @property
    def position(self):
        return self._pos

    def remaining(self):
        return len(self._data) - self._pos

    def raw(self, n):
        if n < 0 or n > self.remaining():
            raise WireError("wanted %d bytes at offset %d, %d left" % (n, self._pos, self.remaining()))
        chunk = self._data[self._pos:self._pos + n]
        self._pos += n
        return chunk

    def _unpack(self, fmt):
        size = struct.calcsize(fmt)
        return struct.unpack(fmt, self.raw(size))[0]

    def i8(self):
        return self._unpack(">b")

    def u8(self):
        return self._unpack(">B")

    def i16(self):
        return self._unpack(">h")

    def u16(self):
        return self._unpack(">H")

    def i32(self):
        return self._unpack(">i")

    def u32(self):
        return self._unpack(">I")

    def i64(self):
        return self._unpack(">q")

    def boolean(self):
        return self.u8() != 0

    def f32(self):
        return self._unpack("<f")

    def string_bytes(self):
        return self.raw(self.u16())

    def string(self):
        return self.string_bytes().decode("utf-8", errors="replace")


def read_request(body, layout):
    """A request body read in the order `layout` names Reader's reads ("i8 i32 string"): a tuple of the
    fields, or None when the body is too short for them."""
    reader = Reader(body)
    try:
        return tuple(getattr(reader, name)() for name in layout.split())
    except WireError:
        return None


def read_fields(body, layout, short=None):
    """As read_request, but one name gives the field itself, and a body too short gives `short`."""
    read = read_request(body, layout)
    if read is None:
        return short
    return read[0] if len(read) == 1 else read

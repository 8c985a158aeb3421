"""Writes the dispatch target's seeds (fuzz/corpus/dispatch/seed_*.bin) from the scripted server's own
encoders: every reply its default scenario gives, after entering the world and to each request it answers.
A seed is a station byte (the hub screen open when the reply comes), the action id and the body. A model
reply goes to the screen that draws its rows; every other reply names its own target or lands on the home
page. Run: python3 fuzz/dispatch_seeds.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "server"))

from protocol import Batch, Request  # noqa: E402
from scenario import default_scenario  # noqa: E402
from wire import Writer  # noqa: E402

HOME_PAGE = 0
# Model replies and the hub screen (by its tag) that draws their rows.
STATIONS = {10140: 0, 10150: 34, 10155: 28, 10160: 1, 10170: 27, 10180: 6, 10190: 21, 10195: 22, 10200: 8,
            10210: 33, 10220: 9, 11002: 13, 11003: 25}
# Request bodies tried on every handler: empty, and the common heads (a byte, an id, a channel and an id).
BODIES = [b"", Writer().i32(1).bytes(), Writer().i8(1).i32(1).bytes(), Writer().i8(0).i8(0).i32(1).i32(1).bytes()]


def replies(scenario):
    seen = {}
    for action in sorted(scenario._handlers):
        for body in BODIES:
            batch = Batch(b"seed", [Request(action, body)])
            try:
                messages = scenario.answer(batch)
            except Exception:  # a handler that needs a real conversation first
                continue
            for reply, reply_body in messages:
                # The longest body of each reply: the one with the most rows.
                if len(reply_body) >= len(seen.get(reply, b"")):
                    seen[reply] = bytes(reply_body)
    return seen


def main():
    out = os.path.join(HERE, "corpus", "dispatch")
    for action, body in sorted(replies(default_scenario()).items()):
        station = STATIONS.get(action, HOME_PAGE)
        with open(os.path.join(out, "seed_%d.bin" % action), "wb") as f:
            f.write(bytes([station, action >> 8, action & 0xFF]) + body)


if __name__ == "__main__":
    main()

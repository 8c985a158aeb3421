"""Writes the dispatch target's seeds (fuzz/corpus/dispatch/seed_*.bin) from the scripted server's own
encoders: every reply its default scenario gives, after entering the world and to each request it answers,
and the pushes it never sends. A seed is a station byte (the hub screen open when the reply comes), the
action id and the body. A model reply goes to the screen that draws its rows or that it refreshes; every
other reply names its own target or lands on the home page. Run: python3 fuzz/dispatch_seeds.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "server"))

from protocol import Batch, Request  # noqa: E402
from scenario import default_scenario  # noqa: E402
from wire import Writer  # noqa: E402
import world  # noqa: E402

HOME_PAGE = 0
# Model replies and the hub screen (by its tag) that draws their rows, or that they refresh while it is open.
STATIONS = {10140: 0, 10150: 34, 10155: 28, 10160: 1, 10170: 27, 10180: 6, 10190: 21, 10195: 22, 10200: 8,
            10210: 33, 10220: 9, 11002: 13, 11003: 25,
            10102: 8, 10152: 34, 10153: 34, 10154: 34, 10161: 1, 10162: 1, 10163: 1, 10164: 1, 10165: 1, 10166: 1,
            10167: 1, 10168: 27, 10181: 6, 10202: 8, 10203: 8, 10204: 8, 10211: 33, 10221: 9, 10550: 1}
# Request bodies tried on every handler: empty, and the common heads (a byte, an id, a channel and an id);
# then heads naming what the account holds (its last cards, a friend, a tavern card), for the handlers that
# refuse an id they do not know (a seated card is no material).
TARGET, MATERIAL, FRIEND, TAVERN_CARD = 503, 504, 10033, 1005
BODIES = [b"", Writer().i32(1).bytes(), Writer().i8(1).i32(1).bytes(), Writer().i8(0).i8(0).i32(1).i32(1).bytes(),
          Writer().i32(TARGET).i8(0).bytes(), Writer().i32(TARGET).i8(1).i32(MATERIAL).bytes(),
          Writer().i32(FRIEND).bytes(), Writer().i32(TAVERN_CARD).bytes()]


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
    seen = replies(default_scenario())
    # A push the default scenario never sends: new tasks.
    seen[world.TASKS_PUSHED] = world.tasks_pushed([(key, held[0]) for key, (_, held) in world.DAILY_TASKS.items()])
    for action, body in sorted(seen.items()):
        station = STATIONS.get(action, HOME_PAGE)
        with open(os.path.join(out, "seed_%d.bin" % action), "wb") as f:
            f.write(bytes([station, action >> 8, action & 0xFF]) + body)


if __name__ == "__main__":
    main()

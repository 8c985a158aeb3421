import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import tavern


def read_card(r):
    """A card record; (instance id, table id, name)."""
    cid, table_id, _, name = r.i32(), r.i32(), r.i8(), r.string()
    r.i32(), r.i32(), r.i32(), r.i32()
    r.i8(), r.i8(), r.i8(), r.i32(), r.i32(), r.string(), r.i32()
    for _ in range(5):
        r.i8()
    r.i32()
    for _ in range(r.u8()):
        r.i8(), r.string(), r.i32()
    for _ in range(2):
        for _ in range(r.u8()):
            r.string(), r.i8(), r.string(), r.i32()
    r.string()
    return cid, table_id, name


def read_offers(r):
    return [(read_card(r)[1], r.i8(), r.i32()) for _ in range(r.i8())]


class TavernTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.account = self.scenario.state["account"]

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def pushed(self, messages):
        """The card ids pushed to the bag, after checking each push's operation byte."""
        ids = []
        for action, body in messages:
            if action == tavern.CARD_PUSH:
                r = Reader(body)
                self.assertEqual(r.i8(), 0)
                ids.append(read_card(r)[0])
                self.assertEqual(r.remaining(), 0)
        return ids

    def test_the_panels_carry_the_countdown_prices_and_two_offers(self):
        messages = self.answer(tavern.OPEN)
        self.assertEqual([a for a, _ in messages], [tavern.OPEN])
        r = Reader(messages[0][1])
        self.assertEqual((r.i32(), r.i32(), r.i16(), r.i16()), (0, tavern.COMMON_WAIT, 88, 800))
        self.assertEqual(read_offers(r), [(1005, 0, 120), (1008, 1, 5000)])
        self.assertEqual((r.i16(), r.i16()), (20, 5))
        self.assertEqual(r.remaining(), 0)

    def test_draws_of_each_kind_join_the_account(self):
        held = len(self.account.cards)
        for kind, count in ((0, 1), (1, 1), (2, 10)):
            with self.subTest(kind=kind):
                messages = self.answer(tavern.DRAW, Writer().i8(kind).bytes())
                self.assertEqual(messages[0][0], tavern.DRAW)
                r = Reader(messages[0][1])
                self.assertEqual(r.i8(), kind)
                if kind == 0:
                    self.assertEqual(r.i32(), tavern.COMMON_WAIT)
                    drawn = [read_card(r)[0]]
                else:
                    drawn = [read_card(r)[0] for _ in range(r.i8())]
                self.assertEqual(r.remaining(), 0)
                self.assertEqual(len(drawn), count)
                self.assertEqual(self.pushed(messages), drawn)
                held += count
                self.assertEqual(len(self.account.cards), held)
        self.assertEqual(len({c.cid for c in self.account.cards}), held)

    def test_a_purchase_takes_the_first_unbought_offer_and_a_second_one_is_refused(self):
        messages = self.answer(tavern.BUY, Writer().i32(1008).bytes())
        self.assertEqual([a for a, _ in messages], [tavern.BUY, tavern.CARD_PUSH])
        cid, table_id, name = read_card(Reader(messages[0][1]))
        self.assertEqual((table_id, name), (1008, "马超"))
        self.assertEqual(self.pushed(messages), [cid])
        self.assertEqual([a for a, _ in self.answer(tavern.BUY, Writer().i32(1008).bytes())], [tavern.REFUSAL])
        self.assertEqual([a for a, _ in self.answer(tavern.BUY, Writer().i32(4242).bytes())], [tavern.REFUSAL])

    def test_a_refresh_brings_four_new_offers(self):
        r = Reader(self.only_body(tavern.REFRESH))
        self.assertEqual([t for t, _, _ in read_offers(r)], [1009, 1006, 1012, 1007])
        self.assertEqual(r.remaining(), 0)

    def test_unknown_kinds_and_short_bodies_are_refused(self):
        for action, body in ((tavern.DRAW, Writer().i8(5).bytes()), (tavern.DRAW, b""), (tavern.BUY, b"\x00")):
            with self.subTest(action=action, body=body):
                self.assertEqual([a for a, _ in self.answer(action, body)], [tavern.REFUSAL])
        self.assertEqual(len(self.account.cards), 4)

    def only_body(self, action, body=b""):
        messages = self.answer(action, body)
        self.assertEqual([a for a, _ in messages], [action])
        return messages[0][1]


if __name__ == "__main__":
    unittest.main()

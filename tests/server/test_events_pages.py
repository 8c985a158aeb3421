import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import events_pages as ep
import world


class EventPagesTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.pages = self.scenario.state["account"].event_pages

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_a_claim_answers_the_new_state_once_and_a_second_claim_changes_nothing(self):
        cases = [
            (ep.SOURCE, [(ep.SOURCE, b"\x02")], [(ep.SOURCE, b"\x02")]),
            (ep.VIP_GIFT, [(ep.VIP_GIFT, b""), (ep.VIP_GIFT_STATE, b"\x02")], [(ep.VIP_GIFT, b"")]),
            (ep.MONTH_CARD, [(ep.MONTH_CARD, b""), (ep.MONTH_CARD_STATE, b"\x02")], [(ep.MONTH_CARD, b"")]),
        ]
        for action, first, second in cases:
            with self.subTest(action=action):
                self.assertEqual(self.answer(action), first)
                self.assertEqual(self.answer(action), second)

    def test_a_privilege_claim_takes_only_a_claimable_level(self):
        self.assertEqual(self.answer(ep.PRIVILEGE, b"\x03"), [(ep.PRIVILEGE, b"\x03\x02")])
        self.assertEqual(self.answer(ep.PRIVILEGE, b"\x03"), [(ep.PRIVILEGE, b"\x03\x02")])
        self.assertEqual(self.answer(ep.PRIVILEGE, b"\x07"), [(ep.PRIVILEGE, b"\x07\x00")])
        self.assertEqual(self.answer(ep.PRIVILEGE, b"\x1e"), [(ep.PRIVILEGE, b"\x1e\x00")], "no such level")
        self.assertEqual(self.answer(ep.PRIVILEGE, b""), [], "short body")

    def test_an_exchange_uses_one_time_and_names_what_it_found(self):
        body = Writer().i8(3).i32(302).bytes()
        r = Reader(self.answer(ep.EXCHANGE, body)[0][1])
        self.assertEqual((r.i8(), r.i32(), r.u8(), r.u8(), r.string()), (3, 302, 2, 5, "消耗10个强化石"))
        self.assertEqual(self.answer(ep.EXCHANGE, Writer().i8(1).i32(101).bytes())[0][1],
                         Writer().i8(1).i32(101).u8(0).u8(1).string("已兑换").bytes(), "none left stays 0")
        self.assertEqual(self.answer(ep.EXCHANGE, Writer().i8(3).i32(999).bytes())[0][1],
                         Writer().i8(3).i32(999).bytes(), "unknown row")
        self.assertEqual(self.answer(ep.EXCHANGE, Writer().i8(9).i32(302).bytes())[0][1], b"\x09", "unknown offer")

    def test_the_initial_load_carries_the_held_states(self):
        self.pages.month_card_status = 2
        self.pages.privileges = {0: 1}
        self.pages.exchanges = {}
        body = dict(world.initial_load(self.scenario.state["account"]))[10180]
        tail = ep.write_pages(Writer(), self.pages).bytes()
        self.assertTrue(body.endswith(tail))
        r = Reader(tail)
        self.assertEqual([r.i8() for _ in range(4)], [1, 1, 2, 1], "altar, gift, two gift rewards")
        self.assertEqual(tail[-1], 0, "no offers")


if __name__ == "__main__":
    unittest.main()

import unittest

from protocol import Batch, Request
from scenario import make_scenario
import events


class EventClaimsTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.ev = events.held(self.scenario.state["account"])

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_a_claim_answers_the_new_state_once_and_a_second_claim_changes_nothing(self):
        cases = [
            ("source", events.SOURCE_CLAIM, [(events.SOURCE_CLAIM, b"\x02")], [(events.SOURCE_CLAIM, b"\x02")]),
            ("vip_gift", events.VIP_GIFT_CLAIM, [(events.VIP_GIFT_CLAIM, b""), (events.VIP_GIFT_STATE, b"\x02")],
             [(events.VIP_GIFT_CLAIM, b"")]),
            ("month_card", events.MONTH_CARD_CLAIM,
             [(events.MONTH_CARD_CLAIM, b""), (events.MONTH_CARD_STATE, b"\x02")], [(events.MONTH_CARD_CLAIM, b"")]),
        ]
        for key, action, first, second in cases:
            with self.subTest(action=action):
                self.ev[key] = events.CLAIMABLE
                self.assertEqual(self.answer(action), first)
                self.assertEqual(self.answer(action), second)
                self.assertEqual(self.ev[key], events.CLAIMED)

    def test_a_privilege_claim_takes_only_a_claimable_level(self):
        self.assertEqual(self.answer(events.PRIVILEGE_CLAIM, b"\x03"), [(events.PRIVILEGE_CLAIM, b"\x03\x02")])
        self.assertEqual(self.answer(events.PRIVILEGE_CLAIM, b"\x03"), [(events.PRIVILEGE_CLAIM, b"\x03\x02")])
        self.assertEqual(self.answer(events.PRIVILEGE_CLAIM, b"\x00"), [(events.PRIVILEGE_CLAIM, b"\x00\x00")])
        self.assertEqual(self.answer(events.PRIVILEGE_CLAIM, b"\x09"), [(events.PRIVILEGE_CLAIM, b"\x09\x00")],
                         "no package for the level")
        self.assertNotIn(9, self.ev["privileges"])
        self.assertEqual(self.answer(events.PRIVILEGE_CLAIM, b""), [], "short body")


if __name__ == "__main__":
    unittest.main()

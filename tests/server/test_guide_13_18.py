import unittest

import guide_13_18
import modes
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


class Guide13To18Test(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("new_player")

    def send(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_new_roles_first_treasure_misses_its_first_fragment(self):
        [(action, body)] = self.send(modes.ROB_OPEN)
        self.assertEqual(action, modes.ROB_OPEN)
        r = Reader(body)
        self.assertEqual((r.i8(), r.i16(), r.i32()), (1, 1, guide_13_18.FIRST_TREASURE))

    def test_a_compound_with_a_fragment_missing_uses_nothing_up(self):
        body = Writer().i32(guide_13_18.FIRST_TREASURE).bytes()
        before = self.send(modes.ROB_OPEN)
        self.send(modes.ROB_COMPOUND, body)
        self.assertEqual(self.send(modes.ROB_OPEN), before)

    def test_the_missing_fragment_has_holders_to_rob(self):
        [(action, body)] = self.send(modes.ROB_HOLDERS, Writer().i32(guide_13_18.MISSING_FRAGMENT).bytes())
        r = Reader(body)
        self.assertEqual(r.i32(), guide_13_18.MISSING_FRAGMENT)
        self.assertGreater(r.i8(), 0)

    def test_each_run_starts_from_its_own_plunder(self):
        self.scenario.state["rob"]["left"] = 0
        self.assertEqual(make_scenario("new_player").state["rob"]["left"], 5)


if __name__ == "__main__":
    unittest.main()

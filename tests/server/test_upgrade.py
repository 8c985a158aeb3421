import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import equipment
import upgrade


class UpgradeTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")
        self.account = self.scenario.state["account"]

    def answer(self, action, body):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def step(self, action, gid):
        messages = self.answer(action, Writer().i32(gid).bytes())
        self.assertEqual([a for a, _ in messages], [action])
        r = Reader(messages[0][1])
        head = (r.i32(), r.i32(), r.i8(), r.i8())
        entry = (r.string(), r.i32(), r.i32())
        tail = (r.i32(), r.i8())
        self.assertEqual(r.remaining(), 0)
        return head, entry, tail

    def test_enhancing_once_pays_the_level_and_gives_the_next_step(self):
        coins = self.account.game_coins
        self.assertEqual(self.step(10501, 801), ((801, 16, 1, 1), ("攻击", 320, 20), (1600, 1)))
        self.assertEqual(self.account.game_coins, coins - 1500)
        self.assertEqual(self.account.item(801).level, 16)

    def test_enhancing_automatically_goes_on_while_the_silver_lasts(self):
        self.account.game_coins = 1200 + 1300 + 100
        (_, level, _, _), (name, value, _), _ = self.step(10502, 802)
        self.assertEqual((level, name, value), (14, "防御", 280))
        self.assertEqual(self.account.game_coins, 100)

    def test_refusals(self):
        self.account.game_coins = 10
        for action, body in [(10501, Writer().i32(801).bytes()), (10502, Writer().i32(803).bytes()),
                             (10501, Writer().i32(999).bytes()), (10502, b"\x00\x00"),
                             (10521, Writer().i32(801).i8(2).i8(1).bytes()), (10521, Writer().i32(999).i8(0).bytes())]:
            with self.subTest(action=action, body=body):
                self.assertEqual([a for a, _ in self.answer(action, body)], [equipment.REFUSAL])

    def test_enchanting_raises_the_selected_extra_attributes_and_keeps_them(self):
        body = Writer().i32(801).i8(2).i8(1).i8(4).i8(0).i8(2).bytes()
        for expected in [[(4, "韧性", 15, 5), (2, "闪避", 10, 0)], [(4, "韧性", 20, 5), (2, "闪避", 10, 0)]]:
            messages = self.answer(10521, body)
            self.assertEqual([a for a, _ in messages], [10521])
            r = Reader(messages[0][1])
            self.assertEqual((r.i32(), r.i8()), (801, 2))
            self.assertEqual([(r.i8(), r.string(), r.i32(), r.i32()) for _ in range(2)], expected)
            self.assertEqual(r.remaining(), 0)

    def test_enchanting_nothing_answers_nothing(self):
        messages = self.answer(10521, Writer().i32(801).i8(0).bytes())
        self.assertEqual(messages, [(10521, Writer().i32(801).i8(0).bytes())])


if __name__ == "__main__":
    unittest.main()

import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import equipment


def pushed(messages):
    """(kind, item id) of each item push."""
    out = []
    for action, body in messages:
        if action == equipment.ITEM_PUSH:
            r = Reader(body)
            out.append((r.i8(), r.i32()))
    return out


class EquipmentTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")
        self.account = self.scenario.state["account"]

    def answer(self, action, body):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def refused(self, action, body):
        messages = self.answer(action, body)
        self.assertEqual([a for a, _ in messages], [equipment.REFUSAL])

    def test_the_enhance_opening_repeats_the_item_and_channel_then_the_next_step(self):
        messages = self.answer(10500, Writer().i32(801).i8(0).bytes())
        self.assertEqual([a for a, _ in messages], [10500])
        r = Reader(messages[0][1])
        self.assertEqual((r.i32(), r.i8(), r.i8(), r.i8(), r.i32()), (801, 0, 1, 0, 1500))
        self.assertEqual(r.remaining(), 0)

    def test_appraising_pushes_the_appraised_record_before_the_reply(self):
        messages = self.answer(10541, Writer().i32(802).bytes())
        self.assertEqual([a for a, _ in messages], [equipment.ITEM_PUSH, 10541])
        self.assertEqual(pushed(messages), [(equipment.PUSH_SET, 802)])
        self.assertEqual(self.account.item(802).appraised, 1)
        self.assertEqual(Reader(messages[1][1]).i32(), 802)

    def test_using_takes_one_from_the_stack_and_the_last_one_removes_it(self):
        stone = self.account.item(803)
        stone.usable, stone.sums = 1, 2
        self.assertEqual(pushed(self.answer(10711, Writer().i32(803).bytes())), [(equipment.PUSH_SET, 803)])
        self.assertEqual(stone.sums, 1)
        messages = self.answer(10711, Writer().i32(803).bytes())
        self.assertEqual(pushed(messages), [(equipment.PUSH_DELETE, 803)])
        self.assertEqual(messages[-1], (10711, b""))
        self.assertIsNone(self.account.item(803))

    def test_discarding_removes_the_stack(self):
        messages = self.answer(10712, Writer().i32(803).bytes())
        self.assertEqual(messages, [(equipment.ITEM_PUSH, Writer().i8(1).i32(803).bytes()), (10712, b"")])
        self.assertIsNone(self.account.item(803))

    def test_extending_grows_that_part_only(self):
        messages = self.answer(10715, Writer().i8(1).bytes())
        self.assertEqual(messages, [(10715, Writer().i8(1).i16(90).bytes())])
        self.assertEqual(self.scenario.state["capacities"], {0: 60, 1: 90, 2: 80})

    def test_what_the_account_cannot_do_is_refused_and_changes_nothing(self):
        cases = [(10500, Writer().i32(803).i8(0).bytes()), (10541, Writer().i32(999).bytes()),
                 (10711, Writer().i32(803).bytes()), (10712, Writer().i32(999).bytes()),
                 (10715, Writer().i8(7).bytes()), (10541, b"\x00\x01")]
        before = [(i.gid, i.sums, i.appraised) for i in self.account.items]
        for action, body in cases:
            with self.subTest(action=action, body=body):
                self.refused(action, body)
        self.assertEqual([(i.gid, i.sums, i.appraised) for i in self.account.items], before)


if __name__ == "__main__":
    unittest.main()

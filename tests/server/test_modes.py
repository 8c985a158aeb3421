import unittest

from modes import COPIES
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


class CopyTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")

    def answer(self, action, body):
        return self.scenario.answer(Batch(b"s", [Request(action, body)]))

    def test_a_copy_entry_answers_with_its_rows_and_other_entries_with_nothing(self):
        replies = self.answer(10121, Writer().i32(106).bytes())
        self.assertEqual([action for action, _ in replies], [10251])
        reader = Reader(replies[0][1])
        self.assertEqual((reader.i32(), reader.i8()), (106, len(COPIES[106])))
        self.assertEqual([reader.i8() for _ in range(3)], [0, 6, 3])
        self.assertEqual(self.answer(10121, Writer().i32(101).bytes()), [])

    def test_a_copy_fight_opens_the_battle_on_the_requested_channel(self):
        replies = self.answer(10252, Writer().i32(105).i8(8).i8(2).bytes())
        self.assertEqual([action for action, _ in replies], [10252, 10240])
        reader = Reader(replies[1][1])
        self.assertEqual((reader.i8(), reader.i8(), reader.i32()), (8, 2, 105))


if __name__ == "__main__":
    unittest.main()

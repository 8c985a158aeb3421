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

    def test_the_arena_answers_its_ladder_fight_and_lucky_ranks(self):
        [(action, body)] = self.answer(10730, b"")
        reader = Reader(body)
        self.assertEqual((action, reader.i8(), reader.i8(), reader.i32(), reader.i8()), (10730, 2, 5, 37, 4))
        self.assertEqual((reader.i32(), reader.i8(), reader.i8(), reader.string()), (7101, 0, 0, "赵云"))
        replies = self.answer(10731, Writer().i8(3).i32(7101).bytes())
        self.assertEqual([a for a, _ in replies], [10731, 10240])
        self.assertEqual(Reader(replies[1][1]).i8(), 3)
        [(action, body)] = self.answer(10732, b"")
        reader = Reader(body)
        self.assertEqual((reader.i8(), reader.i32(), reader.string(), reader.i32()), (2, 1, "吕布", 5000))

    def test_the_palace_answers_its_floors_sweeps_and_fights(self):
        [(action, body)] = self.answer(10740, b"")
        reader = Reader(body)
        self.assertEqual((action, reader.i32(), reader.i32(), reader.i8(), reader.i8()), (10740, 0, 2, 3, 2))
        self.assertEqual((reader.i32(), reader.string()), (1, "第一层"))
        [(action, body)] = self.answer(10743, Writer().i8(1).bytes())
        reader = Reader(body)
        self.assertEqual((reader.i32(), reader.i32()), (3661, 2))
        [(action, body)] = self.answer(10740, b"")
        self.assertEqual(Reader(body).i32(), 3661)
        replies = self.answer(10744, Writer().i8(4).i32(2).bytes())
        self.assertEqual([a for a, _ in replies], [10744, 10240])

    def test_the_boss_answers_its_state_and_pushes_the_feed_after_it(self):
        replies = self.answer(10750, Writer().i8(0).i32(102).bytes())
        self.assertEqual([a for a, _ in replies[:1]], [10750])
        reader = Reader(replies[0][1])
        self.assertEqual((reader.i8(), reader.i32(), reader.i32(), reader.i32()), (0, 102, 0, 0))
        self.assertEqual([a for a, _ in replies[1:]], [10751, 10751, 10751])
        [(action, body)] = self.answer(10753, Writer().i8(1).i32(102).bytes())
        self.assertEqual((action, body), (10753, b"\x01"))
        replies = self.answer(10754, Writer().i8(5).i8(0).i32(102).bytes())
        self.assertEqual([a for a, _ in replies], [10754, 10240])
        [(action, body)] = self.answer(10756, Writer().i32(102).bytes())
        self.assertEqual(Reader(body).i8(), 3)


if __name__ == "__main__":
    unittest.main()

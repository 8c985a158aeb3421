import unittest

from modes import COPIES
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, WireError, Writer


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


class PlunderTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")

    def answer(self, action, body):
        return self.scenario.answer(Batch(b"s", [Request(action, body)]))

    def skip_item(self, reader):
        reader.i32(), reader.i32(), reader.i8(), reader.i8(), reader.i16(), reader.i8(), reader.i8(), reader.i8()
        name = reader.string()
        for _ in range(3):
            reader.i32()
        for _ in range(4):
            reader.i8()
        reader.i32(), reader.i32(), reader.i16(), reader.i8(), reader.i8()
        for _ in range(3):
            reader.i8()
        for _ in range(6):
            self.assertEqual(reader.u8(), 0)
        reader.string()
        return name

    def fragments(self, reader):
        return [(reader.i32(), reader.i8(), reader.i32(), reader.string(), reader.i16(), reader.i16())
                for _ in range(reader.i8())]

    def test_the_open_reply_carries_each_type_block_and_the_escape_after_them(self):
        [(action, body)] = self.answer(10720, b"")
        reader = Reader(body)
        self.assertEqual((action, reader.i8(), reader.i16(), reader.i32()), (10720, 2, 2, 601))
        self.assertEqual(self.skip_item(reader), "青龙偃月刀")
        self.assertEqual(reader.i32(), 0)
        self.assertEqual(self.fragments(reader)[1], (2, 0, 6012, "刀身", 0, 1))
        self.assertEqual(reader.i32(), 602)
        self.skip_item(reader)
        reader.i32()
        self.assertEqual(len(self.fragments(reader)), 4)
        self.assertEqual((reader.i16(), reader.i32()), (1, 603))
        self.skip_item(reader)
        reader.i32()
        self.fragments(reader)
        self.assertEqual((reader.i32(), reader.i8()), (0, 5))
        with self.assertRaises(WireError):
            reader.i8()

    def test_escape_and_compound_change_what_the_next_open_reply_says(self):
        [(action, body)] = self.answer(10721, b"")
        self.assertEqual((action, Reader(body).i32()), (10721, 3661))
        [(action, body)] = self.answer(10722, Writer().i32(602).bytes())
        reader = Reader(body)
        self.assertEqual((reader.i32(), reader.i32()), (602, 7200))
        self.assertEqual([f[1] for f in self.fragments(reader)], [0, 0, 0, 0])
        # A treasure with a fragment missing stays as it is; an unknown one gets its id back alone.
        reader = Reader(self.answer(10722, Writer().i32(601).bytes())[0][1])
        self.assertEqual((reader.i32(), reader.i32()), (601, 0))
        self.assertEqual(self.answer(10722, Writer().i32(999).bytes()), [(10722, Writer().i32(999).bytes())])
        reader = Reader(self.answer(10720, b"")[0][1])
        self.assertEqual(reader.i8(), 2)

    def test_holders_refresh_and_a_fight_on_channel_one(self):
        [(action, body)] = self.answer(10723, Writer().i32(6012).bytes())
        reader = Reader(body)
        self.assertEqual((action, reader.i32(), reader.i8()), (10723, 6012, 3))
        self.assertEqual((reader.i32(), reader.string(), reader.i8()), (7201, "孙权", 3))
        [(action, body)] = self.answer(10724, Writer().i32(6012).bytes())
        reader = Reader(body)
        self.assertEqual((action, reader.i32(), reader.i8(), reader.i32()), (10724, 6012, 3, 7202))
        replies = self.answer(10725, Writer().i8(1).i32(7202).i32(6012).bytes())
        self.assertEqual([a for a, _ in replies], [10725, 10240])
        self.assertEqual(Reader(replies[1][1]).i8(), 1)
        self.assertEqual(self.answer(10725, b"\x01"), [(10725, b"")])


if __name__ == "__main__":
    unittest.main()

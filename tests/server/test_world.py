import unittest

import world
from wire import Reader


class RewardCentreTest(unittest.TestCase):
    def test_list_reads_back_as_the_client_reads_it(self):
        body = world.reward_centre([(7, "登录奖励", "七天", 1, [(1, "金币", 2000)]), (8, "补偿", "", 2, [])])
        r = Reader(body)
        self.assertEqual(r.u8(), 2)
        self.assertEqual((r.i32(), r.string(), r.string(), r.i8(), r.u8()), (7, "登录奖励", "七天", 1, 1))
        self.assertEqual((r.i8(), r.string(), r.i32(), r.i8(), r.i8()), (1, "金币", 2000, 1, 1))
        self.assertEqual((r.i32(), r.string(), r.string(), r.i8(), r.u8()), (8, "补偿", "", 2, 0))
        self.assertEqual(r.remaining(), 0)

    def test_jar_draw_names_the_won_entry(self):
        self.assertEqual(world.jar_kick(2).hex(), "00000002")

    def test_remaining_count_is_sixteen_bits(self):
        self.assertEqual(world.reward_centre_left(3).hex(), "0003")


class AnnouncementsTest(unittest.TestCase):
    def test_board_reads_back_as_headline_and_text_pairs(self):
        r = Reader(world.announcements([("新服", "十点开启"), ("", "")]))
        self.assertEqual(r.u8(), 2)
        self.assertEqual((r.string(), r.string(), r.string(), r.string()), ("新服", "十点开启", "", ""))
        self.assertEqual(r.remaining(), 0)


if __name__ == "__main__":
    unittest.main()

import os
import tempfile
import unittest

from guide_battle import scripted_record
from wire import Reader

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def _write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


class GuideBattleTest(unittest.TestCase):
    def test_the_packaged_battle_has_two_bouts_an_opening_and_a_closing_aside(self):
        record = scripted_record(ASSETS)
        self.assertEqual(record[:2], bytes([2, 0]))
        self.assertEqual(record[-2:], bytes([1, 5]))
        self.assertIn("山贼又来抢粮了".encode(), record)
        self.assertIn("山贼已退".encode(), record)

    def test_a_broken_table_still_writes_one_empty_bout_per_stated_bout(self):
        with tempfile.TemporaryDirectory() as root:
            _write(root, "text/cg.plist", '<?xml version="1.0"?><plist version="1.0"><dict><key>Bout</key><dict>'
                   '<key>nums</key><integer>2</integer></dict><key>Info</key><dict><key>infomation_0</key>'
                   '<string>none.csv&amp;1&amp;1&amp;1</string></dict></dict></plist>')
            self.assertEqual(scripted_record(root), bytes([2, 0, 0, 0, 0, 0, 0, 0, 1, 5]))

    def test_a_miss_and_a_course_without_travel_keep_their_short_forms(self):
        with tempfile.TemporaryDirectory() as root:
            _write(root, "text/cg.plist", '<?xml version="1.0"?><plist version="1.0"><dict><key>Bout</key><dict>'
                   '<key>nums</key><integer>1</integer></dict><key>Info</key><dict><key>infomation_0</key>'
                   '<string>b.csv</string></dict></dict></plist>')
            _write(root, "b.csv", "cameraNums,signNums,courseOfCartoon_rangeType,courseOfCartoon_showType,courseNums,"
                   "injuredNums,injuredOfCartoon_ifMiss,injuredOfCartoon_delay,bufferNums\r\n1,0,3,0,2,1,0,7,0\r\n")
            reader = Reader(scripted_record(root))
            self.assertEqual([reader.i8() for _ in range(6)], [1, 0, 1, 0, 3, 0])
            self.assertEqual([reader.i8() for _ in range(7)], [1, 0, 0, 0, 0, 0, 0])
            self.assertEqual([reader.i16() for _ in range(3)], [0, 7, 0])


if __name__ == "__main__":
    unittest.main()

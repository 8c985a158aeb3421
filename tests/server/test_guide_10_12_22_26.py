import unittest

import clearing
import modes
import new_player
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


class LaterChaptersTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("new_player")

    def send(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def copy_clearing(self):
        return self.send(clearing.COPY, Writer().i32(106).i8(7).i8(0).bytes())

    def test_a_copy_clearing_lifts_the_player_to_the_stored_chapters_level_once(self):
        cases = [(24, 20, 23), (25, 23, 25), (26, 25, 27)]
        for chapter, level, target in cases:
            with self.subTest(chapter=chapter):
                self.scenario.set_guide(chapter=chapter, level=level)
                answers = self.copy_clearing()
                self.assertEqual([a for a, _ in answers], [clearing.COPY, new_player.LEVEL_UP])
                self.assertEqual(Reader(dict(answers)[new_player.LEVEL_UP]).i32(), target)
                self.assertEqual([a for a, _ in self.copy_clearing()], [clearing.COPY])

    def test_no_level_up_after_a_copy_outside_the_copy_chapters(self):
        for chapter in (23, 27):
            self.scenario.set_guide(chapter=chapter, level=20)
            self.assertEqual([a for a, _ in self.copy_clearing()], [clearing.COPY])

    def test_the_copies_the_arena_and_the_palace_answer(self):
        for entry in (105, 106, 107):
            self.assertEqual([a for a, _ in self.send(modes.MENU_REFRESH, Writer().i32(entry).bytes())],
                             [modes.COPY_OPEN])
        self.assertEqual([a for a, _ in self.send(modes.ARENA_OPEN)], [modes.ARENA_OPEN])
        self.assertEqual([a for a, _ in self.send(modes.PALACE_OPEN)], [modes.PALACE_OPEN])
        fight = self.send(modes.COPY_FIGHT, Writer().i32(106).i8(7).i8(0).bytes())
        self.assertEqual([a for a, _ in fight], [modes.COPY_FIGHT, modes.BATTLE_INIT])


if __name__ == "__main__":
    unittest.main()

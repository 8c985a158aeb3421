import unittest

import battle
import clearing
import world
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


class Guide4To9Test(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("new_player")

    def send(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def first_chapter_sections(self):
        """(id, status, plot) of the first campaign chapter's sections as the initial load's 10200 holds them."""
        load = [body for action, body in self.send(world.RESOURCE_DATA) if action == 10200]
        first = self.scenario.state["account"].campaign.maps[0][0]
        self.assertTrue(load)
        return [(s.sid, s.status, s.plot) for s in first.sections]

    def test_each_stage_is_won_and_brings_the_next_chapters_level_once(self):
        for section, level in [(1, 2), (2, 3), (3, 4), (4, 5)]:
            with self.subTest(section=section):
                set_up = self.send(10240, battle.battle_request(0, 0, 1, section))
                self.assertEqual([action for action, _ in set_up], [10240])
                won = battle.fight_record(battle.BATTLES["short_win"].turns[0])
                self.assertEqual(self.send(10242), [(10242, won)])
                request = Writer().i8(0).i8(0).i32(1).i32(section).bytes()
                answers = self.send(clearing.CAMPAIGN, request)
                self.assertEqual([action for action, _ in answers], [clearing.CAMPAIGN, 10102])
                self.assertEqual(Reader(dict(answers)[10102]).i32(), level)
                self.assertEqual([a for a, _ in self.send(clearing.CAMPAIGN, request)], [clearing.CAMPAIGN])
        # A short clearing request brings nothing.
        self.assertEqual(self.send(clearing.CAMPAIGN, b"\x00"), [])

    def test_a_later_stored_chapter_enters_with_the_stages_before_it_passed(self):
        cases = [(0, [2, 0, 0, 0]), (4, [1, 2, 0, 0]), (6, [1, 1, 2, 0]), (7, [1, 1, 2, 0]), (8, [1, 1, 1, 2]),
                 (9, [1, 1, 1, 1])]
        for chapter, statuses in cases:
            with self.subTest(chapter=chapter):
                self.setUp()
                self.scenario.set_guide(chapter=chapter)
                sections = self.first_chapter_sections()
                self.assertEqual([s for _, s, _ in sections], statuses)
                self.assertEqual(sections[0][2], 1 if chapter == 0 else 0, "a passed stage's story is done")


if __name__ == "__main__":
    unittest.main()

import unittest

import battle
import clearing
import new_player
import world
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


class NewPlayerTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("new_player")

    def send(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_initial_load_holds_a_level_one_role_at_chapter_zero(self):
        answers = dict(self.send(world.RESOURCE_DATA))
        self.assertEqual(answers[10132], b"\x00")
        r = Reader(answers[10100])
        r.string(), r.i8()
        self.assertEqual(r.i32(), 1)

    def test_the_first_chapter_is_played_with_the_first_sections_story_pending(self):
        answers = [body for action, body in self.send(world.RESOURCE_DATA) if action == 10200]
        r = Reader(answers[0])
        self.assertEqual((r.i8(), r.i8(), r.i16(), r.u8()), (3, 0, 1, 1))
        self.assertEqual(r.i32(), 1)
        r.i16(), r.string(), r.i32(), r.i8()
        self.assertEqual(r.i8(), 2, "being played")
        r.i8(), r.i16(), r.i16()
        self.assertEqual([r.i32() for _ in range(r.u8())], [1], "the first section's story")

    def test_chapter_saves_are_recorded_and_a_short_one_is_not(self):
        for body in (b"\x01\x01", b"\x01", b"\x01\x03", b"\x00\x05"):
            self.assertEqual(self.send(new_player.GUIDE_SAVE, body), [])
        self.assertEqual(self.scenario.state["guide_saves"], [1, 3])
        self.assertEqual(self.scenario.state["account"].tutorial_chapter, 3)

    def test_the_first_stage_is_won_and_its_clearing_brings_the_level_up(self):
        set_up = self.send(10240, battle.battle_request(0, 0, 1, 1))
        self.assertEqual([action for action, _ in set_up], [10240])
        self.assertEqual([action for action, _ in self.send(10242)], [10242])
        request = Writer().i8(0).i8(0).i32(1).i32(1).bytes()
        answers = self.send(clearing.CAMPAIGN, request)
        self.assertEqual([action for action, _ in answers], [clearing.CAMPAIGN, new_player.LEVEL_UP])
        self.assertEqual(dict(answers)[new_player.LEVEL_UP].hex(), "00000002")
        # Once only.
        self.assertEqual([action for action, _ in self.send(clearing.CAMPAIGN, request)], [clearing.CAMPAIGN])


if __name__ == "__main__":
    unittest.main()

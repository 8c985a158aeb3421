import unittest

import cards
import clearing
import equipment
import forge
import guide_21
import world
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


class GuideRunTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("new_player")

    def send(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def won_entry(self, answers):
        return Reader(dict(answers)[world.JAR_KICK]).i32()

    def test_the_first_two_jar_draws_win_a_card_each_and_later_draws_win_as_before(self):
        held = self.scenario.state["account"]
        spare_before = [c.cid for c in held.cards]
        pushed = []
        for _ in range(2):
            answers = self.send(world.JAR_KICK)
            self.assertEqual([a for a, _ in answers], [world.JAR_STATE, world.JAR_KICK, cards.CARD_PUSH])
            self.assertEqual(self.won_entry(answers), 6)
            r = Reader(dict(answers)[cards.CARD_PUSH])
            r.i8()
            pushed.append(r.i32())
        self.assertEqual(pushed, [505, 506])
        self.assertEqual([c.cid for c in held.cards], spare_before + [505, 506])
        third = self.send(world.JAR_KICK)
        self.assertEqual([a for a, _ in third], [world.JAR_STATE, world.JAR_KICK])
        self.assertEqual(self.won_entry(third), world.JAR_WHEEL[1][0])

    def test_a_named_win_stays_named_after_the_card_draws(self):
        self.scenario.state["jar_won"] = 3
        for _ in range(2):
            self.assertEqual(self.won_entry(self.send(world.JAR_KICK)), 6)
        self.assertEqual(self.won_entry(self.send(world.JAR_KICK)), 3)

    def pushed_items(self, answers):
        ids = []
        for action, body in answers:
            if action == equipment.ITEM_PUSH:
                r = Reader(body)
                r.i8()
                ids.append(r.i32())
        return ids

    def test_the_first_plunder_clearing_drops_the_blueprints_and_a_later_one_drops_nothing(self):
        held = self.scenario.state["account"]
        first = self.send(clearing.PLUNDER, Writer().i8(1).bytes())
        self.assertEqual([a for a, _ in first][-1], clearing.PLUNDER)
        self.assertEqual(self.pushed_items(first), [b.gid for b in forge.BLUEPRINTS])
        self.assertTrue(all(held.item(b.gid) is not None for b in forge.BLUEPRINTS))
        self.assertEqual([a for a, _ in self.send(clearing.PLUNDER, Writer().i8(1).bytes())], [clearing.PLUNDER])

    def wear(self, suit=0):
        held = self.scenario.state["account"]
        return self.send(cards.AUTO_DRESS, Writer().i32(held.lineup[0]).i8(0).i8(suit).bytes())

    def test_the_wear_at_chapter_21_puts_the_asked_suits_blade_on_at_position_3_once(self):
        held = self.scenario.state["account"]
        cid = held.lineup[0]
        # The forge's product took the next id, which the blade has elsewhere.
        held.items.append(world.Item(806, 2002, "青龙刀", 0, 1, 3))
        self.scenario.set_guide(chapter=guide_21.CHAPTER)
        answers = self.wear(suit=1)
        self.assertEqual([a for a, _ in answers], [equipment.ITEM_PUSH, cards.AUTO_DRESS])
        [blade] = self.pushed_items(answers)
        self.assertNotEqual(blade, 806)
        self.assertEqual(held.item(blade).name, guide_21.BLADES[1].name)
        self.assertEqual([held.suits_of(cid)[i][guide_21.POSITION] for i in range(world.SUITS)], [0, blade])
        r = Reader(dict(answers)[cards.AUTO_DRESS])
        self.assertEqual((r.i32(), r.i8(), r.i8()), (cid, 0, 1))
        # Dressed once: the next wear is the plain one.
        self.assertNotIn(equipment.ITEM_PUSH, [a for a, _ in self.wear()])

    def test_the_wear_before_chapter_21_and_a_short_one_are_the_plain_wear(self):
        held = self.scenario.state["account"]
        self.scenario.set_guide(chapter=20)
        self.assertNotIn(equipment.ITEM_PUSH, [a for a, _ in self.wear()])
        self.scenario.set_guide(chapter=guide_21.CHAPTER)
        self.assertEqual([a for a, _ in self.send(cards.AUTO_DRESS, b"\x00")], [cards.REFUSAL])
        self.assertFalse(any(held.suits_of(held.lineup[0])[i][guide_21.POSITION] for i in range(world.SUITS)))


if __name__ == "__main__":
    unittest.main()

import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import equipment
import forge
from test_equipment import pushed


class ForgeTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.account = self.scenario.state["account"]

    def answer(self, action, body):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_recipe_lists_the_materials_with_what_the_account_owns(self):
        [(action, body)] = self.answer(forge.RECIPE, Writer().i8(1).i32(804).bytes())
        self.assertEqual(action, forge.RECIPE)
        r = Reader(body)
        self.assertEqual((r.i8(), r.i32(), r.u8()), (1, 804, 1))
        self.assertEqual((r.i32(), r.string(), r.i16(), r.i16(), r.string()), (3001, "强化石", 6, 36, "强化装备的石头"))
        self.assertEqual((r.i32(), r.string(), r.string(), r.i32()), (2002, "青龙刀", "一把好刀", 500))

    def test_a_craft_takes_the_materials_and_the_blueprint_and_adds_the_product(self):
        coins = self.account.game_coins
        messages = self.answer(forge.CRAFT, Writer().i8(1).i32(804).bytes())
        self.assertEqual(messages[-1], (forge.CRAFT, Writer().i8(1).bytes()))
        kinds = pushed(messages)
        self.assertIn((equipment.PUSH_SET, 803), kinds)
        self.assertIn((equipment.PUSH_DELETE, 804), kinds)
        self.assertIsNone(self.account.item(804))
        self.assertEqual(self.account.item(803).sums, 30)
        self.assertEqual(self.account.game_coins, coins - 500)
        self.assertTrue(any(i.name == "青龙刀" for i in self.account.items))

    def test_what_the_account_cannot_craft_is_refused_and_changes_nothing(self):
        before = [(i.gid, i.sums) for i in self.account.items]
        for action, body in [(forge.CRAFT, Writer().i8(0).i32(805).bytes()),  # no 玄铁
                             (forge.CRAFT, Writer().i8(1).i32(801).bytes()),  # not a blueprint
                             (forge.RECIPE, Writer().i8(1).i32(999).bytes()),
                             (forge.RECIPE, Writer().i8(1).bytes())]:
            with self.subTest(action=action, body=body):
                self.assertEqual([a for a, _ in self.answer(action, body)], [equipment.REFUSAL])
        self.assertEqual([(i.gid, i.sums) for i in self.account.items], before)


if __name__ == "__main__":
    unittest.main()

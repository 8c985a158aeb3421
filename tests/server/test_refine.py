import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import equipment
import forge
import refine
from test_equipment import pushed


def materials(*ids):
    w = Writer().i8(len(ids))
    for i in ids:
        w.i32(i)
    return w


class RefineTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")
        self.account = self.scenario.state["account"]

    def answer(self, action, body):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_server_picks_the_spare_items_and_previews_them(self):
        messages = self.answer(10512, Writer().i32(801).bytes())
        self.assertEqual([a for a, _ in messages], [10512])
        r = Reader(messages[0][1])
        self.assertEqual((r.i32(), r.i32(), r.i8()), (801, 650, 0))
        self.assertEqual([r.i32() for _ in range(r.i8())], [802, 803])
        self.account.worn[501] = [[802, 0, 0, 0, 0, 0]]
        r = Reader(self.answer(10512, Writer().i32(801).bytes())[0][1])
        r.i32(), r.i32(), r.i8()
        self.assertEqual([r.i32() for _ in range(r.i8())], [803])

    def test_the_spare_items_leave_the_blueprints_for_crafting(self):
        forge.give_blueprints(self.scenario)
        r = Reader(self.answer(10512, Writer().i32(801).bytes())[0][1])
        r.i32(), r.i32(), r.i8()
        picked = [r.i32() for _ in range(r.i8())]
        self.assertEqual(picked, [802, 803])
        self.assertFalse({b.gid for b in forge.BLUEPRINTS} & set(picked))

    def test_refining_spends_one_of_each_material_and_raises_the_step(self):
        self.account.item(803).level = 5
        messages = self.answer(10513, Writer().i32(801).bytes() + materials(803).bytes())
        self.assertEqual([a for a, _ in messages], [equipment.ITEM_PUSH, equipment.ITEM_PUSH, 10513])
        self.assertEqual(pushed(messages), [(equipment.PUSH_SET, 803), (equipment.PUSH_SET, 801)])
        r = Reader(messages[-1][1])
        # 250 experience: step 1 takes 100, step 2 takes 200, so 150 is left towards 200.
        self.assertEqual((r.i32(), r.i32(), r.i32(), r.i8()), (801, 150, 200, 1))
        self.assertEqual([(r.i8(), r.string(), r.i32()) for _ in range(r.i8())], [(1, "攻击", 20)])
        self.assertEqual((r.i8(), r.remaining()), (0, 0))
        self.assertEqual(self.account.item(803).sums, 35)

    def test_evolving_opens_on_the_next_form_and_stops_at_the_top(self):
        messages = self.answer(10530, Writer().i32(801).i8(2).bytes())
        r = Reader(messages[0][1])
        self.assertEqual((r.i32(), r.i8(), r.i32(), r.string(), r.i8(), r.i8(), r.i32()),
                         (801, 2, 2001, "青釭剑", 2, 0, 15))
        self.assertEqual([(r.i8(), r.string(), r.i32()) for _ in range(r.i8())], [(1, "攻击", 30)])
        self.assertEqual([(r.i32(), r.i8(), r.i8()) for _ in range(r.i8())], [(refine.MATERIAL_IMAGE, 1, 36)])
        self.assertEqual(r.remaining(), 0)
        self.account.item(801).star = refine.MAX_STAR - 1
        messages = self.answer(10531, Writer().i32(801).bytes())
        self.assertEqual(pushed(messages), [(equipment.PUSH_SET, 801)])
        self.assertEqual(messages[-1], (10531, Writer().i32(801).i8(0).bytes()))

    def test_what_the_account_cannot_do_is_refused_and_changes_nothing(self):
        cases = [(10512, Writer().i32(803).bytes()), (10513, Writer().i32(801).bytes() + materials().bytes()),
                 (10513, Writer().i32(801).bytes() + materials(999).bytes()),
                 (10513, Writer().i32(801).bytes() + materials(801).bytes()),
                 (10513, Writer().i32(801).i8(1).bytes()), (10530, Writer().i32(999).i8(0).bytes()),
                 (10531, b"\x00")]
        before = [(i.gid, i.sums, i.step, i.exp, i.star) for i in self.account.items]
        for action, body in cases:
            with self.subTest(action=action, body=body):
                self.assertEqual([a for a, _ in self.answer(action, body)], [equipment.REFUSAL])
        self.assertEqual([(i.gid, i.sums, i.step, i.exp, i.star) for i in self.account.items], before)


if __name__ == "__main__":
    unittest.main()

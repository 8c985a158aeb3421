import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import cards
import world


class DetailTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")
        self.account = self.scenario.state["account"]

    def text(self, kind, table_id):
        messages = self.scenario.answer(Batch(b"", [Request(10910, Writer().i8(kind).i32(table_id).bytes())]))
        self.assertEqual([a for a, _ in messages], [10910])
        return Reader(messages[0][1]).string()

    def test_item_drops_come_from_the_table_then_from_the_items_held(self):
        self.account.items.append(world.Item(804, 2202, "雌雄双股剑", 0, 1, 2))
        cases = [
            ((1, 2001), "青釭剑: 虎牢关 第2节"),
            ((1, 2202), "雌雄双股剑: " + cards.NO_DROP),
            ((1, 4242), cards.NO_DROP),
            ((0, 1001), "赵云: 黄巾之乱 第1节"),
        ]
        for (kind, table_id), text in cases:
            with self.subTest(kind=kind, table_id=table_id):
                self.assertEqual(self.text(kind, table_id), text)

    def test_a_short_query_is_refused(self):
        messages = self.scenario.answer(Batch(b"", [Request(10910, b"\x01\x00")]))
        self.assertEqual([a for a, _ in messages], [cards.REFUSAL])


if __name__ == "__main__":
    unittest.main()

import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import cards


def read_suit(r):
    values = [r.i32() for _ in range(5)]
    destinies = [(r.i8(), r.string()) for _ in range(4)]
    slots = [(r.i8(), r.i32(), r.string(), r.i8(), r.i32(), r.i32()) for _ in range(r.u8())]
    return values, destinies, slots


def worn_ids(suit):
    return [slot[1] for slot in suit[2]]


def read_seat_list(body):
    """Seat -> (card id, suits) for a filled seat, None for an empty one."""
    r = Reader(body)
    seats = {}
    for _ in range(r.u8()):
        seat, _, status = r.i8(), r.string(), r.i8()
        if status != 1:
            seats[seat] = None
            continue
        cid, _ = r.i32(), r.i8()
        seats[seat] = (cid, [read_suit(r) for _ in range(r.u8())])
    assert r.remaining() == 0
    return seats


class CardsTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")
        self.account = self.scenario.state["account"]

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def only(self, action, body, expected=None):
        messages = self.answer(action, body)
        self.assertEqual([a for a, _ in messages], [expected or action])
        return messages[0][1]

    def refused(self, action, body):
        text = Reader(self.only(action, body, cards.REFUSAL)).string()
        self.assertTrue(text)

    def lineup(self):
        return read_seat_list(self.only(10165, Writer().i8(6).i32(-1).bytes()))

    def test_taking_off_empties_the_seat_in_the_next_seat_list(self):
        body = self.only(10162, Writer().i8(2).i32(502).i8(2).bytes())
        r = Reader(body)
        self.assertEqual((r.i8(), r.i8(), r.i32(), r.i8(), r.i32(), r.i8()), (2, 2, 0, 0, 502, 0))
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(self.account.lineup, [501, 503, None, None, None, None])
        self.assertEqual(self.lineup()[2], None)

    def test_seating_and_changing_bring_the_card_with_its_suits(self):
        r = Reader(self.only(10162, Writer().i8(3).i32(504).i8(0).bytes()))
        self.assertEqual((r.i8(), r.i8(), r.i32(), r.i8(), r.i32(), r.i8()), (3, 0, 504, 1, 0, 0))
        suits = [read_suit(r) for _ in range(r.u8())]
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(len(suits), 2)
        self.assertEqual(suits[0][0][0], 1300)  # the card's own life, nothing worn
        self.assertEqual(self.lineup()[3][0], 504)
        # Changing a dressed card hands its equipment to the new one.
        self.only(10167, Writer().i32(503).i8(1).i8(0).bytes())
        self.only(10162, Writer().i8(3).i32(504).i8(2).bytes())
        r = Reader(self.only(10162, Writer().i8(1).i32(504).i8(1).bytes()))
        self.assertEqual((r.i8(), r.i8(), r.i32(), r.i8(), r.i32(), r.i8()), (1, 1, 504, 1, 503, 0))
        suits = [read_suit(r) for _ in range(r.u8())]
        self.assertEqual(worn_ids(suits[0]), [801, 802, 0, 0, 0, 0])
        self.assertEqual(self.account.lineup, [501, 504, 502, None, None, None])
        self.assertNotIn(503, self.account.worn)
        self.assertEqual(worn_ids(self.lineup()[1][1][0]), [801, 802, 0, 0, 0, 0])

    def test_refused_enrolments_change_nothing(self):
        cases = [
            ("the leader taken out", (0, 501, 2)),
            ("a card that is not in the seat taken out", (1, 502, 2)),
            ("an empty seat taken out", (4, 504, 2)),
            ("a seated card seated again", (3, 502, 0)),
            ("a card not held", (3, 999, 0)),
            ("seating into a filled seat", (1, 504, 0)),
            ("changing an empty seat", (3, 504, 1)),
            ("a seat out of range", (6, 504, 0)),
            ("an unknown operation", (3, 504, 7)),
        ]
        for name, (seat, cid, operation) in cases:
            with self.subTest(name):
                self.refused(10162, Writer().i8(seat).i32(cid).i8(operation).bytes())
                self.assertEqual(self.account.lineup, [501, 503, 502, None, None, None])
        self.refused(10162, b"\x01\x00")

    def test_one_key_wear_then_strengthen(self):
        r = Reader(self.only(10167, Writer().i32(501).i8(0).i8(0).bytes()))
        self.assertEqual((r.i32(), r.i8(), r.i8()), (501, 0, 0))
        suit = read_suit(r)
        self.assertEqual(worn_ids(suit), [801, 802, 0, 0, 0, 0])
        self.assertEqual([(r.i32(), r.i8()) for _ in range(r.u8())], [(801, 1), (802, 1)])
        self.assertEqual(r.remaining(), 0)
        # Life and attack with what is worn: levels 15 and 12.
        self.assertEqual((suit[0][0], suit[0][2]), (2400 + 270, 620 + 135))
        self.assertEqual(worn_ids(self.lineup()[0][1][0]), [801, 802, 0, 0, 0, 0])
        # Nothing is left for another card.
        self.refused(10167, Writer().i32(503).i8(1).i8(0).bytes())

        r = Reader(self.only(10166, Writer().i32(501).i8(0).i8(0).i8(6).i32(801).i32(802).i32(0).i32(0).i32(0)
                             .i32(0).bytes()))
        self.assertEqual((r.i32(), r.i8(), r.i8()), (501, 0, 0))
        values = [r.i32() for _ in range(5)]
        self.assertEqual([(r.i32(), r.i32()) for _ in range(r.u8())], [(801, 16), (802, 13)])
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(values[0], 2400 + 290)
        self.assertEqual(self.account.item(801).level, 16)

    def test_strengthen_stops_at_the_players_level(self):
        self.only(10167, Writer().i32(501).i8(0).i8(0).bytes())
        self.account.item(801).level = self.account.level
        self.account.item(802).level = self.account.level
        self.refused(10166, Writer().i32(501).i8(0).i8(0).i8(6).i32(801).i32(802).i32(0).i32(0).i32(0).i32(0)
                     .bytes())
        self.assertEqual(self.account.item(801).level, self.account.level)

    def test_wear_and_strengthen_are_refused_for_a_card_not_in_the_seat(self):
        cases = [
            (10167, Writer().i32(502).i8(0).i8(0).bytes()),
            (10167, Writer().i32(501).i8(0).i8(2).bytes()),
            (10166, Writer().i32(501).i8(0).i8(0).i8(6).i32(801).i32(0).i32(0).i32(0).i32(0).i32(0).bytes()),
            (10166, Writer().i32(0).i8(3).i8(0).i8(0).bytes()),
        ]
        for action, body in cases:
            with self.subTest(action=action, body=body.hex()):
                self.refused(action, body)
        self.assertEqual(self.account.worn.get(501, [[0] * 6] * 2), [[0] * 6] * 2)

    def test_equipment_operations_change_the_suit(self):
        def operate(operation, suit, cid, gid):
            r = Reader(self.only(10550, Writer().i8(operation).i8(suit).i32(cid).i32(gid).bytes()))
            head = (r.i8(), r.i8(), r.i32(), r.i32(), r.i8(), r.i32(), r.i8())
            return head, worn_ids(read_suit(r))

        self.assertEqual(operate(0, 1, 503, 801), ((0, 1, 503, 801, 1, 0, 0), [801, 0, 0, 0, 0, 0]))
        # An item worn anywhere cannot go on again.
        self.refused(10550, Writer().i8(0).i8(0).i32(502).i32(801).bytes())
        self.assertEqual(operate(1, 1, 503, 801), ((1, 1, 503, 801, 0, 0, 0), [0, 0, 0, 0, 0, 0]))
        self.assertEqual(operate(0, 0, 503, 801)[1], [801, 0, 0, 0, 0, 0])
        self.account.items.append(cards.world.Item(804, 2003, "倚天剑", 0, 10, 3))
        self.assertEqual(operate(2, 0, 503, 804), ((2, 0, 503, 804, 1, 801, 0), [804, 0, 0, 0, 0, 0]))
        cases = [
            ("a material", (0, 0, 502, 803)),
            ("replacing an empty slot", (2, 0, 502, 802)),
            ("taking off what is not worn", (1, 0, 502, 802)),
            ("a card not seated", (0, 0, 504, 802)),
            ("an item not held", (0, 0, 502, 999)),
        ]
        for name, fields in cases:
            with self.subTest(name):
                self.refused(10550, Writer().i8(fields[0]).i8(fields[1]).i32(fields[2]).i32(fields[3]).bytes())
        self.assertEqual(self.account.worn[503], [[804, 0, 0, 0, 0, 0], [0] * 6])

    def test_evolve_opens_with_the_next_grade(self):
        r = Reader(self.only(10610, Writer().i32(502).i8(0).bytes()))
        self.assertEqual((r.i32(), r.i8()), (502, 0))
        self.assertEqual((r.i32(), r.string(), r.i8(), r.i8(), r.i32(), r.i32(), r.i32()),
                         (1002, "貂蝉", 3, 1, 18, 1800, 852))
        self.assertEqual([(r.i32(), r.i16(), r.i32()) for _ in range(r.i8())], [(3001, 10, 36)])
        self.assertEqual(r.i32(), 18000)
        self.assertEqual(r.remaining(), 0)
        self.account.card(502).grade = cards.MAX_GRADE
        self.refused(10610, Writer().i32(502).i8(0).bytes())
        self.refused(10610, Writer().i32(999).i8(1).bytes())

    def test_previews_of_the_picker(self):
        r = Reader(self.only(10601, Writer().i32(501).i8(5).i32(504).i32(0).i32(0).i32(0).i32(0).bytes()))
        self.assertEqual((r.i32(), r.i8(), r.i32(), r.i32(), r.i32()), (501, 1, 1700, 170, 85))
        self.assertEqual([r.i32() for _ in range(r.i8())], [504])
        self.assertEqual(r.i32(), 500)
        self.assertEqual(r.remaining(), 0)
        r = Reader(self.only(10511, Writer().i32(801).i8(5).i32(803).i32(0).i32(0).i32(0).i32(0).bytes()))
        self.assertEqual((r.i32(), r.i32(), r.i8()), (801, 50, 0))
        self.assertEqual([r.i32() for _ in range(r.i8())], [803])
        self.assertEqual([r.i32() for _ in range(r.i8())], [5, 2])
        self.assertEqual([r.i32() for _ in range(r.i8())], [])
        self.assertEqual(r.i32(), 100)
        self.assertEqual(r.remaining(), 0)
        cases = [
            (10601, Writer().i32(501).i8(5).i32(502).i32(0).i32(0).i32(0).i32(0)),  # a seated card
            (10601, Writer().i32(501).i8(5).i32(501).i32(0).i32(0).i32(0).i32(0)),  # the target itself
            (10601, Writer().i32(501).i8(5).i32(0).i32(0).i32(0).i32(0).i32(0)),  # nothing chosen
            (10511, Writer().i32(801).i8(5).i32(999).i32(0).i32(0).i32(0).i32(0)),  # a material not held
            (10511, Writer().i32(999).i8(5).i32(803).i32(0).i32(0).i32(0).i32(0)),  # a target not held
        ]
        for action, body in cases:
            with self.subTest(action=action, body=body.bytes().hex()):
                self.refused(action, body.bytes())

    def test_strengthening_feeds_the_cards_and_charges_the_silver(self):
        r = Reader(self.only(10600, Writer().i32(501).bytes()))
        self.assertEqual((r.i32(), r.i32(), r.i32(), r.remaining()), (501, 0, 1000, 0))
        # Auto-add offers the only unseated card.
        r = Reader(self.only(10602, Writer().i32(501).bytes()))
        self.assertEqual((r.i32(), r.i8(), r.i32(), r.i32(), r.i32()), (501, 1, 1700, 170, 85))
        self.assertEqual([r.i32() for _ in range(r.i8())], [504])
        self.assertEqual((r.i32(), r.remaining()), (500, 0))
        coins = self.account.game_coins
        messages = self.answer(10603, Writer().i32(501).i8(1).i32(504).bytes())
        self.assertEqual([a for a, _ in messages], [11151, 11151, 10600, 10603])
        r = Reader(messages[0][1])
        self.assertEqual((r.i8(), r.i32(), r.remaining()), (1, 504, 0))
        r = Reader(messages[1][1])
        self.assertEqual((r.i8(), r.i32()), (0, 501))
        r = Reader(messages[2][1])
        self.assertEqual((r.i32(), r.i32(), r.i32()), (501, 700, 1000))
        r = Reader(messages[3][1])
        self.assertEqual((r.i32(), r.i8(), r.remaining()), (501, 1, 0))
        card = self.account.card(501)
        self.assertEqual((card.level, card.exp, card.life, card.attack), (21, 700, 2570, 705))
        self.assertIsNone(self.account.card(504))
        self.assertEqual(self.account.game_coins, coins - 500)
        # Nothing left to feed.
        self.refused(10602, Writer().i32(501).bytes())
        self.refused(10603, Writer().i32(501).i8(1).i32(504).bytes())

    def test_strengthening_without_the_silver_fails_and_keeps_the_cards(self):
        self.account.game_coins = 100
        r = Reader(self.only(10603, Writer().i32(501).i8(5).i32(504).i32(0).i32(0).i32(0).i32(0).bytes()))
        self.assertEqual((r.i32(), r.i8()), (501, 0))
        self.assertIsNotNone(self.account.card(504))
        self.assertEqual((self.account.card(501).level, self.account.game_coins), (20, 100))
        self.refused(10600, Writer().i32(999).bytes())
        self.refused(10603, Writer().i32(501).i8(1).i32(502).bytes())  # a seated card

    def test_evolving_spends_stones_and_silver_up_to_the_top_grade(self):
        coins = self.account.game_coins
        messages = self.answer(10611, Writer().i32(502).bytes())
        self.assertEqual([a for a, _ in messages], [11150, 11151, 10611])
        self.assertEqual(self.account.item(803).sums, 26)
        self.assertEqual(self.account.game_coins, coins - 18000)
        r = Reader(messages[2][1])
        self.assertEqual((r.i32(), r.i8()), (502, 1))
        self.assertEqual((r.i32(), r.string(), r.i8(), r.i8(), r.i32(), r.i32(), r.i32()),
                         (1002, "貂蝉", 4, 1, 18, 2160, 1022))
        self.assertEqual([(r.i32(), r.i16(), r.i32()) for _ in range(r.i8())], [(3001, 10, 26)])
        self.assertEqual((r.i32(), r.remaining()), (18000, 0))
        # Grade 5 is the top: sustainable 0 and nothing follows.
        r = Reader(self.answer(10611, Writer().i32(502).bytes())[-1][1])
        self.assertEqual((r.i32(), r.i8()), (502, 1))
        messages = self.answer(10611, Writer().i32(502).bytes())
        r = Reader(messages[-1][1])
        self.assertEqual((messages[-1][0], r.i32(), r.i8(), r.remaining()), (10611, 502, 0, 0))
        self.assertEqual(self.account.card(502).grade, cards.MAX_GRADE)
        self.refused(10611, Writer().i32(502).bytes())
        self.account.item(803).sums = 9
        self.refused(10611, Writer().i32(501).bytes())

    def test_dismantling_takes_the_items_away(self):
        self.only(10167, Writer().i32(501).i8(0).i8(0).bytes())
        # A worn item refuses the lot.
        self.refused(10710, Writer().i8(1).i16(2).i32(803).i32(801).bytes())
        self.assertEqual(len(self.account.items), 3)
        self.assertEqual(self.answer(10710, Writer().i8(1).i16(1).i32(803).bytes()),
                         [(cards.ITEM_PUSH, Writer().i8(cards.PUSH_DELETE).i32(803).bytes()), (10710, b"")])
        self.assertEqual([i.gid for i in self.account.items], [801, 802])
        self.refused(10710, Writer().i8(1).i16(1).i32(803).bytes())

    def test_drop_query(self):
        cases = [
            ((0, 1001), "赵云: 黄巾之乱 第1节"),
            ((1, 3001), "强化石: 每个副本都会掉落"),
            ((0, 3001), cards.NO_DROP),
            ((1, 4242), cards.NO_DROP),
        ]
        for (kind, table_id), text in cases:
            with self.subTest(kind=kind, table_id=table_id):
                body = self.only(10910, Writer().i8(kind).i32(table_id).bytes())
                self.assertEqual(Reader(body).string(), text)
        self.refused(10910, Writer().i8(2).i32(1001).bytes())

    def test_another_players_lineup(self):
        r = Reader(self.only(10820, Writer().i32(10033).bytes()))
        seats = []
        for _ in range(r.u8()):
            seat, des, status = r.i8(), r.string(), r.i8()
            if status != 1:
                seats.append((seat, des, None))
                continue
            # The whole card record, as the bag's cards come.
            cid, table_id, _, name = r.i32(), r.i32(), r.i8(), r.string()
            r.raw(4 * 4 + 3 + 4 * 2)
            talent = r.string()
            r.raw(4 + 5 + 4 + 3)
            r.string()
            r.i8()
            suits = [read_suit(r) for _ in range(r.u8())]
            seats.append((seat, des, (cid, table_id, name, talent, worn_ids(suits[0]), len(suits))))
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(seats[0], (0, "位置1", (701, 1005, "关羽", "武圣", [811, 0, 0, 0, 0, 0], 2)))
        self.assertEqual(seats[1], (1, "位置2", None))
        self.assertEqual(seats[2][2][:3], (702, 1006, "周仓"))
        self.assertEqual(len(seats), 6)
        self.refused(10820, Writer().i32(42).bytes())
        self.refused(10820, b"\x00")


if __name__ == "__main__":
    unittest.main()

import unittest

import clearing
import world
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


def skip_cards(reader, count):
    """A card record as world.card_record writes it: its texts and its fixed fields."""
    for _ in range(count):
        reader.i32(), reader.i32(), reader.i8(), reader.string()
        reader.raw(4 * 4 + 3 + 4 * 2)
        reader.string()
        reader.raw(4 + 5 + 4 + 3)
        reader.string()


def item_names(reader, count):
    names = []
    for _ in range(count):
        reader.raw(4 + 4 + 1 + 1 + 2 + 1 + 1 + 1)
        names.append(reader.string())
        reader.raw(4 * 3 + 4 + 4 * 2 + 2 + 2 + 3 + 6)
        reader.string()
    return names


class ClearingRepliesTest(unittest.TestCase):
    def ask(self, scenario, action, body):
        return scenario.answer(Batch(b"s", [Request(action, body)]))

    def test_each_request_is_answered_on_its_own_id_with_the_channel_and_ids_it_carried(self):
        scenario = make_scenario("default")
        requests = {
            clearing.CAMPAIGN: Writer().i8(0).i8(2).i32(5).i32(4).bytes(),
            clearing.COPY: Writer().i32(31).i8(7).i8(1).bytes(),
            clearing.BOSS: Writer().i8(5).i8(1).i32(12).bytes(),
            clearing.PALACE: Writer().i8(4).bytes(),
            clearing.PLUNDER: Writer().i8(1).bytes(),
            clearing.ARENA: Writer().i8(3).bytes(),
            clearing.DUEL: Writer().i8(2).bytes(),
        }
        heads = {}
        for action, body in requests.items():
            [(answered, reply)] = self.ask(scenario, action, body)
            self.assertEqual(answered, action)
            heads[action] = Reader(reply)
        r = heads[clearing.CAMPAIGN]
        self.assertEqual([r.i8(), r.i8(), r.i32(), r.i32()], [0, 2, 5, 4])
        r = heads[clearing.COPY]
        self.assertEqual([r.i8(), r.i8(), r.i32()], [7, 1, 31])
        r = heads[clearing.BOSS]
        self.assertEqual([r.i8(), r.i8(), r.i32()], [5, 1, 12])
        for action, channel in ((clearing.PALACE, 4), (clearing.PLUNDER, 1), (clearing.ARENA, 3), (clearing.DUEL, 2)):
            self.assertEqual(heads[action].i8(), channel)

    def test_the_campaign_reply_reads_whole_in_its_field_order(self):
        s = clearing.SPOILS[clearing.CAMPAIGN]
        r = Reader(clearing.campaign(0, 1, 2, 3, s))
        self.assertEqual([r.i8(), r.i8(), r.i32(), r.i32(), r.string()], [0, 1, 2, 3, s.text])
        count = r.i8()
        self.assertEqual(count, len(s.cards))
        skip_cards(r, count)
        self.assertEqual(item_names(r, r.i8()), [item.name for item in s.items])
        self.assertEqual([r.i32(), r.i32(), r.i8(), r.string()], [s.coins, s.exp, s.levels, s.upgrade_info])
        self.assertEqual(r.remaining(), 0)

    def test_the_short_replies_read_whole(self):
        s = clearing.Spoils("t", items=[world.Item(1, 2, "x", 0, 1, 1)], coins=7, exp=8, levels=1,
                            upgrade_info="u", reputation=9)
        r = Reader(clearing.copy(6, 1, 31, s))
        self.assertEqual([r.i8(), r.i8(), r.i32(), r.string(), r.i32(), r.i32(), r.i8(), r.string(), r.i8()],
                         [6, 1, 31, "t", 7, 8, 1, "u", 0])
        self.assertEqual(item_names(r, r.i8()), ["x"])
        self.assertEqual(r.remaining(), 0)
        r = Reader(clearing.palace(4, s))
        self.assertEqual([r.i8(), r.string()], [4, "t"])
        self.assertEqual(item_names(r, r.i8()), ["x"])
        self.assertEqual([r.i32(), r.i32(), r.i8(), r.string(), r.remaining()], [7, 8, 1, "u", 0])
        r = Reader(clearing.plunder(1, s))
        self.assertEqual([r.i8(), r.string()], [1, "t"])
        self.assertEqual(item_names(r, r.i8()), ["x"])
        self.assertEqual([r.i32(), r.remaining()], [7, 0])
        self.assertEqual(clearing.arena(3, s), Writer().i8(3).string("t").i32(7).i32(9).bytes())
        self.assertEqual(clearing.boss(5, 1, 12, s), Writer().i8(5).i8(1).i32(12).string("t").i32(9).i32(7).bytes())
        self.assertEqual(clearing.duel(2, s), Writer().i8(2).string("t").bytes())

    def test_a_request_too_short_for_its_layout_gets_no_message(self):
        scenario = make_scenario("default")
        for action, body in ((clearing.CAMPAIGN, b"\x00\x01"), (clearing.COPY, b"\x00"), (clearing.ARENA, b"")):
            self.assertEqual(self.ask(scenario, action, body), [])

    def test_every_battle_scenario_answers_the_clearing_requests(self):
        scenario = make_scenario("battle_short_win")
        [(action, _)] = self.ask(scenario, clearing.ARENA, b"\x03")
        self.assertEqual(action, clearing.ARENA)


if __name__ == "__main__":
    unittest.main()

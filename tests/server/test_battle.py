import unittest

from battle import (BATTLES, BATTLE_SECTIONS, PRAYERS, Bout, Camera, Hit, Record, Talk, battle_init,
                    battle_request, fight_record, read_battle_request)
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


def one_hit(hit, **camera):
    return fight_record(Record(bouts=[Bout(cameras=[Camera(hits=[hit], **camera)])]))


class FightRecordTest(unittest.TestCase):
    def test_a_miss_is_six_bytes_and_three_shorts(self):
        landed_free = fight_record(Record(bouts=[Bout(cameras=[Camera(hits=[])])]))
        miss = one_hit(Hit(lands=False, on_att_pos=4, delay=7))
        self.assertEqual(len(miss) - len(landed_free), 12)
        # Right after the wind-up (2 + 1 + 25), the course block (2 + 1 + 20) and the hit count.
        at = 2 + 1 + 1 + 25 + 2 + 1 + 20 + 1
        self.assertEqual(miss[at:at + 12], bytes([0, 4, 0, 0, 1, 0, 0, 100, 0, 7, 0, 0]))

    def test_show_type_0_keeps_its_range_byte_and_sends_no_course_list(self):
        still = fight_record(Record(bouts=[Bout(cameras=[Camera(show_type=0, range_type=5, hits=[])])]))
        moving = fight_record(Record(bouts=[Bout(cameras=[Camera(hits=[])])]))
        self.assertEqual(len(moving) - len(still), 1 + 20)
        at = 2 + 1 + 1 + 25
        self.assertEqual(still[at:at + 2], bytes([5, 0]))

    def test_a_death_skill_carries_its_hits_and_one_byte_more(self):
        plain = one_hit(Hit())
        nested = one_hit(Hit(death_skill=(1, [Hit(lands=False)])))
        self.assertEqual(len(nested) - len(plain), 1 + 1 + 12 + 1)

    def test_dialogue_lists_are_joined_with_semicolons(self):
        data = fight_record(Record(bouts=[Bout(cameras=[], before=Talk(["甲", "乙"], [1, 0], ["x", "y"], [0, 1]))]))
        reader = Reader(data)
        self.assertEqual([reader.i8(), reader.i8(), reader.i8(), reader.i8()], [1, 0, 0, 1])
        self.assertEqual([reader.string() for _ in range(4)], ["甲;乙", "1;0", "x;y", "0;1"])
        self.assertEqual([reader.i8(), reader.i8(), reader.i8()], [0, 1, 3])
        self.assertEqual(reader.remaining(), 0)

    def test_lists_over_127_entries_are_refused(self):
        with self.assertRaises(ValueError):
            fight_record(Record(bouts=[Bout(cameras=[Camera(hits=[Hit()] * 128)])]))

    def test_set_up_writes_empty_seats_as_one_byte(self):
        full = battle_init(0, 0, 1, 1, 1, 3, 1, [None] * 6, [None] * 6)
        self.assertEqual(len(full), 2 + 8 + 2 + 4 + 1 + 6 + 1 + 6)


class BattleScenarioTest(unittest.TestCase):
    def ask(self, scenario, action, body=b""):
        return scenario.answer(Batch(b"s", [Request(action, body)]))

    def test_the_section_picks_the_battle_and_each_turn_has_its_record(self):
        scenario = make_scenario("default")
        request = battle_request(0, 0, 1, BATTLE_SECTIONS.index("three_waves") + 1)
        self.assertEqual(read_battle_request(request)[3], 3)
        [(action, set_up)] = self.ask(scenario, 10240, request)
        self.assertEqual(action, 10240)
        # The set-up comes back in the request's channel, for the stage it named.
        self.assertEqual(set_up, BATTLES["three_waves"].set_up(1, channel=0, chapter=1, section=3))
        self.assertEqual(set_up[0], 0)
        turns = BATTLES["three_waves"].turns
        for turn in range(3):
            [(action, record)] = self.ask(scenario, 10242)
            self.assertEqual((action, record), (10242, fight_record(turns[turn])))
            [(action, wave)] = self.ask(scenario, 10241, Writer().i8(turn + 2).bytes())
            self.assertEqual(action, 10241)
            self.assertEqual(wave, BATTLES["three_waves"].wave(min(turn + 2, 3)))

    def test_a_wave_brings_new_enemies_and_keeps_the_own_side(self):
        battle = BATTLES["three_waves"]
        reader = Reader(battle.wave(2))
        self.assertEqual(reader.i8(), 6)
        self.assertEqual([reader.i8(), reader.i32(), reader.i32(), reader.i8(), reader.i32()], [1, 1, 100, 0, 1])
        self.assertEqual(reader.string(), "敌2-0")
        own = battle_init(0, 0, 0, 0, 0, 0, 0, [], battle.own)[17:]
        self.assertTrue(battle.set_up(1).endswith(own))
        self.assertTrue(battle.wave(2).endswith(own))

    def test_a_revival_answers_with_the_card_it_was_sent(self):
        scenario = make_scenario("battle_loss")
        self.assertEqual(self.ask(scenario, 10243, Writer().i32(102).bytes()), [(10243, Writer().i32(102).bytes())])
        self.assertEqual(self.ask(scenario, 10243, b"\x00\x01"), [])
        self.assertEqual(scenario.state["revived"], [102])

    def test_turn_flow_opens_its_battle_with_the_second_sync(self):
        scenario = make_scenario("turn_flow")
        self.assertEqual(self.ask(scenario, 50000), [(50000, b"\x00")])
        self.assertEqual(self.ask(scenario, 50000), [(50000, b"\x00"), (10240, BATTLES["three_waves"].set_up(1))])
        self.assertEqual(self.ask(scenario, 50000), [(50000, b"\x00")])

    def test_each_battle_has_its_own_scenario(self):
        for name, battle in BATTLES.items():
            scenario = make_scenario("battle_" + name)
            self.assertEqual(self.ask(scenario, 10240, battle_request(0, 0, 1, 1)), [(10240, battle.set_up(1, 0))])
            self.assertEqual(self.ask(scenario, 10242), [(10242, fight_record(battle.turns[0]))])

    def test_the_set_up_request_needs_six_seats_with_no_card_twice(self):
        scenario = make_scenario("default")
        seats = [(5001, 901), (0, 12), (0, 0), (0, 14), (0, 0), (0, 16)]
        [(action, _)] = self.ask(scenario, 10240, battle_request(0, 1, 7, 1, seats))
        self.assertEqual(action, 10240)
        self.assertEqual(scenario.state["seats"], seats)
        refused = {
            "five seats": battle_request(0, 1, 7, 1, seats[:5]),
            "seven seats": battle_request(0, 1, 7, 1, seats + [(0, 0)]),
            "cut short": battle_request(0, 1, 7, 1, seats)[:-1],
            "a byte too many": battle_request(0, 1, 7, 1, seats) + b"\0",
            "one card in two seats": battle_request(0, 1, 7, 1, [(0, 12)] * 2 + [(0, 0)] * 4),
            "no seats at all": Writer().i8(0).i8(0).i32(1).i32(1).bytes(),
        }
        for name, body in refused.items():
            with self.subTest(name):
                scenario.state.pop("refused", None)
                self.assertEqual(self.ask(scenario, 10240, body), [])
                self.assertIn("refused", scenario.state)

    def test_each_blessing_has_its_text_and_an_unknown_one_an_empty_reply(self):
        scenario = make_scenario("default")
        for option, text in enumerate(PRAYERS):
            [(action, body)] = self.ask(scenario, 10230, bytes([option]))
            self.assertEqual(action, 10230)
            reader = Reader(body)
            self.assertEqual(reader.string(), text)
            self.assertEqual(reader.remaining(), 0)
        for body in (bytes([4]), bytes([0xFF]), b""):
            self.assertEqual(self.ask(scenario, 10230, body), [(10230, b"")])


if __name__ == "__main__":
    unittest.main()

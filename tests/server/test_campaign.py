import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import campaign


def read_entries(r):
    return [(r.string(), r.i32(), r.i8()) for _ in range(r.u8())]


def read_campaign(body):
    """10200 read back whole: (difficulty, open level, chapters as (id, status, stories, sections, chests))."""
    r = Reader(body)
    _, difficulty, open_level = r.i8(), r.i8(), r.i16()
    chapters = []
    for _ in range(r.u8()):
        cid, _, _, _, _, status, _, _, _ = r.i32(), r.i16(), r.string(), r.i32(), r.i8(), r.i8(), r.i8(), r.i16(), r.i16()
        stories = [r.i32() for _ in range(r.u8())]
        for _ in range(r.u8()):
            r.i16(), r.i16()
        sections = []
        for _ in range(r.u8()):
            sid, _, _, _, times = r.i32(), r.string(), r.i32(), r.i8(), r.i8()
            r.i16(), r.string(), r.i8()
            read_entries(r)
            s_status, _, plot, _, _ = r.i8(), r.i8(), r.i8(), r.i16(), r.i8()
            sections.append((sid, s_status, times, plot))
        chests = []
        for _ in range(2):
            chests.append(r.i8())
            r.string()
            read_entries(r)
        chapters.append((cid, status, stories, sections, chests))
    assert r.remaining() == 0
    return difficulty, open_level, chapters


class CampaignTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.held = self.scenario.state["account"].campaign

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def only(self, action, body=b""):
        messages = self.answer(action, body)
        self.assertEqual([a for a, _ in messages], [action])
        return Reader(messages[0][1])

    def test_the_initial_load_brings_every_section_state_a_story_chests_and_offers(self):
        messages = self.answer(11000, b"\x63")
        loads = [read_campaign(b) for a, b in messages if a == 10200]
        self.assertEqual([(d, level) for d, level, _ in loads], [(0, 1), (1, 20), (2, 40)])
        normal = loads[0][2]
        self.assertEqual([c[1] for c in normal], [1, 2, 0])
        states = {s[1] for c in normal for s in c[3]}
        self.assertEqual(states, {0, 1, 2})
        self.assertIn(0, [s[2] for c in normal for s in c[3]])
        self.assertEqual(normal[1][2], [4])
        self.assertEqual(normal[0][4], [campaign.READY, campaign.READY])
        offer = Reader(dict(messages)[10220])
        self.assertEqual(offer.u8(), 3)

    def test_a_won_stage_passes_its_section_and_opens_the_next(self):
        [(action, body)] = self.answer(10201, Writer().i8(0).i32(2).i32(4).bytes())
        r = Reader(body)
        self.assertEqual((action, r.i8(), r.i32(), r.i8()), (10201, 0, 2, 2))
        r.i8(), r.i8(), r.i8()
        self.assertEqual((r.i32(), r.i8(), r.i8(), r.i8()), (4, 2, 1, 3))
        self.assertEqual((r.i32(), r.i8(), r.i32(), r.i8()), (2, 2, 5, 2))
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(self.answer(10201, Writer().i8(0).i32(99).i32(4).bytes()), [])

    def test_a_chest_is_claimed_once(self):
        body = Writer().i8(0).i32(1).i8(0).bytes()
        self.assertEqual(self.only(10202, body).raw(7), Writer().i8(0).i32(1).i8(0).i8(campaign.CLAIMED).bytes())
        r = self.only(10202, body)
        r.raw(6)
        self.assertEqual(r.i8(), campaign.CLAIMED)
        unknown = self.only(10202, Writer().i8(0).i32(9).i8(1).bytes())
        unknown.raw(6)
        self.assertEqual(unknown.i8(), 0)

    def test_bought_attempts_and_sweeps_answer_their_section(self):
        r = self.only(10204, Writer().i8(0).i32(1).i32(2).bytes())
        self.assertEqual((r.i8(), r.i32(), r.i32(), r.i8()), (0, 1, 2, campaign.BOUGHT_TIMES))
        self.assertEqual(self.held.chapter(0, 1).section(2).times, campaign.BOUGHT_TIMES)
        r = self.only(10203, Writer().i8(0).i32(1).i32(1).bytes())
        self.assertEqual((r.i8(), r.i32(), r.i32()), (0, 1, 1))
        runs = [(r.string(), r.i32(), r.i32(), r.u8()) for _ in range(r.u8())]
        self.assertEqual(len(runs), 3)
        self.assertEqual(r.remaining(), 0)

    def test_the_hire_is_paid_from_the_coins_and_a_refresh_brings_new_offers(self):
        coins = self.scenario.state["account"].game_coins
        self.assertEqual(self.only(10222, Writer().i32(450).bytes()).i8(), 1)
        self.assertEqual(self.scenario.state["account"].game_coins, coins - 450)
        self.assertEqual(self.only(10222, Writer().i32(coins).bytes()).i8(), 0)
        self.assertEqual(self.held.hired, [450, coins])
        before = [m.card.cid for m in self.held.offer]
        r = self.only(10221)
        self.assertEqual(r.u8(), 3)
        self.assertNotEqual([m.card.cid for m in self.held.offer], before)

    def test_short_bodies_get_no_answer(self):
        for action in (10202, 10203, 10204, 10222):
            self.assertEqual(self.answer(action, b"\x00"), [], action)


if __name__ == "__main__":
    unittest.main()

import unittest

import world
from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer


def read_jar_entries(r):
    """(entry id, kind, name, count) per entry, as the client's jar decoder reads them."""
    entries = []
    for _ in range(r.u8()):
        kind, name = r.i8(), r.string()
        if kind not in (0, 1, 2, 3):
            r.i32()
        entry_id, count = r.i32(), r.i32()
        r.i8(), r.i8()
        entries.append((entry_id, kind, name, count))
    return entries


class RewardCentreTest(unittest.TestCase):
    def test_list_reads_back_as_the_client_reads_it(self):
        body = world.reward_centre([(7, "登录奖励", "七天", 1, [(1, "金币", 2000)]), (8, "补偿", "", 2, [])])
        r = Reader(body)
        self.assertEqual(r.u8(), 2)
        self.assertEqual((r.i32(), r.string(), r.string(), r.i8(), r.u8()), (7, "登录奖励", "七天", 1, 1))
        self.assertEqual((r.i8(), r.string(), r.i32(), r.i8(), r.i8()), (1, "金币", 2000, 1, 1))
        self.assertEqual((r.i32(), r.string(), r.string(), r.i8(), r.u8()), (8, "补偿", "", 2, 0))
        self.assertEqual(r.remaining(), 0)

    def test_jar_draw_names_the_won_entry(self):
        self.assertEqual(world.jar_kick(2).hex(), "00000002")

    def test_remaining_count_is_sixteen_bits(self):
        self.assertEqual(world.reward_centre_left(3).hex(), "0003")


def read_sign_in_book(r):
    """The counts and, per tab, (entry id, first text, status, reward names) as the client reads them."""
    counts = (r.i8(), r.i8(), r.i32())
    tabs = []
    for _ in range(r.u8()):
        kind, entries = r.i8(), []
        for _ in range(r.u8()):
            rid, first, _second, status = r.i32(), r.string(), r.string(), r.i8()
            names = []
            for _ in range(r.u8()):
                reward_kind, name = r.i8(), r.string()
                if reward_kind not in (0, 1, 2, 3):
                    r.i32()
                r.i32(), r.i8(), r.i8()
                names.append(name)
            if kind == 2:
                names += [r.i32(), r.i32()]
            entries.append((rid, first, status, names))
        tabs.append(entries)
    return counts, tabs


class SignInBookTest(unittest.TestCase):
    def test_the_book_has_three_tabs_and_the_ranking_tab_brings_money(self):
        r = Reader(world.sign_in_book())
        counts, tabs = read_sign_in_book(r)
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(counts, (5, 1, 0))
        self.assertEqual([len(tab) for tab in tabs], [2, 2, 2])
        self.assertEqual(tabs[0][0], (1, "第一天", 1, ["金币"]))
        self.assertEqual(tabs[2][0], (21, "第一名", 0, ["元宝", 5000, 800]))
        # One claimable entry in all, as the home page's badge counts it.
        self.assertEqual(sum(entry[2] == 1 for tab in tabs for entry in tab), 1)

    def test_an_update_carries_counts_except_on_the_ranking_tab(self):
        self.assertEqual(world.sign_in_update(0, 2, 1, (6, 1, 0)).hex(), "00" "06" "01" "00000000" "00000002" "01")
        self.assertEqual(world.sign_in_update(2, 21, 2).hex(), "02" "00000015" "02")

    def test_the_initial_load_brings_the_book(self):
        scenario = make_scenario("returning_player")
        actions = [action for action, _ in scenario.answer(Batch(b"", [Request(world.RESOURCE_DATA, b"")]))]
        self.assertIn(world.SIGN_IN_BOOK, actions)


class JarTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_home_page_brings_a_wheel_of_eight(self):
        r = Reader(world.home_page())
        self.assertEqual((r.i32(), r.i8()), (1800, 3))
        entries = read_jar_entries(r)
        self.assertEqual([e[0] for e in entries], list(range(1, 9)))
        self.assertEqual(entries[1], (2, 4, "强化石", 2))
        self.assertEqual(r.remaining(), 0)

    def test_a_draw_names_a_wedge_and_counts_the_draws_down(self):
        for kicks_left in (2, 1, 0, 0):
            messages = self.answer(world.JAR_KICK)
            self.assertEqual([a for a, _ in messages], [world.JAR_STATE, world.JAR_KICK])
            self.assertEqual(messages[1][1].hex(), "00000002")
            r = Reader(messages[0][1])
            self.assertEqual((r.i32(), r.i8(), r.remaining()), (1800, kicks_left, 0))

    def test_a_refresh_swaps_the_wheel_and_the_draw_follows_it(self):
        (action, body), = self.answer(world.JAR_REFRESH)
        r = Reader(body)
        self.assertEqual([e[0] for e in read_jar_entries(r)], list(range(11, 19)))
        self.assertEqual(r.remaining(), 0)
        self.assertEqual(self.answer(world.JAR_KICK)[1][1].hex(), "0000000c")
        (action, body), = self.answer(world.JAR_STATE)
        self.assertEqual(body.hex(), "0000070802")


class RewardCentreClaimTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("returning_player")

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_a_claim_confirms_the_entry_and_counts_what_is_left(self):
        claim = self.answer(world.REWARD_CENTRE_CLAIM, Writer().i32(7).bytes())
        self.assertEqual(claim, [(world.REWARD_CENTRE_CLAIM, bytes.fromhex("0000000702")),
                                 (world.REWARD_CENTRE_LEFT, bytes.fromhex("0000"))])
        # An unknown id comes back unchanged; a short request gets an empty confirmation.
        self.assertEqual(self.answer(world.REWARD_CENTRE_CLAIM, Writer().i32(99).bytes())[0][1].hex(), "0000006300")
        self.assertEqual(self.answer(world.REWARD_CENTRE_CLAIM, b"\x01"), [(world.REWARD_CENTRE_CLAIM, b"")])

    def test_the_initial_load_says_how_many_rewards_wait_before_entering(self):
        actions = [a for a, _ in self.answer(11000, b"\x63")]
        self.assertEqual(actions[-2:], [world.REWARD_CENTRE_LEFT, 10019])

    def test_claiming_all_leaves_none(self):
        self.assertEqual(self.answer(world.REWARD_CENTRE_CLAIM_ALL),
                         [(world.REWARD_CENTRE_CLAIM_ALL, b""), (world.REWARD_CENTRE_LEFT, bytes.fromhex("0000"))])
        r = Reader(self.answer(world.REWARD_CENTRE)[0][1])
        r.u8()
        self.assertEqual((r.i32(), r.string(), r.string(), r.i8()), (7, "登录奖励", "连续登录七天的奖励", 2))


class DailyTasksTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("daily_tasks")

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_list_reads_back_as_the_client_reads_it(self):
        r = Reader(world.tasks(self.scenario.state["account"].tasks))
        self.assertEqual((r.u8(), r.i8(), r.string(), r.i16()), (2, 0, "每日", 3))
        self.assertEqual((r.i32(), r.i32(), r.string(), r.i32(), r.i32(), r.i8(), r.u8()),
                         (11, 0, "签到", 1, 1, 1, 1))
        self.assertEqual((r.i8(), r.string(), r.i32(), r.i8(), r.i8()), (1, "金币", 100, 1, 1))

    def test_collecting_takes_the_waiting_tasks_of_the_named_group_and_pushes_the_unlocked_one(self):
        messages = self.answer(world.TASKS_COLLECT_ALL, b"\x00")
        self.assertEqual([a for a, _ in messages], [world.TASKS_COLLECT_ALL, world.TASKS_PUSHED])
        self.assertEqual(messages[0][1].hex(), "02" + "000000000b" + "00" * 8 + "01" + "000000000d" + "00" * 8 + "01")
        r = Reader(messages[1][1])
        self.assertEqual((r.i16(), r.i32(), r.i8(), r.i32(), r.string()), (1, 14, 0, 0, "新任务"))
        self.assertEqual((r.i32(), r.i32(), r.i8(), r.u8(), r.remaining()), (0, 1, 0, 0, 0))
        self.assertEqual([t[0] for t in self.scenario.state["account"].tasks[0][1]], [12, 14])
        # Again, or for a group that is not there, or a short request: nothing collected, nothing pushed.
        for request in (b"\x00", b"\x07", b""):
            self.assertEqual(self.answer(world.TASKS_COLLECT_ALL, request), [(world.TASKS_COLLECT_ALL, b"\x00")])


class AchievementsTest(unittest.TestCase):

    def setUp(self):
        self.scenario = make_scenario("returning_player")

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def loaded(self):
        """(category id, [achievement ids]) per category and the finished count, as the client's decoder reads
        10190 from the initial load."""
        body = dict(self.answer(11000, b"\x63"))[10190]
        r = Reader(body)
        categories = []
        for _ in range(r.u8()):
            category_id, _ = r.i8(), r.string()
            ids = []
            for _ in range(r.i16()):
                ids.append(r.i32())
                r.string(), r.i32(), r.i32(), r.i8(), r.i32()
            categories.append((category_id, ids))
        return categories, r.i32()

    def test_a_claim_is_confirmed_and_the_achievement_leaves_the_account(self):
        self.assertEqual(self.answer(world.ACHIEVEMENT_CLAIM, Writer().i8(1).i32(301).bytes()),
                         [(world.ACHIEVEMENT_CLAIM, bytes.fromhex("010000012d00000000000000000200000000" "00000000"))])
        self.assertEqual(self.loaded(), ([(1, [302]), (2, [311])], 5))

    def test_an_unfinished_or_unknown_claim_changes_nothing_and_a_short_one_gets_an_empty_answer(self):
        for category_id, achievement_id in ((1, 302), (2, 301), (9, 301)):
            reply = self.answer(world.ACHIEVEMENT_CLAIM, Writer().i8(category_id).i32(achievement_id).bytes())
            self.assertEqual(len(reply[0][1]), 22)
        self.assertEqual(self.loaded(), ([(1, [301, 302]), (2, [311])], 4))
        self.assertEqual(self.answer(world.ACHIEVEMENT_CLAIM, b"\x01\x00"), [(world.ACHIEVEMENT_CLAIM, b"")])


class AnnouncementsTest(unittest.TestCase):
    def test_board_reads_back_as_headline_and_text_pairs(self):
        r = Reader(world.announcements([("新服", "十点开启"), ("", "")]))
        self.assertEqual(r.u8(), 2)
        self.assertEqual((r.string(), r.string(), r.string(), r.string()), ("新服", "十点开启", "", ""))
        self.assertEqual(r.remaining(), 0)

    def test_the_settings_row_gets_the_scenarios_board_for_an_empty_request(self):
        scenario = make_scenario("returning_player")
        (action, body), = scenario.answer(Batch(b"", [Request(world.ANNOUNCEMENTS, b"")]))
        self.assertEqual(action, world.ANNOUNCEMENTS)
        r = Reader(body)
        self.assertEqual(r.u8(), 2)
        self.assertEqual(r.string(), "新服开启")
        r.string()
        self.assertEqual((r.string(), r.string(), r.remaining()), ("活动预告", "周末双倍经验。", 0))


if __name__ == "__main__":
    unittest.main()

import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import social
import world


def strangers_of(body):
    r = Reader(body)
    found = []
    for _ in range(r.u8()):
        found.append((r.i32(), r.string()))
        r.i16(), r.i32(), r.i32(), r.i8(), r.i8(), r.i8(), r.i8()
    return found


class SocialTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    @property
    def held(self):
        return self.scenario.state["social"]

    def test_the_initial_load_carries_the_held_friends(self):
        self.assertEqual(social.friend_data(self.held), world.friends())

    def test_suggestions_and_searches_by_id_or_name(self):
        (action, body), = self.answer(social.MORE)
        self.assertEqual(action, social.MORE)
        self.assertEqual([i for i, _ in strangers_of(body)], [10061, 10062, 10063])
        for flag, text, expected in ((1, "10062", [10062]), (0, "张", [10061]), (1, "404", []), (0, "", [10061, 10062, 10063])):
            (action, body), = self.answer(social.SEARCH, Writer().i8(flag).string(text).bytes())
            self.assertEqual([i for i, _ in strangers_of(body)], expected, text)
        self.assertEqual(self.scenario.state["searches"][0], (1, "10062"))

    def test_a_friend_request_answers_the_message_and_leaves_the_suggestions(self):
        messages = self.answer(social.ADD, Writer().i32(10061).bytes())
        self.assertEqual(messages, [(social.ADD, Writer().i32(10061).string("好友申请已发送").bytes())])
        (_, body), = self.answer(social.MORE)
        self.assertNotIn(10061, [i for i, _ in strangers_of(body)])

    def test_give_collect_and_one_key(self):
        self.assertEqual(self.answer(social.GIVE, Writer().i32(10033).bytes()),
                         [(social.GIVE, Writer().i32(10033).i8(19).i8(1).bytes())])
        # Given once a day: the second give changes nothing.
        self.assertEqual(self.answer(social.GIVE, Writer().i32(10033).bytes()),
                         [(social.GIVE, Writer().i32(10033).i8(19).i8(1).bytes())])
        self.assertEqual(self.answer(social.COLLECT, Writer().i32(10047).bytes()),
                         [(social.COLLECT, Writer().i32(10047).i8(1).bytes())])
        (_, body), = self.answer(social.ONE_KEY)
        self.assertEqual(body, Writer().u8(2).i32(10033).i8(1).i8(1).i32(10047).i8(1).i8(1).bytes())

    def test_answers_to_requests_by_request_id(self):
        messages = self.answer(social.APPLY, Writer().u8(2).i32(0).i8(0).i32(99).i8(0).bytes())
        self.assertEqual(messages, [(social.APPLY, Writer().u8(2).i32(10051).i8(0).i32(99).i8(2).bytes())])
        self.assertIn(10051, self.held["friends"])
        self.assertEqual(self.held["applicants"], {})

    def test_delete_and_the_friend_duel(self):
        messages = self.answer(social.DUEL, Writer().i8(2).i32(10033).bytes())
        self.assertEqual([a for a, _ in messages], [social.DUEL, social.BATTLE_SET_UP])
        self.assertEqual(messages[1][1][0], social.FRIEND_DUEL_CHANNEL)
        self.assertEqual(self.answer(social.DELETE, Writer().i32(10033).bytes()),
                         [(social.DELETE, Writer().i32(10033).string("已删除").bytes())])
        self.assertNotIn(10033, self.held["friends"])
        # Nobody to duel any more.
        self.assertEqual(self.answer(social.DUEL, Writer().i8(2).i32(10033).bytes()), [(social.DUEL, b"")])

    def test_short_bodies_are_answered_empty_and_change_nothing(self):
        before = repr(self.held)
        for action, body in ((social.SEARCH, b"\x01\x00"), (social.GIVE, b"\x00"), (social.ADD, b""),
                             (social.APPLY, Writer().u8(2).i32(0).i8(0).bytes()), (social.DELETE, b"\x00\x00")):
            self.assertEqual(self.answer(action, body), [(action, b"")], action)
        self.assertEqual(repr(self.held), before)


if __name__ == "__main__":
    unittest.main()

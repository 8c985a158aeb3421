import io
import json
import unittest
import urllib.error
import urllib.request

import new_player
import world
from protocol import decode_reply, encode_batch
from scenario import make_scenario
from server import GameServer
from wire import Reader


class GuideControlTest(unittest.TestCase):
    """POST /_control {"guide": {"chapter": N, "level": L}} sets what the next login enters with."""

    def start(self, name):
        self.server = GameServer(0, make_scenario(name), log=io.StringIO()).start()
        self.addCleanup(self.server.stop)
        return self.server.scenario

    def post(self, body, path="/"):
        request = urllib.request.Request(self.server.url.rstrip("/") + path, data=body, method="POST")
        try:
            with urllib.request.urlopen(request, timeout=5) as response:
                return response.status, response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def control(self, command):
        return self.post(json.dumps(command).encode(), path="/_control")[0]

    def login(self):
        """(stored chapter, level) of the initial load."""
        status, body = self.post(encode_batch("s", [(world.RESOURCE_DATA, b"")]))
        self.assertEqual(status, 200)
        answers = dict(decode_reply(body))
        r = Reader(answers[10100])
        r.string(), r.i8()
        return Reader(answers[10132]).i8(), r.i32()

    def test_either_key_sets_the_next_login_and_a_save_changes_it_afterwards(self):
        scenario = self.start("new_player")
        # A role made in this conversation enters at level 1 unless the command says otherwise.
        scenario.state["created"] = (1, "新手")
        self.assertEqual(self.control({"guide": {"chapter": 6, "level": 11}}), 200)
        self.assertEqual(self.login(), (6, 11))
        self.assertEqual(self.control({"guide": {"level": 14}}), 200)
        self.assertEqual(self.login(), (6, 14))
        self.assertEqual(self.control({"guide": {"chapter": 8}}), 200)
        self.post(encode_batch("s", [(new_player.GUIDE_SAVE, b"\x01\x09")]))
        self.assertEqual(self.login()[0], 9, "the save after the command holds")

    def test_bad_commands_are_refused_and_change_nothing(self):
        scenario = self.start("new_player")
        cases = [{"guide": 5}, {"guide": {"chapter": -1}}, {"guide": {"chapter": 128}}, {"guide": {"level": 0}},
                 {"guide": {"level": "3"}}, {"guide": {"chapter": True}}, {"guide": {"stage": 2}},
                 {"guide": {"chapter": 4, "level": 1.5}}]
        for command in cases:
            with self.subTest(command=command):
                self.assertEqual(self.control(command), 400)
        self.assertEqual(self.login(), (0, 1))
        self.assertNotIn("guide_next_level", scenario.state)


if __name__ == "__main__":
    unittest.main()

import http.client
import io
import json
import os
import re
import select
import subprocess
import sys
import time
import unittest
import urllib.error
import urllib.request
import zipfile

from protocol import ProtocolError, decode_batch, decode_reply, encode_batch, encode_reply
from protocol import Batch, Request
from scenario import AREA_SERVERS, CLOSED_PORT, RETURNING_PLAYER, default_scenario, make_scenario
from server import GameServer
from wire import Reader, WireError, Writer, read_fields, read_request

HERE = os.path.dirname(os.path.abspath(__file__))

# Two requests, 1001 with body 00 07 and 50000 with an empty body, under the session "abc".
BATCH = bytes.fromhex("0003616263" "000c" "0002" "03e9" "0002" "0007" "c350" "0000")


class WireTest(unittest.TestCase):
    def test_layouts(self):
        cases = [
            (lambda w: w.i8(-1), "ff"),
            (lambda w: w.boolean(True).boolean(False), "0100"),
            (lambda w: w.i16(-2), "fffe"),
            (lambda w: w.u16(65534), "fffe"),
            (lambda w: w.i32(1), "00000001"),
            (lambda w: w.u32(0xDEADBEEF), "deadbeef"),
            (lambda w: w.i64(-2), "fffffffffffffffe"),
            (lambda w: w.f32(1.0), "0000803f"),
            (lambda w: w.string("abc"), "0003616263"),
            (lambda w: w.string(""), "0000"),
            (lambda w: w.string("中"), "0003e4b8ad"),
        ]
        for write, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(write(Writer()).bytes().hex(), expected)

    def test_reads_back_what_was_written(self):
        data = (Writer().i8(-128).u8(255).boolean(True).i16(-32768).u16(65535).i32(-2**31).u32(2**32 - 1)
                .i64(-2**63).f32(-0.15625).string("名字").bytes())
        reader = Reader(data)
        self.assertEqual([reader.i8(), reader.u8(), reader.boolean(), reader.i16(), reader.u16(), reader.i32(),
                          reader.u32(), reader.i64(), reader.f32(), reader.string()],
                         [-128, 255, True, -32768, 65535, -2**31, 2**32 - 1, -2**63, -0.15625, "名字"])
        self.assertEqual(reader.remaining(), 0)

    def test_short_reads_raise(self):
        cases = [
            ("u8 of nothing", b"", lambda r: r.u8()),
            ("i16 of one byte", b"\x00", lambda r: r.i16()),
            ("i64 of seven bytes", b"\x00" * 7, lambda r: r.i64()),
            ("string whose length lies", b"\x00\x05ab", lambda r: r.string()),
            ("negative raw length", b"ab", lambda r: r.raw(-1)),
        ]
        for name, data, read in cases:
            with self.subTest(name):
                with self.assertRaises(WireError):
                    read(Reader(data))

    def test_string_over_a_u16_length_is_refused(self):
        with self.assertRaises(WireError):
            Writer().string("x" * 65536)

    def test_a_request_is_read_by_its_layout_and_a_short_one_is_answered_by_the_fallback(self):
        body = Writer().i8(3).i32(-2).string("名").bytes()
        self.assertEqual(read_request(body, "i8 i32 string"), (3, -2, "名"))
        self.assertIsNone(read_request(body[:-1], "i8 i32 string"))
        self.assertEqual(read_fields(body, "i8"), 3)
        self.assertEqual(read_fields(b"", "i8", -1), -1)

        scenario = make_scenario("default")
        seen = []
        scenario.on(4242, lambda s, b, r, channel, key: seen.append((channel, key)) or [(4242, b"ok")],
                    reads="i8 i32", short=[(4242, b"")])
        handler = scenario.handler(4242)
        self.assertEqual(handler(scenario, None, Request(4242, Writer().i8(1).i32(7).bytes())), [(4242, b"ok")])
        self.assertEqual(handler(scenario, None, Request(4242, b"\x01")), [(4242, b"")])
        self.assertEqual(seen, [(1, 7)])


class ProtocolTest(unittest.TestCase):
    def test_decodes_a_batch(self):
        batch = decode_batch(BATCH)
        self.assertEqual(batch.session, b"abc")
        self.assertEqual([(r.action, r.body) for r in batch.requests], [(1001, b"\x00\x07"), (50000, b"")])

    def test_encodes_the_same_batch(self):
        self.assertEqual(encode_batch("abc", [(1001, b"\x00\x07"), (50000, b"")]), BATCH)
        self.assertTrue(encode_batch("", [(50000, b"")]).startswith(b"\x00\x00"))

    def test_rejects_batches_that_do_not_fit_their_envelope(self):
        cases = [
            ("empty body", b""),
            ("session cut short", bytes.fromhex("0005616263")),
            ("rest length too long", bytes.fromhex("0000" "0007" "0001" "c350" "0000")),
            ("rest length too short", bytes.fromhex("0000" "0005" "0001" "c350" "0000")),
            ("no requests", bytes.fromhex("0000" "0002" "0000")),
            ("count larger than the requests", bytes.fromhex("0000" "0008" "0002" "c350" "0000")),
            ("body length lies", bytes.fromhex("0000" "0008" "0001" "c350" "0003" "00")),
            ("negative body length", bytes.fromhex("0000" "0006" "0001" "c350" "ffff")),
            ("bytes after the last request", bytes.fromhex("0000" "0007" "0001" "c350" "0000" "00")),
        ]
        for name, data in cases:
            with self.subTest(name):
                with self.assertRaises(ProtocolError):
                    decode_batch(data)

    def test_encodes_a_reply(self):
        expected = bytes.fromhex("00" "00000000" "0002" "03e9" "00000001" "01" "c350" "00000000")
        self.assertEqual(encode_reply([(1001, b"\x01"), (50000, b"")]), expected)
        self.assertEqual(decode_reply(expected), [(1001, b"\x01"), (50000, b"")])
        self.assertEqual(encode_reply([]), bytes.fromhex("00" "00000000" "0000"))

    def test_a_reply_cut_short_does_not_decode(self):
        whole = encode_reply([(1001, b"\x01\x02\x03")])
        for cut in (1, 4, len(whole) - 1):
            with self.subTest(cut=cut):
                with self.assertRaises(ProtocolError):
                    decode_reply(whole[:-cut])


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.log = io.StringIO()
        self.server = GameServer(0, default_scenario(), log=self.log).start()
        self.addCleanup(self.server.stop)

    def post(self, body, path="/", timeout=5):
        request = urllib.request.Request(self.server.url.rstrip("/") + path, data=body, method="POST",
                                         headers={"Content-Type": "application/octet-stream;charset=utf-8"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return response.status, response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def send(self, *actions, session=""):
        status, body = self.post(encode_batch(session, [(a, b"") for a in actions]))
        self.assertEqual(status, 200)
        return decode_reply(body)

    def control(self, command):
        status, body = self.post(json.dumps(command).encode(), path="/_control")
        self.assertEqual(status, 200, body)

    def status(self):
        with urllib.request.urlopen(self.server.url + "_control", timeout=5) as response:
            return json.loads(response.read())

    def test_answers_requests_in_order_and_logs_the_batch(self):
        messages = self.send(1001, 50000, 4242, session="s-1")
        self.assertEqual([a for a, _ in messages], [1001, 50000])
        self.assertEqual(messages[1][1], b"\x00")
        self.assertIn("session 3 bytes; received 1001,50000,4242; answered 1001,50000", self.log.getvalue())
        self.assertNotIn("s-1", self.log.getvalue())
        self.assertEqual(self.status()["recent"][-1]["actions"], [1001, 50000, 4242])

    def test_pushes_join_the_next_reply_only(self):
        self.control({"push": [[49997, "0102"], [9000, ""]]})
        self.assertEqual(self.send(50000), [(50000, b"\x00"), (49997, b"\x01\x02"), (9000, b"")])
        self.assertEqual(self.send(50000), [(50000, b"\x00")])
        self.control({"push": [[49990, "02"]]})
        self.assertEqual(self.send(4242), [(49990, b"\x02")])

    def test_status_500_for_the_next_batches_keeps_pushes_queued(self):
        self.control({"fail": "500", "count": 2, "push": [[49997, "ff"]]})
        for _ in range(2):
            self.assertEqual(self.post(encode_batch("", [(50000, b"")]))[0], 500)
        self.assertEqual(self.send(50000), [(50000, b"\x00"), (49997, b"\xff")])
        self.assertIn("answered nothing (fail 500)", self.log.getvalue())

    def test_failure_can_wait_for_one_request(self):
        self.control({"fail": "500", "action": 1001})
        self.assertEqual([a for a, _ in self.send(50000)], [50000])
        self.assertEqual(self.post(encode_batch("", [(50000, b""), (1001, b"")]))[0], 500)
        self.assertEqual([a for a, _ in self.send(1001)], [1001])

    def test_silent_closes_without_a_response(self):
        self.control({"fail": "silent"})
        with self.assertRaises(http.client.RemoteDisconnected):
            self.post(encode_batch("", [(50000, b"")]))
        self.assertEqual(self.send(50000), [(50000, b"\x00")])

    def test_hang_holds_the_connection_for_its_delay_then_closes(self):
        self.control({"fail": "hang", "delay": 0.3})
        started = time.monotonic()
        with self.assertRaises(http.client.RemoteDisconnected):
            self.post(encode_batch("", [(50000, b"")]))
        self.assertGreaterEqual(time.monotonic() - started, 0.25)

    def test_hang_outlasting_the_client_times_it_out(self):
        self.control({"fail": "hang", "delay": 5})
        with self.assertRaises((TimeoutError, urllib.error.URLError)):
            self.post(encode_batch("", [(50000, b"")]), timeout=0.3)

    def test_truncate_cuts_the_envelope_short(self):
        self.control({"fail": "truncate"})
        login = encode_batch("", [(1001, b"")])
        status, cut = self.post(login)
        self.assertEqual(status, 200)
        with self.assertRaises(ProtocolError):
            decode_reply(cut)
        status, whole = self.post(login)
        self.assertEqual([a for a, _ in decode_reply(whole)], [1001])
        self.assertEqual(cut, whole[:len(whole) // 2])

    def test_malformed_batch_is_refused(self):
        self.assertEqual(self.post(bytes.fromhex("0000" "0009" "0001"))[0], 400)
        self.assertIn("bad batch", self.log.getvalue())

    def test_control_refuses_bad_commands_and_changes_nothing(self):
        cases = [b"not json", b"[]", b'{"fail": "teapot"}', b'{"fail": "500", "count": 0}',
                 b'{"fail": "500", "action": "x"}', b'{"push": [[1, "zz"]]}', b'{"push": [[1]]}']
        for body in cases:
            with self.subTest(body=body):
                self.assertEqual(self.post(body, path="/_control")[0], 400)
        state = self.status()
        self.assertEqual((state["pending_failures"], state["pending_pushes"]), ([], []))

    def test_reset_forgets_pending_failures_and_pushes(self):
        self.control({"fail": "500", "count": 5, "push": [[49997, "00"]]})
        self.control({"reset": True})
        self.assertEqual(self.send(50000), [(50000, b"\x00")])

    def test_operations_answer_each_verb_with_the_status_asked_for(self):
        for method, status in [("POST", 200), ("DELETE", 404), ("GET", 500), ("GET", 204)]:
            with self.subTest(method=method, status=status):
                data = b"a=1&b=%e4" if method == "POST" else None
                request = urllib.request.Request("%s_operation/%d?x=%%7e" % (self.server.url, status), data=data,
                                                 method=method)
                try:
                    with urllib.request.urlopen(request, timeout=5) as response:
                        code, body = response.status, response.read()
                except urllib.error.HTTPError as error:
                    code, body = error.code, error.read()
                self.assertEqual(code, status)
                if status != 204:
                    self.assertEqual(json.loads(body), {"method": method, "query": "x=%7e",
                                                        "body": "a=1&b=%e4" if data else ""})
        self.assertEqual(self.status()["batches"], 0)

    def test_operation_without_a_status_is_refused(self):
        for path in ("_operation/abc", "_operation/99", "_operation/600"):
            with self.subTest(path=path):
                with self.assertRaises(urllib.error.HTTPError) as caught:
                    urllib.request.urlopen(self.server.url + path, timeout=5)
                self.assertEqual(caught.exception.code, 400)


class ResourceTest(unittest.TestCase):
    """The resource files of an update, served over GET, and their faults."""

    def setUp(self):
        self.log = io.StringIO()
        self.server = GameServer(0, make_scenario("resource_update"), log=self.log).start()
        self.addCleanup(self.server.stop)

    def get(self, path, timeout=5):
        try:
            with urllib.request.urlopen(self.server.url + "res/" + path, timeout=timeout) as response:
                return response.status, response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def control(self, command, expected=200):
        request = urllib.request.Request(self.server.url + "_control", data=json.dumps(command).encode(),
                                         method="POST")
        try:
            with urllib.request.urlopen(request, timeout=5) as response:
                self.assertEqual(response.status, expected)
        except urllib.error.HTTPError as error:
            self.assertEqual(error.code, expected)

    def test_serves_the_announced_files_and_a_real_archive(self):
        status, text = self.get("ui/notice_2.txt")
        self.assertEqual(status, 200)
        self.assertTrue(text.decode("utf-8").startswith("资源更新"))
        status, data = self.get("ui/ui_2.zip")
        self.assertEqual(status, 200)
        with zipfile.ZipFile(io.BytesIO(data)) as zf:
            self.assertIsNone(zf.testzip())
            self.assertEqual(sorted(zf.namelist()), ["ui_tips.txt", "ui_update.txt"])
        self.assertEqual(self.get("ui/none.png")[0], 404)
        self.assertEqual([d["path"] for d in self.server.scenario.status()["downloads"]],
                         ["ui/notice_2.txt", "ui/ui_2.zip", "ui/none.png"])
        self.assertIn("resource: GET ui/ui_2.zip; 200, %d bytes" % len(data), self.log.getvalue())

    def test_each_fault_for_the_file_asked_for(self):
        whole = self.get("ui/ui_2.zip")[1]
        for mode, status in (("404", 404), ("500", 500)):
            with self.subTest(mode):
                self.control({"resource_fail": mode, "file": "ui/ui_2.zip"})
                self.assertEqual(self.get("ui/notice_2.txt")[0], 200)
                self.assertEqual(self.get("ui/ui_2.zip")[0], status)
                self.assertEqual(self.get("ui/ui_2.zip"), (200, whole))

    def test_a_file_cut_short_announces_its_whole_length(self):
        whole = self.get("ui/ui_2.zip")[1]
        self.control({"resource_fail": "truncate"})
        with self.assertRaises(http.client.IncompleteRead) as cut:
            self.get("ui/ui_2.zip")
        self.assertEqual(cut.exception.partial, whole[:len(whole) // 2])

    def test_a_hang_answers_nothing(self):
        self.control({"resource_fail": "hang", "delay": 5, "count": 2})
        with self.assertRaises((TimeoutError, urllib.error.URLError)):
            self.get("ui/notice_2.txt", timeout=0.3)
        self.control({"reset": True})
        self.assertEqual(self.get("ui/notice_2.txt")[0], 200)

    def test_the_control_channel_replaces_the_files(self):
        self.control({"resources": {"d/a_1.png": "甲", "d/evil_1.zip": {"../x": "evil", "ok.txt": "ok"}}})
        self.assertEqual(self.get("d/a_1.png"), (200, "甲".encode("utf-8")))
        self.assertEqual(self.get("ui/ui_2.zip")[0], 404)
        with zipfile.ZipFile(io.BytesIO(self.get("d/evil_1.zip")[1])) as zf:
            self.assertEqual(sorted(zf.namelist()), ["../x", "ok.txt"])
        for bad in ([1], {"a": 1}, {"a.zip": {"x": 2}}):
            with self.subTest(bad=bad):
                self.control({"resources": bad}, expected=400)
        self.assertEqual(self.get("d/a_1.png")[0], 200)

    def test_bad_resource_faults_are_refused(self):
        for command in ({"resource_fail": "slow"}, {"resource_fail": "404", "file": 7},
                        {"resource_fail": "404", "count": 0}):
            with self.subTest(command=command):
                self.control(command, expected=400)
        self.assertEqual(self.server.scenario.status()["pending_resource_failures"], [])


def login_body(account, password, channel):
    return Writer().string(account).string(password).string("版本:1.0.0").i8(channel).bytes()


class EntryConversationTest(unittest.TestCase):
    """The entry scenarios' answers, read back field by field from the byte layouts."""

    def answer(self, scenario, action, body=b""):
        messages = scenario.answer(Batch(b"", [Request(action, body)]))
        return messages

    def only(self, scenario, action, body=b""):
        messages = self.answer(scenario, action, body)
        self.assertEqual([a for a, _ in messages], [action])
        return Reader(messages[0][1])

    def test_version_check_in_each_mode(self):
        cases = [("default", 0, []),
                 ("resource_update", 1, ["http://127.0.0.1:43210/res/", "1.0.1", 2, 2, "ui/notice_2.txt",
                                         "ui/ui_2.zip"]),
                 ("new_client", 2, ["http://127.0.0.1/kestrel-client.apk"])]
        for name, mode, fields in cases:
            with self.subTest(name):
                scenario = make_scenario(name)
                scenario.state["address"] = ("127.0.0.1", 43210)
                reader = self.only(scenario, 1006, Writer().string("1").i32(0).string("apk").bytes())
                self.assertEqual(reader.u8(), mode)
                read = {1: [reader.string, reader.string, reader.i32, reader.u8, reader.string, reader.string],
                        2: [reader.string]}.get(mode, [])
                self.assertEqual([f() for f in read], fields)
                self.assertEqual(reader.remaining(), 0)

    def test_area_servers_have_every_status_and_point_back_at_the_server(self):
        scenario = make_scenario("returning_player")
        scenario.state["address"] = ("127.0.0.1", 43210)
        reader = self.only(scenario, 1002)
        servers = [(reader.i64(), reader.string(), reader.string(), reader.u16(), reader.i8())
                   for _ in range(reader.u8())]
        self.assertEqual(reader.remaining(), 0)
        self.assertEqual([(i, n, s) for i, n, _, _, s in servers], AREA_SERVERS)
        self.assertEqual(sorted(s for *_, s in servers), [1, 2, 3, 4, 5])
        for _, _, host, port, status in servers:
            self.assertEqual((host, port), ("127.0.0.1", CLOSED_PORT if status == 4 else 43210))

    def test_logins(self):
        cases = [
            ("channel login", "returning_player", login_body("test-sid", "", 6), True, "veteran"),
            ("account login", "returning_player", login_body("veteran", "pw-old", 1), True, "veteran"),
            ("wrong password", "returning_player", login_body("veteran", "nope", 1), False, None),
            ("unknown account", "new_player", login_body("someone", "pw", 1), False, None),
            ("refused", "refusals", login_body("test-sid", "", 6), False, None),
        ]
        for name, scenario, body, ok, account in cases:
            with self.subTest(name):
                reader = self.only(make_scenario(scenario), 1001, body)
                self.assertEqual(reader.i8(), 1 if ok else 0)
                if ok:
                    self.assertEqual([reader.string(), reader.string(), reader.i64()],
                                     [account, "pw-old", RETURNING_PLAYER.player_id])
                    self.assertEqual(reader.string(), RETURNING_PLAYER.session)
                else:
                    self.assertTrue(reader.string())
                self.assertEqual(reader.remaining(), 0)

    def test_registration_then_account_login(self):
        scenario = make_scenario("new_player")
        register = Writer().string("fresh").string("secret").bytes()
        reader = self.only(scenario, 1000, register)
        self.assertEqual((reader.i8(), reader.string(), reader.string(), reader.string()),
                         (1, "注册成功", "fresh", "secret"))
        self.assertEqual(reader.i64(), 20002)
        again = self.only(scenario, 1000, register)
        self.assertEqual((again.i8(), again.string(), again.remaining()), (0, "账号已存在", 0))
        self.assertEqual(self.only(scenario, 1001, login_body("fresh", "secret", 1)).i8(), 1)

    def test_quick_account_carries_the_list(self):
        reader = self.only(make_scenario("new_player"), 1009, Writer().string("版本:1.0.0").bytes())
        self.assertEqual((reader.i8(), reader.string(), reader.string(), reader.i64(), reader.string()),
                         (1, "guest20002", "pw20002", 20002, "session-guest-20002"))
        self.assertEqual(reader.u8(), len(AREA_SERVERS))
        refused = self.only(make_scenario("refusals"), 1009, Writer().string("v").bytes())
        self.assertEqual((refused.i8(), refused.string(), refused.remaining()), (0, "暂时无法创建账号", 0))

    def test_entering_the_game(self):
        enter = Writer().i32(10002).bytes()
        reader = self.only(make_scenario("new_player"), 10010, enter)
        self.assertEqual((reader.i8(), reader.remaining()), (0, 0))

        scenario = make_scenario("returning_player")
        messages = self.answer(scenario, 10010, enter)
        self.assertEqual([a for a, _ in messages], [10010, 10013])
        reader = Reader(messages[0][1])
        self.assertEqual((reader.i8(), reader.i32(), reader.string(), reader.remaining()),
                         (1, 7001, "session-old-02", 0))
        self.assertEqual(scenario.state["entered_with"], 10002)

    def test_announcements_and_troop_choice(self):
        reader = self.only(make_scenario("default"), 10013)
        outlines = [reader.string() for _ in range(reader.u8())]
        notices = [(reader.string(), reader.string()) for _ in range(reader.u8())]
        self.assertEqual((len(outlines), len(notices), reader.remaining()), (2, 3, 0))
        reader = self.only(make_scenario("new_player"), 10014)
        reader.i32()
        reader.string()
        troops = [(reader.i32(), reader.i32(), reader.string(), reader.string(), reader.string())
                  for _ in range(reader.u8())]
        self.assertEqual((len(troops), reader.remaining()), (3, 0))

    def test_role_creation_accepts_a_free_name_and_refuses_a_taken_one(self):
        scenario = make_scenario("new_player")
        cases = [("taken", "taken", 0), ("free", "林风·云", 1), ("the same name again", "林风·云", 0)]
        for label, nickname, ok in cases:
            with self.subTest(label):
                reader = self.only(scenario, 10011, Writer().i8(1).string(nickname).bytes())
                self.assertEqual(reader.i8(), ok)
                if not ok:
                    self.assertEqual((reader.string(), reader.remaining()), ("该名字已被使用", 0))
                    continue
                actor = reader.i32()
                troops = [(reader.i32(), reader.i32(), reader.string(), reader.string(), reader.string())
                          for _ in range(reader.u8())]
                self.assertEqual((actor, len(troops), reader.string(), reader.remaining()),
                                 (30001, 3, "session-new-02", 0))
                self.assertEqual([t[1] for t in troops], [101, 102, 103])
        self.assertEqual(scenario.state["created"], (1, "林风·云"))

    def test_the_troop_choice_takes_a_troop_id_only(self):
        scenario = make_scenario("new_player")
        for troop, ok in [(1, 0), (102, 1)]:
            with self.subTest(troop):
                reader = self.only(scenario, 10012, Writer().i32(troop).bytes())
                self.assertEqual(reader.i8(), ok)
        self.assertEqual(scenario.state["troop"], 102)

    def test_a_server_tells_its_scenario_where_it_answers(self):
        server = GameServer(0, make_scenario("returning_player"), log=io.StringIO()).start()
        self.addCleanup(server.stop)
        self.assertEqual(server.scenario.state["address"], ("127.0.0.1", server.port))


class WorldConversationTest(unittest.TestCase):
    """The initial load and the seat order, read back from the byte layouts."""

    def answer(self, scenario, action, body=b""):
        return scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_initial_load_comes_whole_and_ends_with_entering(self):
        messages = self.answer(make_scenario("returning_player"), 11000, b"\x63")
        actions = [a for a, _ in messages]
        self.assertEqual(actions[-1], 10019)
        for action in (10100, 10120, 10130, 10132, 10140, 10150, 10155, 10160, 10170, 10180, 10190, 10195, 10210,
                       10220, 11001, 11002, 11003):
            self.assertEqual(actions.count(action), 1, action)
        self.assertEqual(actions.count(10200), 3)
        # The lineup names cards, so the cards come before it.
        self.assertLess(actions.index(11003), actions.index(10160))
        player = Reader(dict(messages)[10100])
        self.assertEqual((player.string(), player.i8(), player.i32()), ("铁壁", 2, 20))
        seats = Reader(dict(messages)[10160])
        count = seats.u8()
        self.assertEqual(count, 6)
        self.assertEqual((seats.i8(), seats.string(), seats.i8(), seats.i32()), (0, "位置1", 1, 501))
        difficulties = [Reader(b).raw(2) for a, b in messages if a == 10200]
        self.assertEqual(difficulties, [b"\x03\x00", b"\x03\x01", b"\x03\x02"])

    def test_a_role_made_in_the_conversation_enters_as_itself(self):
        scenario = make_scenario("new_player")
        self.answer(scenario, 10011, Writer().i8(1).string("新人").bytes())
        player = Reader(dict(self.answer(scenario, 11000, b"\x63"))[10100])
        self.assertEqual((player.string(), player.i8(), player.i32()), ("新人", 1, 1))

    def test_a_seat_order_of_the_held_cards_is_taken(self):
        scenario = make_scenario("returning_player")
        order = Writer().i8(6)
        for card in (503, 501, 502, -1, -1, -1):
            order.i32(card)
        messages = self.answer(scenario, 10165, order.bytes())
        self.assertEqual([a for a, _ in messages], [10165])
        self.assertEqual(scenario.state["account"].lineup, [503, 501, 502, None, None, None])
        # An order that names a card not in the lineup changes nothing.
        stranger = Writer().i8(6).i32(999).i32(501).i32(502).i32(-1).i32(-1).i32(-1).bytes()
        self.answer(scenario, 10165, stranger)
        self.assertEqual(scenario.state["account"].lineup, [503, 501, 502, None, None, None])
        self.answer(scenario, 10165, b"\x06\x00")


class CommandLineTest(unittest.TestCase):
    def test_prints_its_port_and_serves(self):
        process = subprocess.Popen([sys.executable, os.path.join(HERE, "server.py"), "--port", "0", "--scenario",
                                    "default"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(process.wait, 10)
        self.addCleanup(process.kill)
        ready, _, _ = select.select([process.stdout], [], [], 10)
        self.assertTrue(ready, "no line from the server")
        match = re.fullmatch(r"listening on (\d+)\n", process.stdout.readline())
        self.assertIsNotNone(match)
        request = urllib.request.Request("http://127.0.0.1:%s/" % match.group(1),
                                         data=encode_batch("", [(50000, b"")]), method="POST")
        with urllib.request.urlopen(request, timeout=5) as response:
            self.assertEqual(decode_reply(response.read()), [(50000, b"\x00")])
        process.terminate()
        _, errors = process.communicate(timeout=10)
        self.assertIn("received 50000; answered 50000", errors)

    def test_unknown_scenario_is_a_usage_error(self):
        result = subprocess.run([sys.executable, os.path.join(HERE, "server.py"), "--scenario", "nope"],
                                capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 2)
        self.assertIn("unknown scenario", result.stderr)


if __name__ == "__main__":
    unittest.main()

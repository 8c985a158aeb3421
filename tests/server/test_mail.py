import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import mail
import world


class MailTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def ids(self, mail_type):
        return [m[0] for m in self.scenario.state["mails"][mail_type]]

    def test_the_initial_load_carries_the_held_mails(self):
        self.assertEqual(world.mails(self.scenario.state["mails"]), world.mails())

    def test_collecting_marks_an_uncollected_mail_once_and_answers_its_status(self):
        for expected in (1, 1):
            messages = self.answer(mail.COLLECT, Writer().i32(9001).bytes())
            self.assertEqual(messages, [(mail.COLLECT, Writer().i8(0).i32(9001).i8(expected).bytes())])
        # An unknown id names no type the client holds and changes nothing.
        messages = self.answer(mail.COLLECT, Writer().i32(404).bytes())
        r = Reader(messages[0][1])
        self.assertEqual((r.i8(), r.i32(), r.i8()), (-1, 404, 0))
        self.assertEqual(self.ids(0), [9001, 9002])

    def test_deleting_one_reads_operation_id_then_tab(self):
        messages = self.answer(mail.MODIFY, Writer().i8(1).i32(9002).i8(0).bytes())
        self.assertEqual(messages, [(mail.MODIFY, Writer().i8(1).i8(0).i32(9002).bytes())])
        self.assertEqual(self.ids(0), [9001])
        self.assertEqual(self.ids(1), [9101])

    def test_deleting_all_empties_only_that_type(self):
        self.assertEqual(self.answer(mail.DELETE_ALL, Writer().i8(1).bytes()),
                         [(mail.DELETE_ALL, Writer().i8(1).bytes())])
        self.assertEqual(self.ids(1), [])
        self.assertEqual(self.ids(0), [9001, 9002])

    def test_a_letter_is_kept_and_answered_by_nothing(self):
        self.assertEqual(self.answer(mail.SEND, Writer().i32(10033).string("你好").bytes()), [])
        self.assertEqual(self.scenario.state["letters"], [(10033, "你好")])

    def test_short_bodies_are_answered_empty_and_change_nothing(self):
        before = repr(self.scenario.state["mails"])
        for action, body in ((mail.COLLECT, b"\x00\x00"), (mail.MODIFY, Writer().i8(1).i32(9001).bytes()),
                             (mail.DELETE_ALL, b"")):
            self.assertEqual(self.answer(action, body), [(action, b"")])
        self.assertEqual(self.answer(mail.SEND, b"\x00"), [])
        self.assertEqual(repr(self.scenario.state["mails"]), before)
        self.assertNotIn("letters", self.scenario.state)


if __name__ == "__main__":
    unittest.main()

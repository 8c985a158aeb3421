import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import events
import world


class EventsTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.held = events.held(self.scenario.state["account"])

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def test_the_initial_load_carries_the_accounts_events(self):
        loaded = dict(world.initial_load(self.scenario.state["account"]))
        r = Reader(loaded[events.LOAD])
        self.assertEqual(r.u8(), len(events.TABS))
        self.assertEqual(events.events_reply(self.held), loaded[events.LOAD])

    def test_a_draw_marks_the_first_undrawn_card_holding_the_item_and_echoes_the_index(self):
        item = events.FIRST_CARDS[2][1]
        for index, status in ((5, 1), (5, 0)):
            self.assertEqual(self.answer(events.WAGER_DRAW, Writer().i8(index).i32(item).bytes()),
                             [(events.WAGER_DRAW, Writer().i8(index).i32(item).i8(status).bytes())])
        self.assertEqual(self.answer(events.WAGER_DRAW, Writer().i8(0).i32(404).bytes()),
                         [(events.WAGER_DRAW, Writer().i8(0).i32(404).i8(0).bytes())])
        self.assertEqual([c[0] for c in self.held["cards"]], [0, 0, 1, 0, 0, 0])

    def test_a_refresh_brings_six_new_undrawn_cards_and_one_round_less(self):
        time = self.held["time"]
        messages = self.answer(events.WAGER_REFRESH)
        self.assertEqual(messages, [(events.WAGER_REFRESH,
                                     events.write_cards(Writer(), events.NEXT_CARDS).i8(time - 1).bytes())])

    def test_publishing_adds_one_line_and_answers_five_texts(self):
        lines = len(self.held["board"]["lines"])
        (action, body), = self.answer(events.DARK_TOKEN_PUBLICISE, Writer().i8(0).bytes())
        r = Reader(body)
        texts = [r.string() for _ in range(5)]
        self.assertEqual(action, events.DARK_TOKEN_PUBLICISE)
        self.assertEqual(texts[0], "铁壁 发布了暗号")
        self.assertEqual(self.held["board"]["lines"][-1], texts[0])
        self.assertEqual(len(self.held["board"]["lines"]), lines + 1)

    def test_an_exchange_uses_the_row_once_and_an_unknown_offer_answers_its_id_only(self):
        self.assertEqual(self.answer(events.EXCHANGE, Writer().i8(1).i32(52).bytes()),
                         [(events.EXCHANGE, Writer().i8(1).i32(52).i8(2).i8(10).string("").bytes())])
        self.assertEqual(self.answer(events.EXCHANGE, Writer().i8(9).i32(52).bytes()),
                         [(events.EXCHANGE, Writer().i8(9).bytes())])

    def test_short_bodies_get_no_answer_and_change_nothing(self):
        before = repr(self.held)
        for action, body in ((events.WAGER_DRAW, b"\x01\x00\x00\x0b"), (events.DARK_TOKEN_PUBLICISE, b""),
                             (events.EXCHANGE, b"\x01\x00")):
            self.assertEqual(self.answer(action, body), [], action)
        self.assertEqual(repr(self.held), before)


if __name__ == "__main__":
    unittest.main()

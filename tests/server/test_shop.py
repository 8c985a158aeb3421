import unittest

from protocol import Batch, Request
from scenario import make_scenario
from wire import Reader, Writer
import shop
import world


class ShopTest(unittest.TestCase):
    def setUp(self):
        self.scenario = make_scenario("default")
        self.account = self.scenario.state["account"]

    def answer(self, action, body=b""):
        return self.scenario.answer(Batch(b"", [Request(action, body)]))

    def buy(self, shelf, oid, tag, count):
        return self.answer(shop.BUY, Writer().i8(shelf).i32(oid).i8(tag).i16(count).bytes())

    def test_the_initial_load_carries_the_accounts_shop(self):
        load = dict(world.initial_load(self.account))
        r = Reader(load[10155])
        self.assertEqual(r.u8(), 4)
        self.assertEqual((r.u8(), r.i16(), r.i32()), (1, 2, 7001))

    def test_a_purchase_pays_in_its_currency_and_a_limited_offer_sells_fewer(self):
        # 7002 costs 120 at 8 tenths: 96 a piece.
        messages = self.buy(1, 7002, 1, 2)
        self.assertEqual([m[0] for m in messages], [shop.BUY, shop.GOLD_COINS, shop.OFFER_CHANGED])
        self.assertEqual(messages[0][1], Writer().i8(1).bytes())
        self.assertEqual(Reader(messages[1][1]).i32(), 260 - 192)
        r = Reader(messages[2][1])
        self.assertEqual((r.i8(), r.i32()), (1, 7002))
        self.assertEqual(shop.find(self.account, 1, 7002).limit, 3)

    def test_a_purchase_the_account_cannot_make_changes_nothing(self):
        refused = [(shop.BUY, Writer().i8(0).bytes())]
        for shelf, oid, tag, count in ((1, 7002, 1, 4), (1, 7002, 1, 0), (1, 7002, 2, 1), (2, 7002, 1, 1),
                                       (1, 7001, 1, 6)):
            self.assertEqual(self.buy(shelf, oid, tag, count), refused, (shelf, oid, tag, count))
        self.assertEqual(self.account.gold_coins, 260)
        self.assertEqual(self.answer(shop.BUY, b"\x01\x00"), refused)

    def test_the_view_lists_what_an_offer_holds(self):
        r = Reader(self.answer(shop.VIEW, Writer().i32(7201).bytes())[0][1])
        self.assertEqual(r.u8(), 2)
        self.assertEqual((r.i8(), r.string()), (6, "将魂"))
        self.assertEqual(self.answer(shop.VIEW, Writer().i32(404).bytes()), [(shop.VIEW, b"\x00")])

    def test_an_order_of_a_packaged_amount_is_confirmed_and_credited(self):
        messages = self.answer(shop.ORDER, Writer().i32(6).string("30").bytes())
        self.assertEqual([m[0] for m in messages], [shop.ORDER, shop.ORDER_DONE, shop.VIP, shop.GOLD_COINS,
                                                    shop.CREDITED])
        r = Reader(messages[0][1])
        self.assertEqual((r.string(), r.string(), r.string()), ("300元宝", "30", "K00001"))
        self.assertEqual(Reader(messages[1][1]).string(), "K00001")
        r = Reader(messages[2][1])
        self.assertEqual((r.i32(), r.i32(), r.i32()), (3, 600, 1000))
        self.assertEqual(Reader(messages[3][1]).i32(), 260 + 305)
        self.answer(shop.ORDER_DONE, Writer().string("K00001").bytes())
        self.assertEqual(self.scenario.state["confirmed"], ["K00001"])

    def test_an_order_off_the_table_gets_no_answer(self):
        for kind, amount in ((6, "31"), (5, "30"), (6, "-30"), (6, "30.0")):
            self.assertEqual(self.answer(shop.ORDER, Writer().i32(kind).string(amount).bytes()), [], amount)
        self.assertEqual(self.answer(shop.ORDER, b"\x00\x00"), [])
        self.assertEqual(self.account.vip_exp, 300)


if __name__ == "__main__":
    unittest.main()

"""The initial load a player gets on entering the world (request 11000), written from the byte layouts of
each reply: the configuration (11001 to 11003), the player record and the hub's lists, the lineup, mail,
shop, friends, events, tasks, campaign progress, the sign-in book and the mercenaries, then 10019."""

import copy
from dataclasses import dataclass, field

from wire import Writer

RESOURCE_DATA = 11000
ENTER_WORLD = 10019
SEAT_RESET = 10165
# Three campaign difficulties, one 10200 each.
DIFFICULTIES = 3
# Each seated card has two equipment suits of six slots.
SUITS = 2
SLOTS = 6
# A worn item adds this much per level to its suit's life and attack.
LIFE_PER_LEVEL = 10
ATTACK_PER_LEVEL = 5


@dataclass
class Card:
    cid: int
    table_id: int
    name: str
    level: int
    career: int
    grade: int
    life: int
    attack: int
    talent: str = "无"
    # Experience towards the next level; the card record does not carry it (10600 does).
    exp: int = 0


@dataclass
class Item:
    gid: int
    table_id: int
    name: str
    kind: int  # 0 weapon ... 4 accessory; 1 to 3 materials
    level: int
    quality: int
    sums: int = 1
    appraised: int = 0
    usable: int = 0


@dataclass
class Account:
    """A mid-game player as the server keeps it."""
    name: str = "铁壁"
    sex: int = 2
    level: int = 20
    exp: int = 3400
    exp_next: int = 8000
    gold_coins: int = 260
    game_coins: int = 58200
    reputation: int = 1350
    vip_level: int = 3
    vip_exp: int = 300
    vip_exp_next: int = 1000
    phy: int = 62
    phy_max: int = 100
    phy_time: int = 245
    combat: int = 8650
    rob: int = 5
    competitive: int = 10
    tutorial_chapter: int = 12
    cards: list = field(default_factory=lambda: [
        Card(501, 1001, "赵云", 20, 1, 3, 2400, 620),
        Card(502, 1002, "貂蝉", 18, 3, 2, 1500, 710),
        Card(503, 1003, "张飞", 19, 1, 3, 2900, 540),
        Card(504, 1004, "诸葛亮", 17, 3, 4, 1300, 820, "神机妙算"),
    ])
    tasks: dict = field(default_factory=lambda: {k: (sign, list(held)) for k, (sign, held) in DAILY_TASKS.items()})
    achievements: list = field(default_factory=lambda: [(c, n, list(held)) for c, n, held in ACHIEVEMENTS])
    achievements_finished: int = 4
    items: list = field(default_factory=lambda: [
        Item(801, 2001, "青釭剑", 0, 15, 3),
        Item(802, 2101, "锁子甲", 4, 12, 2),
        Item(803, 3001, "强化石", 1, 1, 1, sums=36),
    ])
    # Seats 0 to 5: a card id, or None for an empty seat.
    lineup: list = field(default_factory=lambda: [501, 503, 502, None, None, None])
    # Seated card id -> its two suits, six item ids each (0 for an empty slot). Kept by card, not by seat,
    # because a new seat order moves the cards.
    worn: dict = field(default_factory=dict)

    # The shop by shelf, as world.SHOP starts it.
    shop: dict = field(default_factory=lambda: {k: [copy.copy(o) for o in v] for k, v in SHOP.items()})

    # The campaign and the mercenary offer (campaign.Campaign), set by the scenario; none: the plain ones.
    campaign: object = None

    def card(self, cid):
        return next((c for c in self.cards if c.cid == cid), None)

    def item(self, gid):
        return next((i for i in self.items if i.gid == gid), None)

    def suits_of(self, cid):
        return self.worn.setdefault(cid, [[0] * SLOTS for _ in range(SUITS)])

    def worn_anywhere(self, gid):
        return any(gid in suit for suits in self.worn.values() for suit in suits)


def reward(writer, kind, name, count, icon=0, extra=None):
    """A reward entry: kind, name, the icon id for kinds above 3, the extra value when asked, count, grade,
    quality."""
    writer.i8(kind).string(name)
    if kind not in (0, 1, 2, 3):
        writer.i32(icon)
    if extra is not None:
        writer.i32(extra)
    return writer.i32(count).i8(1).i8(1)


def chest(writer, headline, second, third):
    return writer.string(headline).i32(second).i8(third)


def headline(a):
    """10100."""
    w = Writer().string(a.name).i8(a.sex)
    for value in (a.level, a.exp, a.exp_next, a.gold_coins, a.game_coins, a.reputation, a.vip_level, a.vip_exp,
                  a.vip_exp_next, a.phy, a.phy_max, a.phy_time, a.combat, a.rob, a.competitive):
        w.i32(value)
    return w.bytes()


def downline():
    """10120: the dungeon pop-menu's entries, then the arena's; each id, state, two values, name."""
    dungeons = [(100 + i, 1 if i < 6 else 0, 0, 0, name) for i, name in enumerate(
        ["普通副本", "精英副本", "英雄副本", "地下宫殿", "战役", "材料副本", "金币副本", "经验副本"])]
    arenas = [(200, 1, 0, 0, "竞技场"), (201, 1, 0, 0, "掠夺"), (202, 0, 0, 0, "暂未开放")]
    w = Writer()
    for entries in (dungeons, arenas):
        w.i32(len(entries))
        for entry_id, state, first, second, name in entries:
            w.i32(entry_id).i8(state).i32(first).i32(second).string(name)
    return w.bytes()


def limits():
    """10130: card bag, materials, equipment, two badges."""
    return Writer().i16(60).i16(80).i16(80).i16(1).i16(2).bytes()


def tutorial_chapter(a):
    """10132."""
    return Writer().i8(a.tutorial_chapter).bytes()


# The jar's eight wedges in wheel order: entry id, kind, name, icon (kinds above 3), count.
JAR_WHEEL = [
    (1, 1, "金币", 0, 5000),
    (2, 4, "强化石", 3001, 2),
    (3, 2, "元宝", 0, 20),
    (4, 4, "体力药水", 3002, 1),
    (5, 3, "声望", 0, 300),
    (6, 5, "赵云", 3003, 1),
    (7, 1, "金币", 0, 20000),
    (8, 4, "进阶石", 3004, 3),
]
# What a refresh puts on the wheel instead.
JAR_WHEEL_REFRESHED = [
    (11, 4, "精炼石", 3005, 2),
    (12, 1, "金币", 0, 8000),
    (13, 5, "关羽", 3006, 1),
    (14, 2, "元宝", 0, 50),
    (15, 4, "强化石", 3001, 5),
    (16, 3, "声望", 0, 500),
    (17, 4, "体力药水", 3002, 2),
    (18, 1, "金币", 0, 50000),
]


def jar_entries(w, entries):
    """The jar's rewards: an 8-bit count, each a reward with its entry id as the extra value."""
    w.u8(len(entries))
    for entry_id, kind, name, icon, count in entries:
        reward(w, kind, name, count, icon=icon, extra=entry_id)
    return w


def home_page(cool_down=1800, kicks=3, entries=None):
    """10140: jar cool-down, kicks left, the jar's rewards with their extra value."""
    w = Writer().i32(cool_down).i8(kicks)
    return jar_entries(w, JAR_WHEEL if entries is None else entries).bytes()


# Mails by type: id, sender value, sender, text, day, status, attachments (headline, second, third).
MAILS = {
    0: [(9001, 0, "系统", "恭喜你达到20级!", 3, 0, [("金币", 42000, 10)]),
        (9002, 0, "系统", "开服七日活动奖励", 1, 1, [])],
    1: [(9101, 10033, "关羽", "明天一起打副本?", 0, 0, [])],
}


def mail_record(w, mail):
    mail_id, sender_value, sender, text, day, status, attachments = mail
    w.i32(mail_id).i32(sender_value).string(sender).string(text).i8(day).i8(status).u8(len(attachments))
    for attachment in attachments:
        chest(w, *attachment)
    return w


def mails(held=None):
    """10150: per type its mails: id, sender value, sender, text, day, status, attachments."""
    held = MAILS if held is None else held
    w = Writer().u8(len(held))
    for mail_type, listed in sorted(held.items()):
        w.u8(mail_type).u8(len(listed))
        for mail in listed:
            mail_record(w, mail)
    return w.bytes()


@dataclass
class Offer:
    """One shop offer as the server keeps it; a limited offer (ilimit 1) sells `limit` more pieces."""
    oid: int
    buy_tag: int
    cost_type: int  # 0 gold coins, 1 game coins
    price: int
    limit: int
    ilimit: int
    discount: int  # tenths of the price asked; 0 none
    icon: int
    name: str
    description: str
    contents: tuple = ()  # (kind, name, count) the offer holds


# The shop by shelf (1 to 4): what the account's shop starts with.
SHOP = {
    1: [Offer(7001, 1, 0, 50, 0, 0, 0, 2001, "体力药水", "恢复50点体力", ((6, "体力药水", 1),)),
        Offer(7002, 1, 0, 120, 5, 1, 8, 3001, "强化石礼包", "十块强化石", ((6, "强化石", 10),))],
    2: [Offer(7101, 2, 1, 5000, 0, 0, 0, 3002, "铜钱宝箱", "随机获得铜钱", ((2, "铜钱", 8000),))],
    3: [Offer(7201, 1, 0, 99, 3, 1, 5, 4001, "将魂礼包", "开启获得将魂", ((6, "将魂", 5), (2, "铜钱", 1000)))],
    4: [],
}


def offer_record(w, o):
    """One offer: id, buy tag, cost kind, price, limit, limit flag, discount, icon, name, description."""
    return w.i32(o.oid).i8(o.buy_tag).i8(o.cost_type).u16(o.price).i16(o.limit).i8(o.ilimit).i8(o.discount) \
        .i32(o.icon).string(o.name).string(o.description)


def market(shelves=None):
    """10155: the shelves in order, each its offers."""
    held = SHOP if shelves is None else shelves
    w = Writer().u8(len(held))
    for shelf, offers in sorted(held.items()):
        w.u8(shelf).i16(len(offers))
        for o in offers:
            offer_record(w, o)
    return w.bytes()


def suit(w, a, cid, index):
    """One suit of a seated card: five values (life and attack with what is worn), four destinies, six
    slots."""
    card = a.card(cid)
    worn = a.suits_of(cid)[index]
    levels = sum(a.item(gid).level for gid in worn if gid and a.item(gid))
    life, attack = (card.life, card.attack) if card else (0, 0)
    for value in (life + LIFE_PER_LEVEL * levels, 0, attack + ATTACK_PER_LEVEL * levels, 0, 0):
        w.i32(value)
    for _ in range(4):
        w.i8(0).string("")
    w.u8(SLOTS)
    for slot, gid in enumerate(worn):
        item = a.item(gid) if gid else None
        if item is None:
            w.i8(0).i32(0).string("equipName").i8(slot).i32(0).i32(0)
        else:
            w.i8(1).i32(item.gid).string(item.name).i8(slot).i32(item.table_id).i32(item.level)
    return w


def suits(w, a, cid):
    w.u8(SUITS)
    for index in range(SUITS):
        suit(w, a, cid, index)
    return w


def seats(a, filled):
    """Per seat its order, text and status; filled(writer, card id) writes what a filled seat carries."""
    w = Writer().u8(len(a.lineup))
    for seat, card_id in enumerate(a.lineup):
        w.i8(seat).string("位置%d" % (seat + 1))
        if card_id is None:
            w.i8(0)
            continue
        filled(w.i8(1), card_id)
    return w.bytes()


def seat_list(a):
    """10160 and 10165: a filled seat has its card id, active suit and two suits."""
    return seats(a, lambda w, card_id: suits(w.i32(card_id).i8(0), a, card_id))


def friends():
    """10170: friends (id, name, values), the second list with its leading value, then two values."""
    w = Writer().u8(2)
    for player_id, name, level in ((10033, "关羽", 22), (10047, "小乔", 19)):
        w.i32(player_id).string(name).i16(level).i32(7000).i32(0).i8(1).i8(0).i8(0).i8(0)
    w.u8(1)
    w.i32(0).i32(10051).string("黄忠").i16(21).i32(6800).i32(0).i8(0).i8(0).i8(0).i8(0)
    return w.i8(20).i32(0).bytes()


def events(a=None):
    """10180: the account's events, which events.py keeps and writes."""
    import events as event_pages  # it writes its rewards with this module's encoder
    return event_pages.events_reply(event_pages.held(a if a is not None else Account()))


# Per category (id, name, achievements); each achievement (id, text, progress, target, state, points), state 0 in
# progress, 1 claimable.
ACHIEVEMENTS = [
    (1, "成长", [(301, "达到20级", 20, 20, 1, 100), (302, "达到30级", 20, 30, 0, 30)]),
    (2, "收集", [(311, "拥有5名武将", 4, 5, 0, 15)]),
]
ACHIEVEMENT_CLAIM = 10192


def achievements(categories=None, finished=0, total=0):
    """10190: labels with their nodes, then two values."""
    categories = ACHIEVEMENTS if categories is None else categories
    w = Writer().u8(len(categories))
    for category_id, name, held in categories:
        w.i8(category_id).string(name).i16(len(held))
        for achievement_id, text, schedule, target, state, points in held:
            w.i32(achievement_id).string(text).i32(schedule).i32(target).i8(state).i32(points)
    return w.i32(finished).i32(total).bytes()


def achievement_claimed(category_id, achievement_id):
    """10192: one claimed entry: category, achievement, then fields the client reads past."""
    return Writer().i8(category_id).i32(achievement_id).i32(0).i32(0).i8(2).i32(0).i32(0).bytes()


TASKS = 10195
TASKS_COLLECT_ALL = 10198
TASKS_PUSHED = 10199

# The daily tasks by group key: the group's sign and its tasks (id, text, progress, target, state, rewards);
# state 1 waits to be collected.
DAILY_TASKS = {1: ("每日", [(401, "完成3次普通副本", 1, 3, 0, [(1, "金币", 2000)])])}


def task_record(w, task):
    task_id, text, schedule, target, state, rewards = task
    w.i32(0).string(text).i32(schedule).i32(target).i8(state).u8(len(rewards))
    for kind, name, count in rewards:
        reward(w, kind, name, count)
    return w


def tasks(groups=None):
    """10195: labels with their nodes."""
    groups = DAILY_TASKS if groups is None else groups
    w = Writer().u8(len(groups))
    for key, (sign, held) in sorted(groups.items()):
        w.i8(key).string(sign).i16(len(held))
        for task in held:
            task_record(w.i32(task[0]), task)
    return w.bytes()


def tasks_collected(entries):
    """10198: an 8-bit count of collected (group key, task id) entries, each with two ints and a byte after."""
    w = Writer().u8(len(entries))
    for key, task_id in entries:
        w.i8(key).i32(task_id).i32(0).i32(0).i8(1)
    return w.bytes()


def tasks_pushed(entries):
    """10199: a 16-bit count of new tasks, each with its group key after its id."""
    w = Writer().i16(len(entries))
    for key, task in entries:
        task_record(w.i32(task[0]).i8(key), task)
    return w.bytes()


def campaign(difficulty):
    """10200 of one difficulty: on normal the first chapter passed and the second begun."""
    w = Writer().i8(DIFFICULTIES).i8(difficulty).i16(0)
    chapters = [(1, "黄巾之乱", 1, 9, [(11, 1, 3), (12, 1, 3), (13, 1, 3)]), (2, "虎牢关", 0, 2, [(21, 1, 2), (22, 0, 0)])]
    if difficulty != 0:
        chapters = [(1, "黄巾之乱", 0, 0, [(11, 0, 0)])]
    w.u8(len(chapters))
    for chapter_id, name, passed, stars, sections in chapters:
        w.i32(chapter_id).i16(0).string(name).i32(0).i8(0).i8(passed).i8(stars).i16(0).i16(0)
        w.u8(0).u8(0).u8(len(sections))
        for section_id, section_passed, section_stars in sections:
            w.i32(chapter_id * 100 + section_id).string("第%d节" % section_id).i32(0).i8(0).i8(3)
            w.i16(1).string("金币").i8(1).u8(1)
            chest(w, "金币", 42000, 50)
            w.i8(section_passed).i8(section_stars).i8(0).i16(6).i8(0)
        w.i8(0).string("三星奖励").u8(1)
        chest(w, "元宝", 42003, 20)
        w.i8(0).string("五星奖励").u8(0)
    return w.bytes()


SIGN_IN_BOOK = 10210
SIGN_IN_UPDATE = 10211
RANKING_TAB = 2

# Per tab: its kind and entries (id, first text, second text, status 1 claimable or 2 claimed, rewards); a
# ranking tab's entries also bring money and experience.
SIGN_IN_TABS = [
    (1, [(1, "第一天", "签到奖励", 1, [(1, "金币", 1000)], None), (2, "第二天", "签到奖励", 0, [(1, "金币", 2000)], None)]),
    (1, [(11, "签到三次", "累计签到", 2, [(2, "元宝", 20)], None), (12, "签到七次", "累计签到", 0, [], None)]),
    (RANKING_TAB, [(21, "第一名", "竞技排名", 0, [(2, "元宝", 100)], (5000, 800)),
                   (22, "前十名", "竞技排名", 0, [], (2000, 300))]),
]


def sign_in_book(login=5, sign_in=1, ranking=0, tabs=None):
    """10210: the login and sign-in counts (8 bits), the ranking count (32), then the tabs with their
    entries."""
    tabs = SIGN_IN_TABS if tabs is None else tabs
    w = Writer().i8(login).i8(sign_in).i32(ranking).u8(len(tabs))
    for kind, entries in tabs:
        w.i8(kind).u8(len(entries))
        for rid, first, second, status, rewards, money in entries:
            w.i32(rid).string(first).string(second).i8(status).u8(len(rewards))
            for reward_kind, name, count in rewards:
                reward(w, reward_kind, name, count)
            if kind == RANKING_TAB:
                w.i32(money[0]).i32(money[1])
    return w.bytes()


def sign_in_update(tab, rid, status, counts=(0, 0, 0)):
    """10211, pushed: the tab, its three counts unless it is the ranking tab, the entry id and its state."""
    w = Writer().i8(tab)
    if tab != RANKING_TAB:
        w.i8(counts[0]).i8(counts[1]).i32(counts[2])
    return w.i32(rid).i8(status).bytes()


JAR_STATE = 10141
JAR_KICK = 10142
JAR_REFRESH = 10143
ANNOUNCEMENTS = 10145
REWARD_CENTRE = 10146
REWARD_CENTRE_LEFT = 10147
REWARD_CENTRE_CLAIM = 10148
REWARD_CENTRE_CLAIM_ALL = 10149


def jar_state(cool_down, kicks):
    """10141: the jar's cool-down in seconds and the draws left."""
    return Writer().i32(cool_down).i8(kicks).bytes()


def jar_refresh(entries):
    """10143: the jar's new rewards."""
    return jar_entries(Writer(), entries).bytes()


def jar_kick(won_id):
    """10142: the id of the jar entry the draw won (the extra value of a 10140 jar entry)."""
    return Writer().i32(won_id).bytes()


def announcements(notices):
    """10145: an 8-bit count of notices, each a headline and its text."""
    w = Writer().u8(len(notices))
    for headline_text, content in notices:
        w.string(headline_text).string(content)
    return w.bytes()


def reward_centre(entries):
    """10146: an 8-bit count of waiting rewards, each id, title, text, status (1 claimable, 2 claimed) and its
    reward list; the client shows the claimable ones first."""
    w = Writer().u8(len(entries))
    for rid, title, text, status, rewards in entries:
        w.i32(rid).string(title).string(text).i8(status).u8(len(rewards))
        for kind, name, count in rewards:
            reward(w, kind, name, count)
    return w.bytes()


def reward_centre_left(remaining):
    """10147: how many rewards still wait, 16 bits."""
    return Writer().i16(remaining).bytes()


def reward_centre_claimed(rid, state):
    """10148: the claimed entry's id and its new state."""
    return Writer().i32(rid).i8(state).bytes()


def card_record(w, card):
    w.i32(card.cid).i32(card.table_id).i8(1).string(card.name).i32(card.table_id).i32(0).i32(0).i32(card.level)
    w.i8(card.career).i8(card.grade).i8(0).i32(card.life).i32(card.attack).string(card.talent).i32(0)
    for _ in range(5):
        w.i8(0)
    w.i32(0).u8(0).u8(0).u8(0)
    return w.string("")


def item_record(w, item):
    w.i32(item.gid).i32(item.table_id).i8(1).i8(item.kind).i16(0).i8(0).i8(1 if item.sums > 1 else 0).i8(item.usable)
    w.string(item.name).i32(item.table_id).i32(0).i32(item.level).i8(1).i8(0).i8(item.quality).i8(0)
    w.i32(0).i32(0).i16(item.sums).i8(item.appraised).i8(0).i8(0).i8(0).i8(0)
    for _ in range(6):
        w.u8(0)
    return w.string("")


def mercenaries():
    """10220: a card record, two values, a value, the id and a text."""
    w = Writer().u8(1)
    card_record(w, Card(601, 1010, "吕布", 25, 1, 4, 4200, 980, "无双"))
    return w.i32(0).i32(0).i8(0).i32(601).string("战力强大").bytes()


def cards(a):
    """11003."""
    w = Writer().i16(len(a.cards))
    for card in a.cards:
        card_record(w, card)
    return w.bytes()


def items(a):
    """11002."""
    w = Writer().i16(len(a.items))
    for item in a.items:
        item_record(w, item)
    return w.bytes()


def initial_load(a):
    """What 11000 brings, in the server's order: the configuration first (the lineup names held cards),
    then the player's data and the enter-world reply last."""
    messages = [(11001, b""), (11002, items(a)), (11003, cards(a)), (10100, headline(a)), (10120, downline()),
                (10130, limits()), (10132, tutorial_chapter(a)), (10140, home_page()), (10150, mails()),
                (10155, market(a.shop)), (10160, seat_list(a)), (10170, friends()), (10180, events(a)),
                (10190, achievements(a.achievements, a.achievements_finished, 30)), (TASKS, tasks(a.tasks))]
    held = a.campaign
    messages += [(10200, held.reply(d) if held else campaign(d)) for d in range(DIFFICULTIES)]
    messages += [(SIGN_IN_BOOK, sign_in_book()), (10220, held.offer_reply() if held else mercenaries()), (ENTER_WORLD, b"")]
    return messages



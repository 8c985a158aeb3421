"""The campaign as the server keeps it for the held account, written from the byte layouts: three chapters on
normal with sections in every state (passed, being played with a pending story, locked, out of attempts),
chests to claim, a chapter on each harder difficulty, and the mercenaries on offer. `add_campaign(scenario)`
answers the chest claim 10202, the sweep 10203, the attempts bought 10204, the refreshed offer 10221 and the
hire 10222; the initial load takes its 10200 and 10220 from here."""

from dataclasses import dataclass, field

from wire import Writer
import world

STAGE_DONE = 10201
GET_REWARD = 10202
WIPE_OUT = 10203
BUY_TIMES = 10204
REFRESH_OFFER = 10221
HIRE = 10222
DIFFICULTIES = 3
BOUGHT_TIMES = 5
# Chest states: 1 ready to claim, 2 claimed.
READY, CLAIMED = 1, 2


@dataclass
class Section:
    sid: int
    name: str
    status: int  # 0 locked, 1 passed, 2 being played
    star: int
    times: int = 3
    plot: int = 0  # 1 a story waits
    boss: int = 0


@dataclass
class Chapter:
    cid: int
    name: str
    status: int
    star: int
    x: int
    y: int
    sections: list
    chests: list = field(default_factory=lambda: [0, 0])
    picture: int = 1

    def stories(self):
        return [s.sid for s in self.sections if s.plot == 1]

    def section(self, sid):
        return next((s for s in self.sections if s.sid == sid), None)


@dataclass
class Mercenary:
    card: world.Card
    combat: int
    cost: int
    badge: int
    caption: str


def _normal():
    return [
        Chapter(1, "黄巾之乱", 1, 5, 240, 900, [Section(1, "涿郡起兵", 1, 3), Section(2, "广宗之战", 1, 2, times=0)],
                chests=[READY, READY], picture=1),
        Chapter(2, "虎牢关", 2, 2, 640, 700, [Section(3, "汜水关", 1, 2), Section(4, "三英战吕布", 2, 0, plot=1, boss=1),
                                            Section(5, "追击董卓", 0, 0)], picture=2),
        Chapter(3, "官渡之战", 0, 0, 1100, 560, [Section(6, "白马之围", 0, 0)], picture=3),
    ]


def _offers(round_):
    """Three mercenaries per offer; a refresh brings the next three."""
    base = 601 + 3 * round_
    names = ["吕布", "关羽", "张辽", "典韦", "许褚", "马超"]
    costs = [0, 300, 150]
    return [Mercenary(world.Card(base + i, 1010 + i, names[(base + i - 601) % len(names)], 25, 1, 4, 4200 - 300 * i,
                                 980 - 50 * i, "无双"), 5200 - 400 * i, costs[i], i % 2, "战力强大")
            for i in range(3)]


class Campaign:
    def __init__(self):
        self.maps = {
            0: _normal(),
            1: [Chapter(1, "黄巾之乱", 2, 0, 240, 900, [Section(11, "涿郡起兵", 2, 0)], picture=1)],
            2: [Chapter(1, "黄巾之乱", 2, 0, 240, 900, [Section(21, "涿郡起兵", 2, 0)], picture=1)],
        }
        # The player level from which each difficulty opens.
        self.open_levels = {0: 1, 1: 20, 2: 40}
        self.round = 0
        self.offer = _offers(0)
        self.hired = []

    def chapter(self, difficulty, cid):
        return next((c for c in self.maps.get(difficulty, []) if c.cid == cid), None)

    def reply(self, difficulty):
        """10200 of one difficulty."""
        w = Writer().i8(DIFFICULTIES).i8(difficulty).i16(self.open_levels[difficulty])
        chapters = self.maps[difficulty]
        w.u8(len(chapters))
        for c in chapters:
            w.i32(c.cid).i16(c.picture).string(c.name).i32(3000 + c.picture).i8(0).i8(c.status).i8(c.star)
            w.i16(c.x).i16(c.y)
            w.u8(len(c.stories()))
            for sid in c.stories():
                w.i32(sid)
            w.u8(0).u8(len(c.sections))
            for s in c.sections:
                w.i32(s.sid).string(s.name).i32(1).i8(6).i8(s.times)
                w.i16(s.sid).string("守将").i8(2).u8(2)
                world.chest(w, "金币", 42000, 1)
                world.chest(w, "经验丹", 42001, 2)
                w.i8(s.status).i8(s.star).i8(s.plot).i16(100 + s.sid).i8(s.boss)
            w.i8(c.chests[0]).string("三星奖励").u8(1)
            world.chest(w, "元宝", 42003, 3)
            w.i8(c.chests[1]).string("五星奖励").u8(1)
            world.chest(w, "体力", 42004, 3)
        return w.bytes()

    def offer_reply(self):
        """10220 and 10221: a card record, the combat value, the cost, the badge, the id and a caption."""
        w = Writer().u8(len(self.offer))
        for m in self.offer:
            world.card_record(w, m.card)
            w.i32(m.combat).i32(m.cost).i8(m.badge).i32(m.card.cid).string(m.caption)
        return w.bytes()


def add_campaign(scenario):
    """The campaign requests, answered from the held account's campaign. A body too short for its layout is
    answered with nothing."""
    held = scenario.state["account"]
    if held.campaign is None:
        held.campaign = Campaign()

    def campaign():
        return scenario.state["account"].campaign

    @scenario.on(STAGE_DONE, reads="i8 i32 i32", short=[])
    def stage_done(scenario, batch, request, difficulty, cid, sid):
        """10201 after a won stage (i8 difficulty, i32 chapter, i32 section): the section passed with three
        stars, the next section of the chapter opened; answered with the chapter's and the two sections'
        new states."""
        chapter = campaign().chapter(difficulty, cid)
        if chapter is None:
            return []
        section = chapter.section(sid)
        times = 0
        if section is not None:
            section.status, section.star = 1, max(section.star, 3)
            section.times = max(0, section.times - 1)
            times = section.times
        ids = [s.sid for s in chapter.sections]
        following = chapter.sections[ids.index(sid) + 1] if sid in ids and ids.index(sid) + 1 < len(ids) else None
        if following is not None and following.status == 0:
            following.status = 2
        w = Writer().i8(difficulty).i32(cid).i8(chapter.status).i8(chapter.star)
        w.i8(chapter.chests[0]).i8(chapter.chests[1])
        w.i32(sid).i8(times).i8(section.status if section else 0).i8(section.star if section else 0)
        w.i32(cid).i8(chapter.status)
        w.i32(following.sid if following else sid).i8(following.status if following else 1)
        return [(STAGE_DONE, w.bytes())]

    @scenario.on(GET_REWARD, reads="i8 i32 i8", short=[])
    def get_reward(scenario, batch, request, difficulty, cid, which):
        chapter = campaign().chapter(difficulty, cid)
        state = 0
        if chapter is not None and which in (0, 1):
            if chapter.chests[which] == READY:
                chapter.chests[which] = CLAIMED
            state = chapter.chests[which]
        return [(GET_REWARD, Writer().i8(difficulty).i32(cid).i8(which).i8(state).bytes())]

    @scenario.on(WIPE_OUT, reads="i8 i32 i32", short=[])
    def wipe_out(scenario, batch, request, difficulty, cid, sid):
        w = Writer().i8(difficulty).i32(cid).i32(sid).u8(3)
        for run in range(1, 4):
            w.string("第%d次扫荡" % run).i32(40 * run).i32(300 * run).u8(0)
        return [(WIPE_OUT, w.bytes())]

    @scenario.on(BUY_TIMES, reads="i8 i32 i32", short=[])
    def buy_times(scenario, batch, request, difficulty, cid, sid):
        chapter = campaign().chapter(difficulty, cid)
        section = chapter.section(sid) if chapter else None
        if section is not None:
            section.times = BOUGHT_TIMES
        times = section.times if section else 0
        return [(BUY_TIMES, Writer().i8(difficulty).i32(cid).i32(sid).i8(times).bytes())]

    @scenario.on(REFRESH_OFFER)
    def refresh_offer(scenario, batch, request):
        held = campaign()
        held.round = (held.round + 1) % 2
        held.offer = _offers(held.round)
        return [(REFRESH_OFFER, held.offer_reply())]

    @scenario.on(HIRE, reads="i32", short=[])
    def hire(scenario, batch, request, total):
        account = scenario.state["account"]
        accepted = 0 <= total <= account.game_coins
        if accepted:
            account.game_coins -= total
        campaign().hired.append(total)
        return [(HIRE, Writer().i8(1 if accepted else 0).bytes())]

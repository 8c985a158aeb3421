"""Battles as data: the battle set-up reply (10240) and the fight records (10242) of each turn, written
from the wire layout here and nowhere else.

Fight record: i8 bout count, i8 bouts to subtract from the shown number, the bouts, i8 result, i8 star.
A bout: i8 camera count, the cameras, the dialogue before it, the dialogue after it. A camera: the wind-up
list, the course block (i8 range type, i8 show type, and only for a non-zero show type the course list),
the hit list and the buff list. Every list is an i8 count and its entries."""

from dataclasses import dataclass, field
from typing import List

from wire import Writer, read_fields, read_request

# Two i32 the client keeps and never plays; the scripted battles write these.
SING_RESERVED = 9999
# The byte after a death skill's hits, read and thrown away by the client.
DEATH_SKILL_TRAILER = 0


@dataclass
class Sing:
    att_pos: int = 0
    action_type: int = 0
    att_eff: int = 1001
    camp: int = 0
    aside_id: int = 0
    duration: int = 60
    delay: int = 0
    sound_id: int = 0


@dataclass
class Course:
    att_pos: int = 0
    on_att_pos: int = 0
    action_type_sign: int = 0
    action_type: int = 0
    sing_eff: int = 0
    course_eff: int = 2001
    camp: int = 0
    target: int = 1
    duration: int = 60
    delay: int = 0
    sound_id: int = 0


@dataclass
class Hit:
    att_pos: int = 0
    on_att_pos: int = 0
    action_type: int = 0
    camp: int = 0
    target: int = 1
    lands: bool = True
    suck_blood: tuple = None   # (value, actor's hp percent)
    rebound: tuple = None      # (value, actor's hp percent, kills the actor, grave)
    death_skill: list = None   # (flag, hits) of a victim whose death strikes back
    shake: int = 0
    effect_id: int = 3001
    attack_ext: int = 0
    attribute_type: int = 0
    attribute_ext: int = 0
    add_buff: int = 0
    effect_ext_id: int = 0
    hp: int = -100
    hp_per: int = 50
    death: tuple = None        # (grave, drop type, drop count)
    duration: int = 100
    delay: int = 0
    sound_id: int = 0


@dataclass
class Buff:
    i_show: int = 0
    on_pos: int = 0
    camp: int = 1
    type: int = 0
    mini_type: int = 0
    hp: int = -20
    hp_per: int = 80
    status: int = 0
    buff_id: int = 0
    death: tuple = None        # (grave, drop type, drop count)
    death_skill: list = None   # (flag, hits); only with a death


@dataclass
class Camera:
    sings: List[Sing] = field(default_factory=lambda: [Sing()])
    range_type: int = 2
    show_type: int = 1
    courses: List[Course] = field(default_factory=lambda: [Course()])
    hits: List[Hit] = field(default_factory=lambda: [Hit()])
    buffs: List[Buff] = field(default_factory=list)


@dataclass
class Talk:
    names: List[str]
    heads: List[int]
    texts: List[str]
    sides: List[int]


@dataclass
class Bout:
    cameras: List[Camera] = field(default_factory=lambda: [Camera()])
    before: Talk = None
    after: Talk = None


@dataclass
class Record:
    bouts: List[Bout] = field(default_factory=lambda: [Bout()])
    skip_bout: int = 0
    result: int = 1
    star: int = 3


def _count(writer, items):
    if len(items) > 127:
        raise ValueError("a list holds at most 127 entries, not %d" % len(items))
    writer.i8(len(items))


def _write_hits(writer, hits):
    _count(writer, hits)
    for hit in hits:
        _write_hit(writer, hit)


def _write_death_skill(writer, death_skill):
    flag, hits = death_skill
    writer.i8(flag)
    _write_hits(writer, hits)
    writer.i8(DEATH_SKILL_TRAILER)


def _write_hit(writer, h):
    writer.i8(h.att_pos).i8(h.on_att_pos).i8(h.action_type).i8(h.camp).i8(h.target).i8(1 if h.lands else 0)
    if h.lands:
        writer.i8(1 if h.suck_blood else 0)
        if h.suck_blood:
            writer.i32(h.suck_blood[0]).i8(h.suck_blood[1])
        writer.i8(1 if h.rebound else 0)
        if h.rebound:
            value, per, kills, grave = h.rebound
            writer.i32(value).i8(per).i8(1 if kills else 0)
            if kills:
                writer.i8(grave)
        writer.i8(1 if h.death_skill else 0)
        if h.death_skill:
            _write_death_skill(writer, h.death_skill)
        writer.i8(h.shake).i32(h.effect_id).i8(h.attack_ext).i8(h.attribute_type).i8(h.attribute_ext)
        writer.i8(h.add_buff).i32(h.effect_ext_id).i32(h.hp).i8(h.hp_per)
        writer.i8(1 if h.death else 0)
        if h.death:
            writer.i8(h.death[0]).i8(h.death[1]).i32(h.death[2])
    writer.i16(h.duration).i16(h.delay).i16(h.sound_id)


def _write_buff(writer, b):
    writer.i8(b.i_show).i8(b.on_pos).i8(b.camp).i8(b.type).i8(b.mini_type).i32(b.hp).i8(b.hp_per).i8(b.status)
    writer.i32(b.buff_id).i8(1 if b.death else 0)
    if not b.death:
        return
    writer.i8(b.death[0]).i8(b.death[1]).i32(b.death[2]).i8(1 if b.death_skill else 0)
    if b.death_skill:
        _write_death_skill(writer, b.death_skill)


def _write_camera(writer, c):
    _count(writer, c.sings)
    for s in c.sings:
        writer.i32(SING_RESERVED).i32(SING_RESERVED).i8(s.att_pos).i8(s.action_type).i32(s.att_eff).i8(s.camp)
        writer.i32(s.aside_id).i16(s.duration).i16(s.delay).i16(s.sound_id)
    writer.i8(c.range_type).i8(c.show_type)
    if c.show_type != 0:
        _count(writer, c.courses)
        for k in c.courses:
            writer.i8(k.att_pos).i8(k.on_att_pos).i8(k.action_type_sign).i8(k.action_type)
            writer.i32(k.sing_eff).i32(k.course_eff).i8(k.camp).i8(k.target)
            writer.i16(k.duration).i16(k.delay).i16(k.sound_id)
    _write_hits(writer, c.hits)
    _count(writer, c.buffs)
    for b in c.buffs:
        _write_buff(writer, b)


def _write_talk(writer, talk):
    if talk is None:
        writer.i8(0)
        return
    writer.i8(1)
    writer.string(";".join(talk.names)).string(";".join(str(h) for h in talk.heads))
    writer.string(";".join(talk.texts)).string(";".join(str(s) for s in talk.sides))


def fight_record(record):
    """10242: one turn of a fight."""
    writer = Writer()
    _count(writer, record.bouts)
    writer.i8(record.skip_bout)
    for bout in record.bouts:
        _count(writer, bout.cameras)
        for camera in bout.cameras:
            _write_camera(writer, camera)
        _write_talk(writer, bout.before)
        _write_talk(writer, bout.after)
    return writer.i8(record.result).i8(record.star).bytes()


@dataclass
class Fighter:
    name: str = "兵"
    icon: int = 1
    hp: int = 100
    star: int = 3
    boss: bool = False


def _write_lineup(writer, lineup):
    _count(writer, lineup)
    for seat, f in enumerate(lineup):
        if f is None:
            writer.i8(0)
            continue
        writer.i8(1).i32(seat + 1).i32(card_id(seat)).i8(1 if f.boss else 0).i32(f.icon).string(f.name)
        writer.i8(f.hp).i8(1).i8(f.star).i32(10)


def battle_init(channel, difficulty, chapter, section, cur_turn, max_turn, map_id, enemy, own):
    """10240: the battle set-up, the enemy lineup first."""
    writer = Writer().i8(channel).i8(difficulty).i32(chapter).i32(section).i8(cur_turn).i8(max_turn).i32(map_id)
    _write_lineup(writer, enemy)
    _write_lineup(writer, own)
    return writer.bytes()


@dataclass
class Battle:
    """A battle the server hands out: its set-up and one fight record per turn."""
    name: str
    turns: List[Record]
    enemy: list = field(default_factory=lambda: [Fighter("敌%d" % k) for k in range(6)])
    own: list = field(default_factory=lambda: [Fighter("我%d" % k) for k in range(6)])
    channel: int = 3
    map_id: int = 1

    def set_up(self, turn=1, channel=None, difficulty=0, chapter=1, section=1):
        """The set-up in `channel` (the battle's own by default) for the stage the request named."""
        channel = self.channel if channel is None else channel
        return battle_init(channel, difficulty, chapter, section, turn, len(self.turns), self.map_id, self.enemy,
                           self.own)

    def wave(self, turn):
        """10241: the lineups of `turn` (2, 3 ...): fresh enemies named after their wave, the own side as it was."""
        enemy = [None if f is None else Fighter("敌%d-%d" % (turn, seat), f.icon, f.hp, f.star, f.boss)
                 for seat, f in enumerate(self.enemy)]
        writer = Writer()
        _write_lineup(writer, enemy)
        _write_lineup(writer, self.own)
        return writer.bytes()


def _kill(seat, drop=(0, 0, 0), **extra):
    return Hit(on_att_pos=seat, hp=-900, hp_per=0, death=drop, **extra)


# The scenario battles: what a test or the demo asks for by name.
BATTLES = {
    "short_win": Battle("short_win", [Record(bouts=[Bout(cameras=[Camera(hits=[_kill(0)])])], result=1, star=3)]),
    "loss": Battle("loss", [Record(bouts=[Bout(cameras=[Camera(
        sings=[Sing(camp=1)], courses=[Course(camp=1)],
        hits=[Hit(camp=1, target=1, on_att_pos=k, hp=-900, hp_per=0, death=(1, 0, 0)) for k in range(3)])])],
        result=0, star=0)]),
    "three_waves": Battle("three_waves", [Record(bouts=[Bout(cameras=[Camera(hits=[_kill(k)])])]) for k in range(3)]),
    "death_skill": Battle("death_skill", [Record(bouts=[Bout(cameras=[Camera(hits=[
        _kill(1, death_skill=(1, [Hit(camp=1, target=1, on_att_pos=2, hp_per=30)])),
        Hit(lands=False, on_att_pos=4)],
        buffs=[Buff(on_pos=3, hp_per=0, death=(1, 0, 0),
                    death_skill=(0, [Hit(camp=1, target=1, on_att_pos=0, hp_per=60)]))])])])]),
    "dialogue": Battle("dialogue", [Record(bouts=[
        Bout(cameras=[], before=Talk(["张飞", ""], [1001, 0], ["来者何人!", "看招!"], [0, 1])),
        Bout(after=Talk(["张飞"], [1001], ["好身手。"], [0]))])]),
    "drops": Battle("drops", [Record(bouts=[Bout(cameras=[Camera(hits=[
        _kill(0, drop=(1, 1, 20)), _kill(1, drop=(0, 2, 1))])])])]),
}


# The order of the scenario battles by section id (1-based) of the battle set-up request.
BATTLE_SECTIONS = ["short_win", "loss", "three_waves", "death_skill", "dialogue", "drops"]


def card_id(seat):
    """The card instance id the set-up gives the fighter in `seat` (of either side)."""
    return 100 + seat


def read_battle_request(body):
    """10240 request: i8 channel, i8 difficulty, i32 chapter, i32 section, then the seats (not needed).
    Raises ValueError when the body is too short."""
    head = read_request(body, "i8 i8 i32 i32")
    if head is None:
        raise ValueError("a battle request too short for its head")
    return head


SEATS = 6


def read_battle_seats(body):
    """The six (mercenary id, card id) pairs after the head of a 10240 request. Raises ValueError unless the
    count is six, the pairs fill the rest of the body exactly and no card stands in two seats."""
    from wire import Reader
    reader = Reader(body)
    reader.raw(1 + 1 + 4 + 4)
    count = reader.i8()
    if count != SEATS:
        raise ValueError("%d seats instead of %d" % (count, SEATS))
    if reader.remaining() != SEATS * 8:
        raise ValueError("%d bytes of seats instead of %d" % (reader.remaining(), SEATS * 8))
    seats = [(reader.i32(), reader.i32()) for _ in range(SEATS)]
    cards = [card for _, card in seats if card != 0]
    if len(set(cards)) != len(cards):
        raise ValueError("a card in two seats")
    return seats


def battle_request(channel, difficulty, chapter, section, seats=((0, 1), (0, 2), (0, 3), (0, 0), (0, 0), (0, 0))):
    """A 10240 request as the client writes it."""
    writer = Writer().i8(channel).i8(difficulty).i32(chapter).i32(section).i8(len(seats))
    for mercenary, card in seats:
        writer.i32(mercenary).i32(card)
    return writer.bytes()


# What each of the four blessings of the formation screen's prayer view answers (10230).
PRAYERS = ["生命祝福:全队生命+88%", "攻击祝福:全队攻击+88%", "防御祝福:全队防御+88%", "暴击祝福:全队暴击+88%"]


def prayer_reply(option):
    """10230: the blessing's text; an option the server does not offer gets a reply without a body."""
    if not 0 <= option < len(PRAYERS):
        return b""
    return Writer().string(PRAYERS[option]).bytes()


def add_battles(scenario, default="short_win", by_section=True):
    """10240 opens the battle the request's section names (with `by_section`; else always `default`) in the
    request's channel (its first byte) when its six seats check out; 10242 answers with its current turn's
    record, 10241 moves on to the next turn's lineups, 10243 (a revival: one i32 card id) answers with the
    card id it was sent, and 10230 answers a prayer."""

    def current(scenario):
        return BATTLES[scenario.state.get("battle", default)]

    @scenario.on(10240)
    def battle_set_up(scenario, batch, request):
        # A request whose seats do not check out gets no battle: the client's overlay runs out.
        try:
            channel, difficulty, chapter, section = read_battle_request(request.body)
            scenario.state["seats"] = read_battle_seats(request.body)
        except ValueError as refused:
            scenario.state["refused"] = str(refused)
            return []
        if by_section and 1 <= section <= len(BATTLE_SECTIONS):
            scenario.state["battle"] = BATTLE_SECTIONS[section - 1]
        scenario.state["turn"] = 1
        scenario.state["channel"] = channel
        return [(10240, current(scenario).set_up(1, channel, difficulty, chapter, section))]

    @scenario.on(10230)
    def pray(scenario, batch, request):
        option = read_fields(request.body, "i8", -1)
        scenario.state["prayer"] = option
        return [(10230, prayer_reply(option))]

    @scenario.on(10242)
    def fight(scenario, batch, request):
        battle = current(scenario)
        turn = min(scenario.state.get("turn", 1), len(battle.turns))
        return [(10242, fight_record(battle.turns[turn - 1]))]

    @scenario.on(10241)
    def next_wave(scenario, batch, request):
        battle = current(scenario)
        scenario.state["turn"] = min(scenario.state.get("turn", 1) + 1, len(battle.turns))
        return [(10241, battle.wave(scenario.state["turn"]))]

    @scenario.on(10243, reads="i32")
    def revive(scenario, batch, request, card):
        scenario.state.setdefault("revived", []).append(card)
        return [(10243, Writer().i32(card).bytes())]

    return scenario

"""The tutorial's scripted battle as the packaged tables describe it, read here with the standard library
and written with battle.fight_record, apart from the client's own writer, so the two can be compared on the
same tables.

Tables: "text/cg.plist" ("Init" → "path" the set-up table; "Bout" → "nums" the bout count; "Info" →
"infomation_<i>" = "bout table&aside id&opening flag&closing flag"), one table per bout (a row per action,
each block a count column and ";" lists), and the aside tables "dialogue/aside.csv" and
"dialogue/aside_l.csv" (pID, pName, pHead, pContent, pDirection). Rules for tables that do not hold
together: a value missing from a list is 0, a count is held to 0..127, a bout has as many actions as it
has rows up to its stated count, an aside is written only with its row, a self-destruction is never written.

Usage: guide_battle.py PACKAGE_ROOT prints the fight record's bytes as hex."""

import csv
import os
import plistlib
import sys

import battle

MAX_COUNT = 127
OPENING_ASIDES = "dialogue/aside.csv"
CLOSING_ASIDES = "dialogue/aside_l.csv"


def _int(text):
    """The C library's atoi: leading blanks, a sign, the digits that follow; 0 without any."""
    text = (text or "").lstrip(" \t\n\v\f\r")
    sign, digits = 1, ""
    if text[:1] in "+-" and text[:1]:
        sign = -1 if text[0] == "-" else 1
        text = text[1:]
    for ch in text:
        if not ch.isdigit() or not ch.isascii():
            break
        digits += ch
    return sign * int(digits) if digits else 0


def _byte(value):
    return (value + 128) % 256 - 128


def _short(value):
    return (value + 32768) % 65536 - 32768


def _word(value):
    return (value + 2**31) % 2**32 - 2**31


def _rows(root, name):
    path = os.path.join(root, name)
    if not name or not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8", newline="") as f:
        return [row for row in csv.DictReader(f) if any(row.values())]


class _Lists:
    def __init__(self, row, prefix=""):
        self.row, self.prefix = row, prefix

    def at(self, column, k):
        text = self.row.get(self.prefix + column) or ""
        values = text.split(";") if text else []
        return _int(values[k]) if k < len(values) else 0

    def count(self, column):
        return max(0, min(MAX_COUNT, _Lists(self.row).at(column, 0)))


def _sing(lists, k):
    return battle.Sing(att_pos=_byte(lists.at("attPos", k)), action_type=_byte(lists.at("actionType", k)),
                       att_eff=_word(lists.at("attEff", k)), camp=_byte(lists.at("camp", k)),
                       aside_id=_word(lists.at("asideID", k)), duration=_short(lists.at("duration", k)),
                       delay=_short(lists.at("delay", k)), sound_id=_short(lists.at("soundID", k)))


def _course(lists, k):
    b = lambda c: _byte(lists.at(c, k))
    return battle.Course(att_pos=b("attPos"), on_att_pos=b("onAttPos"), action_type_sign=b("actionTypeSign"),
                         action_type=b("actionType"), sing_eff=_word(lists.at("singEff", k)),
                         course_eff=_word(lists.at("courseEff", k)), camp=b("camp"), target=b("target"),
                         duration=_short(lists.at("duration", k)), delay=_short(lists.at("delay", k)),
                         sound_id=_short(lists.at("soundID", k)))


def _hit(lists, k):
    b = lambda c: _byte(lists.at(c, k))
    hit = battle.Hit(att_pos=b("attPos"), on_att_pos=b("onAttPos"), action_type=b("actionType"), camp=b("camp"),
                     target=b("target"), lands=b("ifMiss") == 1, shake=b("shake"),
                     effect_id=_word(lists.at("effectID", k)), attack_ext=b("attackExt"),
                     attribute_type=b("attributeType"), attribute_ext=b("attributeExt"), add_buff=b("addBuff"),
                     effect_ext_id=_word(lists.at("effectExtID", k)), hp=_word(lists.at("hp", k)),
                     hp_per=b("hpPer"), duration=_short(lists.at("duration", k)), delay=_short(lists.at("delay", k)),
                     sound_id=_short(lists.at("soundID", k)))
    if b("iSuckBlood") == 1:
        hit.suck_blood = (_word(lists.at("suckBloodValue", k)), b("suckBloodPer"))
    if b("iRebound") == 1:
        hit.rebound = (_word(lists.at("reboundValue", k)), b("reboundPer"), b("byDead") == 1, b("byGrave"))
    if b("ifDead") == 1:
        hit.death = (b("ifGrave"), b("dropType"), _word(lists.at("dropNum", k)))
    return hit


def _buff(lists, k):
    b = lambda c: _byte(lists.at(c, k))
    buff = battle.Buff(i_show=b("iShow"), on_pos=b("onPos"), camp=b("camp"), type=b("type"),
                       mini_type=b("miniType"), hp=_word(lists.at("hp", k)), hp_per=b("hpPer"), status=b("status"),
                       buff_id=_word(lists.at("buffID", k)))
    if b("ifDead") == 1:
        buff.death = (b("ifGrave"), b("dropType"), _word(lists.at("dropNum", k)))
    return buff


def _camera(row):
    sings, courses = _Lists(row, "singOfCartoon_"), _Lists(row, "courseOfCartoon_")
    hits, buffs = _Lists(row, "injuredOfCartoon_"), _Lists(row, "bufferOfCartoon_")
    show_type = _byte(courses.at("showType", 0))
    return battle.Camera(
        sings=[_sing(sings, k) for k in range(sings.count("signNums"))],
        range_type=_byte(courses.at("rangeType", 0)), show_type=show_type,
        courses=[_course(courses, k) for k in range(courses.count("courseNums"))] if show_type != 0 else [],
        hits=[_hit(hits, k) for k in range(hits.count("injuredNums"))],
        buffs=[_buff(buffs, k) for k in range(buffs.count("bufferNums"))])


def _aside(root, name, aside_id, flag):
    if flag != 1:
        return None
    for row in _rows(root, name) or []:
        if (row.get("pID") or "").strip() and _int(row["pID"]) == aside_id:
            return battle.Talk([row.get("pName") or ""], [row.get("pHead") or ""], [row.get("pContent") or ""],
                               [row.get("pDirection") or ""])
    return None


def _bout(root, entry):
    fields = entry.split("&")
    field = lambda k: fields[k] if k < len(fields) else ""
    aside_id, opening, closing = (_byte(_int(field(k))) for k in (1, 2, 3))
    rows = _rows(root, field(0)) or []
    stated = _Lists(rows[0]).count("cameraNums") if rows else 0
    return battle.Bout(cameras=[_camera(row) for row in rows[:stated]],
                       before=_aside(root, OPENING_ASIDES, aside_id, opening),
                       after=_aside(root, CLOSING_ASIDES, aside_id, closing))


def scripted_record(root):
    """The fight record (10242) the tables at `root` describe."""
    path = os.path.join(root, "text/cg.plist")
    table = {}
    try:
        with open(path, "rb") as f:
            table = plistlib.load(f)
    except Exception:  # a missing or broken table plays no bouts
        table = {}
    if not isinstance(table, dict):
        table = {}
    part = lambda key: table.get(key) if isinstance(table.get(key), dict) else {}
    nums = _byte(_int(str(part("Bout").get("nums", 0))))
    info = part("Info")
    bouts = [_bout(root, str(info.get("infomation_%d" % i, ""))) for i in range(max(nums, 0))]
    return battle.fight_record(battle.Record(bouts=bouts, skip_bout=0, result=1, star=5))


if __name__ == "__main__":
    print(scripted_record(sys.argv[1]).hex())

"""What the server answers: a Scenario maps an action id to a handler, queues pushed messages for the
next reply, and holds the failures a test asked for."""

import collections
import io
import threading
import zipfile
from dataclasses import dataclass

from protocol import (AreaServer, actor_create_reply, actor_troops_reply, announcements, area_server_list,
                      enter_game_reply, fast_track_reply, login_reply, CREATE_REQUEST, ENTER_REQUEST,
                      LOGIN_REQUEST, REGISTER_REQUEST, TROOPS_REQUEST, register_reply, troop_choice,
                      version_reply)
from battle import BATTLES, add_battles
from clearing import add_clearing
from equipment import add_equipment
from upgrade import add_upgrade
from events import add_events
from campaign import add_campaign
from cards import add_cards
from detail import add_detail
from mail import add_mail
from social import add_social
from shop import add_shop
from modes import add_copies
from tavern import add_tavern
from wire import Reader, WireError, read_fields, read_request
import world
from new_player import add_new_player

FAIL_MODES = ("500", "silent", "hang", "truncate")
# Faults of a resource download: the status, half the file and then the end, or no answer at all.
RESOURCE_FAIL_MODES = ("404", "500", "truncate", "hang")
DEFAULT_HANG_SECONDS = 2.0
MAX_HANG_SECONDS = 30.0
RECENT_BATCHES = 100


@dataclass
class Failure:
    mode: str
    count: int = 1
    action: int = None  # only batches carrying a request with this id count; None for any batch
    delay: float = DEFAULT_HANG_SECONDS
    file: str = None  # resource faults: only this file's downloads count; None for any file

    def matches(self, batch):
        return self.action is None or self.action in batch.actions

    def matches_file(self, path):
        return self.file is None or self.file == path


def _checked_failure(mode, modes, count, delay):
    if mode not in modes:
        raise ValueError("unknown failure mode %r" % (mode,))
    if count < 1:
        raise ValueError("count must be at least 1")
    delay = float(delay)
    delay = min(delay, MAX_HANG_SECONDS) if delay > 0 else 0.0  # also catches NaN
    return Failure(mode, int(count), None, delay)


def _reading(handler, layout, short):
    def on_request(scenario, batch, request):
        fields = read_request(request.body, layout)
        if fields is None:
            return list(short)
        return handler(scenario, batch, request, *fields)
    return on_request


class Scenario:
    """A handler is called as handler(scenario, batch, request) and returns a list of (action id, body)."""

    def __init__(self, name):
        self.name = name
        self.state = {}
        self._handlers = {}
        self._pushes = []
        self._failures = []
        self._resource_failures = []
        # Served path (under RESOURCE_PATH) -> bytes of the file.
        self.resources = {}
        self._downloads = collections.deque(maxlen=RECENT_BATCHES)
        self._recent = collections.deque(maxlen=RECENT_BATCHES)
        self._batches = 0
        self._lock = threading.RLock()  # handlers may push while the reply is built

    def on(self, action, handler=None, reads=None, short=()):
        """Registers a handler; usable as a decorator. With `reads` (a layout for wire.read_request) the body
        is read first and the handler called as handler(scenario, batch, request, *fields); a body too short
        for the layout is answered with `short`."""
        if handler is None:
            return lambda fn: self.on(action, fn, reads, short)
        self._handlers[action] = handler if reads is None else _reading(handler, reads, short)
        return handler

    def handler(self, action):
        """The handler registered for `action`, or None."""
        return self._handlers.get(action)

    def push(self, action, body=b""):
        with self._lock:
            self._pushes.append((int(action), bytes(body)))

    def fail(self, mode, count=1, action=None, delay=DEFAULT_HANG_SECONDS):
        failure = _checked_failure(mode, FAIL_MODES, count, delay)
        failure.action = None if action is None else int(action)
        with self._lock:
            self._failures.append(failure)

    def fail_resource(self, mode, count=1, file=None, delay=DEFAULT_HANG_SECONDS):
        failure = _checked_failure(mode, RESOURCE_FAIL_MODES, count, delay)
        failure.file = file
        with self._lock:
            self._resource_failures.append(failure)

    def take_resource_failure(self, path):
        """The failure a download of `path` (relative to RESOURCE_PATH) runs into, if any."""
        return self._take(self._resource_failures, lambda failure: failure.matches_file(path))

    def record_download(self, path, status, failure):
        with self._lock:
            self._downloads.append({"path": path, "status": status, "failure": failure.mode if failure else None})

    def set_guide(self, chapter=None, level=None):
        """The tutorial chapter and level the account holds now and enters with at its next login; a following
        save (10132) changes the chapter. The level is kept for the next login too, which would otherwise put a
        role made in this conversation back at level 1."""
        with self._lock:
            held = self.state["account"]
            if chapter is not None:
                held.tutorial_chapter = chapter
            if level is not None:
                held.level = level
                self.state["guide_next_level"] = level

    def reset(self):
        """Forgets pending pushes and failures (the handlers' state is kept)."""
        with self._lock:
            self._pushes.clear()
            self._failures.clear()
            self._resource_failures.clear()

    def take_failure(self, batch):
        """The failure this batch runs into, if any; each use counts one batch off it."""
        return self._take(self._failures, lambda failure: failure.matches(batch))

    def _take(self, failures, matches):
        with self._lock:
            for failure in failures:
                if matches(failure):
                    failure.count -= 1
                    if failure.count == 0:
                        failures.remove(failure)
                    return Failure(failure.mode, 1, failure.action, failure.delay, failure.file)
        return None

    def answer(self, batch):
        """The messages of the reply: each request's answers in order, then the queued pushes."""
        messages = []
        with self._lock:
            for request in batch.requests:
                handler = self._handlers.get(request.action)
                if handler is not None:
                    messages.extend(handler(self, batch, request))
            messages.extend(self._pushes)
            self._pushes.clear()
        return messages

    def record(self, batch, answered, failure):
        with self._lock:
            self._batches += 1
            self._recent.append({
                "session": batch.session.decode("utf-8", errors="replace"),
                "actions": batch.actions,
                "answered": answered,
                "failure": failure.mode if failure else None,
            })

    def status(self):
        with self._lock:
            return {
                "scenario": self.name,
                "batches": self._batches,
                "recent": list(self._recent),
                "pending_pushes": [[a, b.hex()] for a, b in self._pushes],
                "pending_failures": [vars(f).copy() for f in self._failures],
                "downloads": list(self._downloads),
                "pending_resource_failures": [vars(f).copy() for f in self._resource_failures],
            }


# ---- the entry conversation, as data ----

# The area servers every list hands out: (area id, name, status). Status 4 (maintenance) points at a port
# where nothing listens; every other server is this one.
AREA_SERVERS = [
    (101, "烈焰", 3),
    (102, "寒冰", 1),
    (103, "雷霆", 5),
    (104, "风暴", 2),
    (105, "暗影", 4),
]
CLOSED_PORT = 1
# Where the server hands out resource files (GET), and the page of a new client (mode 2).
RESOURCE_PATH = "/res/"
CLIENT_PAGE = "http://127.0.0.1/kestrel-client.apk"
NEW_CLIENT_VERSION = "1.0.1"
NEW_RES_VERSION = 2

# The update a mode-1 check announces: its items as the reply lists them (paths under RESOURCE_PATH),
# and what each file holds: bytes, or for an archive the entries that zipfile packs at start-up.
# The client fetches every item from the folder of the last one.
RESOURCE_UPDATE = [
    ("ui/notice_2.txt", "资源更新:新版本的公告文本。\n".encode("utf-8")),
    ("ui/ui_2.zip", {
        "ui_tips.txt": "小提示:每日签到可获得元宝。\n".encode("utf-8"),
        "ui_update.txt": b"ui pack 2\n",
    }),
]

OUTLINES = ["<html><c>255,220,0<c/><t>服务器维护公告<t/><html/>", "开服七日活动进行中"]
NOTICES = [
    ("新服开启", "雷霆服今日十点开启,\n首充双倍。"),
    ("版本更新", "新增地下宫殿玩法。"),
    ("温馨提示", "请勿相信任何非官方的充值渠道。"),
]
TROOPS = [("狂战", "近战强攻", "攻"), ("守护", "坚守阵线", "守"), ("奥术", "远程法术", "法")]
# Nicknames some other player already holds; role creation is refused for them.
TAKEN_NAMES = {"张三", "taken"}
NAME_TAKEN = "该名字已被使用"
UNKNOWN_TROOP = "没有这支队伍"
# The actor a new role gets, and the session that comes with it.
NEW_ACTOR_ID = 30001
NEW_ACTOR_SESSION = "session-new-02"


@dataclass
class Player:
    """Who logs in: kind 0 has no role yet on any area server, kind 1 has one."""
    account: str
    password: str
    player_id: int
    session: str
    kind: int
    actor_id: int = 0
    enter_session: str = ""


NEW_PLAYER = Player("newbie", "pw-new", 20001, "session-new-01", kind=0)
# An id above 32 bits: 10010 carries only its low word (10002).
RETURNING_PLAYER = Player("veteran", "pw-old", (1 << 32) + 10002, "session-old-01", kind=1, actor_id=7001,
                          enter_session="session-old-02")
DEFAULT_PLAYER = Player("player", "", 10001, "session-0001", kind=1, actor_id=1, enter_session="session-0002")


def bind_address(scenario, host, port):
    """The address the server answers on, for the area servers that point back at it."""
    scenario.state["address"] = (host, port)


def area_servers(scenario):
    host, port = scenario.state.get("address", ("127.0.0.1", CLOSED_PORT))
    return [AreaServer(area_id, name, host, CLOSED_PORT if status == 4 else port, status)
            for area_id, name, status in AREA_SERVERS]


def archive(entries):
    """A zip archive of name -> bytes, made by zipfile (deflated)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as zf:
        for entry, data in entries.items():
            zf.writestr(entry, data)
    return out.getvalue()


def resource_files(update):
    """Served path -> bytes for the items of an update, archives packed; texts are UTF-8."""
    def data(body):
        return body.encode("utf-8") if isinstance(body, str) else bytes(body)

    return {item: archive({name: data(entry) for name, entry in body.items()}) if isinstance(body, dict)
            else data(body) for item, body in update}


def resource_base(scenario):
    host, port = scenario.state.get("address", ("127.0.0.1", CLOSED_PORT))
    return "http://%s:%d%s" % (host, port, RESOURCE_PATH)


def entry_scenario(name, player, version_mode=0, refuse=False, announce_on_enter=False, update=()):
    """The whole entry conversation: version check (1006) in the given mode, announcing the items of
    `update` (served under RESOURCE_PATH), the area-server list (1002), channel login and account login
    (1001), registration (1000), quick account (1009), entering the game (10010), the troop choice (10014)
    and the announcements (10013). With `refuse` every login, registration and quick account is refused."""
    scenario = Scenario(name)
    scenario.state["accounts"] = {player.account: player.password}
    scenario.state["next_id"] = player.player_id + 1
    scenario.resources = resource_files(update)
    items = [item for item, _ in update]

    @scenario.on(1006)
    def check_version(scenario, batch, request):
        mode = scenario.state.get("version_mode", version_mode)
        return [(1006, version_reply(mode, resource_base(scenario), NEW_CLIENT_VERSION, NEW_RES_VERSION, items,
                                     CLIENT_PAGE))]

    @scenario.on(1002)
    def server_list(scenario, batch, request):
        return [(1002, area_server_list(area_servers(scenario)))]

    @scenario.on(1001)
    def login(scenario, batch, request):
        # Raw bytes (the link's own tests) pass as a channel login.
        account, password, _, channel = read_fields(request.body, LOGIN_REQUEST, ("?", "", "", 6))
        if refuse:
            return [(1001, login_reply(False, message="登录失败,请稍后再试"))]
        known = scenario.state["accounts"]
        # Channel 6: the SDK's session id stands for the account and is the SDK's to check.
        if channel == 6 and account:
            return [(1001, login_reply(True, player.account, player.password, player.player_id, player.session))]
        if known.get(account) != password:
            return [(1001, login_reply(False, message="账号或密码错误"))]
        return [(1001, login_reply(True, account, password, player.player_id, player.session))]

    @scenario.on(1000, reads=REGISTER_REQUEST, short=[(1000, register_reply(False, "请求无效"))])
    def register(scenario, batch, request, account, password):
        if refuse or account in scenario.state["accounts"]:
            return [(1000, register_reply(False, "账号已存在"))]
        scenario.state["accounts"][account] = password
        player_id = scenario.state["next_id"]
        scenario.state["next_id"] += 1
        return [(1000, register_reply(True, "注册成功", account, password, player_id))]

    @scenario.on(1009)
    def quick_account(scenario, batch, request):
        if refuse:
            return [(1009, fast_track_reply(False, message="暂时无法创建账号"))]
        player_id = scenario.state["next_id"]
        scenario.state["next_id"] += 1
        account = "guest%d" % player_id
        scenario.state["accounts"][account] = "pw%d" % player_id
        return [(1009, fast_track_reply(True, account, "pw%d" % player_id, player_id, "session-guest-%d" % player_id,
                                        area_servers(scenario)))]

    @scenario.on(10010)
    def enter_game(scenario, batch, request):
        scenario.state["entered_with"] = read_fields(request.body, ENTER_REQUEST)
        if player.kind == 0:
            return [(10010, enter_game_reply(0))]
        messages = [(10010, enter_game_reply(1, player.actor_id, player.enter_session))]
        if announce_on_enter:
            messages.append((10013, announcements(OUTLINES, NOTICES)))
        return messages

    @scenario.on(10013)
    def announcement_list(scenario, batch, request):
        return [(10013, announcements(OUTLINES, NOTICES))]

    @scenario.on(10014)
    def troop_choice_list(scenario, batch, request):
        return [(10014, troop_choice(player.actor_id, player.session, TROOPS))]

    @scenario.on(10011, reads=CREATE_REQUEST, short=[(10011, actor_create_reply(False, message=NAME_TAKEN))])
    def create_role(scenario, batch, request, sex, nickname):
        if nickname in TAKEN_NAMES or nickname in scenario.state.setdefault("names", set()):
            return [(10011, actor_create_reply(False, message=NAME_TAKEN))]
        scenario.state["names"].add(nickname)
        scenario.state["created"] = (sex, nickname)
        return [(10011, actor_create_reply(True, NEW_ACTOR_ID, TROOPS, NEW_ACTOR_SESSION))]

    @scenario.on(10012)
    def choose_troop(scenario, batch, request):
        troop_id = read_fields(request.body, TROOPS_REQUEST)
        if troop_id not in range(101, 101 + len(TROOPS)):
            return [(10012, actor_troops_reply(False, UNKNOWN_TROOP))]
        scenario.state["troop"] = troop_id
        return [(10012, actor_troops_reply(True))]

    @scenario.on(50000)
    def sync(scenario, batch, request):
        scenario.state["syncs"] = scenario.state.get("syncs", 0) + 1
        return [(50000, b"\x00")]

    add_world(scenario)
    return scenario


# The stored tutorial chapter goes out as an i8; chapters run from 0 to 27.
MAX_GUIDE_CHAPTER = 127


def checked_guide(guide, scenario):
    """The control channel's {"chapter": N, "level": L} (either may be left out) as set_guide's arguments;
    ValueError for anything else or a scenario without an account."""
    if not isinstance(guide, dict) or not set(guide) <= {"chapter", "level"}:
        raise ValueError('guide must be an object with "chapter" and/or "level"')
    if "account" not in scenario.state:
        raise ValueError("this scenario holds no account")
    checked = {}
    for key, low, high in (("chapter", 0, MAX_GUIDE_CHAPTER), ("level", 1, 2**31 - 1)):
        value = guide.get(key)
        if value is None:
            continue
        if isinstance(value, bool) or not isinstance(value, int) or not low <= value <= high:
            raise ValueError("guide %s must be a whole number from %d to %d" % (key, low, high))
        checked[key] = value
    return checked


def add_world(scenario, account=None):
    """The world after entering: 11000 brings the whole initial load and 10019; 10165 takes a new seat
    order (an 8-bit count of card ids, -1 for an empty seat) and answers with the lineup in it; the card
    screens' and the tavern's requests are answered from the same account (cards.py, tavern.py)."""
    scenario.state["account"] = account or world.Account()

    @scenario.on(world.RESOURCE_DATA)
    def initial_load(scenario, batch, request):
        scenario.state["loads"] = scenario.state.get("loads", 0) + 1
        held = scenario.state["account"]
        # A role made in this conversation enters as itself, at the start of the game.
        if "created" in scenario.state:
            held.sex, held.name = scenario.state["created"]
            held.level, held.exp, held.exp_next, held.vip_level = 1, 0, 100, 0
        held.level = scenario.state.pop("guide_next_level", held.level)
        messages = world.initial_load(held)
        # Rewards waiting in the reward centre: the count comes before entering, so the home page shows its
        # button.
        left = claimable_left(scenario)
        if left:
            messages.insert(len(messages) - 1, (world.REWARD_CENTRE_LEFT, world.reward_centre_left(left)))
        return messages

    def jar(scenario):
        return scenario.state.setdefault("jar", {"cool_down": 1800, "kicks": 3, "entries": world.JAR_WHEEL})

    @scenario.on(world.JAR_STATE)
    def jar_state(scenario, batch, request):
        held = jar(scenario)
        return [(world.JAR_STATE, world.jar_state(held["cool_down"], held["kicks"]))]

    @scenario.on(world.JAR_KICK)
    def jar_kick(scenario, batch, request):
        # The draw wins "jar_won" when the scenario names it, else the wheel's second wedge; one draw less.
        held = jar(scenario)
        won = scenario.state.get("jar_won", held["entries"][1][0])
        held["kicks"] = max(held["kicks"] - 1, 0)
        # The new state first, so the wheel that the draw opens counts the draws left after it.
        return [(world.JAR_STATE, world.jar_state(held["cool_down"], held["kicks"])),
                (world.JAR_KICK, world.jar_kick(won))]

    @scenario.on(world.JAR_REFRESH)
    def jar_refresh(scenario, batch, request):
        held = jar(scenario)
        held["entries"] = (world.JAR_WHEEL_REFRESHED if held["entries"] is world.JAR_WHEEL else world.JAR_WHEEL)
        return [(world.JAR_REFRESH, world.jar_refresh(held["entries"]))]

    @scenario.on(world.ANNOUNCEMENTS)
    def announcement_board(scenario, batch, request):
        notices = scenario.state.get("announcements", [("新服开启", "今日十点新服开启,欢迎各位主公。"),
                                                         ("活动预告", "周末双倍经验。")])
        return [(world.ANNOUNCEMENTS, world.announcements(notices))]

    def waiting_rewards(scenario):
        return scenario.state.setdefault("reward_centre", [
            (7, "登录奖励", "连续登录七天的奖励", 1, [(1, "金币", 2000)]),
            (8, "补偿", "停机维护的补偿", 2, [(3, "体力", 20)]),
        ])

    def claimable_left(scenario):
        return sum(1 for entry in waiting_rewards(scenario) if entry[3] == 1)

    @scenario.on(world.REWARD_CENTRE)
    def open_reward_centre(scenario, batch, request):
        return [(world.REWARD_CENTRE, world.reward_centre(waiting_rewards(scenario)))]

    @scenario.on(world.REWARD_CENTRE_CLAIM, reads="i32", short=[(world.REWARD_CENTRE_CLAIM, b"")])
    def claim_reward(scenario, batch, request, rid):
        # A claimable entry becomes claimed; any other id is confirmed with its state unchanged (0 unknown).
        waiting = waiting_rewards(scenario)
        state = 0
        for i, (entry_id, title, text, status, rewards) in enumerate(waiting):
            if entry_id == rid:
                state = 2 if status in (1, 2) else status
                waiting[i] = (entry_id, title, text, state, rewards)
        return [(world.REWARD_CENTRE_CLAIM, world.reward_centre_claimed(rid, state)),
                (world.REWARD_CENTRE_LEFT, world.reward_centre_left(claimable_left(scenario)))]

    @scenario.on(world.REWARD_CENTRE_CLAIM_ALL)
    def claim_all_rewards(scenario, batch, request):
        waiting = waiting_rewards(scenario)
        waiting[:] = [(e, t, x, 2 if s == 1 else s, r) for e, t, x, s, r in waiting]
        return [(world.REWARD_CENTRE_CLAIM_ALL, b""), (world.REWARD_CENTRE_LEFT, world.reward_centre_left(0))]

    @scenario.on(world.TASKS_COLLECT_ALL, reads="i8", short=[(world.TASKS_COLLECT_ALL, world.tasks_collected([]))])
    def collect_tasks(scenario, batch, request, key):
        # Every waiting task of the named group is collected and leaves it; a short request collects nothing.
        groups = scenario.state["account"].tasks
        sign, held = groups.get(key, ("", []))
        done = [(key, task[0]) for task in held if task[4] == 1]
        if key in groups:
            groups[key] = (sign, [task for task in held if task[4] != 1])
        messages = [(world.TASKS_COLLECT_ALL, world.tasks_collected(done))]
        # Tasks the scenario unlocks by a collection are pushed after it, once.
        pushed = scenario.state.pop("tasks_after_collect", [])
        for group_key, task in pushed:
            groups.setdefault(group_key, ("", []))[1].append(task)
        if pushed:
            messages.append((world.TASKS_PUSHED, world.tasks_pushed(pushed)))
        return messages

    @scenario.on(world.ACHIEVEMENT_CLAIM, reads="i8 i32", short=[(world.ACHIEVEMENT_CLAIM, b"")])
    def claim_achievement(scenario, batch, request, category_id, achievement_id):
        # A claimable achievement leaves the account; any other is confirmed unchanged. A short request gets
        # an empty answer.
        held = scenario.state["account"]
        for held_id, _, listed in held.achievements:
            for entry in list(listed):
                if held_id == category_id and entry[0] == achievement_id and entry[4] == 1:
                    listed.remove(entry)
                    held.achievements_finished += 1
        return [(world.ACHIEVEMENT_CLAIM, world.achievement_claimed(category_id, achievement_id))]

    @scenario.on(world.SEAT_RESET)
    def seat_reset(scenario, batch, request):
        held = scenario.state["account"]
        reader = Reader(request.body)
        try:
            seats = [reader.i32() for _ in range(reader.i8())]
        except WireError:
            seats = None
        if seats is not None and sorted(s for s in seats if s >= 0) == sorted(c for c in held.lineup if c):
            held.lineup = [s if s >= 0 else None for s in seats]
        scenario.state["seat_reset"] = seats
        return [(world.SEAT_RESET, world.seat_list(held))]

    add_cards(scenario)
    add_detail(scenario)
    add_tavern(scenario)
    add_campaign(scenario)
    add_mail(scenario)
    add_social(scenario)
    add_events(scenario)
    add_shop(scenario)
    add_equipment(scenario)
    add_upgrade(scenario)


def default_scenario():
    """A returning player who finds announcements on entering, as the demo plays it."""
    return add_clearing(add_copies(add_battles(entry_scenario("default", DEFAULT_PLAYER, announce_on_enter=True))))


# The sync after which the turn_flow scenario opens its battle: the first entry's panels are closed by then.
TURN_FLOW_SYNC = 2


def turn_flow_scenario():
    """A returning player whose world opens the three-wave arena battle by itself: the second periodic sync
    (50000) brings the battle set-up (10240) with it, as a server push would."""
    scenario = add_clearing(add_battles(entry_scenario("turn_flow", DEFAULT_PLAYER, announce_on_enter=True),
                                        "three_waves", by_section=False))
    sync = scenario.handler(50000)

    def sync_then_battle(scenario, batch, request):
        answers = sync(scenario, batch, request)
        if scenario.state["syncs"] == TURN_FLOW_SYNC:
            scenario.state["turn"] = 1
            answers.append((10240, BATTLES["three_waves"].set_up(1)))
        return answers

    scenario.on(50000, sync_then_battle)
    return scenario


def daily_tasks_scenario():
    """A returning player with tasks waiting in both groups; collecting the first group unlocks one more."""
    scenario = entry_scenario("daily_tasks", RETURNING_PLAYER)
    scenario.state["account"].tasks = {
        0: ("每日", [(11, "签到", 1, 1, 1, [(1, "金币", 100)]), (12, "副本", 0, 3, 0, []), (13, "竞技", 2, 2, 1, [])]),
        1: ("每周", [(21, "每周副本", 5, 5, 1, [])]),
    }
    scenario.state["tasks_after_collect"] = [(0, (14, "新任务", 0, 1, 0, []))]
    return scenario


SCENARIOS = {
    "default": default_scenario,
    "turn_flow": turn_flow_scenario,
    "daily_tasks": daily_tasks_scenario,
    "new_player": lambda: add_new_player(entry_scenario("new_player", NEW_PLAYER)),
    "returning_player": lambda: entry_scenario("returning_player", RETURNING_PLAYER, announce_on_enter=True),
    "resource_update": lambda: entry_scenario("resource_update", RETURNING_PLAYER, version_mode=1,
                                              update=RESOURCE_UPDATE),
    "new_client": lambda: entry_scenario("new_client", RETURNING_PLAYER, version_mode=2),
    "refusals": lambda: entry_scenario("refusals", NEW_PLAYER, refuse=True),
}
# One scenario per battle, opened by any battle set-up request.
SCENARIOS.update({"battle_" + name: (lambda name=name: add_clearing(add_battles(
    entry_scenario("battle_" + name, DEFAULT_PLAYER), name, by_section=False)))
                  for name in BATTLES})


def make_scenario(name):
    try:
        return SCENARIOS[name]()
    except KeyError:
        raise ValueError("unknown scenario %r (have: %s)" % (name, ", ".join(sorted(SCENARIOS)))) from None

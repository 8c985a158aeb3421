"""What the server answers: a Scenario maps an action id to a handler, queues pushed messages for the
next reply, and holds the failures a test asked for."""

import collections
import threading
from dataclasses import dataclass

from wire import Writer

FAIL_MODES = ("500", "silent", "hang", "truncate")
DEFAULT_HANG_SECONDS = 2.0
MAX_HANG_SECONDS = 30.0
RECENT_BATCHES = 100


@dataclass
class Failure:
    mode: str
    count: int = 1
    action: int = None  # only batches carrying a request with this id count; None for any batch
    delay: float = DEFAULT_HANG_SECONDS

    def matches(self, batch):
        return self.action is None or self.action in batch.actions


class Scenario:
    """A handler is called as handler(scenario, batch, request) and returns a list of (action id, body)."""

    def __init__(self, name):
        self.name = name
        self.state = {}
        self._handlers = {}
        self._pushes = []
        self._failures = []
        self._recent = collections.deque(maxlen=RECENT_BATCHES)
        self._batches = 0
        self._lock = threading.RLock()  # handlers may push while the reply is built

    def on(self, action, handler=None):
        """Registers a handler; usable as a decorator."""
        if handler is None:
            return lambda fn: self.on(action, fn)
        self._handlers[action] = handler
        return handler

    def push(self, action, body=b""):
        with self._lock:
            self._pushes.append((int(action), bytes(body)))

    def fail(self, mode, count=1, action=None, delay=DEFAULT_HANG_SECONDS):
        if mode not in FAIL_MODES:
            raise ValueError("unknown failure mode %r" % (mode,))
        if count < 1:
            raise ValueError("count must be at least 1")
        delay = float(delay)
        delay = min(delay, MAX_HANG_SECONDS) if delay > 0 else 0.0  # also catches NaN
        with self._lock:
            self._failures.append(Failure(mode, int(count), None if action is None else int(action), delay))

    def reset(self):
        """Forgets pending pushes and failures (the handlers' state is kept)."""
        with self._lock:
            self._pushes.clear()
            self._failures.clear()

    def take_failure(self, batch):
        """The failure this batch runs into, if any; each use counts one batch off it."""
        with self._lock:
            for failure in self._failures:
                if failure.matches(batch):
                    failure.count -= 1
                    if failure.count == 0:
                        self._failures.remove(failure)
                    return Failure(failure.mode, 1, failure.action, failure.delay)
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
            }


def default_scenario():
    """Placeholder answers until the entry flow's scenarios are written."""
    scenario = Scenario("default")

    @scenario.on(1001)
    def login(scenario, batch, request):
        session = scenario.state.setdefault("session", "session-0001")
        body = (Writer().i8(1).string("player").string("").i64(10001).string(session).bytes())
        return [(1001, body)]

    @scenario.on(10010)
    def enter_game(scenario, batch, request):
        session = scenario.state.setdefault("session", "session-0001")
        return [(10010, Writer().i8(1).i32(1).string(session).bytes())]

    @scenario.on(50000)
    def sync(scenario, batch, request):
        return [(50000, b"\x00")]

    return scenario


SCENARIOS = {
    "default": default_scenario,
}


def make_scenario(name):
    try:
        return SCENARIOS[name]()
    except KeyError:
        raise ValueError("unknown scenario %r (have: %s)" % (name, ", ".join(sorted(SCENARIOS)))) from None

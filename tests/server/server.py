"""Scripted game server on 127.0.0.1 speaking the batch protocol.

    python3 tests/server/server.py --port 0 --scenario default

prints "listening on PORT" as its first line, then one line per batch on stderr. POST /_control
switches failures and queues pushes, GET /_control tells what happened (see README.md).
"""

import argparse
import json
import sys
import threading
import traceback
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from protocol import ProtocolError, decode_batch, encode_reply
from scenario import (DEFAULT_HANG_SECONDS, FAIL_MODES, RESOURCE_FAIL_MODES, RESOURCE_PATH, SCENARIOS, bind_address,
                      checked_guide, make_scenario, resource_files)

HOST = "127.0.0.1"
CONTROL_PATH = "/_control"
# Plain requests of the client's request operations: /_operation/<status>[?query], any of POST, DELETE
# and GET, answered with that status and what arrived, as JSON.
OPERATION_PATH = "/_operation"
MAX_BODY = 1 << 20
# A client that stops sending mid-body must not hold a worker thread for ever.
SOCKET_TIMEOUT = 10


class GameServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, scenario, log=None):
        super().__init__((HOST, port), BatchHandler)
        self.scenario = scenario
        bind_address(scenario, HOST, self.port)
        self.log_stream = log if log is not None else sys.stderr
        self.stopping = threading.Event()
        self._thread = None

    @property
    def port(self):
        return self.server_address[1]

    @property
    def url(self):
        return "http://%s:%d/" % (HOST, self.port)

    def log(self, line):
        print(line, file=self.log_stream, flush=True)

    def start(self):
        """Serves on a daemon thread; stop() ends it."""
        self._thread = threading.Thread(target=self.serve_forever, args=(0.05,), name="game-server", daemon=True)
        self._thread.start()
        return self

    def stop(self):
        self.stopping.set()  # wakes handlers that hang on purpose
        self.shutdown()
        self.server_close()
        if self._thread is not None:
            self._thread.join()


class BatchHandler(BaseHTTPRequestHandler):
    # HTTP/1.1 so a client's "Expect: 100-continue" is answered at once instead of timing out.
    protocol_version = "HTTP/1.1"
    timeout = SOCKET_TIMEOUT
    # Headers and body go out in two writes: with Nagle on, the body could wait for the client's
    # delayed acknowledgement of the headers.
    disable_nagle_algorithm = True
    server_version = "KestrelScriptedServer/1"

    def log_message(self, format, *args):
        pass  # one line per batch is logged instead of the access log

    def _body(self):
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self._send(411, b"")
            return None
        if length < 0 or length > MAX_BODY:
            self._send(413, b"")
            return None
        return self.rfile.read(length)

    def _send(self, code, payload, content_type="application/octet-stream"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload)

    def _send_json(self, code, value):
        self._send(code, json.dumps(value).encode("utf-8"), "application/json")

    def do_GET(self):
        if self.path == CONTROL_PATH:
            self._send_json(200, self.server.scenario.status())
        elif self._is_operation():
            self._operation()
        elif self.path.startswith(RESOURCE_PATH):
            self._resource(self.path.split("?", 1)[0][len(RESOURCE_PATH):])
        else:
            self._send(404, b"")

    def _resource(self, path):
        """A resource file of the scenario, or the fault the control channel asked for."""
        server = self.server
        scenario = server.scenario
        failure = scenario.take_resource_failure(path)
        mode = failure.mode if failure is not None else None
        data = scenario.resources.get(path)
        line = "resource: GET %s; " % path
        if mode == "hang":
            scenario.record_download(path, None, failure)
            server.log(line + "answered nothing (fail hang)")
            server.stopping.wait(failure.delay)
            self.close_connection = True
            return
        if data is None or mode in ("404", "500"):
            status = 500 if mode == "500" else 404
            scenario.record_download(path, status, failure)
            server.log(line + "%d%s" % (status, " (fail %s)" % mode if mode else ""))
            self._send(status, b"<html>no such resource</html>", "text/html")
            return
        scenario.record_download(path, 200, failure)
        if mode != "truncate":
            server.log(line + "200, %d bytes" % len(data))
            self._send(200, data)
            return
        # The whole length is announced, half of it comes, then the connection ends.
        server.log(line + "200, %d of %d bytes (fail truncate)" % (len(data) // 2, len(data)))
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data[:len(data) // 2])
        self.close_connection = True

    def do_POST(self):
        if self._is_operation():
            self._operation()
            return
        body = self._body()
        if body is None:
            return
        if self.path == CONTROL_PATH:
            self._control(body)
        else:
            self._batch(body)

    def do_DELETE(self):
        if self._is_operation():
            self._operation()
        else:
            self._send(404, b"")

    def _is_operation(self):
        return self.path.split("?", 1)[0].startswith(OPERATION_PATH + "/")

    def _operation(self):
        path, _, query = self.path.partition("?")
        body = b""
        if "Content-Length" in self.headers:
            body = self._body()
            if body is None:
                return
        try:
            status = int(path[len(OPERATION_PATH) + 1:])
        except ValueError:
            status = 0
        if not 200 <= status <= 599:
            self._send_json(400, {"error": "the path ends in a status from 200 to 599"})
            return
        self._send_json(status, {"method": self.command, "query": query,
                                 "body": body.decode("utf-8", "replace")})

    def _batch(self, body):
        server = self.server
        scenario = server.scenario
        try:
            batch = decode_batch(body)
        except ProtocolError as error:
            server.log("bad batch (%d bytes): %s" % (len(body), error))
            self._send(400, b"")
            return

        failure = scenario.take_failure(batch)
        received = ",".join(str(a) for a in batch.actions)
        line = "batch: session %d bytes; received %s; " % (len(batch.session), received)
        if failure is not None and failure.mode != "truncate":
            scenario.record(batch, [], failure)
            server.log(line + "answered nothing (fail %s)" % failure.mode)
            if failure.mode == "500":
                self._send(500, b"")
            elif failure.mode == "hang":
                server.stopping.wait(failure.delay)
            # silent and hang: the connection closes with no response at all
            self.close_connection = True
            return

        try:
            messages = scenario.answer(batch)
        except Exception:
            server.log(line + "handler failed:\n" + traceback.format_exc().rstrip())
            self._send(500, b"")
            return
        payload = encode_reply(messages)
        answered = [action for action, _ in messages]
        if failure is not None:
            payload = payload[:len(payload) // 2]
        scenario.record(batch, answered, failure)
        server.log(line + "answered %s%s" % (",".join(str(a) for a in answered) or "nothing",
                                             " (fail truncate)" if failure is not None else ""))
        self._send(200, payload)

    def _control(self, body):
        scenario = self.server.scenario
        try:
            command = json.loads(body.decode("utf-8"))
            if not isinstance(command, dict):
                raise ValueError("a JSON object is expected")
            pushes = [(int(action), bytes.fromhex(hex_body)) for action, hex_body in command.get("push", [])]
            fail = command.get("fail")
            resource_fail = command.get("resource_fail")
            if fail is not None and fail not in FAIL_MODES:
                raise ValueError("fail must be one of %s" % ", ".join(FAIL_MODES))
            if resource_fail is not None and resource_fail not in RESOURCE_FAIL_MODES:
                raise ValueError("resource_fail must be one of %s" % ", ".join(RESOURCE_FAIL_MODES))
            count = int(command.get("count", 1))
            if count < 1:
                raise ValueError("count must be at least 1")
            action = command.get("action")
            action = None if action is None else int(action)
            resource = command.get("file")
            if resource is not None and not isinstance(resource, str):
                raise ValueError("file must be a path under %s" % RESOURCE_PATH)
            delay = float(command.get("delay", DEFAULT_HANG_SECONDS))
            resources = command.get("resources")
            if resources is not None:
                resources = resource_files(_resource_items(resources))
            guide = command.get("guide")
            if guide is not None:
                guide = checked_guide(guide, scenario)
        except (ValueError, TypeError, UnicodeDecodeError) as error:
            self._send_json(400, {"error": str(error)})
            return

        if command.get("reset"):
            scenario.reset()
        if resources is not None:
            scenario.resources = resources
        if fail is not None:
            scenario.fail(fail, count, action, delay)
        if resource_fail is not None:
            scenario.fail_resource(resource_fail, count, resource, delay)
        for action, data in pushes:
            scenario.push(action, data)
        if guide is not None:
            scenario.set_guide(**guide)
        self._send_json(200, {"ok": True})


def _resource_items(resources):
    """The control channel's files: path -> text, or path -> {entry name: text} for an archive."""
    if not isinstance(resources, dict):
        raise ValueError("resources must map paths to a text or to an archive's entries")
    for path, body in resources.items():
        entries = body if isinstance(body, dict) else {path: body}
        if not all(isinstance(name, str) and isinstance(text, str) for name, text in entries.items()):
            raise ValueError("resource %r: texts only" % (path,))
    return list(resources.items())


def port_number(text):
    """A port for argparse: 0 to 65535, or a one-line error."""
    try:
        port = int(text, 10)
    except ValueError:
        raise argparse.ArgumentTypeError("%r is not a port number" % text) from None
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError("port %d is outside 0 to 65535" % port)
    return port


class OneLineParser(argparse.ArgumentParser):
    """Bad options end in one line on stderr that names the cause, and exit status 2."""

    def error(self, message):
        self.exit(2, "%s: %s (see --help)\n" % (self.prog, message))


def main(argv=None):
    parser = OneLineParser(
        description=__doc__.splitlines()[0],
        epilog="scenarios: " + ", ".join(sorted(SCENARIOS)))
    parser.add_argument("--port", type=port_number, default=0, help="port on 127.0.0.1; 0 picks a free one")
    parser.add_argument("--scenario", default="default", metavar="NAME",
                        help="what the server plays (default: default; the list is below)")
    args = parser.parse_args(argv)

    try:
        scenario = make_scenario(args.scenario)
    except ValueError as error:
        parser.error(str(error))
    try:
        server = GameServer(args.port, scenario)
    except OSError as error:
        print("server.py: cannot listen on %s:%d: %s" % (HOST, args.port, error.strerror or error),
              file=sys.stderr)
        return 1
    print("listening on %d" % server.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

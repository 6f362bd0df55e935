#!/usr/bin/env python3
"""A scripted HTTPS server on 127.0.0.1 for the online tests (standard library only).

Usage: https_fixture.py --cert leaf.pem --key leaf.key --routes routes.json --log requests.jsonl --port-file port.txt

Binds port 0 on the loopback address only and writes the chosen port to the port file. Every request is appended to
the log as one JSON line (method, path, headers, body). Answers come from the routes file, read again at every request:
{"generation": n, "routes": {"/path": [answer, ...]}}; the answers of a path are used in turn and the last one repeats,
and a new generation starts the turns again. An answer holds "status", "headers", "body", "repeat" (the body repeated up to this many bytes), "delay"
(seconds before answering), "trickle" (bytes per second), "redirect" (a Location) and "length" (a Content-Length
that need not be true). Unknown paths get 404. The server stops after POST /__stop or after 60 seconds.
"""
import argparse
import http.server
import json
import os
import ssl
import sys
import threading
import time

LIFETIME_SECONDS = 60


class State:
    def __init__(self, routes_path, log_path):
        self.routes_path = routes_path
        self.log_path = log_path
        self.lock = threading.Lock()
        self.generation = None
        self.routes = {}
        self.counters = {}

    def reload(self):
        # Read every time: two writes within one tick of the file system's clock share a modification time, so a
        # check of that time would keep the older routes.
        try:
            with open(self.routes_path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            return
        if data.get("generation") == self.generation:
            return
        self.counters = {}
        self.generation = data.get("generation")
        self.routes = data.get("routes", {})

    def answer_for(self, path):
        with self.lock:
            self.reload()
            answers = self.routes.get(path.split("?")[0])
            if not answers:
                return {"status": 404, "body": "<html><body>not found</body></html>",
                        "headers": {"Content-Type": "text/html"}}
            n = self.counters.get(path, 0)
            self.counters[path] = n + 1
            return answers[min(n, len(answers) - 1)]

    def log(self, entry):
        with self.lock:
            with open(self.log_path, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")


def make_handler(state, server_ref):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def handle_any(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            state.log({"method": self.command, "path": self.path,
                       "headers": {k: v for k, v in self.headers.items()},
                       "body": body.decode("utf-8", "replace")})
            if self.path == "/__stop":
                self.send_response(200)
                self.send_header("Content-Length", "0")
                self.end_headers()
                threading.Thread(target=server_ref[0].shutdown, daemon=True).start()
                return
            answer = state.answer_for(self.path)
            delay = float(answer.get("delay", 0))
            if delay > 0:
                time.sleep(delay)
            payload = answer.get("body", "").encode("utf-8")
            repeat = int(answer.get("repeat", 0))
            if repeat > 0 and payload:
                payload = (payload * (repeat // len(payload) + 1))[:repeat]
            self.send_response(int(answer.get("status", 200)))
            for k, v in answer.get("headers", {}).items():
                self.send_header(k, v)
            if answer.get("redirect"):
                self.send_header("Location", answer["redirect"])
            self.send_header("Content-Length", str(answer.get("length", len(payload))))
            self.send_header("Connection", "close")
            self.end_headers()
            trickle = int(answer.get("trickle", 0))
            try:
                if trickle > 0:
                    step = max(1, trickle // 10)
                    for i in range(0, len(payload), step):
                        self.wfile.write(payload[i:i + step])
                        self.wfile.flush()
                        time.sleep(step / trickle)
                else:
                    self.wfile.write(payload)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                pass
            self.close_connection = True

        do_GET = handle_any
        do_POST = handle_any

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()

    state = State(args.routes, args.log)
    server_ref = [None]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(state, server_ref))
    server.daemon_threads = True
    server_ref[0] = server
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)

    timer = threading.Timer(LIFETIME_SECONDS, server.shutdown)
    timer.daemon = True
    timer.start()

    temp = args.port_file + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    os.replace(temp, args.port_file)

    server.serve_forever(poll_interval=0.1)
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Stand-in for the KABU+ daily all-stock CSV service: HTTPS on a loopback port.

It serves <prefix>/csv/japan-all-stock-prices/daily/japan-all-stock-prices_YYYYMMDD.csv
behind Basic authentication, as the service does: wrong or missing credentials get
"401" with an HTML page, a held day a Shift-JIS CSV file in the service's layout (a
title row, then one row per code; "-" in every price of an untraded code), any other
path "404" with an HTML page. Its certificate is the FTPS stand-in's "localhost" one,
signed by that stand-in's test authority (tools/standins/ftps/ftps_standin.py,
make_certs), which the tests trust.

    kabuplus_standin.py --certdir DIR --portfile FILE [--prefix /kabu.plus] [--lifetime S]

The port file receives "<https port> <admin port> <other port>" once the server
listens. The other port is a plain HTTP server on 127.0.0.1, "another host" that the
redirect switch points at; it answers 404 and records what reached it.

Admin commands (one line each, answered with one line; "log" with lines ending in "."):
    hold                     keep running while this connection stays open
    user <id> <password>     the account (default "kabu-id" / "kabu-pass")
    codes <n>                codes per file (default 40)
    drip <ms>                the pause between the bytes of a "drip" answer (default 1000)
    days all | none | D...   the days held (eight digits; default all)
    set <day|all> <answer>   how a day (or every day) is answered: file (default),
                             maintenance (200 with an HTML page), upper (200 with an
                             upper-case HTML page), cut (the body ends half way),
                             error500 (500 with plain text), redirect (302 to the
                             other host), missing (404), silent (reads the request
                             and never answers), endless (200 without a length and
                             CSV lines without end), huge (a length of 4 GB announced),
                             drip (200 with the file's length, then its bytes one at a
                             time with the drip pause between them, each well within a
                             receive time-out)
    log                      the requests so far: "<host> <path> auth=ok|bad|none"
    reset                    the defaults again, an empty log
    stop                     end the server

The log never holds the password, only whether the credentials matched.
"""

import argparse
import base64
import os
import re
import socket
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DAILY = "/csv/japan-all-stock-prices/daily/japan-all-stock-prices_"
TITLES = ["SC", "名称", "市場", "業種", "日付", "株価", "前日比", "前日比（％）", "前日終値", "始値", "高値",
          "安値", "VWAP", "出来高", "出来高率", "売買代金（千円）", "時価総額（百万円）"]
NAMES = ["極洋", "ニッスイ", "マルハニチロ", "トヨタ自動車", "ソニーグループ", "任天堂", "三菱商事", "日本製鉄"]
MARKETS = ["東証PRM", "東証STD", "東証GRT", "名証MN", "福証"]

DEFAULTS = {"id": "kabu-id", "password": "kabu-pass", "codes": 40}


def day_file(day, count):
    """The CSV file of a day: deterministic prices per code and day."""
    y, m, d = int(day[:4]), int(day[4:6]), int(day[6:])
    lines = [",".join(TITLES)]
    seed = y * 372 + m * 31 + d
    for i in range(count):
        code = 1301 + i
        name = NAMES[i % len(NAMES)]
        market = MARKETS[i % len(MARKETS)]
        date = "%04d/%02d/%02d" % (y, m, d)
        if i % 17 == 16:
            prices = ["-"] * 12
        else:
            base = 500 + (code * 7 + seed * 13) % 4000
            op, hi, lo, cl = base, base + 25, base - 20, base + 5
            vol = (code * 131 + seed * 17) % 900000 + 100
            prices = [str(cl), "+5", "0.50", str(base), str(op), str(hi), str(lo), "%.1f" % (base + 1.5),
                      str(vol), "0.12", str(vol * cl // 1000), str(cl * 1000)]
        lines.append(",".join([str(code), name, market, "水産・農林業", date] + prices))
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


class State:
    def __init__(self, args):
        self.lock = threading.Lock()
        self.prefix = args.prefix.rstrip("/")
        self.other_port = 0
        self.stopping = threading.Event()
        self.reset()

    def reset(self):
        with self.lock:
            self.account = (DEFAULTS["id"], DEFAULTS["password"])
            self.codes = DEFAULTS["codes"]
            self.drip_ms = 1000
            self.days = None  # None: every day
            self.answers = {}
            self.log = []

    def record(self, line):
        with self.lock:
            self.log.append(line)

    def answer(self, day):
        with self.lock:
            return self.answers.get(day, self.answers.get("all", "file"))

    def held(self, day):
        with self.lock:
            return self.days is None or day in self.days


def page(title, upper=False):
    text = ("<!DOCTYPE html>\n<html><head><title>%s</title></head><body><p>%s</p></body></html>\n"
            % (title, title))
    return (text.upper() if upper else text).encode("utf-8")


def make_handler(state, other):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def send(self, status, body, ctype, extra=None):
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(body)))
            for k, v in (extra or {}).items():
                self.send_header(k, v)
            self.end_headers()
            self.wfile.write(body)

        def csv_head(self, length=None):
            """The head of a 200 answer with CSV, its length announced when given."""
            self.send_response(200)
            self.send_header("Content-Type", "text/csv")
            if length is None:
                self.send_header("Connection", "close")
            else:
                self.send_header("Content-Length", str(length))
            self.end_headers()

        def auth(self):
            given = self.headers.get("Authorization")
            if not given:
                return "none"
            if not given.startswith("Basic "):
                return "bad"
            try:
                pair = base64.b64decode(given[6:].strip()).decode("utf-8")
            except Exception:
                return "bad"
            with state.lock:
                expected = "%s:%s" % state.account
            return "ok" if pair == expected else "bad"

        def do_GET(self):
            auth = self.auth()
            state.record("%s %s auth=%s" % ("other" if other else "kabuplus", self.path, auth))
            if other:
                self.send(404, page("Not Found"), "text/html")
                return
            m = re.fullmatch(re.escape(state.prefix + DAILY) + r"(\d{8})\.csv", self.path)
            if auth != "ok":
                self.send(401, page("401 Authorization Required"), "text/html",
                          {"WWW-Authenticate": 'Basic realm="KABU+"'})
                return
            if not m or not state.held(m.group(1)):
                self.send(404, page("404 Not Found"), "text/html")
                return
            day = m.group(1)
            how = state.answer(day)
            if how == "maintenance":
                self.send(200, page("メンテナンス中です"), "text/html; charset=utf-8")
            elif how == "upper":
                self.send(200, page("maintenance", upper=True), "text/html")
            elif how == "error500":
                self.send(500, b"Internal Server Error\n", "text/plain")
            elif how == "missing":
                self.send(404, page("404 Not Found"), "text/html")
            elif how == "redirect":
                self.send(302, b"", "text/plain",
                          {"Location": "http://127.0.0.1:%d%s" % (state.other_port, self.path)})
            elif how == "silent":
                state.stopping.wait(600)
                self.close_connection = True
            elif how == "endless":
                self.csv_head()
                line = day_file(day, 2).split(b"\r\n")[1] + b"\r\n"
                block = line * (65536 // len(line))
                self.close_connection = True
                try:
                    while not state.stopping.is_set():
                        self.wfile.write(block)
                except OSError:
                    pass
            elif how == "huge":
                self.csv_head(4 * 1024 * 1024 * 1024 - 1)
                try:
                    self.wfile.write(day_file(day, state.codes))
                    state.stopping.wait(600)
                except OSError:
                    pass
                self.close_connection = True
            elif how == "drip":
                body = day_file(day, state.codes)
                self.csv_head(len(body))
                self.close_connection = True
                with state.lock:
                    pause = state.drip_ms / 1000.0
                try:
                    for i in range(len(body)):
                        self.wfile.write(body[i:i + 1])
                        self.wfile.flush()
                        if state.stopping.wait(pause):
                            break
                except OSError:
                    pass
            elif how == "cut":
                body = day_file(day, state.codes)
                self.csv_head(len(body))
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
            else:
                self.send(200, day_file(day, state.codes), "text/csv")

    return Handler


def admin(state, conn):
    holding = False
    f = conn.makefile("rwb", buffering=0)
    try:
        for raw in f:
            words = raw.decode("utf-8", "replace").strip().split(" ")
            cmd = words[0]
            reply = b"ok\n"
            if cmd == "hold":
                holding = True
            elif cmd == "user" and len(words) == 3:
                with state.lock:
                    state.account = (words[1], words[2])
            elif cmd == "codes" and len(words) == 2 and words[1].isdigit():
                with state.lock:
                    state.codes = int(words[1])
            elif cmd == "drip" and len(words) == 2 and words[1].isdigit():
                with state.lock:
                    state.drip_ms = int(words[1])
            elif cmd == "days" and len(words) >= 2:
                with state.lock:
                    state.days = None if words[1] == "all" else set(w for w in words[1:] if w != "none")
            elif cmd == "set" and len(words) == 3:
                with state.lock:
                    state.answers[words[1]] = words[2]
            elif cmd == "log":
                with state.lock:
                    lines = list(state.log)
                reply = ("".join(l + "\n" for l in lines) + ".\n").encode("utf-8")
            elif cmd == "reset":
                state.reset()
            elif cmd == "stop":
                f.write(b"ok\n")
                state.stopping.set()
                return
            else:
                reply = b"error\n"
            f.write(reply)
    except OSError:
        pass
    finally:
        conn.close()
        if holding:
            state.stopping.set()


def serve_admin(state, listener):
    listener.settimeout(0.5)
    while not state.stopping.is_set():
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        except OSError:
            return
        threading.Thread(target=admin, args=(state, conn), daemon=True).start()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--certdir", required=True)
    ap.add_argument("--portfile", required=True)
    ap.add_argument("--prefix", default="/kabu.plus")
    ap.add_argument("--lifetime", type=float, default=900)
    args = ap.parse_args()
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    # Nothing the starter had open stays held by the server (a lock its caller keeps, say).
    os.closerange(3, devnull)
    os.closerange(devnull + 1, os.sysconf("SC_OPEN_MAX"))

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ftps"))
    from ftps_standin import make_certs
    make_certs(args.certdir)

    state = State(args)
    https = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(state, False))
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.maximum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(os.path.join(args.certdir, "trusted.pem"), os.path.join(args.certdir, "trusted.key"))
    https.socket = ctx.wrap_socket(https.socket, server_side=True)
    https.daemon_threads = True
    plain = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(state, True))
    plain.daemon_threads = True
    state.other_port = plain.server_address[1]
    adm = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    adm.bind(("127.0.0.1", 0))
    adm.listen(4)

    tmp = args.portfile + ".tmp"
    with open(tmp, "w") as f:
        f.write("%d %d %d\n" % (https.server_address[1], adm.getsockname()[1], state.other_port))
    os.replace(tmp, args.portfile)

    for srv in (https, plain):
        threading.Thread(target=srv.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
    threading.Thread(target=serve_admin, args=(state, adm), daemon=True).start()
    state.stopping.wait(args.lifetime)
    state.stopping.set()
    https.shutdown()
    plain.shutdown()
    adm.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Stand-in for the maker's data server: FTP with explicit TLS on a loopback port.

It speaks the replies the suite's FTP client waits for (vsftpd's texts), serves a
folder per user, lists folders as Unix long listings, and has switches for the faults
the tests need. Tests start it, steer it through a small line protocol on a second
loopback port (the admin port), and it ends when the admin connection that sent
"hold" closes, on "stop", or after --lifetime seconds.

    ftps_standin.py --root DIR --certdir DIR --portfile FILE [--fixtures] [--lifetime S]

The port file receives "<ftp port> <admin port> <update port>" once the server listens;
the update port speaks the update server's text protocol ("GetFileSize,id,name",
"GetFileModify,id,name", "UpdateFile,id,name", "end") over the files of <root>/uploader.

Admin commands (one line each, answered with one line, "log" with lines ending in "."):
    hold                      keep running while this connection stays open
    set <name> <value>        change a switch (see SWITCHES)
    user <name> <password> <home>   add or replace an account (home relative to root);
                              the password "*" takes any password
    log                       the commands received so far ("USER data", "PASS ****")
    clearlog                  forget them
    stop                      end the server
"""

import argparse
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

SWITCHES = {
    "cert": "trusted",        # trusted | wrongname | untrusted | sanonly: the certificate shown
    "reuse": "optional",      # required: a data channel must resume the control session
    "truncate": "-1",         # >= 0: RETR sends only that many bytes, then closes
    "refuse_retr": "0",       # 1: RETR answers "550 Failed to open file."
    "drip": "0",              # > 0: RETR sends one byte every that many ms (each within the
                              # client's wait, so only a bound on the whole transfer ends it)
    "silent": "",             # a command name: no reply to it; "DATA": silent data channels
    "split": "",              # a command name: its reply goes out in two TLS records
    "trickle": "",            # a command name (or an update server request, "GetFileModify"):
                              # in place of its reply a space every 200 ms
                              # (each within the client's wait for a piece), for 30 s (an
                              # update request: 60 s), then the session ends
    "tls_trickle": "",        # "handshake": the server's part of the control connection's TLS
                              # handshake, a command name: the TLS record of its reply, "DATA":
                              # the data channels' records after their handshake; their bytes
                              # go out one at a time, tls_trickle_ms apart, so that one record
                              # reaches the client in as many pieces as it has bytes
    "tls_trickle_ms": "1000",
    "late_greeting": "0",     # 1: the greeting is held back and sent with the AUTH reply
    "listing_style": "vsftpd",  # vsftpd (two-digit days) | ls ("total" line, padded days)
    "plain_login": "0",       # 1: logins without TLS are accepted (plain FTP twins)
    "tls_max": "1.2",         # 1.2 | 1.3
    "bad_pasv": "0",          # 1: the "227" reply carries no address numbers
    "pasv_drop": "0",         # 1: the passive port never accepts: its queue is kept full, so
                              # the client's connection attempts are dropped unanswered
    "slow": "",               # "<ms> <command>" ("*": every command): its reply goes out that
                              # many ms late (AUTH: the server's part of the handshake too),
                              # each within the client's wait for it
    "login_message": "",      # lines ("|" between them) sent as "230-" lines before "230 Login
                              # successful.", each in a TLS record of its own, as vsftpd does
    "listing_tz": "utc",      # utc | an offset in minutes ("+540"): the zone of listed times
    "list_reply": "226 Directory send OK.",  # the reply that closes a listing
    "list_reply_path": "",    # a path: only its listings get list_reply (others "226")
    "flood": "",              # "<path> [ms]": the LIST of that path ("*": of any) sends folder
                              # lines without end, one every ms (none: as fast as they go)
    "list_extra": "",         # names ("|" between them, a folder's ending in "/") listed in
                              # every folder's listing besides what it holds (no file behind)
    "many": "",               # "<count> <prefix>": every folder's listing lists that many files
                              # more, <prefix>00001 ... of 5 bytes each (Jan 05 2024), which a
                              # RETR serves as "many\n" (no file behind them)
    "names": "",              # "record": the server name each TLS handshake asks for is logged
                              # ("TLS-NAME localhost"), the control connection's and the data's
    "noop": "",               # once, for the next NOOP: "421" answers "421 Timeout." and ends
                              # the session; "stray N" sends N other replies first, and
                              # from 10 on no "200 NOOP ok." at all
}

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certs(d):
    """A trusted test CA with certificates for localhost and for another name, and a
    second CA (never trusted) with its own localhost certificate."""
    os.makedirs(d, exist_ok=True)
    if os.path.exists(os.path.join(d, "done")):
        return
    days = "30"

    def ca(name, cn):
        run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", days,
             "-subj", "/O=ZSuite Test/CN=" + cn,
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign",
             "-keyout", os.path.join(d, name + ".key"), "-out", os.path.join(d, name + ".pem")])

    def leaf(name, ca_name, dns, cn=None):
        key = os.path.join(d, name + ".key")
        csr = os.path.join(d, name + ".csr")
        ext = os.path.join(d, name + ".ext")
        with open(ext, "w") as f:
            f.write("basicConstraints=CA:FALSE\n"
                    "keyUsage=digitalSignature,keyEncipherment\n"
                    "extendedKeyUsage=serverAuth\n"
                    "subjectAltName=DNS:%s\n" % dns)
        run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj",
             "/C=JP/O=ZSuite Test/CN=" + (cn or dns), "-keyout", key, "-out", csr])
        run(["openssl", "x509", "-req", "-in", csr, "-days", days,
             "-CA", os.path.join(d, ca_name + ".pem"), "-CAkey", os.path.join(d, ca_name + ".key"),
             "-CAcreateserial", "-extfile", ext, "-out", os.path.join(d, name + ".pem")])
        run(["openssl", "x509", "-in", os.path.join(d, name + ".pem"), "-outform", "DER",
             "-out", os.path.join(d, name + ".der")])

    ca("ca", "ZSuite Test CA")
    ca("rogueca", "ZSuite Rogue CA")
    leaf("trusted", "ca", "localhost")
    leaf("wrongname", "ca", "otherhost.invalid")
    leaf("untrusted", "rogueca", "localhost")
    leaf("sanonly", "ca", "localhost", cn="ZSuite Data Server")
    run(["openssl", "x509", "-in", os.path.join(d, "ca.pem"), "-outform", "DER",
         "-out", os.path.join(d, "ca.der")])
    open(os.path.join(d, "done"), "w").close()


def make_fixtures(root):
    def put(rel, data):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    days = "".join("2025-%02d-%02d\r\n" % (m, d) for m in range(1, 13) for d in (1, 15))
    put("data/marketday/marketday_jpn.csv", days.encode())
    put("data/marketday/marketday_usa.csv", days.replace("15", "16").encode())
    # The split day, the code and the ratio, as the data server keeps them.
    put("data/others/bunkatsudata.csv", "2024-04-01,1301,2\r\n2021-09-29,7203,5\r\n".encode())
    put("data/others/code_info.csv", "1301,極洋\r\n7203,トヨタ自動車\r\n".encode("utf-8"))
    put("data/others/bunseki.csv", "ichimoku,9,26,52\r\n".encode())
    blob = bytes((i * 7 + 3) % 256 for i in range(300000))
    for name in ("ZFC.dll", "sqlite3.dll", "Velkarta.exe", "ZUpdater.exe", "wait.gif"):
        put("update/" + name, name.encode() + b"\0" + blob[: 1000 + len(name) * 997])
        put("uploader/" + name, name.encode() + b"\0" + blob[: 500 + len(name)])
    # A program file holds any bytes, the update protocol's words among them.
    put("uploader/ブレロウソフトアップローダー.exe",
        b"uploader program " + blob[:2000] + b"error_end connect_ok end_s" + blob[2000:4000])


class Server:
    def __init__(self, args):
        self.root = os.path.realpath(args.root)
        self.certdir = args.certdir
        self.switch = dict(SWITCHES)
        self.users = {"data": ("data-pass", "data"), "update": ("update-pass", "update")}
        self.log = []
        self.lock = threading.Lock()
        self.stopping = threading.Event()

    # --- configuration -------------------------------------------------------------

    def get(self, name):
        with self.lock:
            return self.switch[name]

    def take_once(self, name):
        """A one-shot switch: its value, which goes back to the default."""
        with self.lock:
            value = self.switch[name]
            self.switch[name] = SWITCHES[name]
            return value

    def record(self, line):
        with self.lock:
            self.log.append(line)

    def server_context(self):
        name = self.get("cert")
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
        ctx.maximum_version = (ssl.TLSVersion.TLSv1_3 if self.get("tls_max") == "1.3"
                               else ssl.TLSVersion.TLSv1_2)
        ctx.load_cert_chain(os.path.join(self.certdir, name + ".pem"),
                            os.path.join(self.certdir, name + ".key"))
        if self.get("names") == "record":
            ctx.sni_callback = lambda sock, server_name, context: self.record("TLS-NAME %s" % server_name)
        return ctx

    # --- admin port ----------------------------------------------------------------

    def admin(self, conn):
        holding = False
        f = conn.makefile("rwb", buffering=0)
        try:
            for raw in f:
                words = raw.decode("utf-8", "replace").strip().split(" ")
                cmd = words[0]
                if cmd == "hold":
                    holding = True
                    f.write(b"ok\n")
                elif cmd == "set" and len(words) >= 2 and words[1] in SWITCHES:
                    with self.lock:
                        self.switch[words[1]] = " ".join(words[2:])
                    f.write(b"ok\n")
                elif cmd == "user" and len(words) == 4:
                    with self.lock:
                        self.users[words[1]] = (words[2], words[3])
                    f.write(b"ok\n")
                elif cmd == "log":
                    with self.lock:
                        lines = list(self.log)
                    f.write(("".join(l + "\n" for l in lines) + ".\n").encode("utf-8"))
                elif cmd == "clearlog":
                    with self.lock:
                        self.log.clear()
                    f.write(b"ok\n")
                elif cmd == "reset":
                    with self.lock:
                        self.switch = dict(SWITCHES)
                        self.log.clear()
                    f.write(b"ok\n")
                elif cmd == "stop":
                    f.write(b"ok\n")
                    self.stopping.set()
                    return
                else:
                    f.write(b"error\n")
        except OSError:
            pass
        finally:
            conn.close()
            if holding:
                self.stopping.set()

    # --- FTP -------------------------------------------------------------------------

    def serve(self, listener, handler):
        listener.settimeout(0.5)
        while not self.stopping.is_set():
            try:
                conn, _ = listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            threading.Thread(target=handler, args=(conn,), daemon=True).start()

    def control(self, conn):
        Session(self, conn).run()

    def update_protocol(self, conn):
        """One text request at a time, answered and ended by "_end"; "error" when the
        file is unknown."""
        folder = os.path.join(self.root, "uploader")
        conn.settimeout(30)
        try:
            while True:
                raw = conn.recv(4096)
                if not raw:
                    return
                request = raw.decode("utf-8", "replace")
                self.record("UPD " + request)
                if request == "end":
                    conn.sendall(b"end_s")
                    return
                parts = request.split(",", 2)
                if self.get("trickle") == parts[0]:
                    for _ in range(300):
                        conn.sendall(b" ")
                        time.sleep(0.2)
                    return
                name = parts[2] if len(parts) == 3 else ""
                path = os.path.join(folder, os.path.basename(name))
                if not name or not os.path.isfile(path):
                    conn.sendall(b"error: no such file")
                elif parts[0] == "GetFileSize":
                    conn.sendall(b"%d_end" % os.path.getsize(path))
                elif parts[0] == "GetFileModify":
                    conn.sendall(b"%d_end" % int(os.path.getmtime(path)))
                elif parts[0] == "UpdateFile":
                    with open(path, "rb") as f:
                        conn.sendall(f.read() + b"_end")
                else:
                    conn.sendall(b"error: unknown request")
        except OSError:
            pass
        finally:
            conn.close()


class PacedTls:
    """A server-side TLS connection over a plain socket whose outgoing bytes can go out
    one at a time, `pace` ms apart: ssl.SSLObject over memory buffers, so that the bytes
    of a TLS record leave when this class says, not as the record is written. It offers
    what the sessions use of an ssl.SSLSocket."""

    def __init__(self, ctx, sock, handshake_pace=0):
        self.raw = sock
        self.incoming = ssl.MemoryBIO()
        self.outgoing = ssl.MemoryBIO()
        self.obj = ctx.wrap_bio(self.incoming, self.outgoing, server_side=True)
        self.pace = handshake_pace
        self._run(self.obj.do_handshake)
        self.pace = 0

    @property
    def session_reused(self):
        return self.obj.session_reused

    def _flush(self):
        data = self.outgoing.read()
        if not self.pace:
            if data:
                self.raw.sendall(data)
            return
        for i in range(len(data)):  # an OSError ends it when the client goes
            self.raw.sendall(data[i:i + 1])
            time.sleep(self.pace / 1000.0)

    def _fill(self):
        chunk = self.raw.recv(16384)
        if not chunk:
            raise ConnectionResetError("the client closed the connection")
        self.incoming.write(chunk)

    def _run(self, op, *args):
        while True:
            try:
                result = op(*args)
                self._flush()
                return result
            except ssl.SSLWantReadError:
                self._flush()
                self._fill()

    def recv(self, n):
        try:
            return self._run(self.obj.read, n)
        except (ssl.SSLZeroReturnError, ConnectionResetError):
            return b""

    def sendall(self, data):
        self._run(self.obj.write, data)

    def paced(self, ms, data):
        """Sends the data with its bytes `ms` apart."""
        self.pace = ms
        try:
            self.sendall(data)
        finally:
            self.pace = 0

    def unwrap(self):
        try:
            self.obj.unwrap()
        except (ssl.SSLError, OSError):
            pass
        self._flush()
        return self.raw

    def close(self):
        self.raw.close()


def password_matches(stored, given):
    return stored == "*" or stored == given


class Session:
    def __init__(self, server, conn):
        self.srv = server
        self.sock = conn          # plain or TLS
        self.tls = None
        self.ctx = None
        self.user = None
        self.home = None
        self.logged_in = False
        self.pasv = None
        self.pasv_fill = None     # the connection that keeps a dropping passive port's queue full
        self.rfile = None
        self.held_greeting = None
        self.ending = False       # vsftpd ends the whole session after a "522"

    # replies

    def trickle_ms(self):
        return int(self.srv.get("tls_trickle_ms") or "1000")

    def send_reply(self, text, cmd=""):
        data = (text + "\r\n").encode("utf-8")
        if cmd and self.srv.get("tls_trickle") == cmd and isinstance(self.sock, PacedTls):
            self.sock.paced(self.trickle_ms(), data)
        elif cmd and self.srv.get("split") == cmd and len(data) > 4:
            self.sock.sendall(data[:4])
            time.sleep(0.3)
            self.sock.sendall(data[4:])
        else:
            self.sock.sendall(data)

    def read_line(self):
        buf = b""
        while not buf.endswith(b"\n"):
            try:
                ch = self.sock.recv(1)
            except (OSError, ssl.SSLError):
                return None
            if not ch:
                return None
            buf += ch
            if len(buf) > 4096:
                return None
        return buf.decode("utf-8", "surrogateescape").rstrip("\r\n")

    def run(self):
        try:
            greeting = "220 ZSuite stand-in server ready."
            if self.srv.get("late_greeting") == "1":
                self.held_greeting = greeting
            else:
                self.send_reply(greeting)
            while True:
                line = self.read_line()
                if line is None:
                    return
                verb, _, arg = line.partition(" ")
                verb = verb.upper()
                shown = "PASS ****" if verb == "PASS" else line
                self.srv.record(shown)
                slow = self.srv.get("slow").split()
                if len(slow) == 2 and slow[1] in ("*", verb):
                    time.sleep(int(slow[0]) / 1000.0)
                if self.srv.get("silent") == verb:
                    continue
                if self.srv.get("trickle") == verb:
                    for _ in range(150):  # an OSError ends it when the client goes
                        self.sock.sendall(b" ")
                        time.sleep(0.2)
                    return
                if not self.dispatch(verb, arg) or self.ending:
                    return
        except (OSError, ssl.SSLError):
            return
        finally:
            self.close_pasv()
            try:
                self.sock.close()
            except OSError:
                pass

    def dispatch(self, verb, arg):
        if verb == "AUTH":
            if arg.upper() != "TLS":
                self.send_reply("504 Unknown AUTH type.")
                return True
            reply = "234 Proceed with negotiation."
            if self.held_greeting:
                self.sock.sendall((self.held_greeting + "\r\n" + reply + "\r\n").encode())
                self.held_greeting = None
            else:
                self.send_reply(reply)
            slow = self.srv.get("slow").split()
            if len(slow) == 2 and slow[1] in ("*", verb):
                time.sleep(int(slow[0]) / 1000.0)
            self.ctx = self.srv.server_context()
            trickle = self.srv.get("tls_trickle")
            try:
                if trickle:
                    self.sock = PacedTls(self.ctx, self.sock,
                                         self.trickle_ms() if trickle == "handshake" else 0)
                else:
                    self.sock = self.ctx.wrap_socket(self.sock, server_side=True)
            except (ssl.SSLError, OSError) as e:
                self.srv.record("TLS-FAILED " + type(e).__name__)
                return False
            self.tls = self.sock
            return True
        if verb == "QUIT":
            self.send_reply("221 Goodbye.", verb)
            return False
        if verb == "NOOP":
            fault = self.srv.take_once("noop").split()
            if fault[:1] == ["421"]:
                self.send_reply("421 Timeout.", verb)
                return False
            strays = int(fault[1]) if fault[:1] == ["stray"] and len(fault) > 1 else 0
            for i in range(strays):
                self.send_reply("220 Stray reply %d." % (i + 1), verb)
            if strays < 10:
                self.send_reply("200 NOOP ok.", verb)
            return True
        if verb == "PBSZ":
            self.send_reply("200 PBSZ set to 0.", verb)
            return True
        if verb == "PROT":
            self.send_reply("200 PROT now Private." if arg.upper() == "P" else "200 PROT now Clear.", verb)
            return True
        if verb == "USER":
            if self.tls is None and self.srv.get("plain_login") != "1":
                self.send_reply("530 Non-anonymous sessions must use encryption.", verb)
                return True
            self.user = arg
            self.send_reply("331 Please specify the password.", verb)
            return True
        if verb == "PASS":
            acct = self.srv.users.get(self.user or "")
            if acct and password_matches(acct[0], arg):
                self.logged_in = True
                self.home = os.path.realpath(os.path.join(self.srv.root, acct[1]))
                for line in filter(None, self.srv.get("login_message").split("|")):
                    self.sock.sendall(("230-" + line + "\r\n").encode("utf-8"))
                    time.sleep(0.2)  # each line arrives by itself
                self.send_reply("230 Login successful.", verb)
            else:
                self.send_reply("530 Login incorrect.", verb)
            return True
        if not self.logged_in:
            self.send_reply("530 Please login with USER and PASS.", verb)
            return True
        handler = getattr(self, "do_" + verb, None)
        if handler is None:
            self.send_reply("500 Unknown command.", verb)
            return True
        handler(arg, verb)
        return True

    # paths: absolute or relative to the home folder; never outside it

    def local(self, arg):
        rel = arg.strip().lstrip("/")
        path = os.path.realpath(os.path.join(self.home, rel))
        if path != self.home and not path.startswith(self.home + os.sep):
            return None
        return path

    def do_OPTS(self, arg, verb):
        self.send_reply("200 Always in UTF8 mode." if arg.upper().startswith("UTF8") else "501 Option not understood.", verb)

    def do_TYPE(self, arg, verb):
        self.send_reply("200 Switching to Binary mode." if arg.upper().startswith("I") else "200 Switching to ASCII mode.", verb)

    def close_pasv(self):
        for s in (self.pasv, self.pasv_fill):
            if s:
                s.close()
        self.pasv = self.pasv_fill = None

    def do_PASV(self, arg, verb):
        self.close_pasv()
        self.pasv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.pasv.bind(("127.0.0.1", 0))
        port = self.pasv.getsockname()[1]
        if self.srv.get("pasv_drop") == "1":
            # A queue of one, filled by a connection never accepted: the kernel drops the
            # next connection attempts, and the client hears nothing back.
            self.pasv.listen(0)
            self.pasv_fill = socket.create_connection(("127.0.0.1", port), timeout=5)
        else:
            self.pasv.listen(1)
        if self.srv.get("bad_pasv") == "1":
            self.send_reply("227 Entering Passive Mode.", verb)
            return
        # The address numbers are a decoy: the client must use the control address.
        self.send_reply("227 Entering Passive Mode (10,0,0,5,%d,%d)." % (port // 256, port % 256), verb)

    def open_data(self):
        """Accepts the data connection and secures it like the control connection."""
        if not self.pasv:
            self.send_reply("425 Use PORT or PASV first.")
            return None
        if self.pasv_fill:
            self.close_pasv()
            self.send_reply("425 Failed to establish connection.")
            return None
        self.pasv.settimeout(10)
        try:
            conn, _ = self.pasv.accept()
        except OSError:
            self.send_reply("425 Failed to establish connection.")
            return None
        finally:
            self.pasv.close()
            self.pasv = None
        if self.tls is None:
            return conn
        try:
            if self.srv.get("tls_trickle") == "DATA":
                data = PacedTls(self.ctx, conn)
                data.pace = self.trickle_ms()
            else:
                data = self.ctx.wrap_socket(conn, server_side=True)
        except (ssl.SSLError, OSError):
            self.srv.record("DATA-TLS-FAILED")
            self.send_reply("522 SSL connection failed.")
            self.ending = True
            return None
        self.srv.record("DATA-REUSED" if data.session_reused else "DATA-NEW-SESSION")
        if self.srv.get("reuse") == "required" and not data.session_reused:
            data.close()
            self.send_reply("522 SSL connection failed: session reuse required")
            self.ending = True
            return None
        return data

    def close_data(self, data):
        if data is None:
            return
        try:
            if isinstance(data, (ssl.SSLSocket, PacedTls)):
                data = data.unwrap()
        except (ssl.SSLError, OSError):
            pass
        try:
            data.close()
        except OSError:
            pass

    def listing(self, path):
        lines = []
        folder = os.path.isdir(path)
        if folder:
            names = sorted(os.listdir(path))
        else:  # a file lists itself
            path, names = os.path.dirname(path), [os.path.basename(path)]
        total = 0
        now = time.time()
        for name in names:
            full = os.path.join(path, name)
            st = os.stat(full)
            is_dir = os.path.isdir(full)
            total += (st.st_size + 1023) // 1024
            tz = self.srv.get("listing_tz")
            t = time.gmtime(st.st_mtime + (0 if tz == "utc" else int(tz) * 60))
            mon = MONTHS[t.tm_mon - 1]
            recent = now - 182 * 86400 < st.st_mtime <= now + 3600
            if self.srv.get("listing_style") == "ls":
                day = "%2d" % t.tm_mday
            else:
                day = "%02d" % t.tm_mday
            when = "%02d:%02d" % (t.tm_hour, t.tm_min) if recent else " %d" % t.tm_year
            lines.append("%s    1 ftp      ftp      %8d %s %s %s %s" % (
                "drwxr-xr-x" if is_dir else "-rw-r--r--", st.st_size, mon, day, when, name))
        if folder:
            for name in filter(None, self.srv.get("list_extra").split("|")):
                kind = "drwxr-xr-x" if name.endswith("/") else "-rw-r--r--"
                lines.append("%s    1 ftp      ftp      %8d Jan 05  2024 %s" % (kind, 5, name.rstrip("/")))
            count, prefix = self.many()
            for i in range(1, count + 1):
                lines.append("-rw-r--r--    1 ftp      ftp             5 Jan 05  2024 %s%05d" % (prefix, i))
        if self.srv.get("listing_style") == "ls":
            lines.insert(0, "total %d" % total)
        return "".join(l + "\r\n" for l in lines).encode("utf-8", "surrogateescape")

    def many(self):
        """The count and the prefix of the "many" switch ((0, "") when unset)."""
        words = self.srv.get("many").split(" ", 1)
        return (int(words[0]), words[1]) if len(words) == 2 else (0, "")

    def is_many(self, name):
        count, prefix = self.many()
        rest = name[len(prefix):]
        return (count > 0 and name.startswith(prefix) and len(rest) == 5 and rest.isdigit()
                and 1 <= int(rest) <= count)

    def do_LIST(self, arg, verb):
        path = self.local(arg) if arg.strip() else self.home
        if path is None or not os.path.exists(path):
            # vsftpd lists nothing for a missing folder, and still succeeds.
            body = b""
        else:
            body = self.listing(path)
        self.send_reply("150 Here comes the directory listing.", verb)
        data = self.open_data()
        if data is None:
            return
        flood = self.srv.get("flood").split()
        if flood and flood[0] in ("*", arg.strip()):
            self.flood(data, int(flood[1]) if len(flood) > 1 else 0)
            return
        if self.srv.get("silent") == "DATA":
            time.sleep(12)
        else:
            data.sendall(body)
        self.close_data(data)
        only = self.srv.get("list_reply_path")
        self.send_reply(self.srv.get("list_reply") if not only or arg.strip() == only
                        else SWITCHES["list_reply"])

    def flood(self, data, pause_ms):
        """A listing without end, until the client stops reading it."""
        n = 0
        try:
            while not self.srv.stopping.is_set():
                lines = []
                for _ in range(1 if pause_ms else 512):
                    n += 1
                    lines.append("drwxr-xr-x    1 ftp      ftp          4096 Jan 05  2024 flood%07d\r\n" % n)
                data.sendall("".join(lines).encode())
                if pause_ms:
                    time.sleep(pause_ms / 1000.0)
        except (OSError, ssl.SSLError):
            pass
        self.close_data(data)
        self.send_reply("426 Failure writing network stream.")

    def do_RETR(self, arg, verb):
        path = self.local(arg)
        listed = path is not None and not os.path.exists(path) and self.is_many(os.path.basename(path))
        if self.srv.get("refuse_retr") == "1" or path is None or not (listed or os.path.isfile(path)):
            self.send_reply("550 Failed to open file.", verb)
            return
        if listed:
            body = b"many\n"
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_reply("150 Opening BINARY mode data connection for %s (%d bytes)." % (arg, len(body)), verb)
        data = self.open_data()
        if data is None:
            return
        cut = int(self.srv.get("truncate") or "-1")
        if self.srv.get("silent") == "DATA":
            time.sleep(12)
            self.close_data(data)
            return
        drip = int(self.srv.get("drip") or "0")
        if drip > 0:
            try:
                for i in range(len(body)):
                    data.sendall(body[i:i + 1])
                    time.sleep(drip / 1000.0)
            except OSError:
                return
            self.close_data(data)
            self.send_reply("226 Transfer complete.")
            return
        if cut >= 0:
            data.sendall(body[:cut])
            data.close()  # an abrupt end, without the TLS close
            self.send_reply("426 Failure writing network stream.")
            return
        data.sendall(body)
        self.close_data(data)
        self.send_reply("226 Transfer complete.")

    def do_DELE(self, arg, verb):
        path = self.local(arg)
        try:
            if path is None or not os.path.isfile(path):
                raise OSError
            os.remove(path)
            self.send_reply("250 Delete operation successful.", verb)
        except OSError:
            self.send_reply("550 Delete operation failed.", verb)

    def do_MKD(self, arg, verb):
        path = self.local(arg)
        try:
            if path is None:
                raise OSError
            os.mkdir(path)
            self.send_reply('257 "%s" created' % arg, verb)
        except OSError:
            self.send_reply("550 Create directory operation failed.", verb)

    def do_RMD(self, arg, verb):
        path = self.local(arg)
        try:
            if path is None or path == self.home:
                raise OSError
            os.rmdir(path)
            self.send_reply("250 Remove directory operation successful.", verb)
        except OSError:
            self.send_reply("550 Remove directory operation failed.", verb)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--certdir", required=True)
    ap.add_argument("--portfile", required=True)
    ap.add_argument("--fixtures", action="store_true")
    ap.add_argument("--lifetime", type=float, default=900)
    args = ap.parse_args()
    # Let go of the starter's output: whoever waits for the end of it (a test runner)
    # must not wait for this server too.
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)

    make_certs(args.certdir)
    os.makedirs(args.root, exist_ok=True)
    if args.fixtures:
        make_fixtures(args.root)
    srv = Server(args)

    ftp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    ftp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    ftp.bind(("127.0.0.1", 0))
    ftp.listen(16)
    adm = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    adm.bind(("127.0.0.1", 0))
    adm.listen(4)
    upd = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    upd.bind(("127.0.0.1", 0))
    upd.listen(4)

    tmp = args.portfile + ".tmp"
    with open(tmp, "w") as f:
        f.write("%d %d %d\n" % (ftp.getsockname()[1], adm.getsockname()[1], upd.getsockname()[1]))
    os.replace(tmp, args.portfile)

    threading.Thread(target=srv.serve, args=(ftp, srv.control), daemon=True).start()
    threading.Thread(target=srv.serve, args=(adm, srv.admin), daemon=True).start()
    threading.Thread(target=srv.serve, args=(upd, srv.update_protocol), daemon=True).start()
    srv.stopping.wait(args.lifetime)
    srv.stopping.set()
    ftp.close()
    adm.close()
    upd.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

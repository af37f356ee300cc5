#!/usr/bin/env python3
"""The real FTP daemon (Debian's vsftpd) on loopback ports, for the tests that check the
FTP client against it rather than against the stand-in.

    vsftpd_loopback.py --certdir DIR --workdir DIR --portfile FILE [--lifetime S]

Two daemons share one folder, <workdir>/root, served to the anonymous account ("USER
anonymous", any password) after "AUTH TLS":
  - "relaxed": require_ssl_reuse=NO, so data connections work without TLS session reuse;
  - "strict": vsftpd's default require_ssl_reuse=YES, which refuses a data connection that
    does not resume the control session ("522") and then ends the session.
Both list file times in UTC (vsftpd's default) and greet a login with the lines of
<workdir>/root/.message as a multi-line "230" reply, one TLS record per line.

A third port ("paced") stands for a slow host on the path to the relaxed daemon: the
client's bytes pass at once, and so do the daemon's until it has accepted "AUTH TLS";
from then on each byte the daemon sends reaches the client by itself, PACE_MS apart, so
that its TLS records arrive a byte at a time.

The certificate is <certdir>/trusted.pem (the stand-in's, which the tests trust). The
protocol log of both daemons goes to <workdir>/vsftpd.log.

The port file receives "<relaxed port> <strict port> <admin port> <paced port> <root>"
once the daemons listen, or "error <text>" when they cannot start. The daemons stop when the
admin connection that sent "hold" closes, or after --lifetime seconds.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import threading
import time

VSFTPD = "/usr/sbin/vsftpd"
PACE_MS = 50

CONFIG = """\
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port={port}
background=NO
anonymous_enable=YES
local_enable=NO
write_enable=NO
anon_root={root}
secure_chroot_dir={empty}
dirmessage_enable=YES
hide_ids=YES
use_localtime=NO
ssl_enable=YES
allow_anon_ssl=YES
force_anon_logins_ssl=YES
force_anon_data_ssl=YES
ssl_request_cert=NO
ssl_ciphers=HIGH
rsa_cert_file={cert}
rsa_private_key_file={key}
require_ssl_reuse={reuse}
pasv_enable=YES
xferlog_enable=YES
xferlog_std_format=NO
log_ftp_protocol=YES
vsftpd_log_file={log}
seccomp_sandbox=NO
"""


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def write_port_file(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text + "\n")
    os.replace(tmp, path)


def listening(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=0.5).close()
        return True
    except OSError:
        return False


def start(args):
    if not os.path.exists(VSFTPD):
        return None, "vsftpd is not installed (tools/install-deps.sh installs it)"
    root = os.path.join(args.workdir, "root")
    empty = os.path.join(args.workdir, "empty")
    for d in (root, empty):
        os.makedirs(d, exist_ok=True)
        os.chmod(d, 0o755)  # the daemon refuses a root its anonymous user could write to
    with open(os.path.join(root, ".message"), "w") as f:
        f.write("Welcome to the data server.\nSecond line of the login message.\n")
    daemons = []
    ports = {}
    for name, reuse in (("relaxed", "NO"), ("strict", "YES")):
        port = free_port()
        conf = os.path.join(args.workdir, name + ".conf")
        with open(conf, "w") as f:
            f.write(CONFIG.format(port=port, root=root, empty=empty, reuse=reuse,
                                  cert=os.path.join(args.certdir, "trusted.pem"),
                                  key=os.path.join(args.certdir, "trusted.key"),
                                  log=os.path.join(args.workdir, "vsftpd.log")))
            if os.geteuid() != 0:
                # Without root there is no chroot and no user switch; the daemon runs as
                # whoever starts it.
                f.write("run_as_launching_user=YES\n")
        daemons.append(subprocess.Popen([VSFTPD, conf], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True))
        ports[name] = port
    for _ in range(100):
        if all(listening(p) for p in ports.values()):
            return (daemons, ports, root), None
        if any(d.poll() is not None for d in daemons):
            break
        time.sleep(0.1)
    stop(daemons)
    return None, "vsftpd did not start"


def stop(daemons):
    for d in daemons:
        if d.poll() is None:
            # The daemon and the session processes it forked share its process group.
            try:
                os.killpg(d.pid, 15)
            except OSError:
                pass
            try:
                d.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(d.pid, 9)


def relay(client, daemon_port):
    """One connection through the slow host: see the module's text."""
    try:
        daemon = socket.create_connection(("127.0.0.1", daemon_port))
    except OSError:
        client.close()
        return

    def upstream():
        try:
            while True:
                data = client.recv(4096)
                if not data:
                    break
                daemon.sendall(data)
        except OSError:
            pass
        finally:
            try:
                daemon.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    threading.Thread(target=upstream, daemon=True).start()
    seen = b"\n"
    paced = False
    try:
        while True:
            data = daemon.recv(4096)
            if not data:
                break
            if not paced:
                client.sendall(data)
                seen += data
                paced = b"\n234 " in seen
                continue
            for i in range(len(data)):  # an OSError ends it when the client goes
                client.sendall(data[i:i + 1])
                time.sleep(PACE_MS / 1000.0)
    except OSError:
        pass
    finally:
        client.close()
        daemon.close()


def paced_relay(listener, daemon_port, stopping):
    listener.settimeout(0.5)
    while not stopping.is_set():
        try:
            client, _ = listener.accept()
        except socket.timeout:
            continue
        except OSError:
            return
        threading.Thread(target=relay, args=(client, daemon_port), daemon=True).start()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--certdir", required=True)
    ap.add_argument("--workdir", required=True)
    ap.add_argument("--portfile", required=True)
    ap.add_argument("--lifetime", type=float, default=900)
    args = ap.parse_args()
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    os.makedirs(args.workdir, exist_ok=True)

    started, error = start(args)
    if not started:
        write_port_file(args.portfile, "error " + error)
        return 1
    daemons, ports, root = started

    stopping = threading.Event()
    adm = socket.socket()
    adm.bind(("127.0.0.1", 0))
    adm.listen(2)

    def admin():
        while not stopping.is_set():
            try:
                conn, _ = adm.accept()
            except OSError:
                return
            with conn:
                try:
                    if conn.recv(16).startswith(b"hold"):
                        conn.sendall(b"ok\n")
                        while conn.recv(16):
                            pass
                finally:
                    stopping.set()

    threading.Thread(target=admin, daemon=True).start()
    paced = socket.socket()
    paced.bind(("127.0.0.1", 0))
    paced.listen(4)
    threading.Thread(target=paced_relay, args=(paced, ports["relaxed"], stopping), daemon=True).start()
    write_port_file(args.portfile, "%d %d %d %d %s" % (ports["relaxed"], ports["strict"], adm.getsockname()[1],
                                                       paced.getsockname()[1], root))
    stopping.wait(args.lifetime)
    adm.close()
    paced.close()
    stop(daemons)
    shutil.rmtree(os.path.join(args.workdir, "empty"), ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

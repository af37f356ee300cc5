#!/bin/sh
# Starts Korvane under Wine in the development profile, on the current display (or its
# own Xvfb), against the data-server stand-in: the stand-in serves the sample reference
# files (market days, the split of 0102, the code list of 0101-0104), the downloader
# stand-ins lie beside a copy of the program, and the profile's dataserver_host, _port
# and _pin_sha256 settings point at the stand-in. The first update then fetches the
# sample codes (as traded) for the chart program to merge and ask today's bar of.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# As a user runs it, beside the chart program (tools/wine/wine-run.sh).
export ZSUITE_AS_USER=1
. "$here/wine-env.sh"
build=$(cd "${1:-$here/../../build}" && pwd)
run="$build/korvane-run"
server="$run/server"

# The program with its DLLs and the downloader stand-ins, outside build/bin.
mkdir -p "$run/program" "$server/root/korvane/marketday" "$server/root/korvane/others" "$server/root/korvane-update"
cp "$build/bin/Korvane.exe" "$build/bin/"*.dll "$build/standins/quotefetch.exe" "$build/standins/indexfetch.exe" \
  "$run/program/"

# The sample reference files.
python3 - "$server/root/korvane" <<'PY'
import datetime, os, sys
root = sys.argv[1]
today = datetime.date.today()
first = datetime.date(2010, 1, 1)
days = [first + datetime.timedelta(d) for d in range((today - first).days + 92)]
week = "".join("%s\r\n" % d for d in days if d.weekday() < 5)
for name in ("marketday_jpn.csv", "marketday_usa.csv"):
    open(os.path.join(root, "marketday", name), "w", newline="").write(week)
open(os.path.join(root, "others", "bunkatsudata.csv"), "w", newline="").write("2020-07-01,0102,2\r\n")
codes = "".join("01%02d,見本銘柄%s（架空データ）,見本,見本\r\n" % (i + 1, "ABCD"[i]) for i in range(4))
open(os.path.join(root, "others", "code_info.csv"), "w", encoding="utf-8", newline="").write(codes)
PY

# The stand-in server, for as long as the program runs.
rm -f "$server/ports"
python3 "$here/../standins/ftps/ftps_standin.py" --root "$server/root" --certdir "$server/certs" \
  --portfile "$server/ports" --lifetime 86400 &
i=0
until [ -s "$server/ports" ]; do
  i=$((i + 1))
  if [ $i -gt 300 ]; then echo "run-korvane: the stand-in server did not start" >&2; exit 1; fi
  sleep 0.1
done
read -r ftp admin update < "$server/ports"
admin_say() { python3 -c 'import socket,sys; s=socket.create_connection(("127.0.0.1", int(sys.argv[1]))); s.sendall((sys.argv[2]+"\n").encode()); print(s.recv(100).decode().strip())' "$admin" "$1"; }
stop_server() { admin_say stop >/dev/null 2>&1 || true; }
trap stop_server EXIT INT TERM
admin_say "user vuruzezezedo * korvane" >/dev/null
admin_say "user mb.djrumfvq * korvane-update" >/dev/null
pin=$(openssl x509 -in "$server/certs/trusted.pem" -outform DER | sha256sum | cut -d' ' -f1)

# The development profile's settings point at the stand-in.
"$here/wine-prefix.sh"
profile="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/korvane"
mkdir -p "$profile"
python3 - "$profile/settei.db" "$ftp" "$pin" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT)")
for key, value in (("dataserver_host", "localhost"), ("dataserver_port", sys.argv[2]),
                   ("dataserver_pin_sha256", sys.argv[3])):
    db.execute("REPLACE INTO koumokutb (koumoku,value) VALUES (?,?)", (key, value))
db.commit()
PY

"$here/with-display.sh" "$here/wine-run.sh" "$run/program/Korvane.exe"

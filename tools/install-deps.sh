#!/bin/sh
# Installs what the build, the programs and the tests need, when it is missing.
# Idempotent; runs as root or through sudo on Debian 12.
set -eu

PACKAGES="
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  cmake ninja-build make curl ca-certificates
  wine wine64 xvfb xauth x11-apps x11-utils xdotool openbox imagemagick
  locales fonts-ipafont-gothic fonts-ipafont-mincho fonts-migmix fonts-wine
  googletest python3 python3-pil openssl vsftpd ghostscript sqlite3
"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "install-deps: installing$missing"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
  # The tests start vsftpd themselves on loopback ports; the package's own service
  # (plain FTP on port 21 for local users) is not wanted on a developer's machine.
  case " $missing " in
    *" vsftpd "*)
      if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
        $SUDO systemctl disable --now vsftpd >/dev/null 2>&1 || true
      fi ;;
  esac
fi

# Wine takes its code page from the locale: ja_JP.UTF-8 gives code page 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "install-deps: generating ja_JP.UTF-8"
  if ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi

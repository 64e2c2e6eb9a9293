#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A network share for the tests, as a school's PCs would see it: an OpenSSH SFTP
# server listening on loopback only (its own configuration, host key and port, key
# login for an unprivileged user, nothing else), and one folder of that user
# mounted twice with sshfs (FUSE), attribute and folder caching off, as two PCs.
#
#   share.sh up DIR    starts the server and mounts DIR/a and DIR/b; writes
#                      DIR/share.env (SHARE_A, SHARE_B, SHARE_SERVER) or, where
#                      FUSE is missing, DIR/skip with the reason
#   share.sh down DIR  unmounts and stops what "up" started, removes DIR
set -euo pipefail
action="${1:?up or down}"
dir="${2:?folder}"
user=comptelot-share

down() {
  for m in "$dir/a" "$dir/b"; do
    if mountpoint -q "$m" 2>/dev/null; then
      fusermount3 -u "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    fi
  done
  if [ -f "$dir/sshd.pid" ]; then
    kill "$(cat "$dir/sshd.pid")" 2>/dev/null || true
  fi
  if [ -f "$dir/served" ]; then
    rm -rf --one-file-system "$(cat "$dir/served")"
  fi
  if [ -n "${dir}" ] && [ -d "$dir" ]; then
    rm -rf --one-file-system "$dir"
  fi
}

skip() {
  echo "$1" > "$dir/skip"
  echo "share: skipped: $1"
  exit 0
}

if [ "$action" = down ]; then
  down
  exit 0
fi
[ "$action" = up ] || { echo "usage: $0 up|down DIR" >&2; exit 2; }

down
mkdir -p "$dir"
trap 'status=$?; if [ $status -ne 0 ]; then cat "$dir"/*.log >&2 2>/dev/null; down; fi' EXIT
if [ ! -c /dev/fuse ]; then
  skip "FUSE is missing here (no /dev/fuse)"
fi
for tool in /usr/sbin/sshd sshfs fusermount3 ssh-keygen; do
  command -v "$tool" >/dev/null || { echo "share: $tool is missing: run scripts/setup.sh --tests" >&2; exit 1; }
done
if [ "$(id -u)" -ne 0 ]; then
  skip "mounting the share needs root here (FUSE mounts for the test user)"
fi

# The server's user: unprivileged, no password, its home holds the share.
if ! id "$user" >/dev/null 2>&1; then
  useradd --system --create-home --home-dir "/var/lib/$user" --shell /bin/sh "$user"
fi
# No password, yet not locked: sshd lets a locked account in with no key either.
usermod -p '*' "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
share="$home/share-$$"
install -d -o "$user" -g "$user" -m 0700 "$share"
echo "$share" > "$dir/served"

# Keys: the server's host key and the client's login key, made for this run.
ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$dir/client_key"
cp "$dir/client_key.pub" "$dir/authorized_keys"
chmod 0644 "$dir/authorized_keys"
mkdir -p /run/sshd

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
cat > "$dir/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile $dir/authorized_keys
StrictModes no
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
PermitRootLogin no
AllowUsers $user
AllowTcpForwarding no
X11Forwarding no
PermitTTY no
Subsystem sftp internal-sftp
ForceCommand internal-sftp
CONF
/usr/sbin/sshd -f "$dir/sshd_config" -E "$dir/sshd.log"
for _ in $(seq 50); do
  [ -s "$dir/sshd.pid" ] && break
  sleep 0.1
done

# No caching of names, attributes or folders: what one PC writes the other sees.
opts="port=$port,IdentityFile=$dir/client_key,StrictHostKeyChecking=no"
opts+=",UserKnownHostsFile=/dev/null,LogLevel=ERROR,BatchMode=yes"
opts+=",cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0,dir_cache=no"
for m in a b; do
  mkdir -p "$dir/$m"
  if ! sshfs -o "$opts" "$user@127.0.0.1:$share" "$dir/$m" 2> "$dir/sshfs-$m.log"; then
    if grep -qi 'fuse' "$dir/sshfs-$m.log"; then
      reason="$(head -n 1 "$dir/sshfs-$m.log")"
      down
      mkdir -p "$dir"
      skip "FUSE cannot mount here: $reason"
    fi
    cat "$dir/sshfs-$m.log" >&2
    exit 1
  fi
done
{
  echo "SHARE_A=$dir/a"
  echo "SHARE_B=$dir/b"
  echo "SHARE_SERVER=$share"
} > "$dir/share.env"
echo "share: $user@127.0.0.1:$share on port $port mounted at $dir/a and $dir/b"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A network share for the tests, as a school's PCs would see it: a server listening
# on loopback only (its own configuration, port and login for an unprivileged user,
# nothing else), one folder of that user mounted twice through FUSE, as two PCs.
#   sshfs  an OpenSSH SFTP server (its own host key, key login), mounted with sshfs,
#          attribute, entry and folder caching off
#   samba  a Samba server (its own private, state and lock folders, a password made
#          for the run), names compared without case as a Windows server does,
#          mounted with smbnetfs (libsmbclient): the kernel's own SMB client is
#          missing on many machines, this one included
# What the server's user must read (its login key, the served folder) lies in a
# folder of the fixture's own in that user's home, never in DIR: DIR may be in a
# checkout that other users cannot enter (a private temporary folder, /root).
#
#   share.sh up DIR [sshfs|samba [MOUNTS]]
#                                   starts the server and mounts it MOUNTS times
#                                   (2 unless told, one client each, as PCs);
#                                   writes DIR/share.env (SHARE_A, SHARE_B: the
#                                   first two PCs' folders; SHARE_ALL: every PC's,
#                                   with commas; SHARE_SERVER: the served folder)
#                                   or, where FUSE is missing, DIR/skip with the
#                                   reason
#   share.sh down DIR               unmounts and stops what "up" started, removes DIR
set -euo pipefail
action="${1:?up or down}"
dir="${2:?folder}"
kind="${3:-sshfs}"
mounts="${4:-2}"
user=comptelot-share
# The PCs' mount points: a, b, then pc3, pc4…
names=(a b)
for n in $(seq 3 "$mounts"); do names+=("pc$n"); done

down() {
  for m in "$dir"/*; do
    if mountpoint -q "$m" 2>/dev/null; then
      fusermount3 -u "$m" 2>/dev/null || fusermount -u "$m" 2>/dev/null ||
        umount -l "$m" 2>/dev/null || true
    fi
  done
  for pidfile in "$dir/sshd.pid" "$dir/samba/pid/smbd.pid"; do
    if [ -f "$pidfile" ]; then
      kill "$(cat "$pidfile")" 2>/dev/null || true
    fi
  done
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
[ "$action" = up ] || { echo "usage: $0 up|down DIR [sshfs|samba]" >&2; exit 2; }
case "$kind" in
  sshfs) tools=(/usr/sbin/sshd sshfs fusermount3 ssh-keygen) ;;
  samba) tools=(/usr/sbin/smbd smbpasswd smbnetfs) ;;
  *) echo "usage: $0 up|down DIR [sshfs|samba]" >&2; exit 2 ;;
esac

down
mkdir -p "$dir"
trap 'status=$?; if [ $status -ne 0 ]; then cat "$dir"/*.log "$dir"/samba/*.log >&2 2>/dev/null; down; fi' EXIT
if [ ! -c /dev/fuse ]; then
  skip "FUSE is missing here (no /dev/fuse)"
fi
for tool in "${tools[@]}"; do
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
own="$home/$kind-$$"
share="$own/share"
install -d -o root -g "$user" -m 0750 "$own"
echo "$own" > "$dir/served"
install -d -o "$user" -g "$user" -m 0700 "$share"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"

# A mount that fails for want of FUSE skips; any other failure fails.
mountFailed() {
  if grep -qi 'fuse' "$1"; then
    reason="$(head -n 1 "$1")"
    down
    mkdir -p "$dir"
    skip "FUSE cannot mount here: $reason"
  fi
  cat "$1" >&2
  exit 1
}

# share.env: the PCs' folders (the first two named), and the served folder.
written() {
  local IFS=,
  {
    echo "SHARE_A=$1"
    echo "SHARE_B=$2"
    echo "SHARE_ALL=$*"
    echo "SHARE_SERVER=$share"
  } > "$dir/share.env"
}

up_sshfs() {
  # Keys: the server's host key and the client's login key, made for this run.
  ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key"
  ssh-keygen -q -t ed25519 -N '' -f "$dir/client_key"
  install -o root -g "$user" -m 0640 "$dir/client_key.pub" "$own/authorized_keys"
  mkdir -p /run/sshd
  cat > "$dir/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile $own/authorized_keys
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
  local opts="port=$port,IdentityFile=$dir/client_key,StrictHostKeyChecking=no"
  opts+=",UserKnownHostsFile=/dev/null,LogLevel=ERROR,BatchMode=yes"
  opts+=",cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0,dir_cache=no"
  local all=()
  for m in "${names[@]}"; do
    mkdir -p "$dir/$m"
    sshfs -o "$opts" "$user@127.0.0.1:$share" "$dir/$m" 2> "$dir/sshfs-$m.log" ||
      mountFailed "$dir/sshfs-$m.log"
    all+=("$dir/$m")
  done
  written "${all[@]}"
  echo "share: $user@127.0.0.1:$share on port $port mounted at ${all[*]}"
}

up_samba() {
  local samba="$dir/samba"
  install -d -m 0700 "$samba"
  mkdir -p "$samba"/{private,state,cache,lock,pid}
  # The password is made for this run and kept in DIR/samba, which only root reads.
  local password
  password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  cat > "$samba/smb.conf" <<CONF
[global]
  server role = standalone server
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = $port
  disable netbios = yes
  server min protocol = SMB2
  private dir = $samba/private
  state directory = $samba/state
  cache directory = $samba/cache
  lock directory = $samba/lock
  pid directory = $samba/pid
  ncalrpc dir = $samba/state/ncalrpc
  log file = $samba/smbd.log
  log level = 1
  passdb backend = tdbsam:$samba/private/passdb.tdb
  map to guest = never
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  unix charset = UTF-8
[classe]
  path = $share
  read only = no
  valid users = $user
  case sensitive = no
  preserve case = yes
  short preserve case = yes
CONF
  printf '%s\n%s\n' "$password" "$password" |
    smbpasswd -c "$samba/smb.conf" -s -a "$user" > "$samba/smbpasswd.log" 2>&1
  /usr/sbin/smbd -s "$samba/smb.conf" -D
  for _ in $(seq 50); do
    [ -s "$samba/pid/smbd.pid" ] && break
    sleep 0.1
  done

  # Each PC is one smbnetfs with its own client configuration (HOME/.smb). Its
  # folder is "<mount>/<host>:<port>/<share>". The secret service is not asked
  # (it waits for a desktop session), nor the network browsed. smbnetfs runs
  # single-threaded (-s): threaded, it deadlocks under a few writers at once (its
  # connection lock is left held), and the PCs behind that mount hang.
  for m in "${names[@]}"; do
    local client="$samba/client-$m"
    mkdir -p "$client/.smb" "$dir/$m"
    printf '[global]\n  client min protocol = SMB2\n  disable netbios = yes\n  unix charset = UTF-8\n' \
      > "$client/.smb/smb.conf"
    printf 'use_libsecret "false"\nsmb_query_browsers "false"\nauth "127.0.0.1" "%s" "%s"\n' \
      "$user" "$password" > "$client/.smb/smbnetfs.conf"
    chmod 0600 "$client/.smb/smb.conf" "$client/.smb/smbnetfs.conf"
    (cd / && HOME="$client" smbnetfs "$dir/$m" -s \
      -o "config=$client/.smb/smbnetfs.conf,log_file=$samba/smbnetfs-$m.log" \
      -o attr_timeout=0,entry_timeout=0,negative_timeout=0 \
      < /dev/null > "$samba/smbnetfs-$m.out" 2>&1) || mountFailed "$samba/smbnetfs-$m.out"
  done
  local served="127.0.0.1:$port/classe"
  local all=()
  for m in "${names[@]}"; do
    for _ in $(seq 100); do
      [ -d "$dir/$m/$served" ] && break
      sleep 0.1
    done
    [ -d "$dir/$m/$served" ] || { echo "share: $dir/$m/$served cannot be reached" >&2; exit 1; }
    all+=("$dir/$m/$served")
  done
  written "${all[@]}"
  echo "share: //127.0.0.1:$port/classe ($share) mounted at ${all[*]}"
}

"up_$kind"

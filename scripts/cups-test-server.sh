#!/usr/bin/env bash
# Starts or stops a throwaway CUPS scheduler for the tests.
#   cups-test-server.sh start <dir>   prints the server address (its socket) on stdout
#   cups-test-server.sh stop <dir>
# Everything lives under <dir>: configuration, spool, state, logs and a local socket; the scheduler
# listens on nothing else. Its ServerBin links the system's daemon and notifier folders and adds a
# backend of its own, "zivoratest", which appends each job to the file named by its device URI
# ("zivoratest:/path/file.bin"): CUPS' own file: device completes raw jobs without writing them.
# A raw queue "zivora-raw" writing to <dir>/out/zivora-raw.bin is ready for trying things by hand.
# As root the scheduler runs its jobs as lp, so the output folder is open to that user.
set -euo pipefail

action=${1:?start|stop}
dir=${2:?server directory}
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)

case "$action" in
  start)
    mkdir -p "$dir"/{conf,spool/tmp,cache,state,log,out,bin/backend}
    dir=$(cd "$dir" && pwd)
    if [ "$(id -u)" -eq 0 ]; then
      user=lp
      group=lp
      chmod 755 "$dir"
      chmod 1777 "$dir/out"
    else
      user=$(id -un)
      group=$(id -gn)
    fi
    for folder in daemon notifier filter driver cgi-bin monitor; do
      if [ -d "/usr/lib/cups/$folder" ]; then ln -sfn "/usr/lib/cups/$folder" "$dir/bin/$folder"; fi
    done
    cat >"$dir/bin/backend/zivoratest" <<'EOF'
#!/bin/sh
# Without arguments CUPS asks for the devices it can find: none.
[ $# -ge 5 ] || exit 0
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >>"${DEVICE_URI#zivoratest:}"
EOF
    chmod 755 "$dir/bin/backend/zivoratest"

    socket="$dir/cups.sock"
    cat >"$dir/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxLogSize 0
ErrorPolicy abort-job
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
User $user
Group $group
SystemGroup root
Printcap $dir/state/printcap
Sandboxing Relaxed
EOF
    "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"

    for _ in $(seq 1 100); do
      if CUPS_SERVER=$socket lpstat -r >/dev/null 2>&1; then break; fi
      if ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
        cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
        exit 1
      fi
      sleep 0.1
    done
    CUPS_SERVER=$socket lpstat -r >/dev/null 2>&1 || { echo "cupsd did not answer" >&2; exit 1; }
    CUPS_SERVER=$socket lpadmin -p zivora-raw -E -v "zivoratest:$dir/out/zivora-raw.bin" >/dev/null 2>&1 \
      || { cat "$dir/log/error_log" >&2 2>/dev/null; exit 1; }
    echo "$socket"
    ;;
  stop)
    if [ -f "$dir/cupsd.pid" ]; then
      pid=$(cat "$dir/cupsd.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop <dir>" >&2
    exit 2
    ;;
esac

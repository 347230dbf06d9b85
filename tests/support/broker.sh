#!/usr/bin/env bash
# A private RabbitMQ node with web-STOMP on loopback for the real-time tests.
#
#   broker.sh start DIR   starts a node whose files live in DIR, with a user and password made
#                         for this run and ports that are free now; writes DIR/broker.env
#   broker.sh stop DIR    stops that node and removes DIR's state
#   broker.sh stop_app DIR / start_app DIR
#                         stops and starts the broker inside the running node (its listeners
#                         close and open again), for tests of a broker that goes away
#
# broker.env holds HALVO_BROKER_URL, HALVO_BROKER_LOGIN and HALVO_BROKER_PASSCODE. The same user
# is the broker's default STOMP user, so a CONNECT without login and passcode (a bearer token
# only) is accepted as that user.
#
# Without a RabbitMQ installation, start fails when CI is "true" and otherwise only says so (the
# broker tests then skip).
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [[ -z $cmd || -z $dir ]]; then
  echo "usage: $0 start|stop|stop_app|start_app DIR" >&2
  exit 2
fi
B=/usr/lib/rabbitmq/bin

# Whether nothing listens on or uses the loopback ports from $1 to $2.
ports_free() {
  ! ss -Htan "( sport >= :$1 and sport <= :$2 )" | grep -q .
}

# A port that is free now; with a second argument, one whose port + that offset (and the ten
# after it) are free as well: the node's command-line tools talk from there.
free_port() {
  local offset=${1:-} p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 10000))
    ports_free "$p" "$p" || continue
    if [[ -n $offset ]]; then
      ports_free $((p + offset)) $((p + offset + 10)) || continue
    fi
    echo "$p"
    return 0
  done
  echo "broker: no free port found" >&2
  return 1
}

node_env() {
  # shellcheck disable=SC1091
  source "$dir/node.env"
  export HOME=$dir/home RABBITMQ_NODENAME RABBITMQ_CONFIG_FILE=$dir/rabbitmq.conf \
    RABBITMQ_ENABLED_PLUGINS_FILE=$dir/enabled_plugins RABBITMQ_MNESIA_BASE=$dir/mnesia \
    RABBITMQ_LOG_BASE=$dir/log RABBITMQ_NODE_IP_ADDRESS=127.0.0.1 ERL_EPMD_ADDRESS=127.0.0.1 \
    ERL_EPMD_PORT RABBITMQ_DIST_PORT \
    RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS="-kernel inet_dist_use_interface {127,0,0,1}" \
    RABBITMQ_CTL_ERL_ARGS="-kernel inet_dist_use_interface {127,0,0,1}"
}

stop_node() {
  [[ -f $dir/node.env ]] || return 0
  (
    node_env
    if [[ -f $dir/server.pid ]]; then
      pid=$(cat "$dir/server.pid")
      if kill -0 "$pid" 2>/dev/null; then
        timeout 60 "$B/rabbitmqctl" -q stop >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 100); do
          kill -0 "$pid" 2>/dev/null || break
          sleep 0.2
        done
        kill -9 "$pid" 2>/dev/null || true
      fi
    fi
    if [[ -f $dir/epmd.pid ]]; then
      kill "$(cat "$dir/epmd.pid")" 2>/dev/null || true
    fi
  )
  rm -rf "$dir"
}

case $cmd in
stop)
  stop_node
  ;;
stop_app | start_app)
  node_env
  timeout 60 "$B/rabbitmqctl" -q "$cmd" >/dev/null
  if [[ $cmd == start_app ]]; then
    timeout 60 "$B/rabbitmqctl" -q await_startup --timeout 50 >/dev/null
  fi
  ;;
start)
  stop_node # a node left over from an interrupted run
  if [[ ! -x $B/rabbitmq-server ]]; then
    echo "broker: RabbitMQ is not installed ($B/rabbitmq-server)" >&2
    [[ ${CI:-} == true ]] && exit 1
    exit 0
  fi
  mkdir -p "$dir/home" "$dir/mnesia" "$dir/log"
  chmod 700 "$dir"
  web_port=$(free_port)
  epmd_port=$(free_port)
  dist_port=$(free_port 10000)
  login=halvo_$(openssl rand -hex 4)
  passcode=$(openssl rand -hex 16)
  cat >"$dir/node.env" <<EOF
RABBITMQ_NODENAME=halvo_$(openssl rand -hex 4)@localhost
ERL_EPMD_PORT=$epmd_port
RABBITMQ_DIST_PORT=$dist_port
EOF
  (
    umask 077
    cat >"$dir/rabbitmq.conf" <<EOF
listeners.tcp = none
stomp.listeners.tcp = none
web_stomp.tcp.ip = 127.0.0.1
web_stomp.tcp.port = $web_port
log.console = false
log.file.level = warning
default_user = $login
default_pass = $passcode
stomp.default_user = $login
stomp.default_pass = $passcode
EOF
    cat >"$dir/broker.env" <<EOF
HALVO_BROKER_URL=ws://127.0.0.1:$web_port/ws
HALVO_BROKER_LOGIN=$login
HALVO_BROKER_PASSCODE=$passcode
EOF
  )
  node_env
  epmd -address 127.0.0.1 -port "$epmd_port" </dev/null >"$dir/log/epmd.out" 2>&1 &
  echo $! >"$dir/epmd.pid"
  "$B/rabbitmq-plugins" -q enable --offline rabbitmq_stomp rabbitmq_web_stomp >/dev/null
  setsid "$B/rabbitmq-server" </dev/null >"$dir/log/stdout" 2>&1 &
  echo $! >"$dir/server.pid"
  # The node's name is known to epmd only some seconds after the start.
  up=0
  for _ in $(seq 1 90); do
    if timeout 30 "$B/rabbitmqctl" -q await_startup --timeout 20 >"$dir/log/await" 2>&1; then
      up=1
      break
    fi
    kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || break
    sleep 1
  done
  if ((!up)); then
    echo "broker: the node did not start; its log follows" >&2
    tail -n 40 "$dir/log/stdout" "$dir/log/await" >&2 || true
    stop_node
    exit 1
  fi
  echo "broker: web-STOMP on ws://127.0.0.1:$web_port/ws"
  ;;
*)
  echo "usage: $0 start|stop|stop_app|start_app DIR" >&2
  exit 2
  ;;
esac

# Throwaway database servers for the tests and benchmarks, sourced by scripts/test.
#
#   quarlo_db_start   starts PostgreSQL and MariaDB on free ports of 127.0.0.1, each in a
#                     private temporary folder, and exports their addresses:
#                       QUARLO_TEST_PG=127.0.0.1:PORT          user postgres, no password
#                       QUARLO_TEST_MARIADB=127.0.0.1:PORT     user and password below
#                       QUARLO_TEST_MARIADB_USER, QUARLO_TEST_MARIADB_PASSWORD
#   quarlo_db_stop    stops both and removes their folders (safe to call twice).
#
# A server that cannot start is reported and its variable stays unset, so its tests are
# skipped with a message; QUARLO_REQUIRE_DB_SERVERS=1 (CI) makes that an error instead.
# PostgreSQL refuses to run as root: as root it runs as the user postgres.

QUARLO_PG_DIR=""
QUARLO_MARIADB_DIR=""
QUARLO_PG_BIN=""

_quarlo_port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

_quarlo_free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 30000))
    if _quarlo_port_free "$p"; then echo "$p"; return 0; fi
  done
  return 1
}

_quarlo_as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

_quarlo_pg_start() {
  QUARLO_PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -n "$QUARLO_PG_BIN" ] && [ -x "$QUARLO_PG_BIN/pg_ctl" ] || { echo "db-servers: PostgreSQL is not installed" >&2; return 1; }
  QUARLO_PG_DIR=$(mktemp -d /tmp/quarlo-pg.XXXXXX)
  mkdir -p "$QUARLO_PG_DIR/sock"
  [ "$(id -u)" -eq 0 ] && chown -R postgres "$QUARLO_PG_DIR"
  _quarlo_as_pg "$QUARLO_PG_BIN/initdb" -D "$QUARLO_PG_DIR/data" -U postgres -A trust -E UTF8 \
      --locale=C.UTF-8 --no-sync >"$QUARLO_PG_DIR/initdb.log" 2>&1 || { cat "$QUARLO_PG_DIR/initdb.log" >&2; return 1; }
  local port
  for _ in 1 2 3; do
    port=$(_quarlo_free_port) || return 1
    if _quarlo_as_pg "$QUARLO_PG_BIN/pg_ctl" -D "$QUARLO_PG_DIR/data" -l "$QUARLO_PG_DIR/server.log" -w \
        -o "-p $port -k $QUARLO_PG_DIR/sock -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c max_connections=200" \
        start >/dev/null 2>&1; then
      export QUARLO_TEST_PG="127.0.0.1:$port"
      return 0
    fi
  done
  cat "$QUARLO_PG_DIR/server.log" >&2
  return 1
}

_quarlo_mariadb_start() {
  command -v mariadbd >/dev/null 2>&1 || [ -x /usr/sbin/mariadbd ] || { echo "db-servers: MariaDB is not installed" >&2; return 1; }
  local server=/usr/sbin/mariadbd
  command -v mariadbd >/dev/null 2>&1 && server=$(command -v mariadbd)
  QUARLO_MARIADB_DIR=$(mktemp -d /tmp/quarlo-mariadb.XXXXXX)
  local user_opt=()
  if [ "$(id -u)" -eq 0 ]; then chown mysql: "$QUARLO_MARIADB_DIR"; user_opt=(--user=mysql); fi
  mariadb-install-db --no-defaults --datadir="$QUARLO_MARIADB_DIR/data" --tmpdir="$QUARLO_MARIADB_DIR" \
      "${user_opt[@]}" --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
      >"$QUARLO_MARIADB_DIR/install.log" 2>&1 || { cat "$QUARLO_MARIADB_DIR/install.log" >&2; return 1; }
  local port sock="$QUARLO_MARIADB_DIR/mysqld.sock"
  for _ in 1 2 3; do
    port=$(_quarlo_free_port) || return 1
    "$server" --no-defaults "${user_opt[@]}" --datadir="$QUARLO_MARIADB_DIR/data" --tmpdir="$QUARLO_MARIADB_DIR" \
        --socket="$sock" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
        --pid-file="$QUARLO_MARIADB_DIR/mysqld.pid" --log-error="$QUARLO_MARIADB_DIR/error.log" \
        --innodb-flush-log-at-trx-commit=0 --max-connections=300 >/dev/null 2>&1 &
    local waited=0
    until mariadb-admin --no-defaults -S "$sock" -u root ping >/dev/null 2>&1; do
      sleep 0.1; waited=$((waited + 1))
      # Gone (port taken, start failure) or not up after 30 s: try again / give up.
      if [ ! -e "$QUARLO_MARIADB_DIR/mysqld.pid" ] && [ $waited -gt 50 ]; then break; fi
      [ $waited -gt 300 ] && break
    done
    if mariadb-admin --no-defaults -S "$sock" -u root ping >/dev/null 2>&1; then
      local pw
      pw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
      mariadb --no-defaults -S "$sock" -u root -e \
        "CREATE USER 'quarlo'@'127.0.0.1' IDENTIFIED BY '$pw'; GRANT ALL PRIVILEGES ON *.* TO 'quarlo'@'127.0.0.1' WITH GRANT OPTION;" \
        || return 1
      export QUARLO_TEST_MARIADB="127.0.0.1:$port"
      export QUARLO_TEST_MARIADB_USER=quarlo
      export QUARLO_TEST_MARIADB_PASSWORD="$pw"
      return 0
    fi
  done
  cat "$QUARLO_MARIADB_DIR/error.log" >&2
  return 1
}

quarlo_db_start() {
  unset QUARLO_TEST_PG QUARLO_TEST_MARIADB QUARLO_TEST_MARIADB_USER QUARLO_TEST_MARIADB_PASSWORD
  local failed=0
  _quarlo_pg_start || { echo "db-servers: PostgreSQL did not start; its tests will be skipped" >&2; failed=1; }
  _quarlo_mariadb_start || { echo "db-servers: MariaDB did not start; its tests will be skipped" >&2; failed=1; }
  if [ $failed -ne 0 ] && [ "${QUARLO_REQUIRE_DB_SERVERS:-0}" = 1 ]; then
    return 1
  fi
  return 0
}

quarlo_db_stop() {
  if [ -n "$QUARLO_PG_DIR" ] && [ -d "$QUARLO_PG_DIR" ]; then
    if [ -f "$QUARLO_PG_DIR/data/postmaster.pid" ]; then
      _quarlo_as_pg "$QUARLO_PG_BIN/pg_ctl" -D "$QUARLO_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$QUARLO_PG_DIR"
  fi
  QUARLO_PG_DIR=""
  if [ -n "$QUARLO_MARIADB_DIR" ] && [ -d "$QUARLO_MARIADB_DIR" ]; then
    local pid=""
    [ -f "$QUARLO_MARIADB_DIR/mysqld.pid" ] && pid=$(cat "$QUARLO_MARIADB_DIR/mysqld.pid")
    if [ -n "$pid" ]; then
      kill -TERM "$pid" 2>/dev/null || true
      # Wait until it is gone (a <defunct> entry counts as gone).
      for _ in $(seq 1 100); do
        if ! kill -0 "$pid" 2>/dev/null || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then break; fi
        sleep 0.1
      done
    fi
    rm -rf "$QUARLO_MARIADB_DIR"
  fi
  QUARLO_MARIADB_DIR=""
}

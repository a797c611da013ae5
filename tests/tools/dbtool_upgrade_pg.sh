#!/bin/sh
# zn-dbtool --upgrade on a PostgreSQL database of schema version 2: its rows are kept, and with
# --demo the new tables get the demo rows. Runs on the test cluster of scripts/test (the
# ZN_TEST_PG_* variables); without it the test is skipped, unless CI is set.
#
#   dbtool_upgrade_pg.sh ZN-DBTOOL
set -eu
tool=$1
fail() {
    echo "dbtool_upgrade_pg: $*" >&2
    exit 1
}
if [ -z "${ZN_TEST_PG_HOST:-}" ]; then
    [ -z "${CI:-}" ] || fail "CI is set but no PostgreSQL test cluster was started"
    echo "dbtool_upgrade_pg: no PostgreSQL test cluster"
    exit 77
fi
export PGHOST="$ZN_TEST_PG_HOST" PGPORT="$ZN_TEST_PG_PORT" PGUSER="$ZN_TEST_PG_USER"
export PGPASSWORD="$ZN_TEST_PG_PASSWORD"
db="zn_dbtool_$$"
psql -X -q -d "$ZN_TEST_PG_DATABASE" -c "CREATE DATABASE $db"
trap 'psql -X -q -d "$ZN_TEST_PG_DATABASE" -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
q() {
    psql -X -q -A -t -d "$db" -c "$1"
}
run() {
    ZN_DB_PASSWORD="$PGPASSWORD" "$tool" --pg --host "$PGHOST" --port "$PGPORT" --database "$db" \
        --user "$PGUSER" "$@"
}

run >/dev/null
# The database as version 2 made it: without the tables of the master maintenance form.
psql -X -q -d "$db" -v ON_ERROR_STOP=1 <<'SQL'
BEGIN;
DROP TABLE GN_UPERM; DROP TABLE GN_DBREV; DROP TABLE GN_LOGBO; DROP TABLE GN_REGLA;
DROP TABLE GN_CWORD; DROP TABLE GN_DREPO; DROP TABLE GN_DGRAF; DROP TABLE GN_ARBOL;
DROP TABLE GN_NIVEL; DROP TABLE GN_ANIVE;
INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES ('DEMO', 1);
UPDATE ZN_SCHEMA SET VERSION = 2;
COMMIT;
SQL
run --upgrade --demo | grep -q 'de la versión 2 a la 3' || fail "the database was not upgraded"
[ "$(q 'select max(version) from zn_schema')" = 3 ] || fail "not at version 3"
[ "$(q "select count(*) from gn_uempr where cod_usua = 'DEMO'")" = 1 ] || fail "rows were lost"
[ "$(q "select cod_prog || tip_usua || per_miso || ind_bloq from gn_uperm where cod_usua = 'DEMO' and cod_prog = 'ZNmVamur'")" = ZNmVamurCSSSSSSSSSN ] ||
    fail "the demo rows of the new tables are missing"
[ "$(q "select string_agg(cod_usua || tip_usua, ' ' order by cod_usua) from gn_uperm where cod_prog = 'BICARGO'")" = "AUDITORA CONSULTAC DEMOD" ] ||
    fail "the master form's demo users are missing"
run --upgrade | grep -q 'ya están en la versión 3' || fail "a second upgrade did not find the work done"
echo "dbtool_upgrade_pg: ok"

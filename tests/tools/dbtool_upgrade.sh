#!/bin/sh
# zn-dbtool on files that exist: a file of schema version 1 or 2 is upgraded with its rows, by
# --upgrade and by --demo (which adds the demo rows of the new tables); an empty file is filled; a
# current file is refused. A new file's missing folders
# are made for the owner only.
#
#   dbtool_upgrade.sh ZN-DBTOOL SCRATCH-FOLDER
set -eu
tool=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
    echo "dbtool_upgrade: $*" >&2
    exit 1
}
q() {
    sqlite3 "$1" "$2"
}

"$tool" --sqlite "$scratch/raiz/Datos/znmvamur.db" >/dev/null
for d in "$scratch/raiz" "$scratch/raiz/Datos"; do
    [ "$(stat -c %a "$d")" = 700 ] || fail "$d is not private: $(stat -c %a "$d")"
done

# A file as version 2 made it: without the tables of the master maintenance form.
version2() {
    "$tool" --sqlite "$1" >/dev/null
    sqlite3 "$1" <<'SQL'
BEGIN;
DROP TABLE GN_UPERM; DROP TABLE GN_DBREV; DROP TABLE GN_LOGBO; DROP TABLE GN_REGLA;
DROP TABLE GN_CWORD; DROP TABLE GN_DREPO; DROP TABLE GN_DGRAF; DROP TABLE GN_ARBOL;
DROP TABLE GN_NIVEL; DROP TABLE GN_ANIVE;
INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES ('DEMO', 1);
UPDATE ZN_SCHEMA SET VERSION = 2;
COMMIT;
SQL
}

# A file as version 1 made it: version 2 less its changes, the request's profession an integer,
# the hour rules keyed by company, position, mode and type.
version1() {
    version2 "$1"
    sqlite3 "$1" <<'SQL'
BEGIN;
DROP TABLE NM_PRTSO;
CREATE TABLE NM_PRTSO (
  ACT_USUA VARCHAR(8), ACT_HORA TIMESTAMP, ACT_ESTA VARCHAR(1), COD_EMPR INTEGER NOT NULL,
  RMT_SOLI INTEGER NOT NULL, COD_EMPL NUMERIC(15,0), NRO_CONT VARCHAR(12), FEC_SOLI TIMESTAMP,
  PRO_CESA VARCHAR(1), COD_MODI VARCHAR(2), TIP_EDUC VARCHAR(1), COD_PROF INTEGER,
  PRIMARY KEY (COD_EMPR, RMT_SOLI)
);
CREATE INDEX IX_NM_PRTSO_EST ON NM_PRTSO (COD_EMPR, PRO_CESA);
CREATE INDEX IX_NM_PRTSO_RMT ON NM_PRTSO (RMT_SOLI);
DROP TABLE NM_PRTDP;
CREATE TABLE NM_PRTDP (
  ACT_USUA VARCHAR(8), ACT_HORA TIMESTAMP, ACT_ESTA VARCHAR(1), COD_EMPR INTEGER NOT NULL,
  COD_CARG VARCHAR(6) NOT NULL, COD_MODI VARCHAR(2) NOT NULL, TIP_EDUC VARCHAR(1) NOT NULL,
  CAN_HORA INTEGER, VAL_PUNT INTEGER,
  PRIMARY KEY (COD_EMPR, COD_CARG, COD_MODI, TIP_EDUC)
);
INSERT INTO NM_PRTSO (COD_EMPR, RMT_SOLI, COD_PROF) VALUES (1, 1, 101);
INSERT INTO NM_PRTDP (COD_EMPR, COD_CARG, COD_MODI, TIP_EDUC, CAN_HORA) VALUES (1, 'C1', 'UN', 'F', 480);
UPDATE ZN_SCHEMA SET VERSION = 1;
COMMIT;
SQL
}
current() {
    [ "$(q "$1" 'select max(version) from zn_schema')" = 3 ] || fail "$1 is not at version 3"
    [ "$(q "$1" "select count(*) from gn_uempr where cod_usua = 'DEMO'")" = 1 ] ||
        fail "$1: the user's company was not kept"
    [ "$(q "$1" "select count(*) from gn_uperm")" = "$2" ] ||
        fail "$1: $(q "$1" "select count(*) from gn_uperm") rights rows, not $2"
}
upgraded() {
    current "$1" "$2"
    [ "$(q "$1" 'select typeof(cod_prof) || cod_prof from nm_prtso')" = text101 ] ||
        fail "$1: the request's profession is not the text of its number"
    [ "$(q "$1" 'select count(*) from nm_prtdp where can_hora = 480 and rmt_prdp is not null')" = 1 ] ||
        fail "$1: the hour rule was not kept with a key"
}

version1 "$scratch/v1.db"
"$tool" --sqlite "$scratch/v1.db" --upgrade
upgraded "$scratch/v1.db" 0
"$tool" --sqlite "$scratch/v1.db" --upgrade | grep -q 'ya están en la versión 3' ||
    fail "a second upgrade did not find the work done"
version2 "$scratch/v2.db"
"$tool" --sqlite "$scratch/v2.db" --upgrade
current "$scratch/v2.db" 0

# --demo on a file of an earlier version upgrades it, keeps its rows and adds those of the new
# tables: user DEMO's rights on the module's program, and the master form's program with its
# three demo users (DEMO, CONSULTA, AUDITOR).
version1 "$scratch/demo-v1.db"
"$tool" --sqlite "$scratch/demo-v1.db" --demo
upgraded "$scratch/demo-v1.db" 4
[ "$(q "$scratch/demo-v1.db" 'select count(*) from nm_contr')" = 0 ] || fail "--demo wrote over rows"
version2 "$scratch/demo-v2.db"
"$tool" --sqlite "$scratch/demo-v2.db" --upgrade --demo
current "$scratch/demo-v2.db" 4
[ "$(q "$scratch/demo-v2.db" "select cod_prog || tip_usua || per_miso || ind_bloq from gn_uperm where cod_usua = 'DEMO' and cod_prog = 'ZNmVamur'")" = ZNmVamurCSSSSSSSSSN ] ||
    fail "DEMO's rights on the program are not all of them"
[ "$(q "$scratch/demo-v2.db" "select group_concat(cod_usua || tip_usua || per_miso, ' ') from (select * from gn_uperm where cod_prog = 'BICARGO' order by cod_usua)")" = "AUDITORANNNNNNNNN CONSULTACNSNSNNNNN DEMODSSSSSSSSS" ] ||
    fail "the master form's users do not have their rights"
[ "$(q "$scratch/demo-v2.db" "select group_concat(cod_empr) from (select cod_empr from gn_uempr where cod_usua = 'CONSULTA')")" = 1 ] ||
    fail "CONSULTA does not work in company 1 only"

# An empty file (left by an earlier start-up) is filled as a new one.
: >"$scratch/vacio.db"
"$tool" --sqlite "$scratch/vacio.db" --demo >/dev/null
[ "$(q "$scratch/vacio.db" 'select count(*) from nm_contr')" -gt 0 ] || fail "the empty file was not filled"

# So is a file without tables that a start-up opened, which gave it a header.
: >"$scratch/abierta.db"
q "$scratch/abierta.db" 'PRAGMA journal_mode=WAL' >/dev/null
[ -s "$scratch/abierta.db" ] || fail "the opened file has no header"
"$tool" --sqlite "$scratch/abierta.db" --demo >/dev/null
[ "$(q "$scratch/abierta.db" 'select count(*) from nm_contr')" -gt 0 ] || fail "the opened file was not filled"

# A current file is refused by --demo, and --upgrade makes no file.
if "$tool" --sqlite "$scratch/vacio.db" --demo 2>/dev/null; then fail "a current file was overwritten"; fi
if "$tool" --sqlite "$scratch/falta.db" --upgrade 2>/dev/null; then fail "upgraded a missing file"; fi
[ ! -e "$scratch/falta.db" ] || fail "--upgrade made a file"
echo "dbtool_upgrade: ok"

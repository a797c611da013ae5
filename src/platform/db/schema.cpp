#include "tabledef.h"

#include <initializer_list>

namespace platform::db {

namespace {

ColumnDef makeColumn(const char* name, ColumnType type, int size = 0, int scale = 0)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    c.scale = scale;
    return c;
}

ColumnDef smallint(const char* name)
{
    return makeColumn(name, ColumnType::SmallInt);
}
ColumnDef integer(const char* name)
{
    return makeColumn(name, ColumnType::Integer);
}
ColumnDef str(const char* name, int size)
{
    return makeColumn(name, ColumnType::String, size);
}
ColumnDef flag(const char* name)
{
    return str(name, 1);
}
ColumnDef numeric(const char* name, int precision, int scale)
{
    return makeColumn(name, ColumnType::Numeric, precision, scale);
}
ColumnDef datetime(const char* name)
{
    return makeColumn(name, ColumnType::DateTime);
}
ColumnDef memo(const char* name)
{
    return makeColumn(name, ColumnType::Memo);
}
ColumnDef blob(const char* name)
{
    return makeColumn(name, ColumnType::Blob);
}

// Money: salaries, concept values, the bonus value.
ColumnDef amount(const char* name)
{
    return numeric(name, 18, 2);
}
// Percentages are stored as the bonus writes them: two decimals at most.
ColumnDef percent(const char* name)
{
    return numeric(name, 7, 2);
}
// Years and days of experience and absence; the columns take fractions of a day or a year.
ColumnDef quantity(const char* name)
{
    return numeric(name, 9, 2);
}
// Employee numbers and tax numbers are identity-document numbers: whole, up to 15 digits.
ColumnDef document(const char* name)
{
    return numeric(name, 15, 0);
}

ColumnDef notNull(ColumnDef c)
{
    c.nullable = false;
    return c;
}

// A key the database assigns on insert; the writer leaves it out and gets the value back.
ColumnDef identity(ColumnDef c)
{
    c.nullable = false;
    c.identity = true;
    return c;
}

ColumnDef company()
{
    return notNull(smallint("COD_EMPR"));
}
ColumnDef employee()
{
    return notNull(document("COD_EMPL"));
}

// The audit columns every written row carries: user, time of writing and row state.
QList<ColumnDef> audit(bool required)
{
    QList<ColumnDef> cols{str("ACT_USUA", 8), datetime("ACT_HORA"), flag("ACT_ESTA")};
    if (required)
        for (ColumnDef& c : cols)
            c.nullable = false;
    return cols;
}

// The audit columns followed by the table's own, the order most of the suite's tables keep.
QList<ColumnDef> audited(std::initializer_list<ColumnDef> columns, bool required = false)
{
    QList<ColumnDef> cols = audit(required);
    cols.append(QList<ColumnDef>(columns));
    return cols;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

IndexDef index(const char* name, std::initializer_list<const char*> columns, bool unique = false)
{
    return IndexDef{QString::fromLatin1(name), names(columns), unique};
}

QList<TableDef> buildTables()
{
    QList<TableDef> t;

    // ---- General module -------------------------------------------------------------------

    t << TableDef{QStringLiteral("GN_EMPRE"),
                  audited({
                      company(),
                      notNull(str("INI_EMPR", 10)),
                      notNull(str("NOM_EMPR", 80)),
                      blob("BMP_REPO"),
                      notNull(document("NIT_EMPR")),
                      smallint("PAI_EMPR"),
                      str("UNI_DADE", 30),
                      str("UNI_DADS", 30),
                      str("CEN_TAVO", 30),
                      str("TER_MINA", 30),
                      str("FOR_CTVO", 20),
                      flag("EMP_DEFA"),
                  }),
                  names({"COD_EMPR"}),
                  {}};

    t << TableDef{QStringLiteral("GN_UEMPR"),
                  audited({
                      notNull(str("COD_USUA", 8)),
                      company(),
                  }),
                  names({"COD_USUA", "COD_EMPR"}),
                  {}};

    t << TableDef{QStringLiteral("GN_PROGR"),
                  audited({
                      notNull(str("COD_PROG", 8)),
                      str("RTF_HELP", 100),
                  }),
                  names({"COD_PROG"}),
                  {}};

    // One row per company, session, user, program and thread; its text grows line by line.
    t << TableDef{QStringLiteral("GN_DLOGE"),
                  audited(
                      {
                          company(),
                          notNull(integer("RMT_LOGP")),
                          notNull(str("COD_USUA", 8)),
                          notNull(str("COD_PROG", 8)),
                          notNull(datetime("FEC_PROC")),
                          identity(integer("RMT_ERRO")),
                          notNull(integer("RMT_THRD")),
                          memo("TXT_ERRO"),
                      },
                      true),
                  names({"COD_EMPR", "RMT_LOGP", "COD_USUA", "COD_PROG", "RMT_ERRO", "RMT_THRD"}),
                  {index("IX_GN_DLOGE_RMT", {"RMT_ERRO"}, true)}};

    t << TableDef{QStringLiteral("GN_LOGPR"),
                  audited({
                      company(),
                      notNull(integer("RMT_LOGP")),
                      notNull(str("COD_USUA", 8)),
                      notNull(str("COD_PROG", 8)),
                  }),
                  names({"COD_EMPR", "RMT_LOGP", "COD_USUA", "COD_PROG"}),
                  {}};

    t << TableDef{QStringLiteral("GN_RGPRO"),
                  audited({
                      company(),
                      notNull(integer("RMT_IPRO")),
                      notNull(str("COD_USUA", 8)),
                      notNull(str("COD_PROG", 8)),
                  }),
                  names({"COD_EMPR", "RMT_IPRO", "COD_USUA", "COD_PROG"}),
                  {}};

    t << TableDef{QStringLiteral("GN_DLOGF"),
                  audited({
                      company(),
                      integer("RMT_LOGP"),
                      str("COD_USUA", 8),
                      str("COD_PROG", 8),
                      datetime("FEC_PROC"),
                      notNull(integer("RMT_FLAG")),
                      str("TXT_FLAG", 255),
                  }),
                  names({"COD_EMPR", "RMT_FLAG"}),
                  {}};

    // The counter table of the record keys: no audit columns.
    t << TableDef{QStringLiteral("GN_CORMT"),
                  {
                      company(),
                      notNull(str("NOM_TABL", 30)),
                      integer("RMT_MAXI"),
                  },
                  names({"COD_EMPR", "NOM_TABL"}),
                  {}};

    t << TableDef{QStringLiteral("GN_PAISE"),
                  {
                      notNull(smallint("COD_PAIS")),
                      str("NOM_PAIS", 40),
                      str("ABR_PAIS", 8),
                      integer("IND_PAIS"),
                      smallint("COD_MONE"),
                      str("ACT_USUA", 8),
                      datetime("ACT_HORA"),
                      flag("ACT_ESTA"),
                  },
                  names({"COD_PAIS"}),
                  {}};

    // Departments, municipalities and localities in one table: a level's lower codes are 0.
    t << TableDef{QStringLiteral("GN_DIVIP"),
                  audited({
                      notNull(smallint("COD_PAIS")),
                      notNull(smallint("COD_DPTO")),
                      notNull(smallint("COD_MPIO")),
                      notNull(smallint("COD_LOCA")),
                      str("NOM_MPIO", 30),
                  }),
                  names({"COD_PAIS", "COD_DPTO", "COD_MPIO", "COD_LOCA"}),
                  {}};

    t << TableDef{QStringLiteral("GN_CARGO"),
                  audited({
                      company(),
                      notNull(str("COD_CARG", 6)),
                      str("NOM_CARG", 40),
                  }),
                  names({"COD_EMPR", "COD_CARG"}),
                  {}};

    // ---- Master maintenance form (schema version 3) ----------------------------------------

    // A user's rights on a program: the user-type letter, the nine permission flags ("S" or
    // "N") and whether the program is blocked for the user, with the text shown then.
    t << TableDef{QStringLiteral("GN_UPERM"),
                  audited({
                      notNull(str("COD_USUA", 8)),
                      notNull(str("COD_PROG", 20)),
                      notNull(flag("TIP_USUA")),
                      notNull(str("PER_MISO", 9)),
                      notNull(flag("IND_BLOQ")),
                      str("TEX_BLOQ", 200),
                  }),
                  names({"COD_USUA", "COD_PROG"}),
                  {}};

    // The flag variables of a program.
    t << TableDef{QStringLiteral("GN_DBREV"),
                  audited({
                      notNull(str("COD_PROG", 20)),
                      notNull(str("COD_VARI", 20)),
                  }),
                  names({"COD_PROG", "COD_VARI"}),
                  {}};

    // One row per group operation run as one statement; the statement is kept whole.
    t << TableDef{QStringLiteral("GN_LOGBO"),
                  audited({
                      identity(integer("RMT_LOGB")),
                      flag("LOG_TIPO"),
                      str("LOG_USUA", 8),
                      datetime("LOG_FECH"),
                      str("LOG_TABL", 30),
                      memo("LOG_REGI"),
                  }),
                  names({"RMT_LOGB"}),
                  {}};

    t << TableDef{QStringLiteral("GN_REGLA"),
                  audited({
                      notNull(str("FOR_REGL", 20)),
                      notNull(integer("RMT_REGL")),
                      str("NOM_REGL", 50),
                      flag("IND_ACTI"),
                  }),
                  names({"FOR_REGL", "RMT_REGL"}),
                  {}};

    // Stored mail merges of a program's master form.
    t << TableDef{QStringLiteral("GN_CWORD"),
                  audited({
                      notNull(str("FOR_CWOR", 20)),
                      notNull(integer("RMT_CWOR")),
                      str("NOM_CWOR", 50),
                      str("RUT_PLAN", 150),
                      str("RUT_DATA", 150),
                      str("CAM_GENE", 255),
                  }),
                  names({"FOR_CWOR", "RMT_CWOR"}),
                  {}};

    // Stored user-designed reports of a program's master form.
    t << TableDef{QStringLiteral("GN_DREPO"),
                  audited(
                      {
                          notNull(str("FOR_DREP", 20)),
                          notNull(integer("RMT_DREP")),
                          notNull(str("NOM_DREP", 50)),
                          notNull(str("RUT_DREP", 150)),
                          blob("REP_PLAN"),
                      },
                      true),
                  names({"FOR_DREP", "RMT_DREP"}),
                  {}};

    // Stored charts of a program's master form.
    t << TableDef{QStringLiteral("GN_DGRAF"),
                  audited({
                      notNull(str("FOR_DGRA", 20)),
                      notNull(integer("RMT_DGRA")),
                      str("NOM_DGRA", 50),
                  }),
                  names({"FOR_DGRA", "RMT_DGRA"}),
                  {}};

    // Organisation trees of a company, their levels and their nodes.
    t << TableDef{QStringLiteral("GN_ARBOL"),
                  audited({
                      company(),
                      notNull(smallint("COD_ARBO")),
                      notNull(str("IDE_ARBO", 2)),
                      str("NOM_ARBO", 40),
                      smallint("CAN_NIVE"),
                      flag("CAP_FIJA"),
                  }),
                  names({"COD_EMPR", "COD_ARBO", "IDE_ARBO"}),
                  {}};

    t << TableDef{QStringLiteral("GN_NIVEL"),
                  audited({
                      company(),
                      notNull(smallint("COD_ARBO")),
                      notNull(str("IDE_ARBO", 2)),
                      notNull(smallint("NUM_NIVE")),
                      notNull(smallint("COD_NIVE")),
                      notNull(integer("IDE_NIVE")),
                      str("NOM_NIVE", 90),
                  }),
                  names({"COD_EMPR", "COD_ARBO", "IDE_ARBO", "NUM_NIVE", "COD_NIVE", "IDE_NIVE"}),
                  {}};

    // A node (RMT_ANIV) under its parent node (RMT_ANTE); nodes are read one at a time by
    // company and number, and a node's children by their parent.
    t << TableDef{QStringLiteral("GN_ANIVE"),
                  audited({
                      company(),
                      notNull(smallint("COD_ARBO")),
                      notNull(str("IDE_ARBO", 2)),
                      notNull(integer("RMT_ANIV")),
                      integer("RMT_ANTE"),
                      smallint("NUM_NIVE"),
                      smallint("COD_NIVE"),
                      integer("IDE_NIVE"),
                  }),
                  names({"COD_EMPR", "COD_ARBO", "IDE_ARBO", "RMT_ANIV"}),
                  {index("IX_GN_ANIVE_NOD", {"COD_EMPR", "RMT_ANIV"}),
                   index("IX_GN_ANIVE_ANT", {"COD_EMPR", "COD_ARBO", "IDE_ARBO", "RMT_ANTE"})}};

    // ---- Personnel module -----------------------------------------------------------------

    t << TableDef{QStringLiteral("BI_EMPLE"),
                  audited({
                      company(),
                      employee(),
                      str("NOM_EMPL", 25),
                      str("APE_EMPL", 40),
                  }),
                  names({"COD_EMPR", "COD_EMPL"}),
                  {}};

    t << TableDef{QStringLiteral("BI_CARGO"),
                  audited({
                      company(),
                      notNull(str("COD_CARG", 6)),
                      str("GRA_CARG", 4),
                      str("NOM_CARG", 40),
                  }),
                  names({"COD_EMPR", "COD_CARG"}),
                  {}};

    t << TableDef{QStringLiteral("BI_PARAM"),
                  audited({
                      company(),
                      flag("VAL_FECH"),
                      datetime("FEC_EXPE"),
                      str("COD_MODF", 2),
                      str("COD_MODI", 2),
                  }),
                  names({"COD_EMPR"}),
                  {}};

    // Study modes and the professions they grant; the profession code is a number even where
    // the education records keep it as text.
    t << TableDef{QStringLiteral("BI_DMODA"),
                  audited({
                      company(),
                      notNull(str("COD_MODI", 2)),
                      notNull(integer("COD_PROF")),
                      str("NOM_PROF", 80),
                      flag("EXG_TARP"),
                  }),
                  names({"COD_EMPR", "COD_MODI", "COD_PROF"}),
                  {}};

    t << TableDef{QStringLiteral("BI_EDFOR"),
                  audited({
                      company(),
                      employee(),
                      notNull(integer("RMT_EDFO")),
                      str("MOD_ACAD", 2),
                      flag("UNI_TIEM"),
                      flag("GRA_DUAD"),
                      quantity("SEM_APRO"),
                      str("MAT_PROF", 20),
                      datetime("FEC_EXTP"),
                      str("TIT_OBTE", 255),
                      datetime("FEC_GRAD"),
                      flag("DAT_VERI"),
                  }),
                  names({"COD_EMPR", "RMT_EDFO"}),
                  {index("IX_BI_EDFOR_EMP", {"COD_EMPR", "COD_EMPL"})}};

    // Other studies, counted in hours; rows are only ever read per employee.
    t << TableDef{QStringLiteral("BI_EDNFO"),
                  audited({
                      company(),
                      employee(),
                      str("MOD_ACAD", 2),
                      quantity("NUM_HORA"),
                      flag("EST_TERM"),
                  }),
                  {},
                  {index("IX_BI_EDNFO_EMP", {"COD_EMPR", "COD_EMPL"})}};

    // Earlier and current employers; rows are only ever read per employee.
    t << TableDef{QStringLiteral("BI_HVEXT"),
                  audited({
                      company(),
                      employee(),
                      str("NOM_EMPR", 80),
                      datetime("FEC_INGR"),
                      datetime("FEC_RETI"),
                      smallint("ANO_SERV"),
                      smallint("MES_SERV"),
                      smallint("DIA_SERV"),
                      flag("EMP_ACTU"),
                  }),
                  {},
                  {index("IX_BI_HVEXT_EMP", {"COD_EMPR", "COD_EMPL"})}};

    // ---- Payroll module -------------------------------------------------------------------

    t << TableDef{QStringLiteral("NM_CONTR"),
                  audited({
                      company(),
                      employee(),
                      notNull(str("NRO_CONT", 12)),
                      amount("SUE_BASI"),
                      datetime("FEC_INGR"),
                      datetime("FEC_SUEL"),
                      smallint("COD_ARBO"),
                      smallint("COD_CCOS"),
                      str("COD_CARG", 6),
                      flag("IND_ACTI"),
                      smallint("COD_GPRO"),
                      smallint("COD_TNOM"),
                      amount("CON_FIJ1"),
                      datetime("FEC_FIJ1"),
                      amount("ANT_FIJ1"),
                      amount("CON_FIJ2"),
                      datetime("FEC_FIJ2"),
                      amount("ANT_FIJ2"),
                      amount("CON_FIJ3"),
                      datetime("FEC_FIJ3"),
                      amount("ANT_FIJ3"),
                  }),
                  names({"COD_EMPR", "COD_EMPL", "NRO_CONT"}),
                  {}};

    t << TableDef{QStringLiteral("NM_CONCE"),
                  audited({
                      company(),
                      notNull(integer("COD_CONC")),
                      flag("INT_CONT"),
                  }),
                  names({"COD_EMPR", "COD_CONC"}),
                  {}};

    // Absences; summed per contract and start date.
    t << TableDef{QStringLiteral("NM_DIASN"),
                  audited({
                      company(),
                      employee(),
                      notNull(str("NRO_CONT", 12)),
                      integer("COD_CONC"),
                      datetime("FEC_DESD"),
                      quantity("NUM_DIAS"),
                  }),
                  {},
                  {index("IX_NM_DIASN_CON", {"COD_EMPR", "COD_EMPL", "NRO_CONT"})}};

    t << TableDef{QStringLiteral("NM_HSUEL"),
                  {
                      company(),
                      identity(integer("RMT_HSUE")),
                      notNull(document("COD_EMPL")),
                      notNull(str("NRO_CONT", 12)),
                      amount("SUE_BASI"),
                      amount("CON_FIJ1"),
                      amount("CON_FIJ2"),
                      amount("CON_FIJ3"),
                      datetime("FEC_NOVE"),
                      datetime("FEC_REPO"),
                      str("OBS_ERVA", 40),
                      str("ACT_USUA", 8),
                      datetime("ACT_HORA"),
                      flag("ACT_ESTA"),
                      datetime("FEC_FIJ1"),
                      datetime("FEC_FIJ2"),
                      datetime("FEC_FIJ3"),
                  },
                  names({"COD_EMPR", "RMT_HSUE"}),
                  {index("IX_NM_HSUEL_RMT", {"RMT_HSUE"}, true),
                   index("IX_NM_HSUEL_CON", {"COD_EMPR", "COD_EMPL", "NRO_CONT"})}};

    t << TableDef{QStringLiteral("NM_PRTPA"),
                  audited({
                      company(),
                      flag("PRV_SOLI"),
                      flag("TIP_CALE"),
                      flag("VAL_EXPI"),
                      flag("VAL_EXPE"),
                      smallint("MAX_ANOS"),
                      smallint("CON_FIJO"),
                      str("COD_UNIV", 2),
                      str("COD_ESPE", 2),
                  }),
                  names({"COD_EMPR"}),
                  {}};

    t << TableDef{QStringLiteral("NM_PRTPU"),
                  audited({
                      company(),
                      notNull(str("COD_CARG", 6)),
                      smallint("PUN_MINI"),
                      smallint("PUN_MAXI"),
                      smallint("EXL_PPAN"),
                      smallint("EDF_PPTU"),
                      smallint("EDF_PPHE"),
                      flag("SEG_TUNI"),
                      flag("VAL_ANEX"),
                      smallint("CAN_ANEX"),
                      flag("VAL_OMAC"),
                      flag("VAL_STEA"),
                      smallint("CAN_STEA"),
                      flag("VAL_DIRE"),
                      percent("POR_DIRE"),
                      str("TEX_DIRE", 250),
                  }),
                  names({"COD_EMPR", "COD_CARG"}),
                  {}};

    // A position may have several rules for one study mode and education type, and every rule a
    // study matches adds: the rules are told apart by a key of their own. The key is the last
    // column so that a table upgraded in place has the columns in the order of a new one.
    t << TableDef{QStringLiteral("NM_PRTDP"),
                  audited({
                      company(),
                      notNull(str("COD_CARG", 6)),
                      notNull(str("COD_MODI", 2)),
                      notNull(flag("TIP_EDUC")),
                      smallint("CAN_HORA"),
                      smallint("VAL_PUNT"),
                      identity(integer("RMT_PRDP")),
                  }),
                  names({"COD_EMPR", "RMT_PRDP"}),
                  {index("IX_NM_PRTDP_RMT", {"RMT_PRDP"}, true),
                   index("IX_NM_PRTDP_REG", {"COD_EMPR", "COD_CARG", "COD_MODI", "TIP_EDUC"})}};

    t << TableDef{QStringLiteral("NM_PRTSO"),
                  audited({
                      company(),
                      notNull(integer("RMT_SOLI")),
                      document("COD_EMPL"),
                      str("NRO_CONT", 12),
                      datetime("FEC_SOLI"),
                      flag("PRO_CESA"),
                      str("COD_MODI", 2),
                      flag("TIP_EDUC"),
                      // Compared as text with the degree of the education records, "0101" and
                      // "101" being different degrees.
                      str("COD_PROF", 20),
                  }),
                  names({"COD_EMPR", "RMT_SOLI"}),
                  {index("IX_NM_PRTSO_EST", {"COD_EMPR", "PRO_CESA"}),
                   index("IX_NM_PRTSO_RMT", {"RMT_SOLI"})}};

    t << TableDef{QStringLiteral("NM_VAMUR"),
                  audited(
                      {
                          company(),
                          identity(integer("RMT_PRIT")),
                          datetime("FEC_PROC"),
                          employee(),
                          notNull(str("NRO_CONT", 12)),
                          integer("RMT_SOLI"),
                          integer("CON_FIJO"),
                          amount("VAL_SUEL"),
                          str("COD_CARG", 6),
                          datetime("FEC_CALC"),
                          flag("TIT_UNIV"),
                          flag("TIT_ESPE"),
                          flag("TIT_ESPH"),
                          datetime("FEC_ANTI"),
                          smallint("VAL_ANTI"),
                          // Measured against the concept's previous value, so it has no cap.
                          numeric("POR_REAJ", 9, 2),
                          // Hour-based studies add fractions of a point that are kept as they are.
                          numeric("VAL_EDUC", 15, 4),
                          quantity("VAL_EXPE"),
                          flag("HOM_STEA"),
                          smallint("VAL_STEA"),
                          str("NOM_PROF", 80),
                          datetime("FEC_TERM"),
                          str("NOM_ESPE", 80),
                          datetime("FEC_GRAD"),
                          str("TEX_EXPE", 250),
                          percent("POR_PRIT"),
                          amount("VAL_PRIT"),
                      },
                      true),
                  names({"COD_EMPR", "RMT_PRIT"}),
                  {index("IX_NM_VAMUR_RMT", {"RMT_PRIT"}, true),
                   index("IX_NM_VAMUR_FEC", {"COD_EMPR", "FEC_PROC"}),
                   index("IX_NM_VAMUR_EST", {"COD_EMPR", "ACT_ESTA"}),
                   // A real run replaces the results of one request, or of one contract.
                   index("IX_NM_VAMUR_SOL", {"COD_EMPR", "RMT_SOLI"}),
                   index("IX_NM_VAMUR_CON", {"COD_EMPR", "COD_EMPL", "NRO_CONT"})}};

    t << TableDef{QStringLiteral("NM_PRTPD"),
                  audited(
                      {
                          company(),
                          notNull(integer("RMT_PRIT")),
                          notNull(integer("RMT_PRTD")),
                          str("NOM_EMPR", 80),
                          datetime("FEC_INIC"),
                          datetime("FEC_FINA"),
                          smallint("DIA_EXPE"),
                          quantity("ANO_EXPE"),
                      },
                      true),
                  names({"COD_EMPR", "RMT_PRIT", "RMT_PRTD"}),
                  {index("IX_NM_PRTPD_EST", {"COD_EMPR", "ACT_ESTA"}),
                   // Detail keys are the largest of the table plus one.
                   index("IX_NM_PRTPD_PRTD", {"RMT_PRTD"})}};

    return t;
}

} // namespace

const ColumnDef* TableDef::column(const QString& columnName) const
{
    if (!columnIndex.isEmpty()) {
        // The schema spells its names in capitals, as most callers do.
        auto it = columnIndex.constFind(columnName);
        if (it == columnIndex.constEnd())
            it = columnIndex.constFind(columnName.toUpper());
        return it == columnIndex.constEnd() ? nullptr : &columns.at(*it);
    }
    for (const ColumnDef& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

int schemaVersion()
{
    // 2: NM_PRTSO.COD_PROF is text; NM_PRTDP has the key RMT_PRDP.
    // 3: the tables of the master maintenance form (GN_UPERM ... GN_ANIVE); see upgradeSchema.
    return 3;
}

const QList<TableDef>& schemaTables()
{
    static const QList<TableDef> tables = [] {
        QList<TableDef> t = buildTables();
        for (TableDef& d : t)
            for (qsizetype i = 0; i < d.columns.size(); ++i)
                d.columnIndex.insert(d.columns.at(i).name.toUpper(), i);
        return t;
    }();
    return tables;
}

const TableDef* findTable(const QString& tableName)
{
    static const QHash<QString, const TableDef*> porNombre = [] {
        QHash<QString, const TableDef*> h;
        for (const TableDef& t : schemaTables())
            h.insert(t.name.toUpper(), &t);
        return h;
    }();
    return porNombre.value(tableName.toUpper(), nullptr);
}

} // namespace platform::db

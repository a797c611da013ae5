/*
 * Fills a database with two demo companies: configuration rows, hand-made contracts that show
 * particular cases of the bonus process, and random contracts up to the number asked for.
 * writeDemoData drives it: CaseBook holds the hand-made employees, Generator invents the rest, and
 * both kinds pass through writeEmployee. They share one Writer, which adds the audit values and
 * splits the work into batches, and one Counters, which hands out keys and keeps the totals. Dates
 * hang on the process date and random numbers on the seed, so equal options give equal rows.
 * writeDemoStepRows uses the same version rows to bring an existing demo file up to date.
 */
#include "DemoData.h"

#include "tabledef.h"
#include "transactionscope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <cmath>
#include <optional>

namespace demo {

namespace {

using platform::TDateTime;
using platform::db::Connection;

// Company 1 scores the bonus requests its employees file; company 2 scores every contract on
// the process date and updates the concept on the anniversary of hiring.
constexpr int WithRequests = 1;
// The codes must stay 1 and 2: companyDef and the key counters use the code minus one as an array
// index.
constexpr int WithoutRequests = 2;

// Rows written between two commits of the demo's own transactions.
constexpr int RowsPerTransaction = 5000;

// ---- Deterministic numbers ------------------------------------------------------------------

// splitmix64: tiny, fast and fully specified, so a seed gives the same data on every compiler and
// library (the standard distributions are free to differ between implementations).
class Rng
{
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    // The state advances by a fixed odd step and only a copy of it is mixed, so it runs through
    // all 2^64 values before repeating. The sums and products rely on unsigned wrap-around.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return static_cast<int>(next() % static_cast<quint64>(n)); }
    // lo .. hi, both included
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Takes one draw whatever the percentage: chance(88) is true for the draws 0 to 87 and false
    // for 88 to 99.
    bool chance(int percent) { return below(100) < percent; }
    // An entry listed twice in the array is twice as likely. The array must not be empty, because
    // below() divides by its size.
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    quint64 m_state;
};

// ---- Dates ------------------------------------------------------------------------------------

bool isLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

TDateTime onDay(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

int yearOf(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    d.decodeDate(y, m, day);
    return y;
}

int monthOf(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    d.decodeDate(y, m, day);
    return m;
}

// The same day and month some years earlier; 29 February becomes the 28th in a common year.
TDateTime yearsBefore(TDateTime d, int years)
{
    int y = 0, m = 0, day = 0;
    d.decodeDate(y, m, day);
    // The target year is tested, not the starting one: 29 February 2024 less one year is 28
    // February 2023, less four years it is 29 February 2020. Without this the day passed to onDay
    // would not exist.
    if (m == 2 && day == 29 && !isLeapYear(y - years))
        day = 28;
    return onDay(y - years, m, day);
}

// Moves forward by going back a negative number of years, so the leap-day rule is the same: 29
// February 2024 plus one year is 28 February 2025.
TDateTime yearsAfter(TDateTime d, int years)
{
    return yearsBefore(d, -years);
}

// Hiring dates of generated contracts never fall on 29 February: the anniversary of such a
// contract in a common year is a case of its own (see the hand-made ones).
TDateTime avoidLeapDay(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    d.decodeDate(y, m, day);
    return m == 2 && day == 29 ? onDay(y, 2, 28) : d;
}

TDateTime earlier(TDateTime a, TDateTime b)
{
    return a < b ? a : b;
}

// Negative when the dates are reversed. It rounds instead of truncating, so a difference held as
// 29.9999 counts as 30 days.
int daysBetween(TDateTime from, TDateTime to)
{
    return static_cast<int>(std::lround(to - from));
}

// ---- The records the demo writes ----------------------------------------------------------------

using OptDate = std::optional<TDateTime>;

struct Study // BI_EDFOR
{
    QString mode;
    QString title; // null: no degree recorded
    // Letter of the time unit that `units` counts: S, A, T, M, D or H for semesters, years,
    // trimesters, months, days and hours.
    QString unit;
    double units = 0;
    // Independent of the graduation date: contract D1-04 is graduated without a date, and
    // hourStudy drops the date when the study is not finished.
    bool graduated = true;
    bool verified = true;
    OptDate graduation;
    QString card; // professional card number, null when none
    OptDate cardIssued;
};

struct Course // BI_EDNFO
{
    QString mode;
    double hours = 0;
    bool finished = true;
};

struct Job // BI_HVEXT
{
    QString employer;
    TDateTime from;
    // Empty while the job lasts; writeEmployee then counts the service up to the process date.
    OptDate to;
    bool current = false;
};

struct Absence // NM_DIASN
{
    // One of the codes in PayrollConcepts, whose `counts` flag says whether these days are taken
    // off the service time.
    int code = 0;
    TDateTime from;
    double days = 0;
};

struct Request // NM_PRTSO
{
    TDateTime date;
    QString processed;  // "N" pending, "S" processed, null never marked
    int profession = 0; // stored as the text of the number, as the education records keep it
};

struct Concept // CON_FIJn, FEC_FIJn, ANT_FIJn
{
    // Empty means never assigned, which is not the same as 0: the generator writes both, and
    // orNull keeps them apart as NULL and 0.
    std::optional<double> value;
    OptDate date;
    std::optional<double> previous;
};

struct SalaryChange // NM_HSUEL
{
    double salary = 0;
    TDateTime noticed;
    // In the records built here it is the same day as `noticed` or later.
    TDateTime reported;
    QString remark;
    std::array<Concept, 3> concepts; // the fixed concepts as they stood after the change
};

struct Contract // NM_CONTR
{
    // Hand-made contracts set it at once; the generated ones get theirs in generate(), which needs
    // the hiring year and a running number.
    QString number;
    QString position;
    double salary = 0;
    TDateTime hired;
    TDateTime salaryDate;
    bool active = true;
    // Hand-made contracts keep the defaults of this field and of the three below; only the
    // generator varies them.
    int tree = 1;
    int costCentre = 101;
    int group = 1;
    int payroll = 1;
    std::array<Concept, 3> concepts;
    QList<Absence> absences;
    QList<Request> requests;
    QList<SalaryChange> history;
};

// Built completely in memory first; nothing reaches the database until writeEmployee receives it.
struct Employee // BI_EMPLE and everything hanging from it
{
    int company = 0;
    double number = 0;
    QString firstNames;
    QString surnames;
    QList<Study> studies;
    QList<Course> courses;
    QList<Job> jobs;
    QList<Contract> contracts;
};

// ---- Configuration tables -------------------------------------------------------------------

struct CompanyDef
{
    int code;
    const char* initials;
    const char* name;
    double nit;
    const char* unitWord;
    const char* unitsWord;
    const char* centsWord;
    const char* closingWords;
    const char* centsFormat;
    const char* isDefault;
    // NM_PRTPA
    const char* requests;
    const char* calendar;
    const char* serviceCounts;
    const char* externalCounts;
    // Cap on the years of service that score. In D2-01, twenty years count as this company's 15.
    int maxYears;
    // From 1 to 3, naming which of a contract's three fixed concepts holds the bonus. The arrays
    // need it minus one: concepts[0] for company 1 and concepts[1] for company 2.
    int bonusConcept;
    // BI_PARAM
    const char* cardRule;
    const char* modeF;
    const char* modeI;
};

// The order is part of the data: companyDef finds a company by its place, so code 1 must be the
// first row and code 2 the second.
constexpr std::array<CompanyDef, 2> Companies = {{
    {WithRequests, "INGLLANO", "INGENIERÍA DEL LLANO S.A.S.", 900417235, "PESO", "PESOS",
     "CENTAVOS", "MCTE", "$U", "S", "S", "G", "S", "S", 10, 1, "S", "UN", "CU"},
    {WithoutRequests, "COOPMONTE", "COOPERATIVA DE SALUD MONTECIELO", 860532118, "PESO", "PESOS",
     "CENTAVOS", "M/CTE", "U/100", "N", "N", "C", "S", "S", 15, 2, "N", "UN", "CU"},
}};

// The code must be 1 or 2; it is used as an index and not searched for.
const CompanyDef& companyDef(int code)
{
    return Companies[static_cast<std::size_t>(code - 1)];
}

// A position belongs to one company. The same code may exist in both with other rules, so company
// and code together identify a row.
struct PositionDef
{
    int company;
    const char* code;
    const char* grade;
    const char* name;
    // False leaves the position in the catalogues without scoring rules, which is what makes
    // contracts D1-25 and D2-10 fail.
    bool scored; // has a row in NM_PRTPU
    int minimum;
    int maximum;
    // Points for each year of service, before the caps on years and on points: 3 a year over 10
    // years give 30.
    int perYear;
    int university;
    int specialisation;
    const char* secondDegree;
    const char* exchange;
    int exchangeYears;
    const char* hourly;
    const char* homologation;
    int homologationYears;
    const char* direct;
    double directPercent;
    const char* directText;
    // Zero keeps the position out of the generated contracts, so only hand-made ones use it. The
    // weights of each company add up to 100, though Generator::position works with any positive
    // sum.
    int weight;    // share of the company's generated contracts
    // 2800 to 6500 stands for salaries between 2,800,000 and 6,500,000; the generator multiplies
    // by 1000.
    int salaryLow; // thousands of pesos
    int salaryHigh;
};

// The first row doubles as the answer of positionDef for an unknown code, so moving it changes
// that fallback. The order within a company also decides which position a weighted draw lands on.
constexpr std::array<PositionDef, 12> Positions = {{
    {WithRequests,
     "PU0101",
     "01",
     "PROFESIONAL UNIVERSITARIO",
     true,
     0,
     40,
     2,
     20,
     10,
     "S",
     "N",
     0,
     "S",
     "N",
     0,
     "N",
     0,
     nullptr,
     35,
     2800,
     6500},
    {WithRequests,
     "PE0201",
     "02",
     "PROFESIONAL ESPECIALIZADO",
     true,
     0,
     60,
     3,
     25,
     15,
     "N",
     "S",
     3,
     "N",
     "S",
     2,
     "N",
     0,
     nullptr,
     25,
     4500,
     9000},
    {WithRequests,
     "TE0301",
     "03",
     "TÉCNICO ADMINISTRATIVO",
     true,
     0,
     20,
     1,
     10,
     5,
     "N",
     "N",
     0,
     "S",
     "N",
     0,
     "N",
     0,
     nullptr,
     25,
     1400,
     2800},
    {WithRequests,
     "DI0401",
     "04",
     "DIRECTOR DE ÁREA",
     true,
     10,
     50,
     2,
     20,
     10,
     "N",
     "N",
     0,
     "N",
     "N",
     0,
     "S",
     45.5,
     "Asignación directa por resolución de junta directiva para cargos de dirección.",
     5,
     8000,
     14000},
    // Flags typed in lower case: only an upper-case "S" switches the second-degree and the
    // hour-based rules on, so this position scores neither.
    {WithRequests, "AS0501", "05", "ASESOR", true, 0,   45, 2,       20, 12,   "s",
     "N",          0,        "s",  "N",      0,    "N", 0,  nullptr, 10, 5000, 10000},
    {WithRequests,
     "AX0601",
     "06",
     "AUXILIAR DE SERVICIOS GENERALES",
     false,
     0,
     0,
     0,
     0,
     0,
     "N",
     "N",
     0,
     "N",
     "N",
     0,
     "N",
     0,
     nullptr,
     0,
     1200,
     1600},
    // Its hour rule for technical studies was left with 0 hours per unit.
    {WithRequests,
     "TE0302",
     "03",
     "TÉCNICO DE LABORATORIO",
     true,
     0,
     25,
     1,
     10,
     5,
     "N",
     "N",
     0,
     "S",
     "N",
     0,
     "N",
     0,
     nullptr,
     0,
     1800,
     3000},
    {WithoutRequests,
     "PU0101",
     "01",
     "PROFESIONAL UNIVERSITARIO",
     true,
     0,
     45,
     2,
     15,
     10,
     "N",
     "N",
     0,
     "N",
     "N",
     0,
     "N",
     0,
     nullptr,
     35,
     2600,
     6000},
    {WithoutRequests,
     "PE0201",
     "02",
     "PROFESIONAL ESPECIALIZADO",
     true,
     0,
     55,
     2,
     20,
     15,
     "S",
     "S",
     4,
     "S",
     "S",
     3,
     "N",
     0,
     nullptr,
     25,
     4200,
     8500},
    {WithoutRequests,
     "TE0301",
     "03",
     "TÉCNICO OPERATIVO",
     true,
     0,
     20,
     1,
     8,
     4,
     "N",
     "N",
     0,
     "S",
     "N",
     0,
     "N",
     0,
     nullptr,
     25,
     1300,
     2600},
    {WithoutRequests,
     "CO0701",
     "07",
     "COORDINADOR DE SERVICIOS",
     true,
     0,
     35,
     2,
     15,
     10,
     "N",
     "S",
     2,
     "N",
     "N",
     0,
     "N",
     0,
     nullptr,
     15,
     3500,
     7000},
    {WithoutRequests,
     "AX0601",
     "06",
     "AUXILIAR DE ENFERMERÍA",
     false,
     0,
     0,
     0,
     0,
     0,
     "N",
     "N",
     0,
     "N",
     "N",
     0,
     "N",
     0,
     nullptr,
     0,
     1300,
     1700},
}};

// The company has to be part of the key: PU0101, PE0201, TE0301 and AX0601 exist in both companies
// with different names or rules.
const PositionDef& positionDef(int company, const QString& code)
{
    for (const PositionDef& p : Positions)
        if (p.company == company && code == QLatin1String(p.code))
            return p;
    // An unknown pair is not an error here: it gets the first row, which belongs to company 1.
    return Positions[0];
}

// A rule gives `points` for every `hours` of a study mode, and part of the hours gives part of the
// points: 8 hours against 480 hours for 3 points are worth 0.05.
struct HourRuleDef // NM_PRTDP
{
    int company;
    const char* position;
    const char* mode;
    // F applies to the studies in BI_EDFOR and N to the courses in BI_EDNFO. A mode can have both:
    // DI does for PU0101 of company 1, with different hours and points.
    const char* type;
    // Zero only in the TE rule of TE0302, which contract D1-28 uses to fail.
    int hours;
    int points;
};

// The AS0501 rule would give the 80-hour course of D1-15 two points; the lower-case hour flag of
// the position is what keeps it from scoring.
constexpr std::array<HourRuleDef, 15> HourRules = {{
    {WithRequests, "PU0101", "TE", "F", 1440, 2},
    {WithRequests, "PU0101", "DI", "F", 240, 1},
    {WithRequests, "PU0101", "CU", "N", 40, 1},
    {WithRequests, "PU0101", "DI", "N", 120, 2},
    {WithRequests, "TE0301", "TE", "F", 720, 1},
    {WithRequests, "TE0301", "CU", "N", 48, 1},
    {WithRequests, "TE0301", "SE", "N", 16, 1},
    {WithRequests, "AS0501", "CU", "N", 40, 1},
    {WithRequests, "TE0302", "TE", "F", 0, 1},
    {WithRequests, "TE0302", "CU", "N", 40, 1},
    {WithoutRequests, "PE0201", "TE", "F", 480, 1},
    {WithoutRequests, "PE0201", "DI", "F", 480, 3},
    {WithoutRequests, "PE0201", "CU", "N", 480, 1},
    {WithoutRequests, "TE0301", "TE", "F", 720, 1},
    {WithoutRequests, "TE0301", "CU", "N", 40, 1},
}};

struct ProfessionDef // BI_DMODA, the same for both companies
{
    const char* mode;
    int code;
    const char* name;
    const char* card; // EXG_TARP; nullptr stores NULL
};

// Codes must stay unique across the modes, because professionCard looks them up without the mode.
// Codes 88 and 599 have to stay out of the table: D1-27 fails and D1-13 shows its replacement name
// because they are not found.
constexpr std::array<ProfessionDef, 24> Professions = {{
    {"UN", 0, "PROFESIONAL UNIVERSITARIO", "N"},
    {"UN", 12, "INGENIERÍA DE SISTEMAS", "S"},
    {"UN", 15, "CONTADURÍA PÚBLICA", "S"},
    {"UN", 20, "ADMINISTRACIÓN DE EMPRESAS", "N"},
    {"UN", 31, "DERECHO", "S"},
    {"UN", 44, "PSICOLOGÍA", "S"},
    {"UN", 52, "ECONOMÍA", "N"},
    {"UN", 63, "INGENIERÍA CIVIL", "S"},
    // Whether this degree needs the professional card was never recorded.
    {"UN", 77, "ARQUITECTURA", nullptr},
    {"ES", 501, "ESPECIALIZACIÓN EN GERENCIA DE PROYECTOS", "N"},
    {"ES", 502, "ESPECIALIZACIÓN EN FINANZAS", "N"},
    {"ES", 503, "ESPECIALIZACIÓN EN SALUD OCUPACIONAL", "S"},
    {"ES", 504, "ESPECIALIZACIÓN EN DERECHO LABORAL", "N"},
    {"TE", 201, "TECNOLOGÍA EN SISTEMAS", "N"},
    {"TE", 202, "TÉCNICO EN CONTABILIDAD", "N"},
    {"TE", 203, "TECNOLOGÍA EN GESTIÓN ADMINISTRATIVA", "N"},
    {"DI", 301, "DIPLOMADO EN DOCENCIA", "N"},
    {"DI", 302, "DIPLOMADO EN SEGURIDAD INDUSTRIAL", "N"},
    {"MA", 601, "MAESTRÍA EN ADMINISTRACIÓN", "N"},
    {"MA", 602, "MAESTRÍA EN INGENIERÍA", "N"},
    {"CU", 401, "CURSO DE OFIMÁTICA", "N"},
    {"CU", 402, "CURSO DE ATENCIÓN AL CLIENTE", "N"},
    {"SE", 451, "SEMINARIO DE ACTUALIZACIÓN TRIBUTARIA", "N"},
    {"SE", 452, "SEMINARIO DE CONTRATACIÓN ESTATAL", "N"},
}};

// A null result has two meanings, an unknown code or a profession whose card rule is not recorded.
// The generator treats both as not requiring the card.
const char* professionCard(int code)
{
    for (const ProfessionDef& p : Professions)
        if (p.code == code)
            return p.card;
    return nullptr;
}

struct ConceptDef // NM_CONCE
{
    int code;
    const char* counts; // INT_CONT: the days are taken off the service time
};

// 101 unpaid leave and 102 disciplinary suspension count; 110 sick leave and 120 holidays don't.
constexpr std::array<ConceptDef, 4> PayrollConcepts = {
    {{101, "S"}, {102, "S"}, {110, "N"}, {120, "N"}}};

// ---- Names ------------------------------------------------------------------------------------

constexpr std::array<const char*, 30> FirstNames = {
    "JOSÉ",    "LUIS",     "CARLOS",    "ANDRÉS",  "JUAN",      "DIEGO",   "JORGE",  "MIGUEL",
    "FELIPE",  "SANTIAGO", "ALEJANDRO", "DAVID",   "RICARDO",   "HERNÁN",  "ÓSCAR",  "MARÍA",
    "ANA",     "LUZ",      "CAROLINA",  "PAOLA",   "DIANA",     "SANDRA",  "ÁNGELA", "CLAUDIA",
    "NATALIA", "CATALINA", "PATRICIA",  "LILIANA", "VALENTINA", "FERNANDA"};

// Changing the length or the order of this or another drawn list changes the generated data for
// every seed, since pick() reduces the draw by the length.
constexpr std::array<const char*, 40> Surnames = {
    "GÓMEZ",   "RODRÍGUEZ", "MARTÍNEZ", "GARCÍA", "LÓPEZ",  "HERNÁNDEZ", "GONZÁLEZ", "PÉREZ",
    "SÁNCHEZ", "RAMÍREZ",   "TORRES",   "DÍAZ",   "VARGAS", "MORENO",    "ROJAS",    "JIMÉNEZ",
    "MUÑOZ",   "CASTRO",    "ORTIZ",    "RUIZ",   "SUÁREZ", "CASTAÑO",   "OSORIO",   "RESTREPO",
    "CARDONA", "VALENCIA",  "QUINTERO", "ARANGO", "MEJÍA",  "ZAPATA",    "OSPINA",   "SALAZAR",
    "ACOSTA",  "BENÍTEZ",   "NÚÑEZ",    "PARRA",  "ROMERO", "CABRERA",   "GUZMÁN",   "BETANCUR"};

constexpr std::array<const char*, 12> Employers = {"CONSTRUCTORA LOS ANDES LTDA.",
                                                   "DISTRIBUIDORA DEL PACÍFICO S.A.",
                                                   "CLÍNICA SANTA ISABEL",
                                                   "ALCALDÍA MUNICIPAL DE PALMIRA",
                                                   "TRANSPORTES RÍO GRANDE S.A.S.",
                                                   "COLEGIO SAN GABRIEL",
                                                   "FUNDACIÓN AMANECER",
                                                   "COMERCIALIZADORA EL ROBLE",
                                                   "LABORATORIOS VITALIA S.A.",
                                                   "HOSPITAL DEPARTAMENTAL SAN JUAN",
                                                   "CONSULTORES ASOCIADOS MERIDIANO",
                                                   "SERVICIOS PORTUARIOS DEL CARIBE"};

// The literals carry accented letters, so they must be decoded as UTF-8 and not as Latin-1. A null
// pointer gives a null string.
QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- Writing ------------------------------------------------------------------------------------

QVariant orNull(const QString& s)
{
    // Only a null string becomes NULL; an empty one that is not null is bound as text.
    return s.isNull() ? QVariant() : QVariant(s);
}

QVariant orNull(const char* s)
{
    return s ? QVariant(utf8(s)) : QVariant();
}

QVariant orNull(const std::optional<double>& v)
{
    // Keeps "never assigned" (NULL) apart from an assigned 0, which is bound as 0.
    return v ? QVariant(*v) : QVariant();
}

QVariant yesNo(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

struct Insert
{
    QString sql;
    // Must agree with the text: Writer::add puts the three audit values in front exactly when
    // makeInsert put their columns there.
    bool audited = true;
};

// A positional insert; the audit columns (user, time, state) come first when the table has them.
Insert makeInsert(const char* table, std::initializer_list<const char*> columns,
                  bool audited = true)
{
    QStringList names;
    if (audited)
        names << QStringLiteral("ACT_USUA") << QStringLiteral("ACT_HORA")
              << QStringLiteral("ACT_ESTA");
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    QStringList marks;
    // One mark for each column, the audit ones included: GN_UEMPR names two columns and gets five
    // marks.
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return Insert{QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(QString::fromLatin1(table), names.join(QLatin1String(", ")),
                           marks.join(QLatin1String(", "))),
                  audited};
}

// Every insert text of the demo, built once; the connection prepares each text once and reuses
// the statement for every row.
struct Inserts
{
    // The values are matched by position only. A column added, removed or moved in one of these
    // lists needs the same change in the add() calls that use it.
    Insert empre = makeInsert("GN_EMPRE", {"COD_EMPR", "INI_EMPR", "NOM_EMPR", "BMP_REPO",
                                           "NIT_EMPR", "PAI_EMPR", "UNI_DADE", "UNI_DADS",
                                           "CEN_TAVO", "TER_MINA", "FOR_CTVO", "EMP_DEFA"});
    Insert uempr = makeInsert("GN_UEMPR", {"COD_USUA", "COD_EMPR"});
    Insert progr = makeInsert("GN_PROGR", {"COD_PROG", "RTF_HELP"});
    Insert uperm = makeInsert(
        "GN_UPERM", {"COD_USUA", "COD_PROG", "TIP_USUA", "PER_MISO", "IND_BLOQ", "TEX_BLOQ"});
    Insert dbrev = makeInsert("GN_DBREV", {"COD_PROG", "COD_VARI"});
    Insert paise =
        makeInsert("GN_PAISE", {"COD_PAIS", "NOM_PAIS", "ABR_PAIS", "IND_PAIS", "COD_MONE"});
    Insert divip =
        makeInsert("GN_DIVIP", {"COD_PAIS", "COD_DPTO", "COD_MPIO", "COD_LOCA", "NOM_MPIO"});
    Insert gnCargo = makeInsert("GN_CARGO", {"COD_EMPR", "COD_CARG", "NOM_CARG"});
    Insert biCargo = makeInsert("BI_CARGO", {"COD_EMPR", "COD_CARG", "GRA_CARG", "NOM_CARG"});
    Insert param =
        makeInsert("BI_PARAM", {"COD_EMPR", "VAL_FECH", "FEC_EXPE", "COD_MODF", "COD_MODI"});
    Insert dmoda =
        makeInsert("BI_DMODA", {"COD_EMPR", "COD_MODI", "COD_PROF", "NOM_PROF", "EXG_TARP"});
    Insert prtpa =
        makeInsert("NM_PRTPA", {"COD_EMPR", "PRV_SOLI", "TIP_CALE", "VAL_EXPI", "VAL_EXPE",
                                "MAX_ANOS", "CON_FIJO", "COD_UNIV", "COD_ESPE"});
    Insert prtpu = makeInsert("NM_PRTPU", {"COD_EMPR", "COD_CARG", "PUN_MINI", "PUN_MAXI",
                                           "EXL_PPAN", "EDF_PPTU", "EDF_PPHE", "SEG_TUNI",
                                           "VAL_ANEX", "CAN_ANEX", "VAL_OMAC", "VAL_STEA",
                                           "CAN_STEA", "VAL_DIRE", "POR_DIRE", "TEX_DIRE"});
    Insert prtdp = makeInsert(
        "NM_PRTDP", {"COD_EMPR", "COD_CARG", "COD_MODI", "TIP_EDUC", "CAN_HORA", "VAL_PUNT"});
    Insert conce = makeInsert("NM_CONCE", {"COD_EMPR", "COD_CONC", "INT_CONT"});
    Insert emple = makeInsert("BI_EMPLE", {"COD_EMPR", "COD_EMPL", "NOM_EMPL", "APE_EMPL"});
    Insert edfor = makeInsert("BI_EDFOR", {"COD_EMPR", "COD_EMPL", "RMT_EDFO", "MOD_ACAD",
                                           "UNI_TIEM", "GRA_DUAD", "SEM_APRO", "MAT_PROF",
                                           "FEC_EXTP", "TIT_OBTE", "FEC_GRAD", "DAT_VERI"});
    Insert ednfo =
        makeInsert("BI_EDNFO", {"COD_EMPR", "COD_EMPL", "MOD_ACAD", "NUM_HORA", "EST_TERM"});
    Insert hvext =
        makeInsert("BI_HVEXT", {"COD_EMPR", "COD_EMPL", "NOM_EMPR", "FEC_INGR", "FEC_RETI",
                                "ANO_SERV", "MES_SERV", "DIA_SERV", "EMP_ACTU"});
    // The nine concept columns close the list in groups of value, date and previous value, the
    // order in which writeEmployee appends them.
    Insert contr = makeInsert(
        "NM_CONTR",
        {"COD_EMPR", "COD_EMPL", "NRO_CONT", "SUE_BASI", "FEC_INGR", "FEC_SUEL", "COD_ARBO",
         "COD_CCOS", "COD_CARG", "IND_ACTI", "COD_GPRO", "COD_TNOM", "CON_FIJ1", "FEC_FIJ1",
         "ANT_FIJ1", "CON_FIJ2", "FEC_FIJ2", "ANT_FIJ2", "CON_FIJ3", "FEC_FIJ3", "ANT_FIJ3"});
    Insert diasn = makeInsert(
        "NM_DIASN", {"COD_EMPR", "COD_EMPL", "NRO_CONT", "COD_CONC", "FEC_DESD", "NUM_DIAS"});
    Insert prtso =
        makeInsert("NM_PRTSO", {"COD_EMPR", "RMT_SOLI", "COD_EMPL", "NRO_CONT", "FEC_SOLI",
                                "PRO_CESA", "COD_MODI", "TIP_EDUC", "COD_PROF"});
    // RMT_HSUE is left to the database.
    Insert hsuel =
        makeInsert("NM_HSUEL", {"COD_EMPR", "COD_EMPL", "NRO_CONT", "SUE_BASI", "CON_FIJ1",
                                "CON_FIJ2", "CON_FIJ3", "FEC_NOVE", "FEC_REPO", "OBS_ERVA",
                                "FEC_FIJ1", "FEC_FIJ2", "FEC_FIJ3"});
};

// Wraps the connection for the whole run: it puts the audit values in front of the rows, binds
// dates in the database's own form, and counts rows so that a long run can be committed in parts.
class Writer
{
public:
    // ownTransactions must be false when the caller holds the transaction, because checkpoint()
    // would otherwise commit the caller's work half way. The stamp is converted once and then
    // shared by all rows.
    Writer(Connection& c, TDateTime stamp, bool ownTransactions)
        : m_c(c),
          m_own(ownTransactions), m_audit{QStringLiteral("DEMO"), date(stamp), QStringLiteral("A")}
    {}

    // The dialect decides how a date is bound, so the rows don't depend on one database's date
    // format. The overload below turns an empty date into NULL.
    QVariant date(TDateTime t) const { return m_c.dialect().bindDateTime(t.value()); }
    QVariant date(const OptDate& t) const { return t ? date(*t) : QVariant(); }

    void add(const Insert& insert, const QList<QVariant>& values)
    {
        if (insert.audited) {
            QList<QVariant> row;
            row.reserve(m_audit.size() + values.size());
            // Both lists are appended value by value, audit values first, to match the column
            // order of makeInsert.
            row << m_audit << values;
            m_c.run(insert.sql, row);
        } else {
            m_c.run(insert.sql, values);
        }
        ++m_sinceCommit;
    }

    // Whether the statement finds a row: the upgrade step adds a row only where an older demo
    // file lacks it, and a new one, whose companies are written first, has it already.
    bool exists(const QString& sql, const QList<QVariant>& values)
    {
        return !m_c.run(sql, values).rows.isEmpty();
    }

    // Between two employees: commits when enough rows have been written since the last commit.
    void checkpoint()
    {
        // The limit is looked at only here, so a batch can run past 5000 by the rows of one
        // employee. The rows after the last full batch are left for the final commit in
        // writeDemoData.
        if (m_own && m_sinceCommit >= RowsPerTransaction) {
            m_c.commit();
            m_c.begin();
            m_sinceCommit = 0;
        }
    }

private:
    // Must stay declared before m_audit: members are initialised in declaration order, and the
    // constructor fills m_audit through date(), which already uses this connection.
    Connection& m_c;
    bool m_own;
    QList<QVariant> m_audit;
    int m_sinceCommit = 0;
};

struct Counters
{
    // Both sequences start at 1 in each company and grow in writing order, so the order in which
    // employees are written decides their keys.
    std::array<int, 2> nextStudy{1, 1};   // BI_EDFOR.RMT_EDFO per company
    std::array<int, 2> nextRequest{1, 1}; // NM_PRTSO.RMT_SOLI per company
    int employees = 0;
    int contracts = 0;
    int pendingRequests = 0;
};

// Years, months and days of a span, as the work history records them (30-day months).
void serviceParts(TDateTime from, TDateTime to, int& years, int& months, int& days)
{
    // A reversed span counts as zero days. 400 days give 1 year, 1 month and 5 days. Months run
    // from 0 to 12, not 11: 364 days give 0 years, 12 months and 4 days.
    const int total = qMax(0, daysBetween(from, to));
    years = total / 365;
    months = (total % 365) / 30;
    days = (total % 365) % 30;
}

// Writes an employee from the top down: its own row first, then studies, courses and jobs, then
// each contract followed by the rows that carry the contract's number. The counters advance with
// the rows, so they tell what was really written.
void writeEmployee(Writer& w, const Inserts& ins, Counters& n, const Employee& e,
                   TDateTime processDate)
{
    const QVariant empr(e.company);
    const QVariant empl(e.number);
    const std::size_t slot = static_cast<std::size_t>(e.company - 1);
    w.add(ins.emple, {empr, empl, e.firstNames, e.surnames});
    ++n.employees;
    for (const Study& s : e.studies)
        w.add(ins.edfor, {empr, empl, n.nextStudy[slot]++, s.mode, orNull(s.unit),
                          yesNo(s.graduated), s.units, orNull(s.card), w.date(s.cardIssued),
                          orNull(s.title), w.date(s.graduation), yesNo(s.verified)});
    for (const Course& k : e.courses)
        w.add(ins.ednfo, {empr, empl, k.mode, k.hours, yesNo(k.finished)});
    for (const Job& j : e.jobs) {
        int years = 0, months = 0, days = 0;
        // A job without an end date is measured up to the process date, while the end date itself
        // is still stored as NULL.
        serviceParts(j.from, j.to.value_or(processDate), years, months, days);
        w.add(ins.hvext, {empr, empl, j.employer, w.date(j.from), w.date(j.to), years, months, days,
                          yesNo(j.current)});
    }
    for (const Contract& k : e.contracts) {
        // Follows the column order of the contract insert: twelve values here, then three for each
        // of the three concepts from the loop below.
        QList<QVariant> row{empr,
                            empl,
                            k.number,
                            k.salary,
                            w.date(k.hired),
                            w.date(k.salaryDate),
                            k.tree,
                            k.costCentre,
                            k.position,
                            k.active ? QStringLiteral("A") : QStringLiteral("I"),
                            k.group,
                            k.payroll};
        for (const Concept& c : k.concepts)
            row << orNull(c.value) << w.date(c.date) << orNull(c.previous);
        w.add(ins.contr, row);
        ++n.contracts;
        for (const Absence& a : k.absences)
            w.add(ins.diasn, {empr, empl, k.number, a.code, w.date(a.from), a.days});
        for (const Request& r : k.requests) {
            w.add(ins.prtso,
                  {empr, n.nextRequest[slot]++, empl, k.number, w.date(r.date), orNull(r.processed),
                   QStringLiteral("UN"), QStringLiteral("F"), QString::number(r.profession)});
            // Only "N" counts as pending. A request whose flag was never marked has a null string,
            // which does not match, and so stays out of the total.
            if (r.processed == QLatin1String("N"))
                ++n.pendingRequests;
        }
        // This table groups its concept columns by kind, the three values first and the three
        // dates at the end, and has no place for the previous values.
        for (const SalaryChange& h : k.history)
            w.add(ins.hsuel,
                  {empr, empl, k.number, h.salary, orNull(h.concepts[0].value),
                   orNull(h.concepts[1].value), orNull(h.concepts[2].value), w.date(h.noticed),
                   w.date(h.reported), h.remark, w.date(h.concepts[0].date),
                   w.date(h.concepts[1].date), w.date(h.concepts[2].date)});
    }
    // After all rows of the employee, so that a commit never leaves one half written.
    w.checkpoint();
}

// ---- Logos -------------------------------------------------------------------------------------

// 16 x 16 RGB pictures: a white chevron on blue for company 1, a green disc for company 2.
constexpr unsigned char LogoOne[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x91, 0x68,
    0x36, 0x00, 0x00, 0x00, 0x47, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x10, 0xf7, 0xea, 0x21,
    0x09, 0x31, 0x8c, 0x6a, 0x40, 0x42, 0xff, 0xff, 0xff, 0x27, 0x41, 0xc3, 0x7f, 0x18, 0x20, 0x4a,
    0x03, 0x5c, 0x29, 0x56, 0x3d, 0x0c, 0xb8, 0x54, 0x63, 0xe5, 0xa2, 0x6b, 0xc0, 0x6a, 0x24, 0x9a,
    0x20, 0x03, 0x7e, 0xd5, 0x98, 0x52, 0x0c, 0x04, 0x55, 0xa3, 0x29, 0x60, 0x20, 0x46, 0x35, 0xb2,
    0x1e, 0x06, 0x22, 0x55, 0xc3, 0xf5, 0x30, 0x10, 0xaf, 0x1a, 0x82, 0x00, 0xc7, 0x97, 0x2f, 0x10,
    0x46, 0xdf, 0x8c, 0x07, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

constexpr unsigned char LogoTwo[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x91, 0x68,
    0x36, 0x00, 0x00, 0x00, 0x35, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0x4f, 0x22, 0x60,
    0xa0, 0x82, 0x06, 0xb9, 0x26, 0x1f, 0x38, 0x22, 0xa0, 0x01, 0x59, 0x29, 0x2e, 0x6d, 0x0c, 0x04,
    0x55, 0xa3, 0xe9, 0x21, 0x57, 0x03, 0x7e, 0xd5, 0xc8, 0x7a, 0x06, 0xaf, 0x06, 0xda, 0x87, 0x12,
    0x39, 0x11, 0x47, 0x4e, 0xd2, 0xa0, 0x49, 0x6a, 0x05, 0x00, 0x23, 0x4f, 0x15, 0xaf, 0x23, 0xbf,
    0x52, 0x11, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// ---- Configuration rows -----------------------------------------------------------------------

void writeGeneral(Writer& w, const Inserts& ins)
{
    // This and the rows below belong to no company and are added without a check, so they must be
    // written once per file.
    w.add(ins.progr, {QStringLiteral("ZNmVamur"), QStringLiteral("ZNmVamur.rtf")});

    struct Country
    {
        int code;
        const char* name;
        const char* abbreviation;
        int dialling;
        int currency;
    };
    // Code 0 is the "no country" entry that the country lookups filter out.
    constexpr std::array<Country, 5> countries = {{{0, "SIN PAÍS", "NA", 0, 0},
                                                   {169, "COLOMBIA", "COL", 57, 1},
                                                   {239, "ECUADOR", "ECU", 593, 2},
                                                   {589, "PERÚ", "PER", 51, 3},
                                                   {862, "VENEZUELA", "VEN", 58, 4}}};
    for (const Country& c : countries)
        w.add(ins.paise, {c.code, utf8(c.name), utf8(c.abbreviation), c.dialling, c.currency});

    // The zeros tell the level: {169, 76, 520, 0} is a municipality and {169, 11, 1, 2} a locality
    // within municipality 1.
    struct Division
    {
        int country;
        int department;
        int municipality;
        int locality;
        const char* name;
    };
    // Departments have municipality 0, municipalities locality 0; the row with department 0 is
    // the national level that the department lookup leaves out.
    constexpr std::array<Division, 13> divisions = {{
        {169, 0, 0, 0, "NACIONAL"},
        {169, 5, 0, 0, "ANTIOQUIA"},
        {169, 5, 1, 0, "MEDELLÍN"},
        {169, 5, 88, 0, "BELLO"},
        {169, 11, 0, 0, "BOGOTÁ D.C."},
        {169, 11, 1, 0, "BOGOTÁ D.C."},
        {169, 11, 1, 1, "USAQUÉN"},
        {169, 11, 1, 2, "CHAPINERO"},
        {169, 76, 0, 0, "VALLE DEL CAUCA"},
        {169, 76, 1, 0, "CALI"},
        {169, 76, 1, 1, "COMUNA 1"},
        {169, 76, 520, 0, "PALMIRA"},
        {169, 50, 1, 0, "VILLAVICENCIO"},
    }};
    for (const Division& d : divisions)
        w.add(ins.divip, {d.country, d.department, d.municipality, d.locality, utf8(d.name)});
}

// The demo users of the master maintenance form's positions program and what its login gives
// them: type letter and the nine flags (edit, insert, delete, browse, reports and the four group
// logs), and the companies they may work in.
struct MasterUserDef
{
    const char* user;
    const char* type;
    const char* flags;
    std::array<int, 2> companies; // besides those every demo file has; 0: none
};
constexpr char MasterProgram[] = "BICARGO";
constexpr std::array<MasterUserDef, 3> MasterUsers = {{
    // Every row operation and the group logs; its companies are written with the companies.
    {"DEMO", "D", "SSSSSSSSS", {0, 0}},
    {"CONSULTA", "C", "NSNSNNNNN", {1, 0}}, // inserts and browses, in company 1 only
    {"AUDITOR", "A", "NNNNNNNNN", {1, 2}},  // browses and reports
}};
// The program's flag variables (the flags dialog lists them).
constexpr std::array<const char*, 2> MasterFlagVariables = {"CARGO_GRADO", "CARGO_NOMBRE"};

// The rows of the tables a schema version brought. Version 3: user DEMO may do everything in the
// module's program; the positions' master form has its program, its three demo users with their
// rights and companies, and its flag variables; its table gets the demo positions when it has
// none. Rows of the tables that existed before (programs, user companies, positions) are added
// only when missing, so the same step serves a new demo file and an upgraded one.
void writeVersionRows(Writer& w, const Inserts& ins, int version)
{
    // Versions without rows of their own fall through here, which lets writeDemoData call this for
    // each version from 2 on.
    if (version != 3)
        return;
    // The permission rows here and below, and the flag variables, are added without looking for
    // them first, so this step may run only once on a file.
    w.add(ins.uperm, {QStringLiteral("DEMO"), QStringLiteral("ZNmVamur"), QStringLiteral("C"),
                      QStringLiteral("SSSSSSSSS"), QStringLiteral("N"), QVariant()});

    const QString program = QString::fromLatin1(MasterProgram);
    if (!w.exists(QStringLiteral("select 1 from gn_progr where cod_prog = ?"), {program}))
        w.add(ins.progr, {program, QVariant()});
    for (const MasterUserDef& u : MasterUsers) {
        const QString user = QString::fromLatin1(u.user);
        w.add(ins.uperm, {user, program, QString::fromLatin1(u.type), QString::fromLatin1(u.flags),
                          QStringLiteral("N"), QVariant()});
        // Zeros are unused places. In a new file this gives CONSULTA company 1 and AUDITOR both
        // companies; DEMO has two zeros because writeCompany already gave it its companies.
        for (const int company : u.companies)
            if (company != 0 &&
                !w.exists(
                    QStringLiteral("select 1 from gn_uempr where cod_usua = ? and cod_empr = ?"),
                    {user, company}))
                w.add(ins.uempr, {user, company});
    }
    for (const char* variable : MasterFlagVariables)
        w.add(ins.dbrev, {program, QString::fromLatin1(variable)});

    // All or nothing: a single position in the table is enough to add none. In a new file
    // writeCompany has filled it already; an upgraded file gets the rows here if its table is
    // empty.
    if (!w.exists(QStringLiteral("select 1 from bi_cargo"), {}))
        for (const PositionDef& p : Positions)
            w.add(ins.biCargo, {p.company, utf8(p.code), utf8(p.grade), utf8(p.name)});
}

// Rows are stamped as written the morning before the process date, never with the clock, so that
// the same options give the same rows.
TDateTime demoStamp(const DemoOptions& o)
{
    // 7.5 of 24 hours is half past seven: a process date of 10 March stamps the rows 9 March,
    // 07:30. Any time of day in the option is dropped first.
    return o.processDate.datePart() - 1.0 + 7.5 / 24.0;
}

void writeCompany(Writer& w, const Inserts& ins, const CompanyDef& c, TDateTime processDate)
{
    const QVariant empr(c.code);
    const QByteArray logo = demoLogo(c.code);
    // 169 is Colombia's code in the country rows that writeGeneral adds before the companies.
    w.add(ins.empre, {empr, utf8(c.initials), utf8(c.name), logo, c.nit, 169, utf8(c.unitWord),
                      utf8(c.unitsWord), utf8(c.centsWord), utf8(c.closingWords),
                      utf8(c.centsFormat), utf8(c.isDefault)});
    w.add(ins.uempr, {QStringLiteral("DEMO"), empr});
    w.add(ins.prtpa,
          {empr, utf8(c.requests), utf8(c.calendar), utf8(c.serviceCounts), utf8(c.externalCounts),
           c.maxYears, c.bonusConcept, QStringLiteral("UN"), QStringLiteral("ES")});
    // The card rule's reference date: degrees obtained after it take the card's issue date
    // where the profession requires the card. Company 2 leaves it empty.
    const OptDate reference =
        c.code == WithRequests ? OptDate(onDay(yearOf(processDate) - 15, 1, 1)) : OptDate();
    // With a process date in 2024 the reference is 1 January 2009. The hand-made cases lean on
    // this distance: a graduation 20 years back lies before it, one 6 years back after it.
    w.add(ins.param, {empr, utf8(c.cardRule), w.date(reference), utf8(c.modeF), utf8(c.modeI)});
    for (const PositionDef& p : Positions) {
        if (p.company != c.code)
            continue;
        w.add(ins.biCargo, {empr, utf8(p.code), utf8(p.grade), utf8(p.name)});
        w.add(ins.gnCargo, {empr, utf8(p.code), utf8(p.name)});
        // Positions without scoring rules still get both catalogue rows above, so they have a name
        // although their contracts cannot be scored.
        if (!p.scored)
            continue;
        w.add(ins.prtpu, {empr, utf8(p.code), p.minimum, p.maximum, p.perYear, p.university,
                          p.specialisation, utf8(p.secondDegree), utf8(p.exchange), p.exchangeYears,
                          utf8(p.hourly), utf8(p.homologation), p.homologationYears, utf8(p.direct),
                          p.directPercent, orNull(p.directText)});
    }
    for (const HourRuleDef& r : HourRules)
        if (r.company == c.code)
            w.add(ins.prtdp,
                  {empr, utf8(r.position), utf8(r.mode), utf8(r.type), r.hours, r.points});
    // The professions carry no company of their own; each company gets a full copy of the table.
    for (const ProfessionDef& p : Professions)
        w.add(ins.dmoda, {empr, utf8(p.mode), p.code, utf8(p.name), orNull(p.card)});
    for (const ConceptDef& k : PayrollConcepts)
        w.add(ins.conce, {empr, k.code, utf8(k.counts)});
}

// ---- Hand-made cases
// ------------------------------------------------------------------------------

Study degree(const char* mode, const char* title, OptDate graduation, bool graduated = true,
             bool verified = true)
{
    Study s;
    s.mode = utf8(mode);
    s.title = utf8(title);
    s.unit = QStringLiteral("S");
    // Ten semesters for a degree and two for a specialisation.
    s.units = qstrcmp(mode, "ES") == 0 ? 2 : 10;
    s.graduated = graduated;
    s.verified = verified;
    // Stored as given, even beside graduated = true with no date; D1-04 needs that combination.
    s.graduation = graduation;
    return s;
}

// Works on its own copy, so it can be wrapped directly around degree() in a list of studies.
Study withCard(Study s, const char* number, TDateTime issued)
{
    s.card = utf8(number);
    s.cardIssued = issued;
    return s;
}

Study hourStudy(const char* mode, const char* title, const char* unit, double units, bool graduated,
                OptDate graduation)
{
    Study s;
    s.mode = utf8(mode);
    s.title = utf8(title);
    s.unit = utf8(unit);
    s.units = units;
    s.graduated = graduated;
    // Unlike degree(), this ties the date to the flag: an unfinished study loses any date passed
    // in. The study counts as verified, the default of the record.
    s.graduation = graduated ? graduation : OptDate();
    return s;
}

Job job(const char* employer, TDateTime from, TDateTime to)
{
    return Job{utf8(employer), from, to, false};
}

Request pending(TDateTime date, int profession)
{
    return Request{date, QStringLiteral("N"), profession};
}

// Collects the hand-made employees and one note per contract. It writes nothing: companyOneCases
// and companyTwoCases fill it, and writeDemoData then writes the employees and returns the notes
// in its summary.
class CaseBook
{
public:
    explicit CaseBook(TDateTime processDate) : P(processDate) {}

    const TDateTime P;

    Employee person(int company, double number, const char* first, const char* last) const
    {
        Employee e;
        e.company = company;
        e.number = number;
        e.firstNames = utf8(first);
        e.surnames = utf8(last);
        return e;
    }

    // A contract with its salary date at the start of the process year (or its hiring, when
    // later) and its company's bonus concept empty.
    Contract contract(const char* number, const char* position, double salary,
                      TDateTime hired) const
    {
        Contract k;
        k.number = utf8(number);
        k.position = utf8(position);
        k.salary = salary;
        k.hired = hired;
        const TDateTime yearStart = onDay(yearOf(P), 1, 1);
        // With a process date in June 2024, a contract from 2020 gets 1 January 2024 and one from
        // March 2024 its own hiring date.
        k.salaryDate = hired > yearStart ? hired : yearStart;
        return k;
    }

    // For employees with a single contract, which is attached here and needn't be in e.contracts
    // before. An employee with two is put together by hand and calls addNote for each contract.
    void add(Employee e, Contract k, const char* note)
    {
        addNote(e, k, note);
        e.contracts << k;
        employees << e;
    }

    void addNote(const Employee& e, const Contract& k, const char* note)
    {
        // The number is printed in fixed form, since the default six significant digits would turn
        // 79100001 into 7.91e+07. The last three values are filled in together, so a percent sign
        // inside a contract number or note cannot be mistaken for a place to fill.
        notes << QStringLiteral("Company %1, contract %2 (employee %3): %4")
                     .arg(e.company)
                     .arg(k.number, QString::number(e.number, 'f', 0), utf8(note));
    }

    QList<Employee> employees;
    QStringList notes;
};

// Builds company 1's cases, one employee per block, with all dates taken relative to the process
// date. The note passed with each contract states the expected outcome, so a change to the dates,
// codes or rules behind a case has to keep its note true.
void companyOneCases(CaseBook& b)
{
    const TDateTime P = b.P;
    const TDateTime R = P - 20.0; // the usual request date

    {
        Employee e = b.person(1, 79100001, "CAMILO ANDRÉS", "RESTREPO GÓMEZ");
        Contract k = b.contract("D1-01", "PU0101", 4800000, yearsBefore(P, 9));
        // Twenty years back is before the card rule's reference date, so the graduation date
        // counts although profession 12 requires the card and none is recorded.
        const TDateTime g = yearsBefore(P, 20);
        e.studies << degree("UN", "12", g);
        // The third job runs from one year before graduation to three years after it, so three of
        // its four years count. The fourth starts 30 days later, which leaves no overlap.
        e.jobs << job("CONSTRUCTORA LOS ANDES LTDA.", yearsBefore(g, 4), yearsBefore(g, 2))
               << job("COLEGIO SAN GABRIEL", yearsBefore(g, 2) + 10.0, g)
               << job("CLÍNICA SANTA ISABEL", yearsBefore(g, 1), yearsAfter(g, 3))
               << job("FUNDACIÓN AMANECER", yearsAfter(g, 3) + 30.0, k.hired - 45.0)
               << Job{utf8(companyDef(1).name), k.hired, OptDate(), true};
        k.requests << pending(R, 12);
        b.add(e, k,
              "external experience since a graduation before the card rule's reference date: "
              "a job that ended before graduation and one that ended on the graduation day "
              "are skipped, one that spans it counts from the graduation date, a later one "
              "from its own start; the current employer's row is not read");
    }
    {
        Employee e = b.person(1, 79100002, "LUZ MARINA", "OSORIO CARDONA");
        Contract k = b.contract("D1-02", "PU0101", 3900000, yearsBefore(P, 3));
        const TDateTime g = yearsBefore(P, 6);
        // The card is issued 240 days after graduation and the job starts 30 days after it, so the
        // first 210 days of the job are lost.
        e.studies << withCard(degree("UN", "15", g), "48213-T", g + 240.0);
        e.jobs << job("DISTRIBUIDORA DEL PACÍFICO S.A.", g + 30.0, yearsAfter(g + 30.0, 2));
        k.requests << pending(R, 15);
        b.add(e, k,
              "degree obtained after the reference date in a profession that requires the "
              "professional card: external experience counts from the card's issue date, "
              "eight months after graduation");
    }
    {
        Employee e = b.person(1, 79100003, "JUAN PABLO", "MEJÍA ARANGO");
        Contract k = b.contract("D1-03", "PU0101", 4100000, yearsBefore(P, 4));
        const TDateTime g = yearsBefore(P, 8);
        // Eight years back is after the reference date and 31 requires the card, so the card's
        // issue date is asked for, and this degree has none.
        e.studies << degree("UN", "31", g);
        e.jobs << job("ALCALDÍA MUNICIPAL DE PALMIRA", g + 60.0, k.hired - 30.0);
        k.requests << pending(R, 31);
        b.add(e, k,
              "the profession requires the card but no issue date was recorded: no external "
              "experience counts");
    }
    {
        Employee e = b.person(1, 79100004, "DIANA CAROLINA", "SUÁREZ PARRA");
        Contract k = b.contract("D1-04", "PU0101", 3600000, yearsBefore(P, 5));
        e.studies << degree("UN", "20", OptDate());
        e.jobs << job("COMERCIALIZADORA EL ROBLE", yearsBefore(P, 10), yearsBefore(P, 6));
        k.requests << pending(R, 20);
        b.add(e, k,
              "graduated degree without a graduation date: the degree scores, external "
              "experience does not");
    }
    {
        Employee e = b.person(1, 79100005, "ÓSCAR IVÁN", "QUINTERO ROJAS");
        Contract k = b.contract("D1-05", "TE0301", 2300000, yearsBefore(P, 6));
        e.studies << degree("UN", "44", OptDate(), false);
        e.jobs << job("HOSPITAL DEPARTAMENTAL SAN JUAN", yearsBefore(P, 9), yearsBefore(P, 7));
        k.requests << pending(R, 44);
        b.add(e, k,
              "requested degree not yet obtained: no university points and no external "
              "experience");
    }
    {
        Employee e = b.person(1, 79100006, "SANDRA MILENA", "CASTRO VALENCIA");
        Contract k = b.contract("D1-06", "TE0301", 2500000, yearsBefore(P, 5));
        const TDateTime g = yearsBefore(P, 9);
        // The two flags are graduated and verified, in that order: this degree is finished but not
        // checked.
        e.studies << degree("UN", "52", g, true, false);
        e.jobs << job("LABORATORIOS VITALIA S.A.", g + 90.0, k.hired - 20.0);
        k.requests << pending(R, 52);
        b.add(e, k,
              "requested degree recorded but not verified: it is ignored for points and "
              "for external experience");
    }
    {
        Employee e = b.person(1, 79100007, "FELIPE", "ZAPATA OSPINA");
        Contract k = b.contract("D1-07", "PU0101", 5200000, yearsBefore(P, 6));
        const TDateTime g = yearsBefore(P, 14);
        // The request names 12, which leaves 63 and 52 as the further degrees. The later of them
        // needs no card.
        e.studies << withCard(degree("UN", "12", g), "71544-SIS", g + 90.0)
                  << withCard(degree("UN", "63", yearsBefore(P, 10)), "30211-CIV",
                              yearsBefore(P, 10) + 60.0)
                  << degree("UN", "52", yearsBefore(P, 7));
        k.requests << pending(R, 12);
        b.add(e, k,
              "no specialisation, two further university degrees under the second-degree "
              "rule: the later one (economics) scores as a homologated specialisation");
    }
    {
        Employee e = b.person(1, 79100008, "ANA MARÍA", "BETANCUR NÚÑEZ");
        Contract k = b.contract("D1-08", "PU0101", 4400000, yearsBefore(P, 5));
        const TDateTime g = yearsBefore(P, 9);
        e.studies << withCard(degree("UN", "12", g), "80422-SIS", g + 45.0)
                  << withCard(degree("UN", "31", yearsBefore(P, 6)), "11873-DER",
                              yearsBefore(P, 6) + 30.0);
        k.requests << pending(R, 12);
        b.add(e, k,
              "only one further university degree under the second-degree rule: no "
              "specialisation scores");
    }
    {
        Employee e = b.person(1, 79100009, "HERNÁN DARÍO", "SALAZAR MORENO");
        // Eight years of service are well above the 3 that this position exchanges, and the
        // company's cap of 10 is not reached.
        Contract k = b.contract("D1-09", "PE0201", 6100000, yearsBefore(P, 8));
        const TDateTime g = yearsBefore(P, 12);
        e.studies << withCard(degree("UN", "44", g), "52290-PSI", g + 120.0);
        k.requests << pending(R, 44);
        b.add(e, k,
              "no specialisation and more years than the exchange takes: three years are "
              "exchanged for the specialisation points");
    }
    {
        Employee e = b.person(1, 79100010, "NATALIA", "GUZMÁN ACOSTA");
        // About four years of service plus the two that the position grants stay below the
        // company's cap of 10, so both added years count.
        Contract k = b.contract("D1-10", "PE0201", 5600000, yearsBefore(P, 4));
        const TDateTime g = yearsBefore(P, 7);
        e.studies << withCard(degree("UN", "12", g), "90314-SIS", g + 60.0)
                  << withCard(degree("UN", "63", yearsBefore(P, 5)), "30981-CIV",
                              yearsBefore(P, 5) + 50.0)
                  << degree("ES", "503", yearsBefore(P, 5) + 200.0);
        k.requests << pending(R, 12);
        b.add(e, k,
              "fewer years than the cap and two other degrees: the second-degree homologation "
              "adds two years; the specialisation scores as well");
    }
    {
        Employee e = b.person(1, 79100011, "RICARDO", "VARGAS TORRES");
        Contract k = b.contract("D1-11", "PE0201", 6800000, yearsBefore(P, 10));
        const TDateTime g = yearsBefore(P, 14);
        e.studies << withCard(degree("UN", "15", g), "22760-T", g + 75.0)
                  << degree("ES", "502", OptDate(), false);
        k.requests << pending(R, 15);
        b.add(e, k,
              "specialisation under way (not graduated): no specialisation points, and the "
              "years are not exchanged either");
    }
    {
        Employee e = b.person(1, 79100012, "VALENTINA", "CABRERA RUIZ");
        Contract k = b.contract("D1-12", "PU0101", 2900000, yearsBefore(P, 1) - 30.0);
        const TDateTime t = yearsBefore(P, 4);
        // The fraction in the total comes from the two short studies under the 240-hour rule: five
        // days of 8 hours give 40 / 240, about 0.17, and 60 hours give 0.25. The MA study has no
        // hour rule and adds nothing.
        e.studies << hourStudy("TE", "201", "S", 4, true, t)
                  << hourStudy("TE", "202", "A", 1, false, OptDate())
                  << hourStudy("DI", "301", "T", 1, true, t + 100.0)
                  << hourStudy("DI", "301", "M", 2, true, t + 200.0)
                  << hourStudy("DI", "302", "D", 5, true, t + 300.0)
                  << hourStudy("DI", "302", "H", 60, true, t + 400.0)
                  << hourStudy("MA", "601", "S", 2, false, OptDate());
        // The first two entries must stay identical, as they are the repeated course; at 40 hours
        // per point they are worth one point and not two. The DI course is marked unfinished, and
        // PU0101 has no rule for SE.
        e.courses << Course{QStringLiteral("CU"), 40, true}
                  << Course{QStringLiteral("CU"), 40, true}
                  << Course{QStringLiteral("DI"), 120, false}
                  << Course{QStringLiteral("SE"), 16, true};
        k.requests << pending(R, 12);
        b.add(e, k,
              "hour-based studies in every time unit (semesters, years, trimesters, months, "
              "days, hours) and courses, one of them recorded twice and counted once; no "
              "university degree; the points keep their fractions (about 20.42 for studies)");
    }
    {
        Employee e = b.person(1, 79100013, "JORGE ELIÉCER", "HERNÁNDEZ DÍAZ");
        Contract k = b.contract("D1-13", "PE0201", 8200000, yearsBefore(P, 15));
        // 25 points for the degree, 15 for the specialisation and 10 years at 3 points make the
        // 70; the fifteen years served are first cut to the company's cap of 10.
        e.studies << degree("UN", "12", yearsBefore(P, 18))
                  << degree("ES", "599", yearsBefore(P, 16));
        k.requests << pending(R, 12);
        b.add(e, k,
              "degree, specialisation and years worth 70 points, capped at the position's 60; "
              "the specialisation's code is not in the study modes, so its name reads "
              "'NO HALLADO EN BASE DE DATOS'");
    }
    {
        Employee e = b.person(1, 79100014, "CLAUDIA PATRICIA", "ROMERO LÓPEZ");
        Contract k = b.contract("D1-14", "DI0401", 11500000, yearsBefore(P, 12));
        // The points are 20 for the degree, 10 for the specialisation and 10 capped years at 2, so
        // 40, which differs from the 45.5 % shown.
        e.studies << degree("UN", "63", yearsBefore(P, 17))
                  << degree("ES", "501", yearsBefore(P, 13));
        k.requests << pending(R, 63);
        b.add(e, k,
              "position with a direct percentage: the result shows 45.5 % and the position's "
              "text, while the value is computed from the points");
    }
    {
        Employee e = b.person(1, 79100015, "MIGUEL ÁNGEL", "PÉREZ SÁNCHEZ");
        Contract k = b.contract("D1-15", "AS0501", 7300000, yearsBefore(P, 7));
        const TDateTime g = yearsBefore(P, 13);
        e.studies << withCard(degree("UN", "31", g), "66120-DER", g + 30.0)
                  << degree("UN", "12", yearsBefore(P, 10))
                  << degree("UN", "63", yearsBefore(P, 8));
        e.courses << Course{QStringLiteral("CU"), 80, true};
        k.requests << pending(R, 31);
        b.add(e, k,
              "position whose second-degree and hour flags are a lower-case 's': neither the "
              "two further degrees nor the course score");
    }
    {
        Employee e = b.person(1, 79100016, "LUIS ALBERTO", "MUÑOZ JIMÉNEZ");
        // Eleven years are cut to the cap of 10 and give 20 points at 2 a year.
        Contract k = b.contract("D1-16", "PU0101", 3300000, yearsBefore(P, 11));
        k.requests << pending(R, 12);
        b.add(e, k, "employee without any education record: only the years score");
    }
    {
        Employee e = b.person(1, 79100017, "PAOLA ANDREA", "GARCÍA ORTIZ");
        Contract k = b.contract("D1-17", "PU0101", 4000000, yearsBefore(P, 5));
        const TDateTime g = yearsBefore(P, 9);
        // The title is written with the letter O between the 5 and the 3. Corrected to digits it
        // would be found among the professions and the case would be lost.
        e.studies << withCard(degree("UN", "12", g), "70015-SIS", g + 20.0)
                  << degree("ES", "5O3", yearsBefore(P, 6));
        e.jobs << job("SERVICIOS PORTUARIOS DEL CARIBE", g + 100.0, k.hired - 10.0);
        k.requests << pending(R, 31);
        b.add(e, k,
              "request for a profession the employee does not hold: no university points and "
              "no external experience; the specialisation was recorded with a mistyped code, "
              "which is shown as its name");
    }
    {
        Employee e = b.person(1, 79100018, "SANTIAGO", "RODRÍGUEZ CASTAÑO");
        const TDateTime g = yearsBefore(P, 16);
        e.studies << withCard(degree("UN", "15", g), "19904-T", g + 50.0);
        Contract old = b.contract("D1-18", "TE0301", 1600000, yearsBefore(P, 14));
        old.active = false;
        old.absences << Absence{101, yearsBefore(P, 10), 25};
        old.requests << pending(R, 15);
        Contract k = b.contract("D1-19", "TE0301", 2700000, yearsBefore(P, 6));
        k.absences << Absence{101, yearsBefore(P, 2), 12};
        k.requests << pending(R, 15);
        b.addNote(e, old,
                  "inactive contract with a pending request: it is listed, but its absences "
                  "are not taken off");
        b.addNote(e, k, "the same employee's active contract: its 12 absence days are taken off");
        // The inactive contract goes first, as it does for generated employees with two contracts.
        // Both must be attached before the employee is copied into the book.
        e.contracts << old << k;
        b.employees << e;
    }
    {
        Employee e = b.person(1, 79100019, "MARÍA FERNANDA", "TORRES BENÍTEZ");
        Contract k = b.contract("D1-20", "PU0101", 3700000, yearsBefore(P, 8));
        e.studies << degree("UN", "20", yearsBefore(P, 11));
        // Counted are 10 + 3 + 2 + 1 = 16 days. Left out are the 5 days that start after the
        // request and the 12 days of concept 110.
        k.absences << Absence{101, R - 400.0, 10} << Absence{102, R, 3} << Absence{101, R + 5.0, 5}
                   << Absence{110, R - 100.0, 12} << Absence{101, R - 200.0, 2}
                   << Absence{102, R - 200.0, 1};
        k.requests << pending(R, 20);
        b.add(e, k,
              "absences: 16 days count (one period on the request date itself, two on the "
              "same day added together); sick leave and a period after the request date do "
              "not");
    }
    {
        Employee e = b.person(1, 79100020, "ALEJANDRO", "MARTÍNEZ ROJAS");
        Contract k = b.contract("D1-21", "PE0201", 7000000, yearsBefore(P, 10));
        e.studies << degree("UN", "12", yearsBefore(P, 16))
                  << withCard(degree("UN", "63", yearsBefore(P, 12)), "34418-CIV",
                              yearsBefore(P, 12) + 40.0);
        // Dated two years back, before both pending requests, so this contract stays clear of the
        // date check that stops D1-30.
        k.concepts[0] = Concept{1050000.0, yearsBefore(P, 2), 900000.0};
        // The two pending requests name different degrees, 12 and 63, and both degrees are
        // recorded above.
        k.requests << Request{yearsBefore(P, 2), QStringLiteral("S"), 12} << pending(P - 60.0, 12)
                   << pending(P - 15.0, 63);
        SalaryChange raise;
        raise.salary = k.salary;
        raise.noticed = yearsBefore(P, 3);
        raise.reported = yearsBefore(P, 2);
        raise.remark = QStringLiteral("AUMENTO EN PRIMA TECNICA");
        raise.concepts[0] = k.concepts[0];
        k.history << raise;
        b.add(e, k,
              "two pending requests (one per degree) and one processed earlier: the contract "
              "is listed twice");
    }
    {
        Employee e = b.person(1, 79100021, "CATALINA", "ARANGO MEJÍA");
        Contract k = b.contract("D1-22", "PU0101", 3500000, yearsBefore(P, 6));
        e.studies << degree("UN", "44", yearsBefore(P, 12));
        // The second request has a null flag, stored as NULL and not as "N", so it isn't pending
        // for the summary either.
        k.requests << Request{yearsBefore(P, 1), QStringLiteral("S"), 44}
                   << Request{P - 30.0, QString(), 44};
        b.add(e, k,
              "a processed request and one whose processed flag is empty: the contract is not "
              "listed");
    }
    {
        Employee e = b.person(1, 79100022, "DAVID", "OSPINA QUINTERO");
        Contract k = b.contract("D1-23", "TE0301", 2100000, yearsBefore(P, 3));
        b.add(e, k, "no request at all: the contract is not listed");
    }
    {
        Employee e = b.person(1, 79100023, "LILIANA", "ACOSTA PARRA");
        Contract k = b.contract("D1-24", "PU0101", 3800000, yearsBefore(P, 4));
        const TDateTime g = yearsBefore(P, 5);
        // The trailing blank is the whole case, so neither degree() nor utf8() may trim titles.
        e.studies << withCard(degree("UN", "12 ", g), "88310-SIS", g + 30.0);
        e.jobs << job("TRANSPORTES RÍO GRANDE S.A.S.", g + 60.0, k.hired - 15.0);
        k.requests << pending(R, 12);
        b.add(e, k,
              "degree recorded with a trailing blank ('12 '): the graduation-date lookup trims "
              "the code and finds it, so external experience counts from the card's issue "
              "date, while the degree lookup compares it exactly and gives no university "
              "points");
    }
    // Contracts that fail.
    {
        Employee e = b.person(1, 79100024, "JOSÉ ANTONIO", "VALENCIA RAMÍREZ");
        Contract k = b.contract("D1-25", "AX0601", 1400000, yearsBefore(P, 7));
        k.requests << pending(R, 12);
        b.add(e, k, "fails: the position has no scoring rules");
    }
    {
        Employee e = b.person(1, 79100025, "CARLOS ARTURO", "JIMÉNEZ CARDONA");
        Contract k = b.contract("D1-26", "PU0101", 4300000, yearsBefore(P, 5));
        const TDateTime g = yearsBefore(P, 6);
        // Six years back is after the reference date, so the card rule looks at the profession,
        // and 77 is the one whose card flag is null.
        e.studies << degree("UN", "77", g);
        k.requests << pending(R, 77);
        b.add(e, k,
              "fails: the study mode does not say whether the profession requires the card "
              "(EXG_TARP empty)");
    }
    {
        Employee e = b.person(1, 79100026, "ÁNGELA", "NÚÑEZ GÓMEZ");
        Contract k = b.contract("D1-27", "PU0101", 3950000, yearsBefore(P, 3));
        // 88 is in no row of Professions, and the graduation is recent enough for the card rule to
        // ask for it.
        e.studies << degree("UN", "88", yearsBefore(P, 4));
        k.requests << pending(R, 88);
        b.add(e, k,
              "fails: the degree's profession is missing from the study modes, so the card "
              "rule cannot tell whether it needs the card");
    }
    {
        Employee e = b.person(1, 79100027, "ANDRÉS FELIPE", "CASTAÑO SALAZAR");
        Contract k = b.contract("D1-28", "TE0302", 2600000, yearsBefore(P, 6));
        const TDateTime g = yearsBefore(P, 9);
        // With its card recorded the degree passes the card rule; the technical study in the next
        // entry is what meets the rule with 0 hours.
        e.studies << withCard(degree("UN", "15", g), "55102-T", g + 80.0)
                  << hourStudy("TE", "201", "S", 3, true, yearsBefore(P, 12));
        k.requests << pending(R, 15);
        b.add(e, k, "fails: the position's hour rule for technical studies has 0 hours per unit");
    }
    {
        Employee e = b.person(1, 79100028, "PATRICIA", "MORENO VARGAS");
        Contract k = b.contract("D1-29", "PU0101", 0, yearsBefore(P, 9));
        e.studies << degree("UN", "12", yearsBefore(P, 19));
        // Both halves are needed: the salary of 0 above and a bonus concept that already has a
        // value.
        k.concepts[0] = Concept{350000.0, yearsBefore(P, 1), std::nullopt};
        k.requests << pending(R, 12);
        b.add(e, k,
              "fails: base salary 0 while the concept already holds a value (the adjustment "
              "percentage divides by the salary)");
    }
    {
        Employee e = b.person(1, 79100029, "DIEGO ALONSO", "LÓPEZ GUZMÁN");
        Contract k = b.contract("D1-30", "PU0101", 3100000, yearsBefore(P, 8));
        e.studies << degree("UN", "12", yearsBefore(P, 20));
        // The date lies 15 days after the process date and so 35 days after the request, later
        // than both.
        k.concepts[0] = Concept{480000.0, P + 15.0, 420000.0};
        k.requests << pending(R, 12);
        b.add(e, k,
              "fails on a real run: the concept's date is later than the request date (and "
              "the process date); nothing of the contract is stored and the request stays "
              "pending");
    }
}

// No contract here has a request, since this company scores every contract on the process date.
// Existing bonus values go into concepts[1], because its bonus concept is number 2.
void companyTwoCases(CaseBook& b)
{
    const TDateTime P = b.P;
    const int year = yearOf(P);
    const CompanyDef& company = companyDef(WithoutRequests);

    {
        // Twenty years of service reach the cap whatever the absences, so the points are the
        // position's points per year times the cap.
        const PositionDef& pos = positionDef(WithoutRequests, QStringLiteral("PU0101"));
        const double salary = 2000000;
        // min(2 x 15, 45) gives 30 points, so the value below becomes 2,000,000 x 30 / 100 =
        // 600,000. Taking the figures from the tables keeps the case true when they change.
        const double points = qMin(pos.perYear * company.maxYears, pos.maximum);
        Employee e = b.person(2, 79200001, "GLORIA", "CARDONA RESTREPO");
        Contract k = b.contract("D2-01", "PU0101", salary, yearsBefore(P, 20));
        k.concepts[1] =
            Concept{std::nearbyint(salary * points / 100.0), yearsBefore(P, 1), std::nullopt};
        b.add(e, k,
              "no education and twenty years of service: the bonus equals the value the "
              "concept already holds, so the contract is not updated and no history row is "
              "added");
    }
    {
        Employee e = b.person(2, 79200002, "EDUARDO", "BENÍTEZ OSORIO");
        // 20 December plus the 20 absence days is 9 January of the next year. Month and day are
        // fixed, so this holds whatever the process date is.
        Contract k = b.contract("D2-02", "CO0701", 4200000, onDay(year - 6, 12, 20));
        k.concepts[1] = Concept{250000.0, onDay(year - 1, 12, 20), 210000.0};
        k.absences << Absence{101, P - 200.0, 20};
        b.add(e, k,
              "hired on 20 December with 20 counted absence days: the anniversary moves into "
              "the next year, so the concept update is held back");
    }
    {
        Employee e = b.person(2, 79200003, "MARTHA LUCÍA", "ZAPATA MUÑOZ");
        Contract k = b.contract("D2-03", "CO0701", 3900000, onDay(year - 5, 12, 20));
        k.absences << Absence{102, P - 150.0, 20};
        b.add(e, k,
              "same anniversary pushed into the next year, but the concept is empty: a first "
              "assignment is never held back");
    }
    {
        Employee e = b.person(2, 79200004, "RAÚL", "SÁNCHEZ ROMERO");
        // Day 28 exists in each month, so the date is valid whatever month the process date falls
        // in.
        Contract k = b.contract("D2-04", "PU0101", 3400000, onDay(year - 9, monthOf(P), 28));
        k.concepts[1] = Concept{300000.0, onDay(year - 1, monthOf(P), 28), 270000.0};
        b.add(e, k,
              "anniversary on the 28th of the process month: updated, because only months are "
              "compared, with the 28th as the concept's date");
    }
    {
        Employee e = b.person(2, 79200005, "ISABEL CRISTINA", "OCAMPO DÍAZ");
        Contract k = b.contract("D2-05", "PU0101", 4600000, yearsBefore(P, 7));
        const TDateTime g = yearsBefore(P, 12);
        // Profession 0 is a row of its own among the professions. The second job ended a year
        // before this graduation, so only the first one counts.
        e.studies << degree("UN", "0", g) << degree("UN", "31", yearsBefore(P, 8));
        e.jobs << job("CLÍNICA SANTA ISABEL", g + 100.0, yearsBefore(P, 8))
               << job("FUNDACIÓN AMANECER", yearsBefore(P, 14), yearsBefore(P, 13));
        b.add(e, k,
              "without requests the process looks for profession 0: the degree recorded as 0 "
              "scores and external experience counts from its graduation; the law degree "
              "does not score");
    }
    {
        Employee e = b.person(2, 79200006, "FABIO", "ROJAS PARRA");
        Contract k = b.contract("D2-06", "PU0101", 3800000, yearsBefore(P, 6));
        const TDateTime g = yearsBefore(P, 10);
        e.studies << degree("UN", "15", g);
        e.jobs << job("COMERCIALIZADORA EL ROBLE", g + 60.0, k.hired - 30.0);
        b.add(e, k,
              "degree recorded with its real profession code: it does not score and no "
              "external experience counts");
    }
    {
        Employee e = b.person(2, 79200007, "ADRIANA", "GÓMEZ TORRES");
        Contract k = b.contract("D2-07", "PE0201", 5100000, yearsBefore(P, 3));
        // Two semesters are twelve months of thirty 8-hour days, 2880 hours, and 2880 / 480 = 6.
        // One day gives 8 / 480 x 3 = 0.05, and the course 480 / 480 = 1.
        e.studies << degree("UN", "0", yearsBefore(P, 5))
                  << hourStudy("TE", "203", "S", 2, true, yearsBefore(P, 9))
                  << hourStudy("DI", "302", "D", 1, true, yearsBefore(P, 2));
        e.courses << Course{QStringLiteral("CU"), 480, true};
        b.add(e, k,
              "two semesters against 480 hours per point give 6 points, one day against 480 "
              "hours for 3 points gives 0.05, a 480-hour course 1 point");
    }
    {
        Employee e = b.person(2, 79200008, "GUSTAVO ADOLFO", "MEJÍA CABRERA");
        Contract k = b.contract("D2-08", "PE0201", 7600000, yearsBefore(P, 9));
        // The degree's 20 points and two specialisations at 15 make 50 before any year is counted;
        // at 2 points a year, three years are enough to pass the cap of 55.
        e.studies << degree("UN", "0", yearsBefore(P, 15)) << degree("UN", "12", yearsBefore(P, 12))
                  << degree("UN", "63", yearsBefore(P, 10));
        k.concepts[1] = Concept{900000.0, yearsBefore(P, 1), std::nullopt};
        b.add(e, k,
              "no specialisation: the second further degree scores as one, the years are "
              "exchanged for a second specialisation's points, and the homologation of the "
              "two other degrees adds three years (the total is capped at 55)");
    }
    // Contracts that fail.
    {
        // Finds a leap year at least four years back: 2020 for a process year of 2024; for 2023 it
        // starts at 2019 and steps down to 2016.
        int leap = year - 4;
        while (!isLeapYear(leap))
            --leap;
        Employee e = b.person(2, 79200009, "WILSON", "ARANGO SUÁREZ");
        Contract k = b.contract("D2-09", "TE0301", 1900000, onDay(leap, 2, 29));
        k.concepts[1] = Concept{150000.0, yearsBefore(P, 1), std::nullopt};
        b.add(e, k,
              "hired on 29 February: in a common process year the anniversary is the 28th, "
              "which becomes the concept's date");
    }
    {
        Employee e = b.person(2, 79200010, "YOLANDA", "PÉREZ CASTRO");
        Contract k = b.contract("D2-10", "AX0601", 1500000, yearsBefore(P, 4));
        b.add(e, k, "fails: the position has no scoring rules");
    }
    {
        Employee e = b.person(2, 79200011, "HUGO", "SALAZAR VALENCIA");
        Contract k = b.contract("D2-11", "TE0301", 1900000, yearsBefore(P, 11));
        k.concepts[1] = Concept{123400.0, P + 30.0, 110000.0};
        b.add(e, k, "fails on a real run: the concept's date is later than the process date");
    }
}

// ---- Generated employees ------------------------------------------------------------------------

constexpr std::array<int, 7> UniversityCodes = {12, 15, 20, 31, 44, 52, 63};
// The codes in these lists are all found in Professions, and 77, whose card rule is null, is not
// among them. Unknown professions therefore occur only in hand-made cases.
constexpr std::array<int, 4> SpecialisationCodes = {501, 502, 503, 504};
constexpr std::array<int, 3> TechnicalCodes = {201, 202, 203};
constexpr std::array<int, 2> DiplomaCodes = {301, 302};
constexpr std::array<int, 2> MasterCodes = {601, 602};
constexpr std::array<const char*, 3> TechnicalUnits = {"S", "A", "T"};
constexpr std::array<const char*, 3> DiplomaUnits = {"M", "D", "H"};
// CU is listed twice, so half of the generated courses have that mode.
constexpr std::array<const char*, 4> CourseModes = {"CU", "CU", "DI", "SE"};
// Three of the five entries are concepts whose days are taken off the service time, so about 60 %
// of the generated absences count.
constexpr std::array<int, 5> AbsenceConcepts = {101, 101, 102, 110, 120};
constexpr std::array<const char*, 3> SalaryRemarks = {
    "INCREMENTO SALARIAL ANUAL", "AJUSTE POR ESCALAFÓN", "NIVELACIÓN SALARIAL"};

// Invents employees from a single stream of random numbers. The sequence of draws is part of the
// result: adding, removing or reordering one changes everything generated after it, for every
// seed.
class Generator
{
public:
    // The seed fills the upper half of the 64-bit state and the constant changes the lower bits,
    // so different seeds start from different states and seed 0 doesn't start from zero.
    Generator(quint32 seed, TDateTime processDate)
        : m_rng((static_cast<quint64>(seed) << 32) ^ 0x5DEECE66DULL), m_p(processDate)
    {
        // Keeps pointers into the constant table, which stay valid for the whole run. TE0302 is
        // scored but has weight 0, so it is left out along with the positions without rules.
        for (const PositionDef& p : Positions)
            if (p.scored && p.weight > 0)
                (p.company == WithRequests ? m_one : m_two) << &p;
    }

    // An employee of the company with `contracts` contracts (1 or 2; with 2, the first one is
    // an older, inactive contract).
    Employee employee(int company, double number, int contracts)
    {
        Employee e;
        e.company = company;
        e.number = number;
        e.firstNames = name();
        const QString first = utf8(m_rng.pick(Surnames));
        e.surnames = first + QLatin1Char(' ') + utf8(m_rng.pick(Surnames));

        // With two contracts the current one is at most 25 years old, which leaves room for the
        // older one within the 30 years.
        const int span = contracts > 1 ? 25 * 365 : 30 * 365;
        // Hiring is at least a year before the process date. contract() depends on it: the days
        // served are the range of several draws there and must be above zero.
        const TDateTime hired = avoidLeapDay(m_p - static_cast<double>(m_rng.between(365, span)));
        // Studies come before the contracts because contract() reads them to choose the profession
        // of a request.
        education(e, hired);
        history(e, hired);

        if (contracts > 1) {
            // The older contract starts 180 days to five years before the current one: hired 1000
            // days ago with a draw of 200 gives 1200 days. The limit also catches the extra day
            // that avoidLeapDay may have added.
            const int back = qMin(daysBetween(hired, m_p) + m_rng.between(180, 5 * 365), 30 * 365);
            const TDateTime oldHire = avoidLeapDay(m_p - static_cast<double>(back));
            Contract old = contract(e, oldHire, false);
            e.contracts << old;
        }
        e.contracts << contract(e, hired, true);
        return e;
    }

    // generate() draws through these two from the same stream, so its own choices also shift the
    // employees that follow.
    int below(int n) { return m_rng.below(n); }
    bool chance(int percent) { return m_rng.chance(percent); }

private:
    QString name()
    {
        // The first fifteen names are men's, the rest women's; a second name of the same half.
        const int half = m_rng.chance(50) ? 0 : 15;
        // Gives 0 to 14 or 15 to 29, which covers the thirty names. Moving a name across the
        // middle of the list would mix the halves.
        const int first = half + m_rng.below(15);
        QString n = utf8(FirstNames[static_cast<std::size_t>(first)]);
        if (m_rng.chance(35)) {
            const int second = half + m_rng.below(15);
            // Drawing the same name twice gives a single name instead of a new draw, so slightly
            // fewer than 35 % end up with two.
            if (second != first)
                n += QLatin1Char(' ') + utf8(FirstNames[static_cast<std::size_t>(second)]);
        }
        return n;
    }

    // Caps a date at some days before the process date, so that a generated date does not lie in
    // the future: with 60, a date only ten days back is moved to sixty days back.
    TDateTime notAfter(TDateTime d, int daysBeforeProcess) const
    {
        return earlier(d, m_p - static_cast<double>(daysBeforeProcess));
    }

    // Every draw is a statement of its own: the order in which a call's arguments are evaluated
    // is the compiler's choice, and the data must not depend on it.
    void education(Employee& e, TDateTime hired)
    {
        if (m_rng.chance(10))
            return; // no studies recorded
        if (m_rng.chance(82)) {
            QString title;
            int code = 0;
            // Company 2 is scored for profession 0, so most of its degrees must carry that code to
            // score at all. Company 1 stops at the first condition and uses up no draw.
            if (e.company == WithoutRequests && m_rng.chance(70)) {
                title = QStringLiteral("0");
            } else {
                code = m_rng.pick(UniversityCodes);
                title = QString::number(code);
            }
            // From three years before hiring to three years after it, but at least 60 days before
            // the process date.
            const TDateTime g =
                notAfter(hired - 3.0 * 365 + static_cast<double>(m_rng.below(6 * 365)), 60);
            const bool graduated = m_rng.chance(92);
            const bool verified = m_rng.chance(92);
            Study s = degree("UN", "", graduated ? OptDate(g) : OptDate(), graduated, verified);
            s.title = title;
            card(s, code, e.number);
            e.studies << s;
            if (graduated && m_rng.chance(10)) {
                int other = m_rng.pick(UniversityCodes);
                // A repeated code is replaced by 63, or by 12 when it was 63 itself, so the two
                // degrees differ without another draw.
                if (other == code)
                    other = other == 63 ? 12 : 63;
                const int after = m_rng.between(365, 6 * 365);
                Study second = degree("UN", "", notAfter(g + static_cast<double>(after), 30));
                second.title = QString::number(other);
                // A holder number one higher gives the second card a different first part from the
                // first card.
                card(second, other, e.number + 1);
                e.studies << second;
            }
            if (graduated && m_rng.chance(30)) {
                // Drawn even if the study turns out to be unfinished, so the number of draws does
                // not depend on the outcome.
                const int after = m_rng.between(365, 5 * 365);
                const bool done = m_rng.chance(85);
                const bool checked = m_rng.chance(95);
                Study postgrado =
                    degree("ES", "",
                           done ? OptDate(notAfter(g + static_cast<double>(after), 30)) : OptDate(),
                           done, checked);
                postgrado.title = QString::number(m_rng.pick(SpecialisationCodes));
                e.studies << postgrado;
            }
            // No hour rule names the mode MA, so these studies appear in the records without
            // adding hour points.
            if (graduated && m_rng.chance(5)) {
                const bool done = m_rng.chance(60);
                const int after = m_rng.between(700, 3000);
                Study master =
                    hourStudy("MA", "", "S", 4, done, notAfter(g + static_cast<double>(after), 30));
                master.title = QString::number(m_rng.pick(MasterCodes));
                e.studies << master;
            }
        }
        if (m_rng.chance(25)) {
            const char* unit = m_rng.pick(TechnicalUnits);
            // One to three when the unit is years, otherwise one to eight semesters or trimesters.
            const int units = qstrcmp(unit, "A") == 0 ? m_rng.between(1, 3) : m_rng.between(1, 8);
            const bool done = m_rng.chance(70);
            const int before = m_rng.below(8 * 365);
            Study s = hourStudy("TE", "", unit, units, done,
                                notAfter(hired - static_cast<double>(before), 30));
            s.title = QString::number(m_rng.pick(TechnicalCodes));
            e.studies << s;
        }
        if (m_rng.chance(15)) {
            const char* unit = m_rng.pick(DiplomaUnits);
            // The range depends on the unit, so that a diploma lasts months, days or hours in
            // plausible amounts; 160 is sensible as hours but not as months.
            int units = 0;
            if (qstrcmp(unit, "M") == 0)
                units = m_rng.between(1, 6);
            else if (qstrcmp(unit, "D") == 0)
                units = m_rng.between(2, 30);
            else
                units = m_rng.between(20, 160);
            const bool done = m_rng.chance(85);
            const int after = m_rng.below(3 * 365);
            Study s = hourStudy("DI", "", unit, units, done,
                                notAfter(hired + static_cast<double>(after), 30));
            s.title = QString::number(m_rng.pick(DiplomaCodes));
            e.studies << s;
        }
        const int courses = m_rng.below(4);
        for (int i = 0; i < courses; ++i) {
            const QString mode = utf8(m_rng.pick(CourseModes));
            int hours = 0;
            // CU courses last 8 to 80 hours in steps of 4, so they fall on both sides of the
            // 40-hour rule.
            if (mode == QLatin1String("DI"))
                hours = m_rng.between(60, 160);
            else if (mode == QLatin1String("SE"))
                hours = m_rng.between(4, 24);
            else
                hours = m_rng.between(2, 20) * 4;
            e.courses << Course{mode, static_cast<double>(hours), m_rng.chance(80)};
        }
    }

    // The professional card: most holders of a profession that requires it (and some others)
    // have recorded its number and issue date.
    void card(Study& s, int code, double holder)
    {
        const char* needs = professionCard(code);
        const bool required = needs && qstrcmp(needs, "S") == 0;
        // An unfinished study stops before the draw, and so uses none. The date is checked as well
        // because it is read below without another test.
        if (!s.graduated || !s.graduation || !m_rng.chance(required ? 88 : 20))
            return;
        // The last five digits of the holder's number, padded with zeros, and two random digits:
        // holder 10000057 with a draw of 42 gives 00057-42.
        s.card = QStringLiteral("%1-%2")
                     .arg(static_cast<qint64>(holder) % 100000, 5, 10, QLatin1Char('0'))
                     .arg(m_rng.between(10, 99));
        // Issued 30 to 330 days after graduation, which is what makes the start of external
        // experience differ between the two dates, and no later than the day before the process
        // date.
        s.cardIssued = notAfter(*s.graduation + static_cast<double>(m_rng.between(30, 330)), 1);
    }

    void history(Employee& e, TDateTime hired)
    {
        // Works backwards from hiring: the latest job ends 15 to 400 days before it, and the
        // others are placed before that one.
        TDateTime end = hired - static_cast<double>(m_rng.between(15, 400));
        const int earlierJobs = m_rng.below(4);
        for (int i = 0; i < earlierJobs; ++i) {
            const TDateTime start = end - static_cast<double>(m_rng.between(180, 2200));
            e.jobs << Job{utf8(m_rng.pick(Employers)), start, end, false};
            // The next job in the loop is an older one and must end at least ten days before this
            // one starts, so jobs never overlap.
            end = start - static_cast<double>(m_rng.between(10, 500));
        }
        // Some employees also have their present job in the work history, marked as current and
        // without an end date.
        if (m_rng.chance(40))
            e.jobs << Job{utf8(companyDef(e.company).name), hired, OptDate(), true};
    }

    // Draws a position in proportion to its weight. For company 1 the weights run 35, 25, 25, 5,
    // 10: a draw of 40 passes the first, leaves 5, and lands on the second, PE0201.
    const PositionDef& position(int company)
    {
        const QList<const PositionDef*>& list = company == WithRequests ? m_one : m_two;
        int total = 0;
        for (const PositionDef* p : list)
            total += p->weight;
        int r = m_rng.below(total);
        for (const PositionDef* p : list) {
            if (r < p->weight)
                return *p;
            r -= p->weight;
        }
        // Not reached while the draw is below the sum of the weights; it gives the function a
        // result on every path.
        return *list.last();
    }

    Contract contract(const Employee& e, TDateTime hired, bool active)
    {
        const PositionDef& pos = position(e.company);
        Contract k;
        k.position = utf8(pos.code);
        k.salary = 1000.0 * m_rng.between(pos.salaryLow, pos.salaryHigh);
        // An older contract pays 70 % of the drawn salary, cut down to whole thousands: 2,345,000
        // becomes 1,641,500 and then 1,641,000.
        if (!active)
            k.salary = 1000.0 * std::floor(k.salary * 0.7 / 1000.0);
        k.hired = hired;
        k.active = active;
        const int served = daysBetween(hired, m_p);
        // From the hiring day to the day before the process date.
        k.salaryDate = hired + static_cast<double>(m_rng.below(served));
        k.tree = m_rng.between(1, 6);
        k.costCentre = m_rng.between(101, 118);
        k.group = m_rng.between(1, 3);
        k.payroll = m_rng.chance(80) ? 1 : 2;

        // Requests come first: the bonus concept's date never passes the pending request's.
        TDateTime latestConcept = m_p - 1.0;
        if (e.company == WithRequests) {
            // Usually replaced by the employee's first university degree. The 15 % that keep the
            // random code, and employees without a degree, mostly ask for a profession they don't
            // hold.
            int profession = m_rng.pick(UniversityCodes);
            for (const Study& s : e.studies)
                if (s.mode == QLatin1String("UN")) {
                    if (m_rng.chance(85))
                        profession = s.title.toInt();
                    break;
                }
            // At least 400 days of service leave room for a processed request that is older than
            // any pending one: it falls at the latest 331 days before the process date, and the
            // pending one at the earliest 300 days before.
            if (active && served > 400 && m_rng.chance(12)) {
                const TDateTime done =
                    hired + 30.0 + static_cast<double>(m_rng.below(served - 360));
                k.requests << Request{done, QStringLiteral("S"), profession};
            }
            if (active && m_rng.chance(88)) {
                const TDateTime asked =
                    m_p - static_cast<double>(m_rng.between(1, qMin(300, served)));
                k.requests << pending(asked, profession);
                // Becomes the limit for all concept dates below, so generated contracts don't fall
                // into the failure that D1-30 shows.
                latestConcept = asked;
            }
            // Inactive contracts get processed requests only; the pending request on an inactive
            // contract is a hand-made case.
            if (!active && m_rng.chance(50))
                k.requests << Request{hired + static_cast<double>(m_rng.below(served)),
                                      QStringLiteral("S"), profession};
        }

        const int bonusConcept = companyDef(e.company).bonusConcept - 1;
        for (int i = 0; i < 3; ++i) {
            Concept& c = k.concepts[static_cast<std::size_t>(i)];
            // Days from hiring to the latest date allowed. The draws below use room + 1, so that
            // the last day itself can come up and the range is never zero.
            const int room = qMax(0, daysBetween(hired, latestConcept));
            if (i == bonusConcept) {
                // 45 in 100 contracts never had a bonus, 10 have an explicit 0 without a date, and
                // the other 45 have a value with a date.
                const int r = m_rng.below(100);
                if (r < 45)
                    continue; // never assigned
                if (r < 55) {
                    c.value = 0.0;
                    continue;
                }
                // A share of 5 to 35 % of the salary, rounded to hundreds: 3,250,000 at 12 % gives
                // 3900 hundreds, which is 390,000.
                c.value = 100.0 * std::nearbyint(k.salary * m_rng.between(5, 35) / 10000.0);
                c.date = hired + static_cast<double>(m_rng.below(room + 1));
                if (m_rng.chance(40))
                    c.previous = 100.0 * std::nearbyint(*c.value * 0.8 / 100.0);
            } else if (m_rng.chance(30)) {
                c.value = 1000.0 * m_rng.between(50, 250);
                c.date = hired + static_cast<double>(m_rng.below(room + 1));
            }
        }

        if (m_rng.chance(30)) {
            const int periods = m_rng.between(1, 3);
            for (int i = 0; i < periods; ++i)
                k.absences << Absence{m_rng.pick(AbsenceConcepts),
                                      hired + static_cast<double>(m_rng.below(served)),
                                      static_cast<double>(m_rng.between(1, 30))};
        }
        // Earlier salaries, oldest first and lower than today's, with the concepts that were
        // already in force on the day of the change.
        if (m_rng.chance(25)) {
            const int changes = m_rng.between(1, 2);
            // The first change falls in the first half of the service, which leaves days for a
            // second one.
            TDateTime noticed = hired + static_cast<double>(m_rng.below(served / 2 + 1));
            for (int i = 0; i < changes; ++i) {
                // At least one day after the previous change and still before the process date.
                if (i > 0)
                    noticed += 1.0 + m_rng.below(qMax(1, daysBetween(noticed, m_p) - 1));
                SalaryChange h;
                // The first change pays 78 to 86 % of today's salary and the second 88 to 96 %, so
                // the steps always rise. Cut to thousands, 80 % of 4,000,000 is 3,200,000.
                h.salary = 1000.0 * std::floor(k.salary * m_rng.between(78 + 10 * i, 86 + 10 * i) /
                                               100000.0);
                h.noticed = noticed;
                h.reported = noticed + static_cast<double>(m_rng.between(0, 20));
                h.remark = utf8(m_rng.pick(SalaryRemarks));
                for (std::size_t c = 0; c < 3; ++c) {
                    const Concept& now = k.concepts[c];
                    // A concept dated after the change was not yet in force and stays empty in the
                    // history row. One without a date, such as the explicit 0, is copied as it is.
                    if (!now.date || *now.date <= noticed)
                        h.concepts[c] = Concept{now.value, now.date, std::nullopt};
                }
                k.history << h;
            }
        }
        return k;
    }

    Rng m_rng;
    TDateTime m_p;
    QList<const PositionDef*> m_one;
    QList<const PositionDef*> m_two;
};

void generate(Writer& w, const Inserts& ins, Counters& n, Generator& g, int company, int contracts,
              TDateTime processDate)
{
    // The companies start from different bases, and each step adds 1 to 97, so numbers have gaps
    // but never repeat within a company.
    double number = company == WithRequests ? 10000000 : 30000000;
    int sequence = 0;
    int left = contracts;
    while (left > 0) {
        number += 1 + g.below(97);
        // Two contracts only when at least two are still wanted, so the total comes out exact. In
        // about one case in 25 the employee gets both.
        const int count = left >= 2 && g.chance(4) ? 2 : 1;
        Employee e = g.employee(company, number, count);
        // Hiring year and a running number, such as 2015-000042. The running number alone keeps
        // contracts apart within the company, and it starts again for the other one.
        for (Contract& k : e.contracts)
            k.number = QStringLiteral("%1-%2")
                           .arg(yearOf(k.hired))
                           .arg(++sequence, 6, 10, QLatin1Char('0'));
        // Written at once and then dropped, so memory holds one generated employee at a time
        // however many are asked for.
        writeEmployee(w, ins, n, e, processDate);
        left -= count;
    }
}

} // namespace

// Adds the rows of one schema version to an existing demo file. The writer is told that it does
// not own the transaction, so committing is left to the caller.
void writeDemoStepRows(Connection& c, int version, const DemoOptions& o)
{
    Writer w(c, demoStamp(o), false);
    writeVersionRows(w, Inserts(), version);
}

QByteArray demoLogo(int company)
{
    // Any code other than 1 gets the second picture. The explicit length matters, because the
    // bytes include zeros at which a plain C string would end.
    if (company == WithRequests)
        return QByteArray(reinterpret_cast<const char*>(LogoOne),
                          static_cast<qsizetype>(sizeof LogoOne));
    return QByteArray(reinterpret_cast<const char*>(LogoTwo),
                      static_cast<qsizetype>(sizeof LogoTwo));
}

DemoSummary writeDemoData(Connection& c, const DemoOptions& o)
{
    const TDateTime processDate = o.processDate.datePart();
    const TDateTime stamp = demoStamp(o);
    // The caller's transaction holds every row; else the demo commits in batches of its own.
    platform::db::TransactionScope transaction(c);
    // Batches are committed only if the scope opened the transaction itself; inside a caller's
    // transaction the writer never commits.
    Writer w(c, stamp, transaction.owns());
    const Inserts ins;
    Counters n;

    CaseBook book(processDate);
    companyOneCases(book);
    companyTwoCases(book);
    int handMade = 0;
    // Counts contracts and not employees, since one of them has two; the number asked for is in
    // contracts as well.
    for (const Employee& e : book.employees)
        handMade += static_cast<int>(e.contracts.size());

    // General rows and companies go first, so the employees below refer to positions, professions
    // and concepts that are already there.
    writeGeneral(w, ins);
    for (const CompanyDef& company : Companies)
        writeCompany(w, ins, company, processDate);
    // After the companies: the steps add only what a new file does not have yet.
    for (int version = 2; version <= platform::db::schemaVersion(); ++version)
        writeVersionRows(w, ins, version);
    for (const Employee& e : book.employees)
        writeEmployee(w, ins, n, e, processDate);

    // The hand-made contracts count towards the number asked for, but they are never cut: asking
    // for fewer still writes them all and generates none.
    const int generated = qMax(0, o.contracts - handMade);
    // Rounded to the nearest whole number: of 11 contracts 35 / 5 = 7 go to company 1 and 4 to
    // company 2, and a single one goes to company 1.
    const int first = (generated * 3 + 2) / 5; // three fifths for the company with requests
    // One generator serves both companies in turn, so the data of company 2 also depends on how
    // many contracts were drawn for company 1.
    Generator g(o.seed, processDate);
    generate(w, ins, n, g, WithRequests, first, processDate);
    generate(w, ins, n, g, WithoutRequests, generated - first, processDate);

    // checkpoint() commits full batches only, so the rows written since the last one wait for this
    // commit.
    transaction.commit();
    DemoSummary s;
    s.companies = static_cast<int>(Companies.size());
    s.employees = n.employees;
    s.contracts = n.contracts;
    s.pendingRequests = n.pendingRequests;
    s.notes = book.notes;
    return s;
}

} // namespace demo

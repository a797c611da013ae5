/*
 * Checks how saved query files become a SQL statement with bound values. The .zqb files of a
 * folder are listed, their SQL and ORDER sections are read as lines, and those lines turn into a
 * WHERE condition with its parameters and an ORDER BY. Both are then joined to a head cut from a
 * base statement. The file tests write real files into a temporary folder, while the others hand
 * lines straight to the builders. Accepted cases compare the exact text, blanks included, and most
 * refusals compare the whole message, so a change of wording or spacing shows up here.
 */
#include "MaestroConsultasGuardadas.h"
#include "MaestroConsultasGuardadasTextos.h"
#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using master::LeerSeccionConsulta;
using master::ListarConsultasGuardadas;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder of
// its own, and QTemporaryDir removes it with its files when the fixture is destroyed.
class ConsultasGuardadas : public ::testing::Test
{
protected:
    // Returns the full path of the written file. The QFile closes as it goes out of scope, so the
    // bytes are on disk before the caller reads them. The open is checked with EXPECT because the
    // ASSERT macros cannot be used in a function that returns a value.
    QString crear(const QString& nombre, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(nombre));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ConsultasGuardadas, OnlyQueryFilesInAnyCaseSortedByName)
{
    crear(QStringLiteral("b.zqb"), "[SQL]\n");
    crear(QStringLiteral("A.ZQB"), "[SQL]\n");
    crear(QStringLiteral("c.Zqb"), "[SQL]\n");
    crear(QStringLiteral("nota.txt"), "x");
    // A name without a dot has no extension, even when the whole name is "zqb".
    crear(QStringLiteral("zqb"), "x");
    // A folder whose name ends in .zqb must stay out of the list, since it cannot be read as a
    // query.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.zqb")));

    EXPECT_EQ(
        ListarConsultasGuardadas(dir.path()),
        (QStringList{QStringLiteral("A.ZQB"), QStringLiteral("b.zqb"), QStringLiteral("c.Zqb")}));
    // A folder that does not exist counts as one without queries: the result is an empty list and
    // no exception.
    EXPECT_EQ(ListarConsultasGuardadas(dir.filePath(QStringLiteral("falta"))), QStringList());
}

// The reader gets only a path and a section name, so the encoding has to come from the bytes
// themselves. In the second case D1 is followed by the letter A, which is not a valid UTF-8
// sequence, so that file can only be read as Windows-1252. The last case puts ORDER ahead of SQL:
// a section is found by its name and not by its position.
TEST_F(ConsultasGuardadas, SectionLinesInFileOrderWithTheirLettersDecoded)
{
    const struct
    {
        const char* caso;
        // The literals are split before "A" because a hex escape takes in every hex digit that
        // follows it: written together, "\x91A" would be one escape too large for a char.
        QByteArray bytes;
        QStringList sql, order;
    } cases[] = {
        {"utf-8",
         "[SQL]\nE.NOM_EMPL=PE\xc3\x91"
         "A%\n[ORDER]\n1=COD_EMPL   ASC\n2=NOM_EMPL   DESC\n",
         {QStringLiteral("E.NOM_EMPL=PEÑA%")},
         {QStringLiteral("1=COD_EMPL   ASC"), QStringLiteral("2=NOM_EMPL   DESC")}},
        // 0xD1 is "Ñ" and 0x80 the euro sign in Windows-1252.
        {"windows-1252",
         "[SQL]\nE.NOM_EMPL=PE\xd1"
         "A \x80\n[ORDER]\n",
         {QString::fromUtf8("E.NOM_EMPL=PEÑA €")},
         {}},
        // Repeated keys are separate lines, none hides another.
        {"duplicados",
         "[ORDER]\nX=COD_EMPL\nX=NOM_EMPL\n[SQL]\nCOD_EMPL=>1\nCOD_EMPL=<9\n",
         {QStringLiteral("COD_EMPL=>1"), QStringLiteral("COD_EMPL=<9")},
         {QStringLiteral("X=COD_EMPL"), QStringLiteral("X=NOM_EMPL")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // Each case reuses the same name. Opening for writing truncates the file, so nothing of a
        // longer earlier case is left behind.
        const QString archivo = crear(QStringLiteral("q.zqb"), c.bytes);
        EXPECT_EQ(LeerSeccionConsulta(archivo, QStringLiteral("SQL")), c.sql);
        EXPECT_EQ(LeerSeccionConsulta(archivo, QStringLiteral("ORDER")), c.order);
    }
}

TEST_F(ConsultasGuardadas, AnOversizedOrUnreadableFileIsRefusedByName)
{
    // The limit itself is still accepted. The text takes 10 bytes and blanks fill the file up to
    // exactly TamanoMaximoConsulta; that last line of blanks must not come back as a line of the
    // section.
    QByteArray justo = "[SQL]\nA=1\n";
    justo.append(master::TamanoMaximoConsulta - justo.size(), ' ');
    const QString limite = crear(QStringLiteral("limite.zqb"), justo);
    EXPECT_EQ(LeerSeccionConsulta(limite, QStringLiteral("SQL")),
              QStringList{QStringLiteral("A=1")});

    // One byte more is over the limit, and the file is refused whole instead of being read in
    // part.
    const QString grande = crear(QStringLiteral("grande.zqb"), justo + " ");
    try {
        LeerSeccionConsulta(grande, QStringLiteral("SQL"));
        FAIL() << "an oversized file was read";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(grande)) << e.message().toStdString();
    }
    // Unlike a missing folder when listing, a missing file is an error, and its message carries
    // the path.
    const QString falta = dir.filePath(QStringLiteral("falta.zqb"));
    try {
        LeerSeccionConsulta(falta, QStringLiteral("SQL"));
        FAIL() << "a missing file was read";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(falta)) << e.message().toStdString();
    }
}

// A column name cannot be bound as a parameter, so the ORDER lines end up in the statement as
// text. That is why each one must be a known field with an optional ASC or DESC and nothing else.
// The result takes the spelling of the field list and single blanks: "X=cod_empl   asc" gives
// "COD_EMPL ASC".
TEST(OrdenConsulta, KnownFieldsAndDirectionsOnly)
{
    const QStringList campos = {QStringLiteral("COD_EMPL"), QStringLiteral("NOM_EMPL"),
                                QStringLiteral("SAL_BASI")};
    // Needs no real file behind it: the path is passed so that the error can name it.
    const QString archivo = QStringLiteral("/c/Consultas/TfrmEmpl/nombre.zqb");
    const struct
    {
        QStringList lineas;
        // Without lines this is an empty text and not a bare ORDER BY, which would break the
        // statement.
        QString orden;
    } aceptadas[] = {
        {{QStringLiteral("1=NOM_EMPL   DESC")}, QStringLiteral("ORDER BY NOM_EMPL DESC")},
        // The key is not used, so a repeated one still gives a column each.
        {{QStringLiteral("X=cod_empl   asc"), QStringLiteral("X=SAL_BASI")},
         QStringLiteral("ORDER BY COD_EMPL ASC,SAL_BASI")},
        {{}, QString()},
    };
    for (const auto& c : aceptadas) {
        SCOPED_TRACE(c.lineas.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(master::ConstruirOrdenConsulta(c.lineas, campos, archivo), c.orden);
    }

    const struct
    {
        QStringList lineas;
        // Counted from 1, whatever key the line has. In the second case the first line is good,
        // yet the whole order is refused because FEC_INGR is not among the fields. NOM_EMPLEADO
        // begins with a known name and is still refused, since the name has to match whole; a
        // column position such as 1 is refused as well.
        int linea;
    } rechazadas[] = {
        {{QStringLiteral("1=NOM_EMPL   DESC; DROP TABLE X")}, 1},
        {{QStringLiteral("1=COD_EMPL"), QStringLiteral("2=FEC_INGR   ASC")}, 2},
        {{QStringLiteral("1=NOM_EMPLEADO")}, 1},
        {{QStringLiteral("1=1          DESC")}, 1},
        {{QStringLiteral("1=           ASC")}, 1},
        {{QStringLiteral("1=(SELECT 1)")}, 1},
    };
    for (const auto& c : rechazadas) {
        SCOPED_TRACE(c.lineas.join(QLatin1Char('|')).toStdString());
        try {
            master::ConstruirOrdenConsulta(c.lineas, campos, archivo);
            ADD_FAILURE() << "line accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(),
                      master::textos::ConsultaLineaNoValida(archivo, QStringLiteral("ORDER"),
                                                            c.linea, c.lineas.at(c.linea - 1)));
        }
    }
}

// The head is the part of the base that stays in front of the new condition. It ends where the
// company's condition begins, or at the ORDER BY when there is no WHERE, and whatever follows is
// dropped. If that condition comes first, its WHERE goes with it; if others precede it, they stay
// together with their joining AND or OR.
TEST(CabezaConsulta, TheCompanyConditionIsReplacedOnlyWhole)
{
    const struct
    {
        QString base, alias;
        int empresa;
        QString cabeza;
        // True when the head already holds a WHERE with conditions, so the text joined to it must
        // not bring a second one. "WHERE EST_EMPL = 'A' AND COD_EMPR = 3" is cut after "AND " and
        // gives true; "WHERE COD_EMPR = 3" is cut before the WHERE and gives false.
        bool sinWhere;
    } aceptadas[] = {
        {QStringLiteral("SELECT * FROM BI_EMPL"), QString(), 3,
         QStringLiteral("SELECT * FROM BI_EMPL"), false},
        // The filter's WHERE and order must not land after the base's own order.
        {QStringLiteral("SELECT * FROM BI_EMPL ORDER BY NOM_EMPL"), QString(), 3,
         QStringLiteral("SELECT * FROM BI_EMPL"), false},
        {QStringLiteral("SELECT * FROM BI_EMPL E\norder  by E.NOM_EMPL"), QStringLiteral("E"), 3,
         QStringLiteral("SELECT * FROM BI_EMPL E"), false},
        {QStringLiteral("SELECT * FROM BI_EMPL WHERE COD_EMPR = 3 ORDER BY COD_EMPL"), QString(), 3,
         QStringLiteral("SELECT * FROM BI_EMPL "), false},
        {QStringLiteral("select * from bi_empl e where e.cod_empr =3"), QStringLiteral("E"), 3,
         QStringLiteral("select * from bi_empl e "), false},
        {QStringLiteral("SELECT * FROM BI_EMPL WHERE EST_EMPL = 'A' AND COD_EMPR = 3"), QString(),
         3, QStringLiteral("SELECT * FROM BI_EMPL WHERE EST_EMPL = 'A' AND "), true},
        // The first "= 3" is part of "= 31"; the company's comes after it.
        {QStringLiteral("SELECT * FROM T WHERE COD_EMPR = 31 OR COD_EMPR = 3"), QString(), 3,
         QStringLiteral("SELECT * FROM T WHERE COD_EMPR = 31 OR "), true},
    };
    for (const auto& c : aceptadas) {
        SCOPED_TRACE(c.base.toStdString());
        const master::CabezaConsulta cabeza =
            master::ConstruirCabezaConsulta(c.base, c.alias, c.empresa);
        EXPECT_EQ(cabeza.cabeza, c.cabeza);
        EXPECT_EQ(cabeza.sinWhere, c.sinWhere);
    }

    // A base with a WHERE must contain the company's condition exactly: the whole number, the
    // whole field name and the alias given. For company 3, "= 31" does not count, XCOD_EMPR is
    // another field, and E.COD_EMPR does not match an empty alias. A base with no WHERE at all is
    // accepted above, because there is nothing to replace.
    const struct
    {
        QString base, alias;
        int empresa;
    } rechazadas[] = {
        {QStringLiteral("SELECT * FROM T WHERE COD_EMPR = 31"), QString(), 3},
        {QStringLiteral("SELECT * FROM T WHERE EST_EMPL = 'A'"), QString(), 3},
        {QStringLiteral("SELECT * FROM T E WHERE X = 1 AND E.COD_EMPR = 3"), QString(), 3},
        {QStringLiteral("SELECT * FROM T WHERE X = 1 AND XCOD_EMPR = 3"), QString(), 3},
    };
    for (const auto& c : rechazadas) {
        SCOPED_TRACE(c.base.toStdString());
        try {
            master::ConstruirCabezaConsulta(c.base, c.alias, c.empresa);
            ADD_FAILURE() << "a head without the company condition was accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos::ConsultaSinCondicionEmpresa());
        }
    }
}

namespace {

using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldType;

// The field's type decides how a value is read and bound: SAL_BASI gives a real number, NUM_HIJO
// an integer, and the memo OBS_EMPL is bound as a string. IND_ACTI is here for the refusals, as
// its value S is not accepted.
const QList<master::CampoConsulta>& camposEmpleado()
{
    static const QList<master::CampoConsulta> campos = {
        {QStringLiteral("COD_EMPR"), FieldType::SmallInt},
        {QStringLiteral("NOM_EMPL"), FieldType::String},
        {QStringLiteral("OBS_EMPL"), FieldType::Memo},
        {QStringLiteral("SAL_BASI"), FieldType::Float},
        {QStringLiteral("NUM_HIJO"), FieldType::Integer},
        {QStringLiteral("FEC_INGR"), FieldType::DateTime},
        {QStringLiteral("IND_ACTI"), FieldType::Boolean},
    };
    return campos;
}

// The helpers build expected parameters. The name is the condition's marker without its colon, so
// n must follow the order in which the markers appear.
master::ParametroConsulta texto(int n, const QString& valor)
{
    return {QStringLiteral("PQB_%1").arg(n), FieldType::String, Variant(valor)};
}
master::ParametroConsulta real(int n, double valor)
{
    return {QStringLiteral("PQB_%1").arg(n), FieldType::Float, Variant(valor)};
}
// Holds an integer Variant and not a double, so 2 on NUM_HIJO is expected in another form than 100
// on SAL_BASI.
master::ParametroConsulta entero(int n, std::int64_t valor)
{
    return {QStringLiteral("PQB_%1").arg(n), FieldType::Integer, Variant(valor)};
}
master::ParametroConsulta fecha(int n, int anio, int mes, int dia)
{
    return {QStringLiteral("PQB_%1").arg(n), FieldType::DateTime,
            Variant(TDateTime::encodeDate(anio, mes, dia))};
}

// The company stays a marker, and none of the expected parameter lists includes P_COD_EMPR:
// whoever runs the statement has to bind it separately.
const QString kEmpresaE = QStringLiteral("WHERE E.COD_EMPR = :P_COD_EMPR");

} // namespace

// A line splits at its first equal sign, so "SAL_BASI=>100" is the key SAL_BASI with the value
// ">100", giving "SAL_BASI > :PQB_1" bound to 100. Two-character operators must be tried before
// one-character ones, or ">=2" would leave the operand "=2". Without an operator, a text holding %
// becomes a like and any other value an equality.
TEST(CondicionConsulta, EachValueFormGivesItsConditionWithBoundValues)
{
    const struct
    {
        const char* caso;
        QString alias;
        // After the letters EXPR the rest is the comparison itself and replaces the key's field:
        // "EXPRE.SAL_BASI > 1000" leaves "E.SAL_BASI > 1000", where E is the alias. Quotes are
        // removed only from operands and interval ends; a plain text value keeps them and is bound
        // whole, so "'X' OR 1=1" is just a name to look for.
        QStringList lineas;
        // The company's condition comes first even when no line adds anything, so a query with
        // only empty values or unfilled date masks still stays within the company. An upper-case
        // AND joins the first line and a lower-case one the lines after it.
        QString condicion;
        // Numbers run on across lines and an interval takes two: after "NOM_EMPL=A%" and
        // "SAL_BASI=BETWEEN 1 AND 2", the next value is PQB_4. A skipped line uses none.
        QList<master::ParametroConsulta> parametros;
    } casos[] = {
        {"like and a skipped date mask",
         QStringLiteral("E"),
         {QStringLiteral("E.NOM_EMPL=JU%"), QStringLiteral("FEC_INGR=yyyy/mm/dd")},
         kEmpresaE + QStringLiteral(" AND E.NOM_EMPL like :PQB_1"),
         {texto(1, QStringLiteral("JU%"))}},
        {"an operator and its operand",
         QStringLiteral("E"),
         {QStringLiteral("SAL_BASI=>100")},
         kEmpresaE + QStringLiteral(" AND SAL_BASI > :PQB_1"),
         {real(1, 100)}},
        {"every operator, read whole",
         QStringLiteral("E"),
         {QStringLiteral("NUM_HIJO=>=2"), QStringLiteral("NUM_HIJO=<> 3"),
          QStringLiteral("NUM_HIJO=<=9"), QStringLiteral("NUM_HIJO=<-5")},
         kEmpresaE + QStringLiteral(" AND NUM_HIJO >= :PQB_1 and NUM_HIJO <> :PQB_2 and "
                                    "NUM_HIJO <= :PQB_3 and NUM_HIJO < :PQB_4"),
         {entero(1, 2), entero(2, 3), entero(3, 9), entero(4, -5)}},
        {"an expression on a master field",
         QStringLiteral("E"),
         {QStringLiteral("SAL_BASI=EXPRE.SAL_BASI > 1000")},
         kEmpresaE + QStringLiteral(" AND E.SAL_BASI > :PQB_1"),
         {real(1, 1000)}},
        {"an expression in small letters with a comma decimal and no blanks",
         QStringLiteral("E"),
         {QStringLiteral("NOM_EMPL=expre.sal_basi>=1500,5")},
         kEmpresaE + QStringLiteral(" AND E.SAL_BASI >= :PQB_1"),
         {real(1, 1500.5)}},
        {"an expression with an equal sign on a text field",
         QStringLiteral("E"),
         {QStringLiteral("SAL_BASI=EXPR NOM_EMPL = 'LUIS'")},
         kEmpresaE + QStringLiteral(" AND NOM_EMPL = :PQB_1"),
         {texto(1, QStringLiteral("LUIS"))}},
        {"a numeric interval",
         QStringLiteral("E"),
         {QStringLiteral("E.SAL_BASI=BETWEEN 1.5 AND 2000")},
         kEmpresaE + QStringLiteral(" AND E.SAL_BASI BETWEEN :PQB_1 AND :PQB_2"),
         {real(1, 1.5), real(2, 2000)}},
        {"a date interval, quoted and in both date forms",
         QStringLiteral("E"),
         {QStringLiteral("FEC_INGR=between '2026/01/01' and 31/12/2026")},
         kEmpresaE + QStringLiteral(" AND FEC_INGR BETWEEN :PQB_1 AND :PQB_2"),
         {fecha(1, 2026, 1, 1), fecha(2, 2026, 12, 31)}},
        {"dates",
         QStringLiteral("E"),
         {QStringLiteral("FEC_INGR=2026/02/28"), QStringLiteral("FEC_INGR=<28/02/2026")},
         kEmpresaE + QStringLiteral(" AND FEC_INGR = :PQB_1 and FEC_INGR < :PQB_2"),
         {fecha(1, 2026, 2, 28), fecha(2, 2026, 2, 28)}},
        {"letters of Windows-1252 and a memo field",
         QStringLiteral("E"),
         {QStringLiteral("NOM_EMPL=PEÑA"), QStringLiteral("OBS_EMPL=%ÑU%")},
         kEmpresaE + QStringLiteral(" AND NOM_EMPL = :PQB_1 and OBS_EMPL like :PQB_2"),
         {texto(1, QStringLiteral("PEÑA")), texto(2, QStringLiteral("%ÑU%"))}},
        {"a quoted text operand, a quote doubled inside",
         QStringLiteral("E"),
         {QStringLiteral("NOM_EMPL=>'O''NEIL PAZ'")},
         kEmpresaE + QStringLiteral(" AND NOM_EMPL > :PQB_1"),
         {texto(1, QStringLiteral("O'NEIL PAZ"))}},
        {"a plain text value goes as written, quotes and all",
         QString(),
         {QStringLiteral("NOM_EMPL='X' OR 1=1")},
         QStringLiteral("WHERE COD_EMPR = :P_COD_EMPR AND NOM_EMPL = :PQB_1"),
         {texto(1, QStringLiteral("'X' OR 1=1"))}},
        {"parameters numbered across lines",
         QStringLiteral("E"),
         {QStringLiteral("NOM_EMPL=A%"), QStringLiteral("SAL_BASI=BETWEEN 1 AND 2"),
          QStringLiteral("NUM_HIJO=3")},
         kEmpresaE + QStringLiteral(" AND NOM_EMPL like :PQB_1 and SAL_BASI BETWEEN :PQB_2 AND "
                                    ":PQB_3 and NUM_HIJO = :PQB_4"),
         {texto(1, QStringLiteral("A%")), real(2, 1), real(3, 2), entero(4, 3)}},
        {"a key in small letters takes the master's spelling",
         QStringLiteral("E"),
         {QStringLiteral("e.nom_empl=JU%")},
         kEmpresaE + QStringLiteral(" AND E.NOM_EMPL like :PQB_1"),
         {texto(1, QStringLiteral("JU%"))}},
        {"empty values and unfilled masks give no condition",
         QStringLiteral("E"),
         {QStringLiteral("NOM_EMPL="), QStringLiteral("SAL_BASI=   "),
          QStringLiteral("FEC_INGR=yyyy/02/01"), QStringLiteral("FEC_INGR=01/02/yy"),
          QStringLiteral("FEC_INGR=yy/02/01")},
         kEmpresaE,
         {}},
        {"no lines", QString(), {}, QStringLiteral("WHERE COD_EMPR = :P_COD_EMPR"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const master::CondicionConsulta r = master::ConstruirCondicionConsulta(
            c.lineas, camposEmpleado(), c.alias, QStringLiteral("q.zqb"),
            platform::FormatSettings::spanish());
        EXPECT_EQ(r.texto, c.condicion);
        EXPECT_EQ(r.parametros, c.parametros);
    }
}

// With the month first, 02/28/2026 is the 28th of February, and 28/02/2026 is refused instead of
// having its day and month swapped.
TEST(CondicionConsulta, DatesFollowTheShortDateGiven)
{
    platform::FormatSettings fs = platform::FormatSettings::spanish();
    fs.shortDateFormat = QStringLiteral("mm/dd/yyyy");
    const master::CondicionConsulta r = master::ConstruirCondicionConsulta(
        {QStringLiteral("FEC_INGR=02/28/2026")}, camposEmpleado(), QString(),
        QStringLiteral("q.zqb"), fs);
    EXPECT_EQ(r.parametros, QList<master::ParametroConsulta>{fecha(1, 2026, 2, 28)});
    EXPECT_THROW(master::ConstruirCondicionConsulta({QStringLiteral("FEC_INGR=28/02/2026")},
                                                    camposEmpleado(), QString(),
                                                    QStringLiteral("q.zqb"), fs),
                 platform::Exception);
}

// One bad line refuses the whole query. Leaving it out would drop a condition and show more rows
// than the saved query asks for.
TEST(CondicionConsulta, AnyOtherLineRefusesTheQueryNamingFileLineAndText)
{
    const QString archivo = QStringLiteral("/c/Consultas/TfrmEmpl/nombre.zqb");
    const struct
    {
        // The alias must be the one given, and is allowed only once; with an empty alias, no
        // prefix is accepted.
        QString alias;
        // An operand has to be used up to its end, so anything after it, such as "OR 1=1", is an
        // error. Numbers take a single decimal mark and no exponent, and the twenty nines do not
        // fit in 64 bits. A date must exist in the calendar, and a date field accepts neither %
        // nor an expression.
        QStringList lineas;
        int linea;
    } casos[] = {
        {QStringLiteral("E"), {QStringLiteral("X.NOM_EMPL=JU%")}, 1},
        {QString(), {QStringLiteral("E.NOM_EMPL=JU%")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPLEADO=JU%")}, 1},
        {QStringLiteral("E"), {QStringLiteral("E.E.NOM_EMPL=JU%")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL OR 1=1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=A%"), QStringLiteral("1=1")}, 2},
        // A skipped value does not excuse its key.
        {QStringLiteral("E"), {QStringLiteral("FEC_ALTA=yyyy/mm/dd")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=EXPR 1=1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=EXPRE.SAL_BASI > 1000 OR 1=1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=EXPRX.SAL_BASI > 1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=EXPRE.SAL_BASI LIKE 1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=EXPR (SELECT MAX(SAL_BASI)) > 1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=1 OR EXPR")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=>100 OR 1=1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=>")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=>(SELECT 1)")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=>'abc")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NOM_EMPL=>'a'b'")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=1.000,5")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=1,5,0")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=1e3")}, 1},
        {QStringLiteral("E"), {QStringLiteral("NUM_HIJO=99999999999999999999")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=BETWEEN 1 AND 2 OR 1=1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=BETWEEN 1 OR 2")}, 1},
        {QStringLiteral("E"), {QStringLiteral("SAL_BASI=NOT BETWEEN 1 AND 2")}, 1},
        {QStringLiteral("E"), {QStringLiteral("FEC_INGR=31/02/2026")}, 1},
        {QStringLiteral("E"), {QStringLiteral("FEC_INGR=%2026%")}, 1},
        {QStringLiteral("E"), {QStringLiteral("FEC_INGR=EXPRE.SAL_BASI > 1")}, 1},
        {QStringLiteral("E"), {QStringLiteral("IND_ACTI=S")}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lineas.join(QLatin1Char('|')).toStdString());
        try {
            master::ConstruirCondicionConsulta(c.lineas, camposEmpleado(), c.alias, archivo,
                                               platform::FormatSettings::spanish());
            ADD_FAILURE() << "line accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(),
                      master::textos::ConsultaLineaNoValida(archivo, QStringLiteral("SQL"), c.linea,
                                                            c.lineas.at(c.linea - 1)));
        }
    }
}

// Head and condition are joined with a blank, and a head cut at a condition already ends in one,
// hence the double blanks in the last two cases. When the head keeps its own conditions, "AND " is
// followed by the condition without its WHERE; otherwise the WHERE stays.
TEST(SentenciaConsulta, TheConditionLosesItsWhereOnlyAfterConditionsOfTheHead)
{
    const QString condicion = QStringLiteral("WHERE COD_EMPR = :P_COD_EMPR AND NOM_EMPL = :PQB_1");
    const struct
    {
        QString base;
        QString sentencia;
    } casos[] = {
        {QStringLiteral("SELECT * FROM BI_EMPL"),
         QStringLiteral("SELECT * FROM BI_EMPL WHERE COD_EMPR = :P_COD_EMPR AND NOM_EMPL = :PQB_1 "
                        "ORDER BY NOM_EMPL")},
        {QStringLiteral("SELECT * FROM BI_EMPL WHERE COD_EMPR = 3 ORDER BY COD_EMPL"),
         QStringLiteral("SELECT * FROM BI_EMPL  WHERE COD_EMPR = :P_COD_EMPR AND NOM_EMPL = "
                        ":PQB_1 ORDER BY NOM_EMPL")},
        {QStringLiteral("SELECT * FROM BI_EMPL WHERE EST_EMPL = 'A' AND COD_EMPR = 3"),
         QStringLiteral("SELECT * FROM BI_EMPL WHERE EST_EMPL = 'A' AND  COD_EMPR = :P_COD_EMPR "
                        "AND NOM_EMPL = :PQB_1 ORDER BY NOM_EMPL")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base.toStdString());
        // Company 3 serves only to find the condition to cut out: the finished statement holds the
        // marker :P_COD_EMPR in its place. The base's own order is gone too, so the saved ORDER BY
        // is the only one.
        EXPECT_EQ(master::ConstruirSentenciaConsulta(
                      master::ConstruirCabezaConsulta(c.base, QString(), 3), condicion,
                      QStringLiteral("ORDER BY NOM_EMPL")),
                  c.sentencia);
    }
}

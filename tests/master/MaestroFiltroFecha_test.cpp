/*
 * Checks the functions behind a filter on ACT_HORA, without a database: reading the typed dates,
 * admitting keys, building the condition and the full statement, and computing the range. The
 * range and the condition depend on each other: the end is an exclusive midnight because the
 * condition compares with "<". The last tests cover parameters, which are saved before a statement
 * is replaced and restored by name into the new one's.
 */
#include "MaestroConsultasGuardadasTextos.h"
#include "MaestroFiltroFecha.h"
#include "MaestroFiltroFechaTextos.h"
#include "exceptions.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldType;

namespace {

// Gives midnight of the day. Tests add fractions of a day for a time, so + 0.75 is 18:00.
TDateTime dia(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

} // namespace

TEST(FiltroFecha, DatesReadWithTheFormsShortDate)
{
    // Order, separator and calendar are all enforced: 31/02/2026 gives no date instead of rolling
    // over into March. 02/03/2026 under mm/dd/yyyy and 03/02/2026 under the default both mean 3
    // February, which shows that the pattern decides the order.
    const struct
    {
        QString patron, texto;
        std::optional<TDateTime> fecha;
    } casos[] = {
        {u"dd/mm/yyyy"_s, u"31/12/2026"_s, dia(2026, 12, 31)},
        {u"dd/mm/yyyy"_s, u"2026-12-31"_s, std::nullopt},
        {u"dd/mm/yyyy"_s, u"31/02/2026"_s, std::nullopt},
        {u"dd/mm/yyyy"_s, u"abc"_s, std::nullopt},
        {u"dd/mm/yyyy"_s, QString(), std::nullopt},
        {u"yyyy/mm/dd"_s, u"2026/12/31"_s, dia(2026, 12, 31)},
        {u"yyyy/mm/dd"_s, u"31/12/2026"_s, std::nullopt},
        {u"mm/dd/yyyy"_s, u"02/03/2026"_s, dia(2026, 2, 3)},
        {u"yyyy-mm-dd"_s, u"2026-12-31"_s, dia(2026, 12, 31)},
        {u"yyyy-mm-dd"_s, u"2026/12/31"_s, std::nullopt},
        // No pattern from the server: the suite's day/month/year.
        {QString(), u"03/02/2026"_s, dia(2026, 2, 3)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.patron + u" "_s + c.texto).toStdString());
        const platform::FormatSettings fs = master::FormatoFechaCorta(c.patron);
        EXPECT_EQ(master::LeerFechaCorta(c.texto, fs), c.fecha);
    }
    // The separator comes from the pattern, and the key filter tested next takes it as its second
    // argument.
    EXPECT_EQ(master::FormatoFechaCorta(u"yyyy-mm-dd"_s).dateSeparator, u'-');
    EXPECT_EQ(master::FormatoFechaCorta(u"dd/mm/yyyy"_s).dateSeparator, u'/');
}

TEST(FiltroFecha, KeyFilterKeepsDigitsTheSeparatorAndTheEditingKeys)
{
    // Only the separator in use passes: '-' is refused while '/' is active, and the reverse. Codes
    // 8, 9 and 13 are backspace, tab and carriage return, which editing needs. The last case rules
    // out a plain QChar::isDigit, which accepts digits of other scripts.
    const struct
    {
        char16_t c;
        char16_t separador;
        bool admitido;
    } casos[] = {
        {u'0', u'/', true},  {u'9', u'/', true},  {u'/', u'/', true},  {u'-', u'-', true},
        {u'-', u'/', false}, {u'/', u'-', false}, {u'a', u'/', false}, {u'Z', u'/', false},
        {u' ', u'/', false}, {u'.', u'/', false}, {8, u'/', true},     {9, u'/', true},
        {13, u'/', true},    {7, u'/', true},     {10, u'/', false},   {27, u'/', false},
        {u'٣', u'/', false}, // a digit of another script
    };
    for (const auto& c : casos) {
        // Traced as a number because control characters would not be readable in the output.
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(master::CaracterFechaAdmitido(QChar(c.c), QChar(c.separador)), c.admitido);
    }
}

TEST(FiltroFecha, ConditionAndOrderWithAndWithoutAlias)
{
    // The alias is passed without its dot, and the dot appears only when there is an alias. An
    // empty one must not leave ".COD_EMPR" behind.
    const master::CondicionFiltroFecha conAlias = master::ConstruirCondicionFiltroFecha(u"E"_s);
    EXPECT_EQ(conAlias.condicion,
              u"WHERE E.COD_EMPR = :P_COD_EMPR AND E.ACT_HORA >= :PDT_ACT_HORA_INIC AND "
              "E.ACT_HORA < :PDT_ACT_HORA_FINA"_s);
    EXPECT_EQ(conAlias.orden, u"ORDER BY E.ACT_HORA"_s);
    const master::CondicionFiltroFecha sinAlias = master::ConstruirCondicionFiltroFecha(QString());
    EXPECT_EQ(sinAlias.condicion,
              u"WHERE COD_EMPR = :P_COD_EMPR AND ACT_HORA >= :PDT_ACT_HORA_INIC AND ACT_HORA < "
              ":PDT_ACT_HORA_FINA"_s);
    EXPECT_EQ(sinAlias.orden, u"ORDER BY ACT_HORA"_s);
}

TEST(FiltroFecha, StatementKeepsWhatPrecedesTheCompanyCondition)
{
    // The text is cut where the company condition starts. If that is right after WHERE, the WHERE
    // goes too and the filter brings its own; the space before it stays, hence the two spaces in
    // the second case. In the third, "WHERE E.EST_EMPL = :PST_EST AND " is kept, so a second WHERE
    // would be a syntax error.
    const struct
    {
        QString base, alias;
        QString sentencia;
    } casos[] = {
        {u"SELECT * FROM BI_CARGO C"_s, u"C"_s,
         u"SELECT * FROM BI_CARGO C WHERE C.COD_EMPR = :P_COD_EMPR AND C.ACT_HORA >= "
         ":PDT_ACT_HORA_INIC AND C.ACT_HORA < :PDT_ACT_HORA_FINA ORDER BY C.ACT_HORA"_s},
        // The whole condition, and the order after it, give way.
        {u"SELECT * FROM BI_EMPL WHERE COD_EMPR = 3 ORDER BY COD_EMPL"_s, QString(),
         u"SELECT * FROM BI_EMPL  WHERE COD_EMPR = :P_COD_EMPR AND ACT_HORA >= "
         ":PDT_ACT_HORA_INIC AND ACT_HORA < :PDT_ACT_HORA_FINA ORDER BY ACT_HORA"_s},
        // Conditions before the company's stay and the filter's follows them without WHERE.
        {u"SELECT * FROM BI_EMPL E WHERE E.EST_EMPL = :PST_EST AND E.COD_EMPR = 3"_s, u"E"_s,
         u"SELECT * FROM BI_EMPL E WHERE E.EST_EMPL = :PST_EST AND  E.COD_EMPR = :P_COD_EMPR AND "
         "E.ACT_HORA >= :PDT_ACT_HORA_INIC AND E.ACT_HORA < :PDT_ACT_HORA_FINA ORDER BY "
         "E.ACT_HORA"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base.toStdString());
        // The 3 is the company code looked for in the text; the result carries :P_COD_EMPR in its
        // place.
        EXPECT_EQ(master::ConstruirSentenciaFiltroFecha(c.base, c.alias, 3), c.sentencia);
    }
    // Company 31 starts with the digit 3 but is another company, so the number has to match whole.
    // Without a match the function throws instead of returning a statement that lacks the company
    // condition.
    try {
        master::ConstruirSentenciaFiltroFecha(u"SELECT * FROM T WHERE COD_EMPR = 31"_s, QString(),
                                              3);
        ADD_FAILURE() << "a statement without the company condition was built";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), master::textos::ConsultaSinCondicionEmpresa());
    }
}

TEST(FiltroFecha, RangeRunsFromTheFirstMidnightToTheOneAfterTheLastDay)
{
    // The end is the midnight after the last day, so a record at 23:59 on that day is still
    // included. Adding a day has to cross months, years and leap days: 29/02/2024 ends on
    // 01/03/2024, and 31/12/2026 on 01/01/2027. In the last case the start is later than the end
    // as a raw value, 0.75 against 0.25, but both are the same day and are accepted.
    const struct
    {
        TDateTime inicio, fin;
        TDateTime desde, hasta;
    } casos[] = {
        {dia(2026, 3, 10), dia(2026, 3, 10), dia(2026, 3, 10), dia(2026, 3, 11)},
        {dia(2026, 2, 28), dia(2026, 2, 28), dia(2026, 2, 28), dia(2026, 3, 1)},
        {dia(2024, 2, 28), dia(2024, 2, 29), dia(2024, 2, 28), dia(2024, 3, 1)},
        {dia(2026, 12, 1), dia(2026, 12, 31), dia(2026, 12, 1), dia(2027, 1, 1)},
        // A time of day counts as its day.
        {dia(2026, 3, 10) + 0.75, dia(2026, 3, 10) + 0.25, dia(2026, 3, 10), dia(2026, 3, 11)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio.toQDate().toString(Qt::ISODate).toStdString());
        const master::RangoFechas r = master::RangoFiltroFecha(c.inicio, c.fin);
        EXPECT_EQ(r.inicio, c.desde);
        EXPECT_EQ(r.fin, c.hasta);
    }
    // One day backwards is enough to be refused, while equal days are valid, as the first case
    // above shows.
    try {
        master::RangoFiltroFecha(dia(2026, 3, 11), dia(2026, 3, 10));
        ADD_FAILURE() << "a start after the end was accepted";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), master::textos::fechasAuditoriaInconsistentes());
    }
}

TEST(FiltroFecha, RestoreTypeOfEachParameterType)
{
    // The codes are written as plain numbers, so a change in a constant's value fails here.
    // LargeInt, Memo, Blob and Unknown share 12, so the code alone cannot tell which of them a
    // parameter had.
    const struct
    {
        FieldType tipo;
        short tipoDato;
    } casos[] = {
        {FieldType::String, 256},  {FieldType::SmallInt, 2}, {FieldType::Integer, 3},
        {FieldType::Boolean, 11},  {FieldType::Float, 5},    {FieldType::DateTime, 7},
        {FieldType::LargeInt, 12}, {FieldType::Memo, 12},    {FieldType::Blob, 12},
        {FieldType::Unknown, 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(platform::appserver::fieldTypeName(c.tipo).toStdString());
        EXPECT_EQ(master::TipoDatoParametro(c.tipo), c.tipoDato);
    }
}

TEST(FiltroFecha, KeptParametersComeBackInTheirTypesUnderAnyLetterCase)
{
    // The values would reveal a wrong type: 70000 does not fit in a SmallInt, 1.5 would lose its
    // fraction as a whole number, and + 0.5 is a noon that a date without time would drop.
    // PST_NULO gets a type but no value.
    platform::dataset::TParams antes;
    antes.add(u"PST_EST"_s, FieldType::String).setValue(Variant(u"A"_s));
    antes.add(u"PSM_NIV"_s, FieldType::SmallInt).setValue(Variant(4));
    antes.add(u"PIN_NUM"_s, FieldType::Integer).setValue(Variant(70000));
    antes.add(u"PFL_SAL"_s, FieldType::Float).setValue(Variant(1.5));
    antes.add(u"PBO_ACT"_s, FieldType::Boolean).setValue(Variant(true));
    antes.add(u"PDT_DESDE"_s, FieldType::DateTime).setValue(Variant(dia(2026, 3, 10) + 0.5));
    antes.add(u"PST_NULO"_s, FieldType::String);
    const master::ParametrosGuardados guardados = master::GuardarParametros(antes);
    EXPECT_EQ(guardados.value(u"PDT_DESDE"_s).TIP_DATO, master::varDate);

    // The new statement's parameters: names in other letter cases, no types yet, one unknown.
    platform::dataset::TParams despues;
    despues.syncNames({u"pst_est"_s, u"Psm_Niv"_s, u"PIN_NUM"_s, u"PFL_SAL"_s, u"PBO_ACT"_s,
                       u"pdt_desde"_s, u"PST_NULO"_s, u"P_COD_EMPR"_s});
    // Matching ignores letter case, so pst_est receives what PST_EST held. P_COD_EMPR was not
    // among the saved ones and has to stay untyped and null.
    master::RestaurarParametros(despues, guardados);

    // Whole numbers are expected as 64-bit variants although they were set from int. For PST_NULO
    // the type returns even though the value is null.
    const struct
    {
        const char16_t* nombre;
        FieldType tipo;
        Variant valor;
    } esperados[] = {
        {u"PST_EST", FieldType::String, Variant(u"A"_s)},
        {u"PSM_NIV", FieldType::SmallInt, Variant(std::int64_t{4})},
        {u"PIN_NUM", FieldType::Integer, Variant(std::int64_t{70000})},
        {u"PFL_SAL", FieldType::Float, Variant(1.5)},
        {u"PBO_ACT", FieldType::Boolean, Variant(true)},
        {u"PDT_DESDE", FieldType::DateTime, Variant(dia(2026, 3, 10) + 0.5)},
        {u"PST_NULO", FieldType::String, Variant::null()},
        {u"P_COD_EMPR", FieldType::Unknown, Variant::null()},
    };
    for (const auto& e : esperados) {
        const QString nombre = QString::fromUtf16(e.nombre);
        SCOPED_TRACE(nombre.toStdString());
        // The names looked up are in capitals while some parameters were created in lower case, so
        // this lookup has to ignore case as well.
        const platform::dataset::TParam& p = despues.paramByName(nombre);
        EXPECT_EQ(p.dataType(), e.tipo);
        // The type name is added to a failure because two variants of different types can print
        // alike.
        EXPECT_EQ(p.value(), e.valor) << p.value().typeName().toStdString();
    }
}

/*
 * Drives the TZSDBQbe selection button against a dataset on a real server connection and compares
 * the rows and the statement text it produces with results worked out in C++ from small row
 * tables. The tests mostly share one path: set the conditions and the order, call apply(), then
 * read the dataset back through rows(). QbeTest covers the mode that wraps the base statement in
 * an outer select, QbeMasterTest the master mode that extends the statement in place, and
 * QbeFields the list of offered fields, without a server. SetDataset() and the settings have to
 * come before Inicializar(), which takes the dataset's current statement as the base and opens it
 * when the connection is up.
 */
#include "dbfixture.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "modal.h"
#include "prompts.h"
#include "sqlappserver.h"
#include "testsupport.h"
#include "zsdbqbe.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::CondicionQbe;
using platform::forms::Operador;
using platform::forms::OrdenQbe;
using platform::forms::ScriptedPrompts;
using platform::forms::TZSDBQbe;
namespace msg = platform::forms::msg;

namespace {

// The requests of the fixture, as the base statement lists them.
struct Request
{
    // Results are compared by this number alone, so each request of the fixture needs its own.
    int rmt_soli;
    int cod_empl;
    QString nom_empl;
    QString ape_empl;
    QDateTime fec_soli;
};

// Leaving out the time gives midnight, which puts a row on the very first instant of its day.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The rows are listed by ascending rmt_soli, and matching() relies on it: its output can then be
// compared directly with sorted(rows()).
const QList<Request>& requests()
{
    // The values are picked to sit on edges. Request 3 is one minute before the 15th, request 1 is
    // in the middle of it and request 2 starts the 16th. PEREZ_GOMEZ and PEREZXGOMEZ differ only
    // where an underscore would act as a wildcard. Requests 1 and 5 share employee 101, so a sort
    // by employee needs a second key.
    static const QList<Request> rows = {
        {1, 101, QStringLiteral("ANA"), QStringLiteral("GARCIA"), at(2026, 11, 15, 14, 30)},
        {2, 102, QStringLiteral("LUIS"), QStringLiteral("PEREZ_GOMEZ"), at(2026, 11, 16)},
        {3, 103, QStringLiteral("MARIA"), QStringLiteral("100% RIOS"), at(2026, 11, 14, 23, 59)},
        {4, 104, QStringLiteral("PEDRO"), QStringLiteral("PEREZXGOMEZ"), at(2026, 12, 1)},
        {5, 101, QStringLiteral("ANA"), QStringLiteral("GARCIA"), at(2026, 10, 1)},
    };
    return rows;
}

// The same columns under names that only exist in the result: cod_empl is in both tables and
// fec_soli is an expression, so neither could be filtered inside the base statement as written.
const QString base = QStringLiteral(
    "select a.cod_empl, a.nom_empl, a.ape_empl, c.rmt_soli, coalesce(c.fec_soli, c.act_hora) as "
    "fec_soli from bi_emple a, nm_prtso c where a.cod_empr = c.cod_empr and a.cod_empl = "
    "c.cod_empl and a.cod_empr = :cod_empr");

// Holds one dataset on the joined statement and one button on it, already initialised, so a test
// can go straight to setConditions() and apply().
class QbeTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would run with no server behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Employee 101 occurs in two requests but must be inserted once: a second bi_emple row for
        // it, if accepted, would make the join return requests 1 and 5 twice.
        QList<int> employees;
        for (const Request& r : requests()) {
            if (!employees.contains(r.cod_empl)) {
                employees << r.cod_empl;
                exec(
                    {QStringLiteral("insert into bi_emple (cod_empr, cod_empl, nom_empl, ape_empl) "
                                    "values (1, :e, :n, :a)"),
                     r.cod_empl, r.nom_empl, r.ape_empl});
            }
            exec({QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_empl, nro_cont, "
                                 "fec_soli, pro_cesa) values (1, :r, :e, 'C1', :f, 'N')"),
                  r.rmt_soli, r.cod_empl, TDateTime::fromQDateTime(r.fec_soli)});
        }
        // Another company's request of the same employee never shows.
        exec({QStringLiteral("insert into bi_emple (cod_empr, cod_empl, nom_empl, ape_empl) values "
                             "(2, 101, 'ANA', 'GARCIA')")});
        // Its number, 6, is not in requests(), so the row would break the comparisons if it came
        // through the company filter.
        exec({QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_empl, nro_cont, "
                             "fec_soli, pro_cesa) values (2, 6, 101, 'C1', :f, 'N')"),
              TDateTime::fromQDateTime(at(2026, 11, 15))});

        // The order matters here: the statement is set before its cod_empr parameter gets a value,
        // and both before Inicializar(), which opens the dataset with them.
        ds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("QryPrueba"));
        ds->setRemoteServer(dcom.get());
        ds->setProviderName(QStringLiteral("DtsPQBE"));
        ds->setCommandText(base);
        ds->paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
        qbe = std::make_unique<TZSDBQbe>(nullptr, QStringLiteral("ZSDBQbe1"));
        qbe->SetDataset(ds.get());
        qbe->Inicializar(false);
    }
    void TearDown() override
    {
        // The button refers to the dataset and the dataset to the connection, so they go in that
        // order, ahead of the base class. After a skipped SetUp both pointers are null and the
        // resets do nothing.
        qbe.reset();
        ds.reset();
        ServerTest::TearDown();
    }

    // The requests the dataset holds, in its order.
    QList<int> rows()
    {
        // Walks the dataset's own cursor and leaves it at the end; first() makes repeated calls
        // give the same list.
        QList<int> out;
        for (ds->first(); !ds->eof(); ds->next())
            out << static_cast<int>(ds->fieldByName(QStringLiteral("rmt_soli")).asInteger());
        return out;
    }
    // The expected side of a comparison: the same selection written as a C++ predicate, in the
    // order of requests().
    static QList<int> matching(const std::function<bool(const Request&)>& keep)
    {
        QList<int> out;
        for (const Request& r : requests())
            if (keep(r))
                out << r.rmt_soli;
        return out;
    }
    // For selections without an order, where SQL promises none. It takes the list by value, so the
    // caller's copy keeps its order.
    static QList<int> sorted(QList<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    // Declared before the button so that, by C++ member order, it is also destroyed after it.
    std::unique_ptr<SClientDataSet> ds;
    std::unique_ptr<TZSDBQbe> qbe;
};

// Drops the time so that the predicates compare dates as the button is expected to.
QDate day(const Request& r)
{
    return r.fec_soli.date();
}

} // namespace

// Pairs each selection with a predicate that states the same rule, so the expected rows follow the
// fixture data instead of being written out.
TEST_P(QbeTest, ConditionsSelectTheRowsTheyDescribe)
{
    const QDate d15(2026, 11, 15);
    struct Case
    {
        QList<CondicionQbe> conditions;
        std::function<bool(const Request&)> keep;
    };
    // For 15/11/2026, Igual keeps request 1 only, MenorIgual keeps 1, 3 and 5, and Menor keeps 3
    // and 5, since 23:59 on the 14th is still the day before. Entre includes both end days, giving
    // 1, 2 and 3, and its field name is in capitals to show that letter case does not matter.
    // PEREZ_ keeps request 2 and must not pick up PEREZXGOMEZ.
    const QList<Case> cases = {
        // Dates compare by day: a request at 14:30 is on the 15th.
        {{{QStringLiteral("fec_soli"), Operador::Igual, QStringLiteral("15/11/2026"), {}}},
         [&](const Request& r) { return day(r) == d15; }},
        {{{QStringLiteral("fec_soli"), Operador::Distinto, QStringLiteral("15/11/2026"), {}}},
         [&](const Request& r) { return day(r) != d15; }},
        {{{QStringLiteral("fec_soli"), Operador::MenorIgual, QStringLiteral("15/11/2026"), {}}},
         [&](const Request& r) { return day(r) <= d15; }},
        {{{QStringLiteral("fec_soli"), Operador::Menor, QStringLiteral("15/11/2026"), {}}},
         [&](const Request& r) { return day(r) < d15; }},
        {{{QStringLiteral("fec_soli"), Operador::Mayor, QStringLiteral("15/11/2026"), {}}},
         [&](const Request& r) { return day(r) > d15; }},
        {{{QStringLiteral("FEC_SOLI"), Operador::Entre, QStringLiteral("14/11/2026"),
           QStringLiteral("16/11/2026")}},
         [&](const Request& r) { return day(r) >= d15.addDays(-1) && day(r) <= d15.addDays(1); }},
        // Wildcards typed by the user match themselves.
        {{{QStringLiteral("ape_empl"), Operador::Contiene, QStringLiteral("0%"), {}}},
         [](const Request& r) { return r.ape_empl.contains(QStringLiteral("0%")); }},
        {{{QStringLiteral("ape_empl"), Operador::EmpiezaPor, QStringLiteral("PEREZ_"), {}}},
         [](const Request& r) { return r.ape_empl.startsWith(QStringLiteral("PEREZ_")); }},
        {{{QStringLiteral("ape_empl"), Operador::Contiene, QStringLiteral("garc"), {}}},
         [](const Request& r) {
             // Contiene ignores letter case, so garc finds GARCIA in requests 1 and 5. Igual does
             // not, as the test of the upper case setting shows.
             return r.ape_empl.contains(QStringLiteral("garc"), Qt::CaseInsensitive);
         }},
        {{{QStringLiteral("nom_empl"), Operador::Igual, QStringLiteral("ANA"), {}}},
         [](const Request& r) { return r.nom_empl == QLatin1String("ANA"); }},
        {{{QStringLiteral("cod_empl"), Operador::Entre, QStringLiteral("102"),
           QStringLiteral("103")}},
         [](const Request& r) { return r.cod_empl >= 102 && r.cod_empl <= 103; }},
        {{{QStringLiteral("rmt_soli"), Operador::MayorIgual, QStringLiteral("4"), {}}},
         [](const Request& r) { return r.rmt_soli >= 4; }},
        // A value is only ever a value.
        {{{QStringLiteral("nom_empl"), Operador::Igual, QStringLiteral("x' or '1'='1"), {}}},
         [](const Request&) { return false; }},
        {{{QStringLiteral("cod_empl"), Operador::Igual, QStringLiteral("101"), {}},
          {QStringLiteral("fec_soli"), Operador::Menor, QStringLiteral("01/11/2026"), {}}},
         [](const Request& r) { return r.cod_empl == 101 && day(r) < QDate(2026, 11, 1); }},
    };
    // One button serves all the cases, so each pass replaces the conditions and clears the order
    // left by the one before.
    for (const Case& c : cases) {
        qbe->setConditions(c.conditions);
        qbe->setOrden({});
        qbe->apply();
        // The failure text prints the typed value beside the statement because the statement
        // itself only holds parameter names.
        EXPECT_EQ(sorted(rows()), matching(c.keep))
            << ds->commandText().toStdString() << " / " << c.conditions.first().value.toStdString();
    }
}

// Checks the text of the wrapped statement, the numbering of its parameters and the values bound
// to them.
TEST_P(QbeTest, TheStatementWrapsTheBaseAndCarriesNoValue)
{
    const QString typed = QStringLiteral("x' or '1'='1");
    // Two conditions with three values between them, so the numbering can be seen to count values
    // and not conditions.
    qbe->setConditions({{QStringLiteral("nom_empl"), Operador::Igual, typed, {}},
                        {QStringLiteral("cod_empl"), Operador::Entre, QStringLiteral("101"),
                         QStringLiteral("103")}});
    // The flag set to true asks for descending order.
    qbe->setOrden({{QStringLiteral("fec_soli"), true}});
    qbe->apply();
    const QString text = ds->commandText();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("select * from (") + base + QStringLiteral(") q where ")))
        << text.toStdString();
    // The typed text has quotes of its own; it may reach the dataset as a parameter value but must
    // not appear in the statement.
    EXPECT_FALSE(text.contains(typed));
    // Field names as the dataset has them (the engines differ in letter case).
    EXPECT_TRUE(text.endsWith(QStringLiteral(" order by fec_soli desc"), Qt::CaseInsensitive))
        << text.toStdString();
    // The first condition takes number 1 and the range takes 2 and 3. Kquery() gives the
    // conditions without the where, and lowering its case evens out the spelling of field names
    // and parameters.
    EXPECT_EQ(qbe->Kquery().toLower(),
              QStringLiteral("nom_empl = :pqb_1 and cod_empl between :pqb_2 and :pqb_3"));
    EXPECT_EQ(ds->paramByName(QStringLiteral("PQB_1")).asString(), typed);
    // Values typed for a numeric field are converted before they are bound, so they read back as
    // numbers.
    EXPECT_EQ(ds->paramByName(QStringLiteral("PQB_2")).asFloat(), 101.0);
    EXPECT_EQ(ds->paramByName(QStringLiteral("PQB_3")).asFloat(), 103.0);

    // A second selection starts again from the base, not from the first one's statement.
    qbe->setConditions({{QStringLiteral("rmt_soli"), Operador::Igual, QStringLiteral("2"), {}}});
    // The order outlives an apply(), so it has to be cleared for the exact comparison below.
    qbe->setOrden({});
    qbe->apply();
    // The parameter numbers start again at 1 as well, and the base appears once, not nested in the
    // former select.
    EXPECT_EQ(ds->commandText().compare(QStringLiteral("select * from (") + base +
                                            QStringLiteral(") q where rmt_soli = :PQB_1"),
                                        Qt::CaseInsensitive),
              0)
        << ds->commandText().toStdString();
    EXPECT_EQ(rows(), QList<int>{2});
}

// With no conditions all five requests stay. Employee 101 comes first with its newer request
// ahead, so the expected list is 1, 5, 2, 3, 4.
TEST_P(QbeTest, SortOrderFollowsTheKeysGiven)
{
    qbe->setOrden({{QStringLiteral("cod_empl"), false}, {QStringLiteral("fec_soli"), true}});
    qbe->apply();
    QList<Request> expected = requests();
    // The same two keys in C++: employee ascending, then date descending. The result is compared
    // unsorted because the order is what is being tested.
    std::sort(expected.begin(), expected.end(), [](const Request& a, const Request& b) {
        return a.cod_empl != b.cod_empl ? a.cod_empl < b.cod_empl : a.fec_soli > b.fec_soli;
    });
    QList<int> ids;
    for (const Request& r : expected)
        ids << r.rmt_soli;
    EXPECT_EQ(rows(), ids);
    // An order alone is not a condition, so Kquery() stays empty.
    EXPECT_TRUE(qbe->Kquery().isEmpty());
}

// The fixed order is the only one while the user has given no keys, and comes after the user's
// keys once there are some.
TEST_P(QbeTest, AFixedOrderFollowsTheUsersKeys)
{
    qbe->setOrdenFijo({QStringLiteral("cod_empl"), QStringLiteral("fec_soli")});
    qbe->setConditions({{QStringLiteral("cod_empl"), Operador::Entre, QStringLiteral("101"),
                         QStringLiteral("103")}});
    qbe->apply();
    // Compared with letter case, unlike the user's keys further down: the fixed names go into the
    // statement as they were given.
    EXPECT_TRUE(ds->commandText().endsWith(QStringLiteral(" order by cod_empl, fec_soli")))
        << ds->commandText().toStdString();
    QList<Request> expected;
    for (const Request& r : requests())
        if (r.cod_empl >= 101 && r.cod_empl <= 103)
            expected << r;
    // Here both keys ascend, so employee 101 gives its October request first and the list is 5, 1,
    // 2, 3.
    std::sort(expected.begin(), expected.end(), [](const Request& a, const Request& b) {
        return a.cod_empl != b.cod_empl ? a.cod_empl < b.cod_empl : a.fec_soli < b.fec_soli;
    });
    QList<int> ids;
    for (const Request& r : expected)
        ids << r.rmt_soli;
    EXPECT_EQ(rows(), ids);

    qbe->setConditions({});
    qbe->setOrden({{QStringLiteral("fec_soli"), true}});
    qbe->apply();
    // The fixed list is added whole even when it repeats a key. The second fec_soli changes
    // nothing, as rows equal on the first one are equal on it too.
    EXPECT_TRUE(ds->commandText().endsWith(
        QStringLiteral(" order by fec_soli desc, cod_empl, fec_soli"), Qt::CaseInsensitive))
        << ds->commandText().toStdString();
    qbe->setOrdenFijo({QStringLiteral("cod_empl; drop table x")});
    // The setter has already taken the name; the refusal is expected from apply(), when the order
    // is built.
    EXPECT_THROW(qbe->apply(), platform::Exception);
}

// Each refused selection must throw with its exact message and leave the statement, the open state
// and the rows of the last good selection.
TEST_P(QbeTest, InvalidSelectionsAreRefusedAndLeaveTheDatasetAsItWas)
{
    // Starts from a selection that narrows the rows to 1 and 2, so a fallback to the bare base
    // would show up as a change.
    qbe->setConditions({{QStringLiteral("rmt_soli"), Operador::Menor, QStringLiteral("3"), {}}});
    qbe->apply();
    const QString before = ds->commandText();
    const QList<int> rowsBefore = rows();
    struct Case
    {
        CondicionQbe condition;
        QString message;
    };
    // Messages about a value or an operator name the field by its display label, which is read
    // from the dataset; a field that is not known is named as it was typed.
    const auto label = [&](const char* field) {
        return ds->fieldByName(QString::fromLatin1(field)).displayLabel();
    };
    // nro_cont is a column of nm_prtso but not of the base's select list, so the result has no
    // such field. 15/11/26 fails for its two-digit year, and 31/02/2026 has the right form but is
    // no date. Contiene is refused on a number, and Entre needs both of its values.
    const QList<Case> cases = {
        // Not a field of the dataset, or not a plain name.
        {{QStringLiteral("nro_cont"), Operador::Igual, QStringLiteral("C1"), {}},
         msg::campoNoValido(QStringLiteral("nro_cont"))},
        {{QStringLiteral("rmt_soli) or (1=1"), Operador::Igual, QStringLiteral("1"), {}},
         msg::campoNoValido(QStringLiteral("rmt_soli) or (1=1"))},
        {{QStringLiteral("fec_soli"), Operador::Igual, QStringLiteral("15/11/26"), {}},
         msg::valorNoValido(label("fec_soli"), QStringLiteral("15/11/26"))},
        {{QStringLiteral("fec_soli"), Operador::Igual, QStringLiteral("31/02/2026"), {}},
         msg::valorNoValido(label("fec_soli"), QStringLiteral("31/02/2026"))},
        {{QStringLiteral("rmt_soli"), Operador::Igual, QStringLiteral("dos"), {}},
         msg::valorNoValido(label("rmt_soli"), QStringLiteral("dos"))},
        {{QStringLiteral("rmt_soli"), Operador::Contiene, QStringLiteral("2"), {}},
         msg::condicionNoValida(label("rmt_soli"), msg::operadorContiene())},
        {{QStringLiteral("nom_empl"), Operador::Igual, QString(), {}},
         msg::faltaValor(label("nom_empl"))},
        {{QStringLiteral("cod_empl"), Operador::Entre, QStringLiteral("1"), QString()},
         msg::faltaValor(label("cod_empl"))},
    };
    for (const Case& c : cases) {
        qbe->setConditions({c.condition});
        // Catching by hand instead of using EXPECT_THROW gives access to the message, and
        // ADD_FAILURE lets the remaining cases run.
        try {
            qbe->apply();
            ADD_FAILURE() << "accepted " << c.condition.field.toStdString();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Checked after each case, so one that leaves a trace is reported under its own pass and
        // not at the end.
        EXPECT_EQ(ds->commandText(), before);
        EXPECT_TRUE(ds->active());
        EXPECT_EQ(rows(), rowsBefore);
    }
    // An order on a field that is not offered is refused as well.
    qbe->setConditions({});
    // The conditions were emptied first so that only the order can cause the refusal. cod_empr is
    // used in the base's where but is not in its select list.
    qbe->setOrden({{QStringLiteral("cod_empr"), false}});
    EXPECT_THROW(qbe->apply(), platform::Exception);
    EXPECT_EQ(ds->commandText(), before);
}

// The same lower case value is tried with the setting off and on: ana finds nothing against ANA at
// first, then requests 1 and 5.
TEST_P(QbeTest, UpperCaseSettingComparesTextsInUpperCase)
{
    for (const bool upper : {false, true}) {
        qbe->setMayusculas(upper);
        qbe->setConditions(
            {{QStringLiteral("nom_empl"), Operador::Igual, QStringLiteral("ana"), {}}});
        qbe->apply();
        EXPECT_EQ(sorted(rows()),
                  upper ? matching([](const Request& r) { return r.nom_empl == u"ANA"; })
                        : QList<int>{});
    }
}

TEST_P(QbeTest, SetupParametrosRunsAfterTheValuesAndBeforeTheDatasetOpens)
{
    // The statement's own parameter is left to the form's handler.
    ds->paramByName(QStringLiteral("cod_empr")).setAsSmallInt(99);
    // No rows exist for company 99, which was set above, so the result is right only if the
    // handler's value is the one the dataset opens with.
    int calls = 0;
    // The handler writes to a local counter, so no apply() may run once the test body has ended.
    qbe->OnSetupParametros = [&](TZSDBQbe& sender) {
        ++calls;
        EXPECT_EQ(&sender, qbe.get());
        // The dataset has to be closed at this point, since a parameter changed after opening
        // would not affect the rows already fetched.
        EXPECT_FALSE(ds->active());
        EXPECT_EQ(ds->paramByName(QStringLiteral("PQB_1")).asInteger(), 5);
        ds->paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
    };
    qbe->setConditions({{QStringLiteral("rmt_soli"), Operador::Menor, QStringLiteral("5"), {}}});
    qbe->apply();
    // One apply() calls the handler once.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sorted(rows()), matching([](const Request& r) { return r.rmt_soli < 5; }));
}

// Follows the base through three calls of Inicializar(): after the button's own selection, after a
// statement set from outside, and without a connection.
TEST_P(QbeTest, InicializarTakesTheStatementAsBaseAndOpensWhenConnected)
{
    qbe->setConditions({{QStringLiteral("rmt_soli"), Operador::Igual, QStringLiteral("1"), {}}});
    qbe->apply();
    ASSERT_EQ(rows(), QList<int>{1});

    // Inicializar after a selection of its own keeps the base and forgets the selection.
    qbe->Inicializar(false);
    // The dataset held the wrapped statement at this point. Taking that as the new base would have
    // kept the old condition inside it for good.
    EXPECT_EQ(ds->commandText(), base);
    EXPECT_TRUE(qbe->Kquery().isEmpty());
    EXPECT_TRUE(qbe->conditions().isEmpty());
    EXPECT_EQ(sorted(rows()), matching([](const Request&) { return true; }));

    // A statement given by someone else becomes the new base.
    const QString other = base + QStringLiteral(" and c.rmt_soli <> 3");
    // The base ends inside its where clause, so the extra condition can simply be appended to it.
    // The rows expected are 1, 2, 4 and 5.
    ds->close();
    ds->setCommandText(other);
    qbe->Inicializar(false);
    EXPECT_EQ(qbe->baseStatement(), other);
    EXPECT_EQ(sorted(rows()), matching([](const Request& r) { return r.rmt_soli != 3; }));

    // A dataset that cannot reach its server yet is left closed.
    dcom->setConnected(false);
    // With the connection down, Inicializar() is expected to return without throwing.
    ds->close();
    qbe->Inicializar(false);
    EXPECT_FALSE(ds->active());
    // The connection is put back before the fixture is taken down.
    dcom->setConnected(true);
}

// Runs the dialog twice with a scripted user: first a valid range with an order, then a date in
// the wrong format.
TEST_P(QbeTest, TheDialogRunsModallyAndAppliesTheSelection)
{
    // Takes the place of the message prompts and records them, so the test can read in asked()
    // what the user would have been told.
    ScriptedPrompts prompts;
    // The dialog runs through the modal runner: the driver plays the user, with the watched form
    // disabled meanwhile.
    QWidget watched;
    platform::forms::watchModal(&watched);
    std::function<void(QDialog&)> user;
    int runs = 0;
    bool watchedWasEnabled = true;
    // Called in place of the dialog's own modal loop. It notes whether the watched form is enabled
    // while the dialog is up.
    const auto previous = platform::forms::setModalDriver([&](QDialog& d) {
        ++runs;
        watchedWasEnabled = watched.isEnabled();
        // Rejected is set first, so an Accepted result can only come from what the scripted user
        // does.
        d.setResult(QDialog::Rejected);
        user(d);
        return d.result();
    });
    // A failed ASSERT leaves the test early, and the driver holds references to locals. The guard
    // is declared after them, so it runs before they are destroyed.
    const auto restore = qScopeGuard([&] {
        platform::forms::setModalDriver(previous);
        platform::forms::unwatchModal(&watched);
    });

    // The rows' widgets are named after the dataset's fields.
    const auto widgetName = [&](const char* prefix, const char* field) {
        // findChild matches names by exact case and the engines spell field names differently, so
        // the name is taken from the dataset's own field.
        return QString::fromLatin1(prefix) +
               ds->fieldByName(QString::fromLatin1(field)).fieldName();
    };
    const auto combo = [&](QDialog& d, const QString& name) {
        auto* c = d.findChild<QComboBox*>(name);
        // A lambda that returns a value cannot use ASSERT_NE, so a missing widget is reported here
        // by name.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    };
    const auto edit = [&](QDialog& d, const QString& name) {
        auto* e = d.findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e;
    };
    // Read inside the callback, while the dialog is up, and checked after it has closed.
    bool hastaEnabled = false;
    user = [&](QDialog& d) {
        QComboBox* op = combo(d, widgetName("Condicion_", "fec_soli"));
        // Entre is chosen first because the second value's box is expected to be enabled by that
        // choice.
        op->setCurrentIndex(op->findText(msg::operadorEntre()));
        hastaEnabled = edit(d, widgetName("Hasta_", "fec_soli"))->isEnabled();
        edit(d, widgetName("Valor_", "fec_soli"))->setText(QStringLiteral("14/11/2026"));
        edit(d, widgetName("Hasta_", "fec_soli"))->setText(QStringLiteral("15/11/2026"));
        // Entry 2 of the order box is the descending one, as the expected rows below show.
        combo(d, widgetName("Orden_", "rmt_soli"))->setCurrentIndex(2);
        // click() runs the button's handler before it returns, so the dialog's result is already
        // set when the callback ends.
        d.findChild<QPushButton*>(QStringLiteral("BtnAceptar"))->click();
    };
    qbe->click();
    ASSERT_EQ(runs, 1);
    EXPECT_FALSE(watchedWasEnabled);
    EXPECT_TRUE(watched.isEnabled());
    EXPECT_TRUE(hastaEnabled);
    EXPECT_EQ(qbe->dialog()->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.asked().isEmpty());
    // The range keeps requests 1 and 3, and the descending order turns them into 3, 1.
    QList<int> expected = matching([](const Request& r) {
        return day(r) >= QDate(2026, 11, 14) && day(r) <= QDate(2026, 11, 15);
    });
    // Sorting through reverse iterators leaves the list in descending order.
    std::sort(expected.rbegin(), expected.rend());
    EXPECT_EQ(rows(), expected);

    // A value that does not read is told, and the dialog stays with the last good selection.
    int resultAfterBadValue = -1;
    // Only the first value is typed over; the operator and the second value are left as the dialog
    // shows them.
    user = [&](QDialog& d) {
        edit(d, widgetName("Valor_", "fec_soli"))->setText(QStringLiteral("14-11-2026"));
        d.findChild<QPushButton*>(QStringLiteral("BtnAceptar"))->click();
        // Kept before reject(), which would set the same result and hide whether the bad value had
        // been accepted. The initial -1 would show that this line was not reached.
        resultAfterBadValue = d.result();
        d.reject();
    };
    qbe->click();
    ASSERT_EQ(runs, 2);
    EXPECT_EQ(resultAfterBadValue, QDialog::Rejected);
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first().kind, platform::forms::Prompts::Kind::Error);
    EXPECT_EQ(prompts.asked().first().text,
              msg::valorNoValido(ds->fieldByName(QStringLiteral("fec_soli")).displayLabel(),
                                 QStringLiteral("14-11-2026")));
    // The button still holds the first run's condition, not the text that was refused.
    ASSERT_EQ(qbe->conditions().size(), 1);
    EXPECT_EQ(qbe->conditions().first().value, QStringLiteral("14/11/2026"));
    EXPECT_EQ(rows(), expected);
}

// The TEST_P bodies above run only through this instantiation, once for each engine it supplies.
ZN_INSTANTIATE_ENGINES(QbeTest);

// Needs no connection, because the fields come from definitions added by hand.
TEST(QbeFields, OfferedFieldsLeaveOutExcludedCalculatedAndBinaryOnes)
{
    SClientDataSet ds;
    // The last member of each definition marks a calculated field, which is set for total only.
    // bmp_repo drops out for its binary type, and the others are offered unless the exclusion list
    // names them.
    for (const FieldDef& d :
         {FieldDef{QStringLiteral("COD_EMPR"), FieldType::SmallInt, 0, {}, false},
          FieldDef{QStringLiteral("nro_cont"), FieldType::String, 12, QStringLiteral("Contrato"),
                   false},
          FieldDef{QStringLiteral("act_usua"), FieldType::String, 8, {}, false},
          FieldDef{QStringLiteral("POR_REAJ"), FieldType::Float, 0, {}, false},
          FieldDef{QStringLiteral("bmp_repo"), FieldType::Blob, 0, {}, false},
          FieldDef{QStringLiteral("total"), FieldType::Float, 0, {}, true},
          FieldDef{QStringLiteral("val_prit"), FieldType::Float, 0, {}, false}})
        ds.addFieldDef(d);
    // Declared after the dataset it points to, so it is destroyed first.
    TZSDBQbe qbe;
    qbe.SetDataset(&ds);
    // Each entry may hold several names separated by commas. Spaces, letter case, a trailing comma
    // and a name the dataset lacks, such as ACT_HORA, must all be accepted.
    qbe.setExcluirCampos(
        {QStringLiteral("cod_empr, ACT_USUA,ACT_HORA"), QStringLiteral("por_reaj,")});
    // Asks the button again on each call, so it also shows the effect of the later Inicializar().
    const auto names = [&] {
        QStringList out;
        for (const auto& c : qbe.campos())
            out << c.name;
        return out;
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("nro_cont"), QStringLiteral("val_prit")}));
    EXPECT_EQ(qbe.campos().first().label, QStringLiteral("Contrato"));
    // The auditor also sees the audit columns.
    qbe.Inicializar(true);
    // act_usua comes back in its place in the dataset, between the other two, while cod_empr and
    // por_reaj stay excluded for the auditor too.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("nro_cont"), QStringLiteral("act_usua"),
                                    QStringLiteral("val_prit")}));
}

namespace {

// The employees of the master-mode fixture: company 1 and company 5.
struct Employee
{
    int cod_empr;
    int cod_empl;
    QString nom_empl;
};

const QList<Employee>& employees()
{
    // ANA exists in both companies, so a condition on the name gives 101 and 503 without a company
    // filter and only 503 for company 5.
    static const QList<Employee> rows = {
        {1, 101, QStringLiteral("ANA")},   {1, 102, QStringLiteral("LUIS")},
        {5, 501, QStringLiteral("MARIA")}, {5, 502, QStringLiteral("PEDRO")},
        {5, 503, QStringLiteral("ANA")},
    };
    return rows;
}

// Unlike the other fixture, SetUp leaves the button unset and the dataset without a statement:
// each test calls start() with its own base and settings.
class QbeMasterTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const Employee& e : employees())
            exec({QStringLiteral("insert into bi_emple (cod_empr, cod_empl, nom_empl, ape_empl) "
                                 "values (:c, :e, :n, 'X')"),
                  e.cod_empr, e.cod_empl, e.nom_empl});
        ds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("QryMaestro"));
        ds->setRemoteServer(dcom.get());
        ds->setProviderName(QStringLiteral("DtsPQBE"));
    }
    void TearDown() override
    {
        qbe.reset();
        ds.reset();
        ServerTest::TearDown();
    }

    // A master-mode button on the base statement, initialised (which opens the dataset).
    void start(const QString& statement, const QString& alias, int tag, const QString& empresa)
    {
        // Closed before the statement changes, because an earlier case leaves the dataset open on
        // its own rows.
        ds->close();
        ds->setCommandText(statement);
        qbe = std::make_unique<TZSDBQbe>(nullptr, QStringLiteral("DBQbe1"));
        // Everything from here to SetDataset() must precede Inicializar(), which already writes
        // the company into the statement without waiting for apply().
        qbe->setModoMaestro(true);
        qbe->setAlias(alias);
        qbe->setTag(tag);
        qbe->setEmpresa(empresa);
        qbe->SetDataset(ds.get());
        qbe->Inicializar(false);
    }

    // Employees in the dataset's order. Callers compare the list unsorted, so the ORDER BY is
    // tested along with the rows.
    QList<int> rows()
    {
        QList<int> out;
        for (ds->first(); !ds->eof(); ds->next())
            out << static_cast<int>(ds->fieldByName(QStringLiteral("cod_empl")).asInteger());
        return out;
    }

    std::unique_ptr<SClientDataSet> ds;
    std::unique_ptr<TZSDBQbe> qbe;
};

// The descending order makes it visible in the rows whether the base's own ORDER BY was kept or
// replaced.
const QString aliased =
    QStringLiteral("SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E ORDER BY E.COD_EMPL DESC");
// Has a WHERE of its own, for the cases with tag 1.
const QString withWhere = QStringLiteral(
    "SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE E.COD_EMPL > 101 ORDER BY E.COD_EMPL");
const QString bare = QStringLiteral("select cod_empl, nom_empl from bi_emple");

} // namespace

// Each case gives the complete statement expected for one mix of company, alias, tag, clause and
// user selection, together with its rows in order.
TEST_P(QbeMasterTest, TheStatementIsExtendedInPlace)
{
    struct Case
    {
        const char* what;
        QString base;
        QString alias;
        // With 1 the base has its own WHERE and additions join it with AND; with 0 the first
        // addition opens the WHERE.
        int tag;
        // The text 0 means no company, so no COD_EMPR condition is added.
        QString empresa;
        QString kquery;                 // given by setKquery when not empty
        QList<CondicionQbe> conditions; // applied with the order when either is given
        QList<OrdenQbe> orden;
        QString text; // compared without regard to case: the engines name fields differently
        QList<int> rows;
    };
    const CondicionQbe ana{QStringLiteral("nom_empl"), Operador::Igual, QStringLiteral("ANA"), {}};
    // A Kquery clause goes in as given, so it brings its own first word: AND after a company,
    // WHERE when nothing came before it. Additions are placed before the base's ORDER BY, which
    // stays until the user gives an order and is then replaced. In the last case company 5 and the
    // name ANA leave only employee 503.
    const QList<Case> cases = {
        {"no company: the base as it stands",
         aliased,
         QStringLiteral("E"),
         0,
         QStringLiteral("0"),
         {},
         {},
         {},
         aliased,
         {503, 502, 501, 102, 101}},
        {"a company before the base's order",
         aliased,
         QStringLiteral("E"),
         0,
         QStringLiteral("5"),
         {},
         {},
         {},
         QStringLiteral("SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE E.COD_EMPR = 5 ORDER "
                        "BY E.COD_EMPL DESC"),
         {503, 502, 501}},
        {"tag 1: the base's condition goes on",
         withWhere,
         QStringLiteral("E"),
         1,
         QStringLiteral("5"),
         {},
         {},
         {},
         QStringLiteral("SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE E.COD_EMPL > 101 AND "
                        "E.COD_EMPR = 5 ORDER BY E.COD_EMPL"),
         {501, 502, 503}},
        {"tag 1, no company",
         withWhere,
         QStringLiteral("E"),
         1,
         QStringLiteral("0"),
         {},
         {},
         {},
         withWhere,
         {102, 501, 502, 503}},
        {"no alias: bare columns",
         bare,
         {},
         0,
         QStringLiteral("1"),
         {},
         {},
         {{QStringLiteral("cod_empl"), true}},
         QStringLiteral("select cod_empl, nom_empl from bi_emple WHERE COD_EMPR = 1 ORDER BY "
                        "cod_empl desc"),
         {102, 101}},
        {"the Kquery clause after the company",
         aliased,
         QStringLiteral("E"),
         0,
         QStringLiteral("5"),
         QStringLiteral(" AND 1=0"),
         {},
         {},
         QStringLiteral("SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE E.COD_EMPR = 5 AND "
                        "1=0 ORDER BY E.COD_EMPL DESC"),
         {}},
        {"the Kquery clause without a company",
         aliased,
         QStringLiteral("E"),
         0,
         QStringLiteral("0"),
         QStringLiteral(" WHERE 1=0"),
         {},
         {},
         QStringLiteral(
             "SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE 1=0 ORDER BY E.COD_EMPL DESC"),
         {}},
        {"a user condition opens the WHERE",
         aliased,
         QStringLiteral("E"),
         0,
         QStringLiteral("0"),
         {},
         {ana},
         {},
         QStringLiteral("SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE E.nom_empl = :PQB_1 "
                        "ORDER BY E.COD_EMPL DESC"),
         {503, 101}},
        {"a user condition and order after the company",
         aliased,
         QStringLiteral("E"),
         0,
         QStringLiteral("5"),
         {},
         {ana, {QStringLiteral("cod_empl"), Operador::Mayor, QStringLiteral("100"), {}}},
         {{QStringLiteral("nom_empl"), false}, {QStringLiteral("cod_empl"), false}},
         QStringLiteral("SELECT E.COD_EMPL, E.NOM_EMPL FROM BI_EMPLE E WHERE E.COD_EMPR = 5 AND "
                        "E.nom_empl = :PQB_1 AND E.cod_empl > :PQB_2 ORDER BY E.nom_empl, "
                        "E.cod_empl"),
         {503}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.base, c.alias, c.tag, c.empresa);
        int applied = 0;
        // Connected after start(), so nothing Inicializar() does is counted. The connection ends
        // with the button, which the next start() replaces.
        QObject::connect(qbe.get(), &TZSDBQbe::applied, [&applied] { ++applied; });
        if (!c.kquery.isEmpty())
            qbe->setKquery(c.kquery);
        // Cases without conditions or order skip apply(), to show what Inicializar() and
        // setKquery() write on their own.
        const bool select = !c.conditions.isEmpty() || !c.orden.isEmpty();
        if (select) {
            qbe->setConditions(c.conditions);
            qbe->setOrden(c.orden);
            qbe->apply();
        }
        EXPECT_EQ(ds->commandText().compare(c.text, Qt::CaseInsensitive), 0)
            << ds->commandText().toStdString();
        EXPECT_TRUE(ds->active());
        EXPECT_EQ(rows(), c.rows);
        // The signal belongs to apply(): setting a Kquery clause rewrites the statement but must
        // not send it.
        EXPECT_EQ(applied, select ? 1 : 0);
        if (!c.conditions.isEmpty()) {
            // The typed value travels as a parameter only.
            EXPECT_EQ(ds->paramByName(QStringLiteral("PQB_1")).asString(), QStringLiteral("ANA"));
            EXPECT_TRUE(qbe->Kquery().contains(QStringLiteral(":PQB_1")));
            // Kquery() returns the very piece that stands in the statement, alias included.
            EXPECT_TRUE(c.text.contains(qbe->Kquery(), Qt::CaseInsensitive));
        }
    }
}

// Follows setKquery() on an open and then on a closed dataset, and shows that a later selection
// takes the place of its clause.
TEST_P(QbeMasterTest, KqueryRewritesAtOnceAndReplacesTheUsersConditions)
{
    start(aliased, QStringLiteral("E"), 0, QStringLiteral("5"));
    qbe->setConditions({{QStringLiteral("nom_empl"), Operador::Igual, QStringLiteral("ANA"), {}}});
    qbe->apply();
    ASSERT_EQ(rows(), QList<int>{503});

    // Open: reopened on the new statement, the user's conditions gone.
    qbe->setKquery(QStringLiteral(" AND E.COD_EMPL < 503"));
    // Company 5 has employees 501 to 503. The clause removes 503, and the base's descending order
    // gives 502, 501.
    EXPECT_TRUE(ds->active());
    EXPECT_EQ(rows(), (QList<int>{502, 501}));
    EXPECT_TRUE(qbe->conditions().isEmpty());
    EXPECT_EQ(qbe->Kquery(), QStringLiteral(" AND E.COD_EMPL < 503"));

    // Closed: rewritten and left closed.
    ds->close();
    qbe->setKquery(QStringLiteral(" AND 1=0"));
    EXPECT_FALSE(ds->active());
    // The company condition is still in the statement, which is why the clause starts with AND.
    EXPECT_TRUE(ds->commandText().endsWith(QStringLiteral("AND 1=0 ORDER BY E.COD_EMPL DESC")))
        << ds->commandText().toStdString();

    // A selection without conditions drops the clause: the whole company shows.
    qbe->setConditions({});
    // apply() opens the dataset again although setKquery() had left it closed.
    qbe->apply();
    EXPECT_EQ(rows(), (QList<int>{503, 502, 501}));
    EXPECT_TRUE(qbe->Kquery().isEmpty());
}

TEST_P(QbeMasterTest, AnInvalidCompanyOrAliasIsRefusedAndChangesNothing)
{
    start(aliased, QStringLiteral("E"), 0, QStringLiteral("5"));
    const QString before = ds->commandText();
    int applied = 0;
    QObject::connect(qbe.get(), &TZSDBQbe::applied, [&applied] { ++applied; });
    // Each of these holds something besides digits: a letter, a sign, a leading space or further
    // text. None may be trimmed or cut down to the 5 it contains.
    for (const QString& empresa : {QStringLiteral("5a"), QStringLiteral("-5"), QStringLiteral(" 5"),
                                   QStringLiteral("5 OR 1=1")}) {
        // The setter takes the text without complaint and apply() refuses it, so the dataset has
        // to be intact after the throw.
        qbe->setEmpresa(empresa);
        try {
            qbe->apply();
            ADD_FAILURE() << "accepted " << empresa.toStdString();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Empresa no válida: ") + empresa);
        }
        EXPECT_EQ(ds->commandText(), before);
        EXPECT_TRUE(ds->active());
    }
    // A refused apply() does not announce a selection.
    EXPECT_EQ(applied, 0);
    // The alias, unlike the company, is checked in its setter, and the former one stays in force.
    EXPECT_THROW(qbe->setAlias(QStringLiteral("E; DROP")), platform::Exception);
    EXPECT_EQ(qbe->Alias(), QStringLiteral("E"));
}

ZN_INSTANTIATE_ENGINES(QbeMasterTest);

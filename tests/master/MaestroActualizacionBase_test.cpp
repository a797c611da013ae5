/*
 * Runs group updates and deletes built from a master query against real tables, and checks the
 * changed rows and the log row together. Grid rows become typed changes in CapturarCambios,
 * ConstruirUpdate turns them into a statement with parameters, and EjecutarGrupoRegistrado runs
 * the request on the server and records it in gn_logbo. The fixture fills the tables first and
 * reads the outcome over a second connection of its own. The failure cases check that a change and
 * its log row stand or fall together.
 */
#include "MaestroActualizacion.h"
#include "MaestroActualizacionTextos.h"
#include "MaestroTexto.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::Variant;

namespace {

// The condition on company 1 is the only thing that limits the group; the statements built from
// this query have to carry it over.
const QString kMaestro = QStringLiteral("SELECT * FROM BI_CARGO C WHERE C.COD_EMPR = 1");
const QString kUsuario = QStringLiteral("ADMIN");

// A few positions in two companies on the in-process server; group statements are built for the
// first company and must leave the second alone.
class GrupoEnBase : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip inside the base SetUp returns from that function only, so without this check the
        // fixture would go on to open a connection and insert rows.
        if (IsSkipped())
            return;
        base = platform::db::Connection::open(settings());
        // Both companies get the codes 01 to 03 and the names Cargo 1 to Cargo 3. Only cod_empr
        // tells their rows apart, so a lost company condition shows up as a change in company 2.
        for (int e = 1; e <= 2; ++e) {
            exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                                 "values (:e, 'E', :n, 900)"),
                  e, QStringLiteral("Empresa %1").arg(e)});
            for (int c = 1; c <= 3; ++c)
                exec({QStringLiteral("insert into bi_cargo (cod_empr, cod_carg, nom_carg) values "
                                     "(:e, :c, :n)"),
                      e, QStringLiteral("0%1").arg(c), QStringLiteral("Cargo %1").arg(c)});
        }
    }

    void TearDown() override
    {
        // Released before the base class tears down, in the reverse order of SetUp.
        base.reset();
        ServerTest::TearDown();
    }

    std::unique_ptr<platform::db::Connection> base; // a second connection that reads and alters

    QList<QList<QVariant>> filas(const QString& sql) { return base->run(sql, {}).rows; }
    // Ordered by code, so that a test can compare the whole list with fixed names.
    QStringList nombres(int empresa)
    {
        QStringList lista;
        for (const auto& f : base->run(QStringLiteral("select nom_carg from bi_cargo where "
                                                      "cod_empr = ? order by cod_carg"),
                                       {empresa})
                                 .rows)
            lista << f.at(0).toString();
        return lista;
    }
    // The tests read these columns by position: 0 type, 1 user, 2 table, 3 statement. There is no
    // ordering because they expect one row or none.
    QList<QList<QVariant>> logs()
    {
        return filas(QStringLiteral("select log_tipo, log_usua, log_tabl, log_regi from gn_logbo"));
    }

    // The update statement of the value grid's rows and the request that runs it.
    std::pair<QString, QList<Variant>> actualizacion(const QList<master::TArregloCampos>& grilla)
    {
        const master::SentenciaGrupo s = master::ConstruirUpdate(
            kMaestro, master::CapturarCambios(grilla, platform::FormatSettings::spanish()));
        // The values must follow the order of the placeholders: first the grid's fields, then
        // user, time and state for the three ACT_ columns. One changed name gives five entries:
        // the statement, the name, ADMIN, the server's date and M. Only the request is trimmed;
        // the statement is returned as built, for the log.
        QList<Variant> request = {s.sql.trimmed()};
        request << s.valores << kUsuario << server->BuscarFechaServidor() << QStringLiteral("M");
        return {s.sql, request};
    }
};

} // namespace

TEST_P(GrupoEnBase, UpdateChangesOnlyTheSelectionAndWritesOneLogRow)
{
    const auto [sql, request] =
        actualizacion({{QStringLiteral("NOM_CARG"), QStringLiteral("Cargo"), QStringLiteral("S"),
                        QStringLiteral("Jefe, área = 1")}});
    // The result is the number of rows changed, here the three of company 1. The value holds a
    // comma and an equals sign to show that it arrives whole, as a parameter.
    EXPECT_EQ(master::EjecutarGrupoRegistrado(*server, request, sql, QStringLiteral("E"), kUsuario,
                                              QStringLiteral("Error al actualizar: ")),
              3);
    const QString jefe = QStringLiteral("Jefe, área = 1");
    EXPECT_EQ(nombres(1), QStringList({jefe, jefe, jefe}));
    EXPECT_EQ(nombres(2), QStringList({QStringLiteral("Cargo 1"), QStringLiteral("Cargo 2"),
                                       QStringLiteral("Cargo 3")}));
    const auto log = logs();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).at(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(log.at(0).at(1).toString(), kUsuario);
    EXPECT_EQ(log.at(0).at(2).toString(), QStringLiteral("BI_CARGO"));
    // The log keeps the statement with its placeholder names, not the values that were bound to
    // them.
    EXPECT_EQ(log.at(0).at(3).toString(), sql);
}

TEST_P(GrupoEnBase, DeleteRemovesOnlyTheSelectionAndLogsItsTable)
{
    // The log text keeps the leading blank, while the request gets the statement trimmed. The last
    // check of this test compares log_regi with the blank included.
    const QString sql = QLatin1Char(' ') + master::GenerarSqlBorrado(kMaestro);
    EXPECT_EQ(master::EjecutarGrupoRegistrado(*server, {sql.trimmed()}, sql, QStringLiteral("D"),
                                              kUsuario, QStringLiteral("Error al borrar: ")),
              3);
    EXPECT_TRUE(nombres(1).isEmpty());
    EXPECT_EQ(nombres(2).size(), 3);
    const auto log = logs();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).at(0).toString(), QStringLiteral("D"));
    EXPECT_EQ(log.at(0).at(2).toString(), QStringLiteral("BI_CARGO"));
    EXPECT_EQ(log.at(0).at(3).toString(), sql);
}

TEST_P(GrupoEnBase, WithoutTheLogTableNothingChangesAndTheMessageNamesIt)
{
    // With the table renamed the log row cannot be written, so the delete and the update both have
    // to be undone.
    base->exec(QStringLiteral("ALTER TABLE GN_LOGBO RENAME TO GN_LOGBX"));
    const QString borrado = QLatin1Char(' ') + master::GenerarSqlBorrado(kMaestro);
    const auto [sql, request] = actualizacion({{QStringLiteral("NOM_CARG"), QStringLiteral("Cargo"),
                                                QStringLiteral("S"), QStringLiteral("Jefe")}});
    const struct
    {
        QList<Variant> request;
        QString sentencia, letra;
    } casos[] = {
        {{borrado.trimmed()}, borrado, QStringLiteral("D")},
        {request, sql, QStringLiteral("E")},
    };
    // Both cases run on the same rows: the update starts from the three names that the failed
    // delete must have left in place.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra.toStdString());
        try {
            master::EjecutarGrupoRegistrado(*server, c.request, c.sentencia, c.letra, kUsuario,
                                            QStringLiteral("Error: "));
            ADD_FAILURE() << "the operation stood without its log row";
        } catch (const platform::Exception& e) {
            // Built with an empty argument, the text serves as a prefix, and the rest of the
            // message is left open.
            EXPECT_TRUE(e.message().startsWith(master::textos::logNoRegistrado(QString())))
                << e.what();
        }
        // A transaction left open here would carry over into the next case.
        EXPECT_FALSE(server->inTransaction());
        EXPECT_EQ(nombres(1), QStringList({QStringLiteral("Cargo 1"), QStringLiteral("Cargo 2"),
                                           QStringLiteral("Cargo 3")}));
    }
}

TEST_P(GrupoEnBase, ARefusedStatementLeavesNoLogRow)
{
    try {
        // The column does not exist, so it is the database that refuses the statement, while the
        // log table is present and could take a row.
        master::EjecutarGrupoRegistrado(
            *server, {QStringLiteral("DELETE FROM BI_CARGO WHERE NO_SUCH_COLUMN = 1")},
            QStringLiteral(" DELETE FROM BI_CARGO WHERE NO_SUCH_COLUMN = 1"), QStringLiteral("D"),
            kUsuario, QStringLiteral("Error al borrar: "));
        ADD_FAILURE() << "the statement was not refused";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error al borrar: \r"))) << e.what();
        // Some detail has to follow the caller's prefix and the carriage return; the prefix alone
        // is not enough.
        EXPECT_GT(e.message().size(), QStringLiteral("Error al borrar: \r").size());
    }
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_EQ(nombres(1).size(), 3);
}

// Supplies the parameter of the TEST_P cases above, which gtest does not run without an
// instantiation.
ZN_INSTANTIATE_ENGINES(GrupoEnBase);

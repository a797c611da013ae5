/*
 * Records the statements of a real run over two companies, replays them on newly built copies of
 * the same database and compares the stored rows table by table. The fixture builds each database
 * from one schema and one set of demo data, so the recording meets the state it was made on. The
 * run has to come before the real database is dumped, and each replay needs a copy of its own
 * because replaying changes the rows. The second test compares only the figure each replay gives
 * for values read.
 */
#include "DemoData.h"
#include "connection.h"
#include "corrida.h"
#include "dbfixture.h"
#include "repeticion.h"
#include "schemabuilder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::db::Connection;
using platform::db::ConnectionSettings;

const platform::TDateTime Fecha = platform::TDateTime::encodeDate(2026, 12, 1);
constexpr int Contratos = 120;

// Every row of every table, each table's rows in one order whatever order the engine gave.
using Volcado = std::map<QString, std::vector<QString>>;

// Each row is flattened to one text with its fields joined by a bar, so two databases can be
// compared without knowing their columns. A null becomes a mark of its own and so differs from an
// empty string.
Volcado volcar(const ConnectionSettings& s)
{
    auto c = Connection::open(s);
    const bool pg = s.engine == ConnectionSettings::Engine::PostgreSQL;
    const QString tablas =
        pg ? QStringLiteral("select table_name from information_schema.tables where "
                            "table_schema = 'public' and table_type = 'BASE TABLE'")
           : QStringLiteral("select name from sqlite_master where type = 'table' and name not "
                            "like 'sqlite_%'");
    Volcado v;
    for (const QList<QVariant>& t : c->run(tablas, {}).rows) {
        const QString tabla = t.at(0).toString().toLower();
        std::vector<QString>& filas = v[tabla];
        // Names come from the catalogue, never from outside.
        for (const QList<QVariant>& r :
             c->run(QStringLiteral("select * from %1").arg(tabla), {}).rows) {
            QStringList campos;
            for (const QVariant& x : r)
                campos << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            filas.push_back(campos.join(QLatin1Char('|')));
        }
        std::sort(filas.begin(), filas.end());
    }
    return v;
}

// The floors replay the statements of one real run on copies of the database it ran on: each
// copy must end with the rows the real run stored.
class Repeticion : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before any database is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        connection.reset();
        m_real = base(QStringLiteral("real"));
    }
    void TearDown() override
    {
        // PostgreSQL cannot drop the database a session is connected to, so the copies are dropped
        // from the base one, and FORCE ends sessions still open on them. SQLite copies are files
        // in m_dir and go with it.
        if (isPostgres() && !m_creadas.isEmpty()) {
            auto c = Connection::open(settings());
            for (const QString& d : m_creadas)
                c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d));
        }
        EngineTest::TearDown();
    }

    // A new database with the schema and the demo, as the real run found it.
    ConnectionSettings base(const QString& parte)
    {
        ConnectionSettings s = settings();
        if (isPostgres()) {
            s.database = settings().database + QLatin1Char('_') + parte;
            auto c = Connection::open(settings());
            c->exec(QStringLiteral("CREATE DATABASE %1").arg(s.database));
            // Noted before the schema and the demo are written, so that TearDown also drops a copy
            // whose filling failed.
            m_creadas << s.database;
        } else {
            s.file = m_dir.filePath(parte + QStringLiteral(".db"));
        }
        auto c = Connection::open(s);
        platform::db::createSchema(*c);
        demo::DemoOptions o;
        o.contracts = Contratos;
        demo::writeDemoData(*c, o);
        return s;
    }

    // A real run of both demo companies, every statement recorded.
    repeticion::Grabacion grabar()
    {
        repeticion::Grabacion g;
        auto c = Connection::open(m_real);
        // The recorder goes in before the connection is moved into the run, and g must outlive it
        // because the statements are collected there.
        c->setRecorder(repeticion::grabadorEn(g));
        corrida::Corrida corrida(std::move(c));
        corrida::ProgresoSilencioso p;
        for (const int empresa : {1, 2}) {
            corrida.generar(empresa, Fecha, false, p);
            EXPECT_GT(corrida.dtm().resumenGeneracion().procesados, 0);
        }
        return g;
    }

    QTemporaryDir m_dir;
    ConnectionSettings m_real;
    QStringList m_creadas;
};

TEST_P(Repeticion, EachFloorStoresTheRowsOfTheRealRun)
{
    const repeticion::Grabacion recorded = grabar();
    // Through the file the benchmark passes between its processes.
    const QString archivo = m_dir.filePath(QStringLiteral("sentencias.bin"));
    repeticion::escribir(recorded, archivo);
    const repeticion::Grabacion g = repeticion::leer(archivo);
    ASSERT_EQ(g.size(), recorded.size());

    const Volcado real = volcar(m_real);
    ASSERT_GT(real.at(QStringLiteral("nm_vamur")).size(), 0U);
    ASSERT_GT(real.at(QStringLiteral("nm_prtpd")).size(), 0U);

    struct Caso
    {
        const char* nombre;
        bool nativa;
        int grupo;
    };
    for (const Caso& caso : {Caso{"qt", false, 1}, Caso{"nativa", true, 1},
                             Caso{"qt_grupo", false, 7}, Caso{"nativa_grupo", true, 7}}) {
        SCOPED_TRACE(caso.nombre);
        const ConnectionSettings s = base(QString::fromLatin1(caso.nombre));
        {
            // The inner block ends b before volcar opens the same copy through a connection of its
            // own.
            repeticion::Base b = repeticion::abrir(s);
            const repeticion::Resultado r = caso.nativa
                                                ? repeticion::repetirNativa(b, g, caso.grupo)
                                                : repeticion::repetirQt(b, g, caso.grupo);
            EXPECT_GE(r.sentencias, static_cast<qint64>(g.size()));
            EXPECT_GT(r.valoresLeidos, 0);
        }
        const Volcado copia = volcar(s);
        // With equal table counts, a loop over the real tables is enough: a table missing from the
        // copy makes at() throw.
        ASSERT_EQ(copia.size(), real.size());
        for (const auto& [tabla, filas] : real)
            EXPECT_EQ(copia.at(tabla), filas) << tabla.toStdString();
    }
}

// Both replays read the same values from the same recording.
TEST_P(Repeticion, TheNativeFloorReadsWhatQtSqlReads)
{
    const repeticion::Grabacion g = grabar();
    repeticion::Base qt = repeticion::abrir(base(QStringLiteral("lee_qt")));
    repeticion::Base nativa = repeticion::abrir(base(QStringLiteral("lee_nativa")));
    EXPECT_EQ(repeticion::repetirNativa(nativa, g, 1).valoresLeidos,
              repeticion::repetirQt(qt, g, 1).valoresLeidos);
}

ZN_INSTANTIATE_ENGINES(Repeticion);

} // namespace

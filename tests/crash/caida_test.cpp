#include "DemoData.h"
#include "connection.h"
#include "dbfixture.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::db::ConnectionSettings;

const QString Fecha = QStringLiteral("01/12/2026");
constexpr int Empresa = 1;  // works with requests
constexpr int Fallidos = 6; // the hand-made contracts of company 1 that fail on a real run
constexpr int MatarTras = 400;

// A child process that runs one real generation of a company on the scratch database.
class Hija
{
public:
    // `esperar`: the child stops before its first contract until that file exists. `sinBloqueo`:
    // it does not take the company lock.
    void iniciar(const ConnectionSettings& s, int empresa, const QString& esperar = {},
                 bool sinBloqueo = false, int grupo = 0, int confirmarEn = 0)
    {
        QStringList args;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (s.engine == ConnectionSettings::Engine::PostgreSQL) {
            args << QStringLiteral("--pg") << s.host << QString::number(s.port) << s.database
                 << s.user;
            env.insert(QStringLiteral("ZN_PG_PASSWORD"), s.password);
        } else {
            args << QStringLiteral("--sqlite") << s.file;
        }
        args << QString::number(empresa) << Fecha;
        if (!esperar.isEmpty())
            args << QStringLiteral("--esperar") << esperar;
        if (sinBloqueo)
            env.insert(QStringLiteral("ZN_PRUEBA_SIN_BLOQUEO"), QStringLiteral("1"));
        if (grupo > 0)
            env.insert(QStringLiteral("ZN_PRUEBA_GRUPO"), QString::number(grupo));
        if (confirmarEn > 0)
            env.insert(QStringLiteral("ZN_PRUEBA_CONFIRMAR_EN"), QString::number(confirmarEn));
        proceso.setProcessEnvironment(env);
        proceso.start(QStringLiteral(ZN_GENERACION_HIJA), args);
        EXPECT_TRUE(proceso.waitForStarted());
    }
    // Reads the child's lines until one is `linea` (true) or the child has ended (false). With
    // `matar` the child is then killed without any clean-up.
    bool esperarLinea(const QString& linea, bool matar = false)
    {
        while (true) {
            while (proceso.canReadLine()) {
                ultima = QString::fromUtf8(proceso.readLine()).trimmed();
                if (ultima == linea) {
                    if (matar) {
                        proceso.kill(); // SIGKILL
                        proceso.waitForFinished();
                    }
                    return true;
                }
            }
            if (proceso.state() == QProcess::NotRunning || !proceso.waitForReadyRead(60000))
                break;
        }
        while (proceso.canReadLine())
            ultima = QString::fromUtf8(proceso.readLine()).trimmed();
        return false;
    }
    // Waits for the end; gives the last line of the standard output.
    QString terminar()
    {
        esperarLinea(QStringLiteral("\n")); // no line is that: reads to the end
        proceso.waitForFinished();
        while (proceso.canReadLine())
            ultima = QString::fromUtf8(proceso.readLine()).trimmed();
        errores = QString::fromUtf8(proceso.readAllStandardError()).trimmed();
        return ultima;
    }
    int codigo() const { return proceso.exitCode(); }

    QProcess proceso;
    QString ultima;
    QString errores;
};

// A demo database, and children that generate on it.
class Caida : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        demo::DemoOptions o;
        o.contracts = contratos();
        demo::writeDemoData(*connection, o);
        pendientes = solicitudesPendientes();
        ASSERT_GT(pendientes.size(), Fallidos);
    }
    virtual int contratos() const { return 3000; }

    // Runs a child to its end; with `matarTras` it is killed once it has announced that many
    // contracts. Gives the child's last line.
    QString generar(int matarTras = 0)
    {
        Hija hija;
        hija.iniciar(settings(), Empresa);
        if (matarTras > 0 && hija.esperarLinea(QStringLiteral("paso %1").arg(matarTras), true))
            return hija.ultima;
        const QString ultima = hija.terminar();
        EXPECT_EQ(hija.codigo(), 0) << hija.errores.toStdString();
        return ultima;
    }

    // A child that commits in groups of `grupo` contracts, killed on the line `linea` (its
    // `confirmarEn`-th step commits its group first and waits there).
    void matar(int grupo, const QString& linea, int confirmarEn = 0)
    {
        Hija hija;
        hija.iniciar(settings(), Empresa, {}, false, grupo, confirmarEn);
        ASSERT_TRUE(hija.esperarLinea(linea, true)) << hija.ultima.toStdString();
    }
    // The rerun finishes the list: one result per request, each request marked once, one
    // history row per contract update, nothing twice.
    void revisarRepeticion()
    {
        const QString fin = generar();
        ASSERT_TRUE(fin.startsWith(QStringLiteral("fin "))) << fin.toStdString();
        EXPECT_EQ(fin.split(QLatin1Char(' ')).value(3).toInt(), Fallidos) << fin.toStdString();
        revisarIntegridad();
        EXPECT_EQ(solicitudesPendientes().size(), Fallidos);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")),
                  pendientes.size() - Fallidos);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select cod_empr, rmt_soli from "
                                        "nm_vamur group by cod_empr, rmt_soli having count(*) > "
                                        "1) q")),
                  0);
        EXPECT_EQ(
            cuenta(QStringLiteral("select count(*) from (select cod_empr, rmt_prit, nom_empr, "
                                  "fec_inic from nm_prtpd group by cod_empr, rmt_prit, "
                                  "nom_empr, fec_inic having count(*) > 1) q")),
            0);
        EXPECT_EQ(
            cuenta(QStringLiteral("select count(*) from (select cod_empr, cod_empl, nro_cont, "
                                  "fec_repo from nm_hsuel where act_usua = 'HIJA' group by "
                                  "cod_empr, cod_empl, nro_cont, fec_repo having count(*) > "
                                  "1) q")),
            0);
    }

    QSet<qint64> solicitudesPendientes()
    {
        QSet<qint64> out;
        for (const QList<QVariant>& r :
             connection
                 ->run(QStringLiteral("select s.rmt_soli from nm_prtso s, nm_contr c, "
                                      "bi_emple e where s.cod_empr = ? and s.pro_cesa <> "
                                      "'S' and c.cod_empr = s.cod_empr and c.cod_empl = "
                                      "s.cod_empl and c.nro_cont = s.nro_cont and "
                                      "e.cod_empr = c.cod_empr and e.cod_empl = c.cod_empl"),
                       {Empresa})
                 .rows)
            out.insert(r.at(0).toLongLong());
        return out;
    }
    qint64 cuenta(const QString& sql)
    {
        return connection->run(sql, {}).rows.at(0).at(0).toLongLong();
    }
    // Every row of the run is whole or absent.
    void revisarIntegridad()
    {
        // No detail without its result, no result without its details (the company counts the
        // service in the company, so every result has one).
        EXPECT_EQ(cuenta(QStringLiteral(
                      "select count(*) from nm_prtpd d where not exists (select 1 from nm_vamur "
                      "v where v.cod_empr = d.cod_empr and v.rmt_prit = d.rmt_prit)")),
                  0);
        EXPECT_EQ(cuenta(QStringLiteral(
                      "select count(*) from nm_vamur v where not exists (select 1 from nm_prtpd "
                      "d where d.cod_empr = v.cod_empr and d.rmt_prit = v.rmt_prit)")),
                  0);
        // A result exactly where its request was marked.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur v, nm_prtso s where "
                                        "s.cod_empr = v.cod_empr and s.rmt_soli = v.rmt_soli and "
                                        "s.pro_cesa <> 'S'")),
                  0);
        const QSet<qint64> ahora = solicitudesPendientes();
        const qint64 marcadas = pendientes.size() - ahora.size();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), marcadas);
        EXPECT_EQ(cuenta(QStringLiteral("select count(distinct rmt_soli) from nm_vamur")),
                  marcadas);
        // A salary-history row of the run only beside the result whose value it records.
        EXPECT_EQ(cuenta(QStringLiteral(
                      "select count(*) from nm_hsuel h where h.act_usua = 'HIJA' and not exists "
                      "(select 1 from nm_vamur v where v.cod_empr = h.cod_empr and v.cod_empl = "
                      "h.cod_empl and v.nro_cont = h.nro_cont and v.fec_calc = h.fec_repo and "
                      "v.val_prit = h.con_fij1)")),
                  0);
        // A contract that took a result's value on its date has the history row that goes with it.
        EXPECT_EQ(cuenta(QStringLiteral(
                      "select count(*) from nm_vamur v, nm_contr c where c.cod_empr = v.cod_empr "
                      "and c.cod_empl = v.cod_empl and c.nro_cont = v.nro_cont and c.con_fij1 = "
                      "v.val_prit and c.fec_fij1 = v.fec_calc and not exists (select 1 from "
                      "nm_hsuel h where h.act_usua = 'HIJA' and h.cod_empr = v.cod_empr and "
                      "h.cod_empl = v.cod_empl and h.nro_cont = v.nro_cont and h.fec_repo = "
                      "v.fec_calc)")),
                  0);
    }

    QSet<qint64> pendientes;
};

} // namespace

TEST_P(Caida, AKilledRunLeavesEachRowWholeOrAbsentAndARerunFinishesTheList)
{
    ASSERT_GT(pendientes.size(), MatarTras * 2);
    ASSERT_EQ(generar(MatarTras), QStringLiteral("paso %1").arg(MatarTras));
    const qint64 tras = cuenta(QStringLiteral("select count(*) from nm_vamur"));
    EXPECT_GT(tras, 0);
    EXPECT_LT(tras, pendientes.size() - Fallidos);
    revisarIntegridad();

    // The rerun lists what is still pending and ends the list: one result per request, each
    // request marked once, one history row per contract update.
    const QString fin = generar();
    ASSERT_TRUE(fin.startsWith(QStringLiteral("fin "))) << fin.toStdString();
    EXPECT_EQ(fin.split(QLatin1Char(' ')).value(3).toInt(), Fallidos) << fin.toStdString();
    revisarIntegridad();
    EXPECT_EQ(solicitudesPendientes().size(), Fallidos);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")),
              pendientes.size() - Fallidos);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select cod_empr, cod_empl, nro_cont, "
                                    "fec_repo from nm_hsuel where act_usua = 'HIJA' group by "
                                    "cod_empr, cod_empl, nro_cont, fec_repo having count(*) > 1) "
                                    "q")),
              0);
}

// Killed with a group open: the contracts of the committed groups stand, the open group's are all
// absent, and the rerun does them.
TEST_P(Caida, AKillInsideAGroupLosesThatGroupOnly)
{
    // Groups of 100: contracts 1 to 200 committed, 201 to 249 in the open group.
    matar(100, QStringLiteral("paso 250"));
    const qint64 tras = cuenta(QStringLiteral("select count(*) from nm_vamur"));
    EXPECT_LE(tras, 200);
    EXPECT_GE(tras, 200 - Fallidos);
    revisarIntegridad();
    revisarRepeticion();
}

// Killed right after a group committed (as before a question to the user): every contract before
// it is stored, and the rerun does the rest once.
TEST_P(Caida, AKillRightAfterACommitKeepsEveryContractBeforeIt)
{
    // Groups of 100 (1 to 100), then 101 to 149 committed before contract 150.
    matar(100, QStringLiteral("confirmado 150"), 150);
    const qint64 tras = cuenta(QStringLiteral("select count(*) from nm_vamur"));
    EXPECT_LE(tras, 149);
    EXPECT_GE(tras, 149 - Fallidos);
    revisarIntegridad();
    revisarRepeticion();
}

ZN_INSTANTIATE_ENGINES(Caida);

namespace {

constexpr int OtraEmpresa = 2; // works without requests

// Two children on one smaller demo database.
class DosCorridas : public Caida
{
protected:
    int contratos() const override { return 400; }

    // Everything a run changes, summed up.
    QList<qint64> estado()
    {
        return {cuenta(QStringLiteral("select count(*) from nm_vamur")),
                cuenta(QStringLiteral("select count(*) from nm_prtpd")),
                cuenta(QStringLiteral("select count(*) from nm_hsuel")),
                cuenta(QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'S'")),
                cuenta(QStringLiteral("select count(*) from nm_contr where ant_fij1 is not null"))};
    }
    // Salary-history rows of the run that record one contract's value twice.
    qint64 historicosRepetidos()
    {
        return cuenta(QStringLiteral(
            "select count(*) from (select cod_empr, cod_empl, nro_cont, fec_repo from nm_hsuel "
            "where act_usua = 'HIJA' group by cod_empr, cod_empl, nro_cont, fec_repo having "
            "count(*) > 1) q"));
    }
    // What one run of company 1 leaves: one result per request it could take, each marked once.
    void comoUnaCorrida()
    {
        EXPECT_EQ(solicitudesPendientes().size(), Fallidos);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where cod_empr = 1")),
                  pendientes.size() - Fallidos);
        EXPECT_EQ(cuenta(QStringLiteral(
                      "select count(distinct rmt_soli) from nm_vamur where cod_empr = 1")),
                  pendientes.size() - Fallidos);
        EXPECT_EQ(historicosRepetidos(), 0);
    }

    QTemporaryDir senales;
    QString adelante() const { return senales.filePath(QStringLiteral("adelante")); }
    void darPaso() const
    {
        QFile f(adelante());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

TEST_P(DosCorridas, ASecondRunOfTheCompanyIsRefusedAtOnceAndChangesNothing)
{
    Hija primera;
    primera.iniciar(settings(), Empresa, adelante());
    ASSERT_TRUE(primera.esperarLinea(QStringLiteral("paso 1"))) << primera.ultima.toStdString();
    const QList<qint64> antes = estado();

    Hija segunda;
    segunda.iniciar(settings(), Empresa);
    segunda.terminar();
    EXPECT_EQ(segunda.codigo(), 2);
    EXPECT_EQ(segunda.errores, QStringLiteral("Otro usuario está generando la prima técnica de "
                                              "esta empresa. Intente de nuevo cuando termine."));
    EXPECT_EQ(estado(), antes);

    darPaso();
    const QString fin = primera.terminar();
    EXPECT_EQ(primera.codigo(), 0) << primera.errores.toStdString();
    ASSERT_TRUE(fin.startsWith(QStringLiteral("fin "))) << fin.toStdString();
    comoUnaCorrida();

    // Once the first has ended the company is free again.
    Hija tercera;
    tercera.iniciar(settings(), Empresa);
    EXPECT_TRUE(tercera.terminar().startsWith(QStringLiteral("fin ")));
    EXPECT_EQ(tercera.codigo(), 0) << tercera.errores.toStdString();
}

TEST_P(DosCorridas, RunsOfTwoCompaniesGoOnAtOnce)
{
    Hija primera;
    primera.iniciar(settings(), Empresa, adelante());
    ASSERT_TRUE(primera.esperarLinea(QStringLiteral("paso 1")));
    // The second company's run ends while the first one's is under way.
    Hija otra;
    otra.iniciar(settings(), OtraEmpresa);
    const QString finOtra = otra.terminar();
    EXPECT_EQ(otra.codigo(), 0) << otra.errores.toStdString();
    EXPECT_TRUE(finOtra.startsWith(QStringLiteral("fin "))) << finOtra.toStdString();
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from nm_vamur where cod_empr = 2")), 0);

    darPaso();
    EXPECT_TRUE(primera.terminar().startsWith(QStringLiteral("fin ")));
    EXPECT_EQ(primera.codigo(), 0) << primera.errores.toStdString();
    comoUnaCorrida();
}

// Without the lock two runs of one company take the same list at the same moment; the conditions
// of each row's own transaction still let each request and each contract update through once.
TEST_P(DosCorridas, WithoutTheLockOverlappingRunsStillStoreEachRowOnce)
{
    for (const int empresa : {Empresa, OtraEmpresa}) {
        SCOPED_TRACE(empresa);
        QFile::remove(adelante());
        Hija a;
        Hija b;
        a.iniciar(settings(), empresa, adelante(), true);
        b.iniciar(settings(), empresa, adelante(), true);
        ASSERT_TRUE(a.esperarLinea(QStringLiteral("paso 1")));
        ASSERT_TRUE(b.esperarLinea(QStringLiteral("paso 1")));
        darPaso();
        EXPECT_TRUE(a.terminar().startsWith(QStringLiteral("fin ")));
        EXPECT_TRUE(b.terminar().startsWith(QStringLiteral("fin ")));
        EXPECT_EQ(a.codigo(), 0) << a.errores.toStdString();
        EXPECT_EQ(b.codigo(), 0) << b.errores.toStdString();
        if (empresa == Empresa)
            comoUnaCorrida();
        // Company 2 works without requests: its contract updates are what must not repeat.
        EXPECT_EQ(historicosRepetidos(), 0);
    }
}

ZN_INSTANTIATE_ENGINES(DosCorridas);

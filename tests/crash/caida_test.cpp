#include "DemoData.h"
#include "connection.h"
#include "dbfixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using platform::db::ConnectionSettings;

const QString Fecha = QStringLiteral("01/12/2026");
constexpr int Empresa = 1;  // works with requests
constexpr int Fallidos = 6; // the hand-made contracts of company 1 that fail on a real run
constexpr int MatarTras = 400;

// A demo database of a few thousand contracts, and a child process that generates on it.
class Caida : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        demo::DemoOptions o;
        o.contracts = 3000;
        demo::writeDemoData(*connection, o);
        pendientes = solicitudesPendientes();
        ASSERT_GT(pendientes.size(), MatarTras * 2);
    }

    // Starts the child; with `matarTras` it is killed once it has announced that many contracts.
    // Gives the child's last line.
    QString generar(int matarTras = 0)
    {
        const ConnectionSettings s = settings();
        QStringList args;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (isPostgres()) {
            args << QStringLiteral("--pg") << s.host << QString::number(s.port) << s.database
                 << s.user;
            env.insert(QStringLiteral("ZN_PG_PASSWORD"), s.password);
        } else {
            args << QStringLiteral("--sqlite") << s.file;
        }
        args << QString::number(Empresa) << Fecha;
        QProcess hija;
        hija.setProcessEnvironment(env);
        hija.start(QStringLiteral(ZN_GENERACION_HIJA), args);
        EXPECT_TRUE(hija.waitForStarted());
        QString ultima;
        while (hija.state() != QProcess::NotRunning) {
            if (!hija.canReadLine() && !hija.waitForReadyRead(60000))
                break;
            while (hija.canReadLine()) {
                ultima = QString::fromUtf8(hija.readLine()).trimmed();
                if (matarTras > 0 && ultima == QStringLiteral("paso %1").arg(matarTras)) {
                    hija.kill(); // SIGKILL: no clean-up of any kind
                    hija.waitForFinished();
                    return ultima;
                }
            }
        }
        hija.waitForFinished();
        while (hija.canReadLine())
            ultima = QString::fromUtf8(hija.readLine()).trimmed();
        EXPECT_EQ(hija.exitCode(), 0) << hija.readAllStandardError().toStdString();
        return ultima;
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

ZN_INSTANTIATE_ENGINES(Caida);

// A whole run over the small demo database, compared with the rows it stored when the reference
// file was captured: every column of the results and their details, of the requests, contracts
// and salary history, and every line of the error list. Setting ZN_CAPTURAR_REFERENCIA=1 writes the
// files again from the run instead of comparing. The files in the repository were captured before
// the scoring was separated from the storage; capture them again only for a change that is meant
// to alter the demo data or the stored rows, never to make a failing comparison pass.

#include "DNmVamur.h"
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "application.h"
#include "clock.h"
#include "demoserver.h"
#include "modulocalculo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

const TDateTime P = TDateTime::encodeDate(2026, 12, 1);

// One file per engine: each keeps the numbers its column types hold.
QString archivoReferencia(bool postgres)
{
    return QFileInfo(QStringLiteral(__FILE__))
        .absoluteDir()
        .filePath(postgres ? QStringLiteral("data/generacion_demo_postgresql.txt")
                           : QStringLiteral("data/generacion_demo_sqlite.txt"));
}

// One value as text: numbers by their value whatever type the engine gives them.
QString texto(const platform::dataset::TField& f)
{
    if (f.isNull())
        return QStringLiteral("<null>");
    switch (f.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
        return QString::number(f.asFloat(), 'g', 17);
    case FieldType::DateTime:
        return f.asDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default:
        return f.asString();
    }
}

class GeneracionReferencia : public DemoServerTest
{
protected:
    // The hand-made contracts and some generated ones.
    demo::DemoOptions opcionesDemo() const override
    {
        demo::DemoOptions o;
        o.contracts = 200;
        return o;
    }
    void SetUp() override
    {
        DemoServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        crearModuloCalculo(dcom.get(), cds, lib, dtm);
        dtm->setCodiUsua([] { return QStringLiteral("PRUEBA"); });
    }
    void TearDown() override
    {
        dtm.reset();
        lib.reset();
        cds.reset();
        platform::Application::setTag(0);
        ServerTest::TearDown();
    }

    // The run's error list, one line per failed row, under a heading naming the run.
    void correr(const QString& titulo, int empresa, bool simulacion)
    {
        platform::Application::setTag(empresa);
        ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
        dtm->reasignarQBE(dtm->gParametros.SolicPrevia);
        dtm->gParametros.Simulacion = simulacion;
        dtm->PrimaTecnica(P, progreso);
        salida << QStringLiteral("# errores ") + titulo;
        SClientDataSet* e = lib->CdsRptErrores;
        if (e->active())
            for (e->first(); !e->eof(); e->next())
                salida << e->fieldByName(QStringLiteral("TXT_ERRO")).asString();
    }

    void tabla(const QString& nombre, const QString& orden)
    {
        SClientDataSet q(nullptr, QStringLiteral("QryReferencia"));
        q.setRemoteServer(dcom.get());
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        general::ReabrirConsulta(
            &q, QStringLiteral("select * from %1 order by %2").arg(nombre, orden), {});
        salida << QStringLiteral("# ") + nombre;
        for (q.first(); !q.eof(); q.next()) {
            QStringList columnas;
            for (int i = 0; i < q.fieldCount(); ++i)
                columnas << q.field(i).fieldName().toLower() + QLatin1Char('=') + texto(q.field(i));
            columnas.sort();
            salida << columnas.join(QLatin1Char('|'));
        }
    }

    std::unique_ptr<SClientDataSet> cds;
    std::unique_ptr<bonus::TDtmNmVamur> dtm;
    std::unique_ptr<general::TDtmGnLibre> lib;
    struct : bonus::IProgreso
    {
        void Inicializar(int) override {}
        void Siguiente(const QString&) override {}
        bool cancelado() const override { return false; }
        void Finalizar() override {}
    } progreso;
    QStringList salida;
};

} // namespace

TEST_P(GeneracionReferencia, TheDemoRunStoresTheReferenceRows)
{
    // The audit times of the rows come from the clock.
    const platform::FixedClock reloj(P + 0.5);
    correr(QStringLiteral("simulacion 1"), 1, true);
    correr(QStringLiteral("real 1"), 1, false);
    correr(QStringLiteral("simulacion 2"), 2, true);
    correr(QStringLiteral("real 2"), 2, false);
    tabla(QStringLiteral("nm_vamur"), QStringLiteral("cod_empr, rmt_prit"));
    tabla(QStringLiteral("nm_prtpd"), QStringLiteral("cod_empr, rmt_prtd"));
    // What a real run changes besides: the requests, the contracts' concepts and the salary
    // history.
    tabla(QStringLiteral("nm_prtso"), QStringLiteral("cod_empr, rmt_soli"));
    tabla(QStringLiteral("nm_contr"), QStringLiteral("cod_empr, cod_empl, nro_cont"));
    tabla(QStringLiteral("nm_hsuel"), QStringLiteral("cod_empr, rmt_hsue"));
    const QString obtenido = salida.join(QLatin1Char('\n')) + QLatin1Char('\n');

    QFile f(archivoReferencia(isPostgres()));
    if (qEnvironmentVariableIntValue("ZN_CAPTURAR_REFERENCIA") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(obtenido.toUtf8());
        GTEST_SKIP() << "reference written to " << f.fileName().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QStringList esperado =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList lineas = obtenido.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(esperado.size(), 10);
    for (qsizetype i = 0; i < std::min(esperado.size(), lineas.size()); ++i)
        ASSERT_EQ(lineas[i].toStdString(), esperado[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(lineas.size(), esperado.size());
}

ZN_INSTANTIATE_ENGINES(GeneracionReferencia);

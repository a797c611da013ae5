// The benchmarks that need the window system (offscreen): the longest gap between two processed
// events while the main form generates, and how fast resolutions are rendered to PDF.
//
//   zn-bench-gui huecos FILE   the main form over the SQLite demo database FILE, a real run
//   zn-bench-gui pdf FILE      the resolutions of a real run on FILE written as one PDF
//
// Each prints one JSON line.
#include "DFrReportes.h"
#include "DNmVamur.h"
#include "UGnLibre.h"
#include "UNmVamur.h"
#include "appcontext.h"
#include "application.h"
#include "clock.h"
#include "corrida.h"
#include "exceptions.h"
#include "logindata.h"
#include "prompts.h"
#include "renderers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

const platform::TDateTime Fecha = platform::TDateTime::encodeDate(2026, 12, 1);

// The main form as the module creates it, over the database file as the suite's embedded one,
// generating for real while a timer measures how long events wait.
int huecos(const QString& archivo)
{
    QTemporaryDir suite;
    QDir().mkpath(suite.filePath(QStringLiteral("Datos")));
    const QString embebida = suite.filePath(QStringLiteral("Datos/znmvamur.db"));
    if (!QFile::copy(archivo, embebida))
        throw platform::Exception(QStringLiteral("No se pudo copiar %1").arg(archivo));
    QFile::setPermissions(embebida, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("TALVEX_ROOT", suite.path().toUtf8());
    namespace forms = platform::forms;
    forms::gStParUsu = QStringLiteral("DEMO");
    forms::gStParSrv = QStringLiteral("localhost");
    forms::gStParEmp = QStringLiteral("1");
    const forms::ScriptedPrompts prompts;

    general::TDtmGnLibre lib;
    bonus::TDtmNmVamur dtm;
    bonus::TDtmFrReportes rep;
    bonus::TFrmNmVamur form(&dtm, &rep, &lib);
    form.show();
    form.EdtFecProc->setText(QStringLiteral("01/12/2026"));

    QElapsedTimer reloj;
    qint64 ultimo = -1, mayor = 0, eventos = 0;
    QTimer tic;
    tic.setInterval(1);
    QObject::connect(&tic, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.nsecsElapsed();
        if (ultimo >= 0)
            mayor = std::max(mayor, ahora - ultimo);
        ultimo = ahora;
        ++eventos;
    });
    reloj.start();
    tic.start();
    QApplication::processEvents();
    const QElapsedTimer corrida = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    dtm.PrimaTecnica();
    const double segundos = static_cast<double>(corrida.nsecsElapsed()) / 1e9;
    QApplication::processEvents();
    tic.stop();
    corrida::imprimirJson({{QStringLiteral("hueco_ms"), static_cast<double>(mayor) / 1e6},
                           {QStringLiteral("eventos"), static_cast<double>(eventos)},
                           {QStringLiteral("filas"), dtm.resumenGeneracion().procesados},
                           {QStringLiteral("segundos"), segundos}});
    return 0;
}

// The resolutions of the stored results, laid out and written as one PDF.
int pdf(const QString& archivo)
{
    platform::db::ConnectionSettings s;
    s.file = archivo;
    corrida::Corrida c(platform::db::Connection::open(s));
    corrida::ProgresoSilencioso p;
    c.generar(1, Fecha, false, p);
    c.generar(2, Fecha, false, p);

    bonus::TDtmFrReportes rep(nullptr, c.dtm().connection());
    platform::Application::setTag(1);
    rep.QryGnEmpre->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(1);
    rep.QryGnEmpre->open();
    rep.QryNmVaMurRep->open();
    rep.QryNmVaMurRep->first();
    QTemporaryDir carpeta;
    QElapsedTimer t;
    t.start();
    const platform::report::PageModel paginas = rep.Preparar(rep.FrxResolucion());
    const double preparar = static_cast<double>(t.nsecsElapsed()) / 1e9;
    platform::report::renderToPdf(paginas, carpeta.filePath(QStringLiteral("resoluciones.pdf")),
                                  {});
    const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
    corrida::imprimirJson({{QStringLiteral("paginas"), paginas.pageCount()},
                           {QStringLiteral("resultados"), rep.QryNmVaMurRep->recordCount()},
                           {QStringLiteral("segundos_preparar"), preparar},
                           {QStringLiteral("segundos"), segundos},
                           {QStringLiteral("paginas_s"), paginas.pageCount() / segundos}});
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args.at(0) == QLatin1String("huecos"))
            return huecos(args.at(1));
        if (args.size() == 2 && args.at(0) == QLatin1String("pdf"))
            return pdf(args.at(1));
        throw platform::Exception(QStringLiteral("Uso: zn-bench-gui huecos|pdf ARCHIVO.db"));
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}

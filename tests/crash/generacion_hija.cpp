// Runs one real generation of a company and tells each step on its standard output, so a test can
// kill it part way through or run two at once. Arguments: the database (see
// corrida::conexionDeArgumentos), the company and the process date (dd/mm/yyyy), then optionally
// "--esperar FILE": once the contract list is read (the company lock taken), stop before the
// first contract until FILE exists. With ZN_PRUEBA_SIN_BLOQUEO=1 in the environment the company
// lock is not taken, to see what the rows' own conditions do when two runs overlap. With
// ZN_PRUEBA_GRUPO=N a group of contracts commits after N of them only (not by time), and with
// ZN_PRUEBA_CONFIRMAR_EN=K the child commits its open group before contract K as the progress
// window does before a question, says "confirmado K" and then waits to be killed.
#include "corrida.h"
#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Keeps what the run gives to do before a question, to do it when told.
class ProgresoHija : public corrida::ProgresoSilencioso
{
public:
    void antesDePreguntar(std::function<void()> accion) override
    {
        alPreguntar = std::move(accion);
    }
    std::function<void()> alPreguntar;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        QStringList resto;
        const platform::db::ConnectionSettings s =
            corrida::conexionDeArgumentos(app.arguments().mid(1), &resto);
        QString esperar;
        if (resto.size() == 4 && resto.at(2) == QLatin1String("--esperar"))
            esperar = resto.at(3);
        else if (resto.size() != 2)
            throw platform::Exception(
                QStringLiteral("Faltan la empresa y la fecha de proceso [--esperar ARCHIVO]"));
        corrida::Corrida c(platform::db::Connection::open(s), QStringLiteral("HIJA"));
        if (qEnvironmentVariable("ZN_PRUEBA_SIN_BLOQUEO") == QLatin1String("1"))
            c.dtm().omitirBloqueoEmpresa(true);
        if (const int grupo = qEnvironmentVariableIntValue("ZN_PRUEBA_GRUPO"); grupo > 0)
            c.dtm().agruparContratos(grupo, std::chrono::hours(24));
        const int confirmarEn = qEnvironmentVariableIntValue("ZN_PRUEBA_CONFIRMAR_EN");
        ProgresoHija p;
        p.alPaso = [&esperar, &p, confirmarEn](int paso) {
            std::printf("paso %d\n", paso);
            std::fflush(stdout);
            if (paso == 1 && !esperar.isEmpty())
                while (!QFileInfo::exists(esperar))
                    QThread::msleep(20);
            if (paso == confirmarEn && p.alPreguntar) {
                p.alPreguntar();
                std::printf("confirmado %d\n", paso);
                std::fflush(stdout);
                while (true)
                    QThread::msleep(1000);
            }
            return false;
        };
        c.generar(resto.at(0).toInt(),
                  platform::StrToDate(resto.at(1), platform::FormatSettings::spanish()), false, p);
        const bonus::TResumenGeneracion& r = c.dtm().resumenGeneracion();
        std::printf("fin %d %d %d\n", r.total, r.procesados, r.fallidos);
        std::fflush(stdout);
        return 0;
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}

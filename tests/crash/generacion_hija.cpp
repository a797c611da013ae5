// Runs one real generation of a company and tells each step on its standard output, so a test can
// kill it part way through. Arguments: the database (see corrida::conexionDeArgumentos), then the
// company and the process date (dd/mm/yyyy).
#include "corrida.h"
#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        QStringList resto;
        const platform::db::ConnectionSettings s =
            corrida::conexionDeArgumentos(app.arguments().mid(1), &resto);
        if (resto.size() != 2)
            throw platform::Exception(QStringLiteral("Faltan la empresa y la fecha de proceso"));
        corrida::Corrida c(platform::db::Connection::open(s), QStringLiteral("HIJA"));
        corrida::ProgresoSilencioso p;
        p.alPaso = [](int paso) {
            std::printf("paso %d\n", paso);
            std::fflush(stdout);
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

#include "exceptions.h"
#include "inifile.h"
#include "testsupport.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

namespace {

using testsupport::NoFreeDescriptors;

struct Apertura
{
    const char* nombre;
    std::function<void(const QString& path)> abrir;
};

const Apertura kAperturas[] = {
    {"settings read", [](const QString& p) { platform::IniFile ini(p); }},
    {"settings saved",
     [](const QString& p) {
         platform::IniFile ini(p);
         ini.writeString(QStringLiteral("GRILLA"), QStringLiteral("ColorFoco"),
                         QStringLiteral("$00FF8000"));
         NoFreeDescriptors sinDescriptores;
         ini.save();
     }},
    {"text read", [](const QString& p) { platform::readSuiteText(p); }},
    {"text written",
     [](const QString& p) { platform::writeSuiteText(p, QStringLiteral("otro texto")); }},
};

// Opening with no descriptor left is out of resources, named by the file; the ordinary failure
// of the same step stays an ordinary one.
TEST(OutOfResources, AFileThatCannotBeOpenedForLackOfDescriptorsSaysSo)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.filePath(QStringLiteral("textos.ini"));
    platform::writeSuiteText(path, QStringLiteral("[GRILLA]\nColorFoco=clRed\n"));
    for (const Apertura& a : kAperturas) {
        SCOPED_TRACE(a.nombre);
        QString mensaje;
        try {
            // "settings saved" brings the limit down itself, after reading.
            std::optional<NoFreeDescriptors> sinDescriptores;
            if (std::string_view(a.nombre) != "settings saved")
                sinDescriptores.emplace();
            a.abrir(path);
        } catch (const platform::EOutOfResources& e) {
            mensaje = e.message();
        }
        EXPECT_TRUE(mensaje.startsWith(
            QStringLiteral("Recursos del sistema agotados al abrir '%1': ").arg(path)))
            << mensaje.toStdString();
    }
    // A folder where the file should be: refused, but not for lack of resources.
    const QString carpeta = tmp.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkdir(carpeta));
    bool ordinario = false;
    try {
        platform::writeSuiteText(carpeta, QStringLiteral("x"));
    } catch (const platform::EOutOfResources&) {
    } catch (const platform::Exception&) {
        ordinario = true;
    }
    EXPECT_TRUE(ordinario);
}

} // namespace

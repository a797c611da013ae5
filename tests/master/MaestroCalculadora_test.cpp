/*
 * Checks which calculator program is chosen: the one named in the user's settings file if file and
 * name are acceptable, otherwise the first known one present in PATH. Each test has a temporary
 * folder as its whole PATH and fills it with dummy programs. Nothing is launched; only the path
 * returned is compared.
 */
#include "MaestroCalculadora.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

// A PATH of the test's own, with the programs it names, and the user's settings file.
class Calculadora : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        bin = dir.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        pathAnterior = qgetenv("PATH");
        // PATH is replaced, not extended, so calculators installed on the machine cannot affect
        // the result.
        qputenv("PATH", QFile::encodeName(bin));
        ajustes = dir.filePath(QStringLiteral("maestro.ini"));
    }
    // The environment belongs to the whole process, so later tests would inherit the temporary
    // PATH.
    void TearDown() override { qputenv("PATH", pathAnterior); }

    void programa(const QString& nombre)
    {
        QFile f(QDir(bin).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        // A search for executables passes over files without the execute bit, so the dummy needs
        // it to be found.
        ASSERT_EQ(::chmod(QFile::encodeName(f.fileName()).constData(), 0755), 0);
    }
    void escribirAjustes(const QByteArray& texto, mode_t modo)
    {
        QFile f(ajustes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        f.close();
        // The mode is set explicitly because the umask may remove the group and other write bits
        // that some cases are about.
        ASSERT_EQ(::chmod(QFile::encodeName(ajustes).constData(), modo), 0);
    }
    QString en(const QString& nombre) const { return QDir(bin).filePath(nombre); }
    QString en(const char* nombre) const { return en(QString::fromLatin1(nombre)); }

    QTemporaryDir dir;
    QString bin;
    QString ajustes;
    QByteArray pathAnterior;
};

TEST_F(Calculadora, TheUsersSettingCountsOnlyWhenSafe)
{
    programa(QStringLiteral("micalc"));
    programa(QStringLiteral("galculator"));
    programa(QStringLiteral("xcalc"));
    struct Caso
    {
        const char* nombre;
        QByteArray ajustes; // empty: no file
        mode_t modo;
        QString esperado;
    };
    // galculator is the answer whenever the setting is turned down, since it comes before xcalc
    // among the known programs. Being readable by others is no obstacle (0644), but a write bit
    // for the group (0620) or for everyone (0666) rules the file out. The value must be a bare
    // program name: a path is refused even when it leads to the same micalc.
    const QList<Caso> casos = {
        {"bare name, owner only", "[CALCULADORA]\nPrograma=micalc\n", 0600, en("micalc")},
        {"section and key in another case", "[calculadora]\nprograma= micalc \n", 0644,
         en("micalc")},
        {"writable by everyone", "[CALCULADORA]\nPrograma=micalc\n", 0666, en("galculator")},
        {"writable by the group", "[CALCULADORA]\nPrograma=micalc\n", 0620, en("galculator")},
        {"a path", "[CALCULADORA]\nPrograma=" + QFile::encodeName(en("micalc")) + "\n", 0600,
         en("galculator")},
        {"with a blank", "[CALCULADORA]\nPrograma=micalc -e\n", 0600, en("galculator")},
        {"not in PATH", "[CALCULADORA]\nPrograma=otracalc\n", 0600, en("galculator")},
        {"no key", "[OTRA]\nPrograma=micalc\n", 0600, en("galculator")},
        {"no file", QByteArray(), 0600, en("galculator")},
    };
    for (const Caso& c : casos) {
        // Removes the file of the case before; the "no file" case depends on it.
        QFile::remove(ajustes);
        if (!c.ajustes.isEmpty())
            escribirAjustes(c.ajustes, c.modo);
        const std::optional<QString> hallada = master::buscarCalculadora(ajustes);
        ASSERT_TRUE(hallada.has_value()) << c.nombre;
        EXPECT_EQ(*hallada, c.esperado) << c.nombre;
    }
}

TEST_F(Calculadora, KnownCalculatorsAreTriedInOrderAndNoneGivesNothing)
{
    // There is neither a settings file nor any program in PATH yet.
    EXPECT_EQ(master::buscarCalculadora(ajustes), std::nullopt);
    const QStringList conocidas = master::calculadorasConocidas();
    ASSERT_EQ(conocidas, (QStringList{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                      QStringLiteral("galculator"), QStringLiteral("xcalc")}));
    // Added from the last to the first: each time the newest is the one found.
    for (qsizetype i = conocidas.size() - 1; i >= 0; --i) {
        programa(conocidas.at(i));
        EXPECT_EQ(master::buscarCalculadora(ajustes), std::optional<QString>(en(conocidas.at(i))))
            << conocidas.at(i).toStdString();
    }
}

} // namespace

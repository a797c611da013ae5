/*
 * Runs master::AbrirAplicacionWord against a fake xdg-open and checks what reaches that program,
 * what the user is told and when the template is written. The fixture builds the script, the
 * temporary folders and the scripted prompts; a test then picks its case by setting PATH and
 * ZN_XDG_EXIT before the call. The script leaves its arguments in the file named by ZN_XDG_ARGS,
 * which argumentos() reads back. The writer handed over by escritor() counts its calls in
 * escritas.
 */
#include "MaestroWordTextos.h"
#include "UAbrirWord.h"
#include "appcontext.h"
#include "exceptions.h"
#include "prompts.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;
using testsupport::ScopedEnv;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A fake xdg-open, the only program on PATH, that notes its arguments and exits with
// ZN_XDG_EXIT; an empty PATH folder stands for a desktop without xdg-open.
class AbrirWord : public ::testing::Test
{
protected:
    AbrirWord()
    {
        QFile script(bin.filePath(s("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The argument count comes first, then the first argument, so a path split at a space or a
        // semicolon would show a count other than 1.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$ZN_XDG_ARGS\"\nexit "
                     "\"$ZN_XDG_EXIT\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        platform::forms::ApplicationContext::setTitle(s("TalveX - Cargos"));
    }
    ~AbrirWord() override { platform::forms::ApplicationContext::setTitle(m_titulo); }

    QByteArray argumentos() const
    {
        QFile f(args);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes a marker where the empty template goes, and counts the calls.
    master::EscritorPlantillaWord escritor()
    {
        return [this](const QString& ruta) {
            ++escritas;
            QFile f(ruta);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("vacia");
        };
    }

    // Initialised before the constructor's body sets its own title, so it holds the earlier one
    // for the destructor to put back.
    const QString m_titulo = platform::forms::ApplicationContext::title();
    QTemporaryDir bin;
    QTemporaryDir sinPrograma;
    QTemporaryDir docs;
    // Built from docs and used in turn by argsEnv, so these three must stay declared in this
    // order.
    const QString args = docs.filePath(s("args"));
    ScopedEnv argsEnv{"ZN_XDG_ARGS", QFile::encodeName(args)};
    ScriptedPrompts prompts;
    int escritas = 0;
};

} // namespace

// Only a missing program is the user's to hear about; the desktop reports its own failures.
TEST_F(AbrirWord, OnlyAMissingProgramIsReportedWithTheErrorIcon)
{
    const struct
    {
        const char* caso;
        bool conXdgOpen;
        const char* salida;
        bool mensaje;
    } casos[] = {
        {"sin xdg-open", false, "0", true},
        {"sin aplicación", true, "3", true},
        {"otro fallo", true, "4", false},
        {"abierto", true, "0", false},
    };
    // A name a shell would take apart reaches xdg-open whole.
    const QString plantilla = docs.filePath(s("CW_Plan01_Frm; $(rm x).docx"));
    // The four cases share one template that is not removed between them, which is why the
    // writer's count is checked after the loop and not per case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompts.clear();
        // Without this, a case in which xdg-open did not run would read the record of the case
        // before.
        QFile::remove(args);
        const ScopedEnv path("PATH",
                             QFile::encodeName(c.conXdgOpen ? bin.path() : sinPrograma.path()));
        const ScopedEnv salida("ZN_XDG_EXIT", QByteArray(c.salida));
        master::AbrirAplicacionWord(plantilla, escritor());
        if (c.mensaje) {
            EXPECT_EQ(prompts.asked(),
                      (QList<ScriptedPrompts::Prompt>{{Prompts::Kind::Error, s("TalveX - Cargos"),
                                                       master::textos::WordNoAbre()}}));
        } else {
            EXPECT_TRUE(prompts.asked().isEmpty());
        }
        if (c.conXdgOpen) {
            EXPECT_EQ(argumentos(), "1\n" + QFile::encodeName(plantilla) + "\n");
        }
        // Any wait cursor must be gone again, on the failing paths as well.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Written once, when it was missing; opened as it stands afterwards.
    EXPECT_EQ(escritas, 1);
}

TEST_F(AbrirWord, OnlyADocxTemplateIsMadeOrOpened)
{
    const ScopedEnv path("PATH", QFile::encodeName(bin.path()));
    const ScopedEnv salida("ZN_XDG_EXIT", QByteArray("0"));
    for (const char* nombre : {"x.doc", "x.odt", "x.docm"}) {
        SCOPED_TRACE(nombre);
        const QString ruta = docs.filePath(s(nombre));
        try {
            master::AbrirAplicacionWord(ruta, escritor());
            ADD_FAILURE() << "not refused";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos::WordPlantillaNoDocx(ruta));
        }
        // The writer would have left its marker here, so the refusal has to come before the
        // template is made.
        EXPECT_FALSE(QFileInfo::exists(ruta));
    }
    EXPECT_EQ(escritas, 0);
    EXPECT_FALSE(QFileInfo::exists(args));
    EXPECT_TRUE(prompts.asked().isEmpty());
}

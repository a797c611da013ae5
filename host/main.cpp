// zn-host: the stand-in for the suite's menu program. Loads a process module, starts it with the
// login data, shows its main form in the host's window, resizes it with the window and stops it
// when the window closes. With --master it opens the module's master form of a program instead
// (--program, by default BICARGO): the login data go to the module first, then the form is made
// inside the host's window, where it logs in itself; the user type sent is "C" after the company.
//
//   zn-host --user DEMO [--server localhost] [--alias ALIAS] [--company 1] [--params TEXT]
//           [--client-version "1.0;2026-12-01"] [--protocol TEXT] [--module PATH]
//           [--master [--program BICARGO]]
//           [--password-stdin] [--screenshot FILE [--screenshot-delay MS]]
//
// Exit codes: 0 done, 1 the module could not be loaded or started, 2 bad options, 3 the picture
// was not saved, 4 the module refused to stop, 5 a master form whose start-up failed (it stays
// on screen doing nothing until the window is closed).
//
// The password is never an option: it is typed in a login dialog, or read as the first line of
// standard input with --password-stdin (scripts). It is handed to the module and wiped.
#include "hostmodule.h"
#include "hostwindow.h"
#include "logindialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

namespace texts {
QString description()
{
    return QStringLiteral("Carga un módulo de proceso de la suite y muestra su formulario.");
}
QString optModule()
{
    return QStringLiteral("Biblioteca del módulo (por omisión libZNmVamur.so de la compilación).");
}
QString optServer()
{
    return QStringLiteral("Servidor.");
}
QString optAlias()
{
    return QStringLiteral("Alias de la conexión (vacío: base de datos incorporada).");
}
QString optUser()
{
    return QStringLiteral("Código del usuario.");
}
QString optCompany()
{
    return QStringLiteral("Empresa.");
}
QString optParams()
{
    return QStringLiteral("Parámetros de lanzamiento.");
}
QString optVersion()
{
    return QStringLiteral("Versión y fecha del cliente, separadas por punto y coma.");
}
QString optProtocol()
{
    return QStringLiteral("Protocolo de la conexión.");
}
QString optPasswordStdin()
{
    return QStringLiteral("Leer la clave de la primera línea de la entrada estándar.");
}
QString optScreenshot()
{
    return QStringLiteral("Guardar una imagen PNG de la ventana y terminar.");
}
QString optScreenshotDelay()
{
    return QStringLiteral("Milisegundos de espera antes de la imagen (por omisión 500).");
}
QString optMaster()
{
    return QStringLiteral("Abrir la forma maestra de un programa en lugar del módulo de proceso.");
}
QString optProgram()
{
    return QStringLiteral("Programa de la forma maestra (por omisión BICARGO).");
}
QString programWithoutMaster()
{
    return QStringLiteral("--program va con --master");
}
QString masterFailed(const QString& reason)
{
    return QStringLiteral("La forma maestra no se pudo abrir: %1").arg(reason);
}
QString masterStartUpFailed(const QString& reason)
{
    return QStringLiteral("La forma maestra no pudo iniciar: %1").arg(reason);
}
QString missingUser()
{
    return QStringLiteral("indique el usuario con --user");
}
QString badDelay(const QString& value)
{
    return QStringLiteral("'%1' no es un número de milisegundos").arg(value);
}
QString loadFailed(const QString& reason)
{
    return QStringLiteral("No se pudo cargar el módulo: %1").arg(reason);
}
QString startFailed(const QString& reason)
{
    return QStringLiteral("El módulo no se pudo iniciar: %1").arg(reason);
}
QString formNotFound()
{
    return QStringLiteral("El módulo no entregó una ventana de esta aplicación");
}
QString screenshotFailed(const QString& file)
{
    return QStringLiteral("No se pudo guardar la imagen '%1'").arg(file);
}
QString notStopped(const QString& reason)
{
    return QStringLiteral("El módulo no se detuvo: %1").arg(reason);
}
} // namespace texts

void printError(const QString& text)
{
    std::fprintf(stderr, "zn-host: %s\n", text.toLocal8Bit().constData());
}

// The library built beside this program: build/<preset>/host/zn-host finds
// build/<preset>/src/module/libZNmVamur.so; an installed host finds it in its own folder.
QString defaultModulePath()
{
    const QDir dir(QCoreApplication::applicationDirPath());
    const QString built = dir.filePath(QStringLiteral("../src/module/libZNmVamur.so"));
    if (QFileInfo::exists(built))
        return QDir::cleanPath(built);
    return dir.filePath(QStringLiteral("libZNmVamur.so"));
}

QString readPasswordLine()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return QString();
    QByteArray line = in.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    QString password = QString::fromUtf8(line);
    line.fill('\0');
    return password;
}

// Unattended runs: a message of the module goes to standard error, a question is answered No and
// a choice cancelled, so nothing waits for a click.
int32_t unattendedPrompt(void*, int32_t kind, const ZnWideChar* title, const ZnWideChar* text,
                         int32_t)
{
    const QString line = QString::fromUtf16(reinterpret_cast<const char16_t*>(title)) +
                         QStringLiteral(": ") +
                         QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
    std::fprintf(stderr, "zn-host: [%d] %s\n", kind, line.toLocal8Bit().constData());
    // Nobody is there to answer: questions get No, choices are cancelled.
    return kind == ZN_AVISO_OPCION ? -1 : 0;
}

// Unattended runs: a modal window the module opens on its own (its error display, say) would
// wait for a click; its caption and texts go to standard error and it is closed, as a message is.
void closeModalWindows()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
        return;
    QStringList parts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->isHidden() && !label->text().isEmpty())
            parts.append(label->text());
    for (const QPlainTextEdit* memo : dialog->findChildren<QPlainTextEdit*>())
        if (!memo->isHidden() && !memo->toPlainText().isEmpty())
            parts.append(memo->toPlainText());
    std::fprintf(stderr, "zn-host: [%s] %s: %s\n", dialog->objectName().toLocal8Bit().constData(),
                 dialog->windowTitle().toLocal8Bit().constData(),
                 parts.join(QStringLiteral(" | ")).toLocal8Bit().constData());
    dialog->reject();
}

// The suite speaks Spanish whatever the desktop's language: Qt's standard buttons and dialogs
// from Qt's own Spanish translations, and Spanish widgets (calendars). The translator's name is
// the one the module looks for, so a module started here does not install a second one.
void useSpanishInterface(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("talvex-qtbase-es"));
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator))
        delete translator;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zn-host"));
    useSpanishInterface(app);

    QCommandLineParser p;
    p.setApplicationDescription(texts::description());
    p.addHelpOption();
    const QCommandLineOption module(QStringLiteral("module"), texts::optModule(),
                                    QStringLiteral("archivo"));
    const QCommandLineOption server(QStringLiteral("server"), texts::optServer(),
                                    QStringLiteral("nombre"), QStringLiteral("localhost"));
    const QCommandLineOption alias(QStringLiteral("alias"), texts::optAlias(),
                                   QStringLiteral("alias"));
    const QCommandLineOption user(QStringLiteral("user"), texts::optUser(),
                                  QStringLiteral("código"));
    const QCommandLineOption company(QStringLiteral("company"), texts::optCompany(),
                                     QStringLiteral("código"), QStringLiteral("1"));
    const QCommandLineOption params(QStringLiteral("params"), texts::optParams(),
                                    QStringLiteral("texto"));
    const QCommandLineOption version(
        QStringLiteral("client-version"), texts::optVersion(), QStringLiteral("versión;fecha"),
        QStringLiteral("1.0;") + QDate::currentDate().toString(Qt::ISODate));
    const QCommandLineOption protocol(QStringLiteral("protocol"), texts::optProtocol(),
                                      QStringLiteral("texto"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"),
                                           texts::optPasswordStdin());
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), texts::optScreenshot(),
                                        QStringLiteral("archivo"));
    const QCommandLineOption screenshotDelay(QStringLiteral("screenshot-delay"),
                                             texts::optScreenshotDelay(), QStringLiteral("ms"),
                                             QStringLiteral("500"));
    const QCommandLineOption master(QStringLiteral("master"), texts::optMaster());
    const QCommandLineOption program(QStringLiteral("program"), texts::optProgram(),
                                     QStringLiteral("programa"), QStringLiteral("BICARGO"));
    p.addOptions({module, server, alias, user, company, params, version, protocol, master, program,
                  passwordStdin, screenshot, screenshotDelay});
    p.process(app);

    const bool unattended = p.isSet(screenshot);
    auto fail = [unattended](const QString& message) {
        printError(message);
        if (!unattended)
            QMessageBox::critical(nullptr, hosttexts::windowTitle(), message);
        return 1;
    };

    if (p.value(user).isEmpty()) {
        printError(texts::missingUser());
        return 2;
    }
    if (p.isSet(program) && !p.isSet(master)) {
        printError(texts::programWithoutMaster());
        return 2;
    }
    bool delayOk = false;
    const int delay = p.value(screenshotDelay).toInt(&delayOk);
    if (!delayOk || delay < 0) {
        printError(texts::badDelay(p.value(screenshotDelay)));
        return 2;
    }

    HostLogin login;
    login.protocol = p.value(protocol);
    login.alias = p.value(alias);
    login.server = p.value(server);
    login.user = p.value(user);
    login.company = p.value(company);
    login.parameters = p.value(params);
    login.version = p.value(version);
    if (p.isSet(passwordStdin)) {
        login.password = readPasswordLine();
    } else {
        LoginDialog dialog(login.user, login.server);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        login.password = dialog.takePassword();
    }

    HostModule loaded;
    if (!loaded.load(p.isSet(module) ? p.value(module) : defaultModulePath()))
        return fail(texts::loadFailed(loaded.error()));
    QTimer modalCloser;
    if (unattended) {
        loaded.setPromptHandler(&unattendedPrompt, nullptr);
        QObject::connect(&modalCloser, &QTimer::timeout, &closeModalWindows);
        modalCloser.start(50);
    }

    int result = 0;
    {
        HostWindow window(loaded);
        if (p.isSet(master)) {
            // The form starts at its first show: the window it lives in is shown first.
            window.show();
            HostMasterLogin masterLogin;
            masterLogin.program = p.value(program);
            if (!loaded.startMaster(login, masterLogin, window.masterParent()))
                return fail(texts::masterFailed(loaded.error()));
            if (!window.adoptMasterForm()) {
                loaded.stop();
                return fail(texts::masterFailed(loaded.error().isEmpty() ? texts::formNotFound()
                                                                         : loaded.error()));
            }
            if (!loaded.error().isEmpty()) {
                // The form told the user already; the host keeps it on screen and says why.
                printError(texts::masterStartUpFailed(loaded.error()));
                result = 5;
            }
        } else {
            const ZnWindowHandle handle = loaded.start(login);
            if (handle == 0)
                return fail(texts::startFailed(loaded.error()));
            if (!window.embed(handle)) {
                loaded.stop();
                return fail(texts::formNotFound());
            }
            window.show();
        }

        if (unattended) {
            const QString file = p.value(screenshot);
            QTimer::singleShot(delay, &window, [&window, &result, file] {
                if (!window.grab().save(file, "PNG")) {
                    printError(texts::screenshotFailed(file));
                    result = 3;
                }
                window.close();
                if (window.isVisible()) {
                    // The module refused to stop; end anyway, leaving it loaded.
                    result = 4;
                    QCoreApplication::exit(result);
                }
            });
        }
        const int rc = app.exec();
        if (result == 0 || (result == 5 && rc != 0))
            result = rc;
        if (loaded.started())
            printError(texts::notStopped(loaded.error()));
    }
    // Objects the module handed to deleteLater go before its code does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    loaded.unload();
    return result;
}

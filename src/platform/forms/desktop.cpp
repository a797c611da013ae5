#include "desktop.h"

#include "exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace platform::forms {

namespace {

// xdg-open's exit status when no program is there for the file.
constexpr int kNoProgram = 3;
constexpr int kWaitMs = 10000;

DocumentOpener& installedOpener()
{
    static DocumentOpener opener;
    return opener;
}

Apertura openWithXdgOpen(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return Apertura::SinAplicacion;
    // On the heap: a process still running after the wait is left running, and freed when it
    // ends, instead of being killed with its object.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    errno = 0;
    process->start();
    if (!process->waitForStarted(kWaitMs)) {
        // Read before anything else can change it.
        const int error = errno;
        const bool notStarted = process->error() == QProcess::FailedToStart;
        delete process;
        if (notStarted)
            throwIfOutOfProcesses(error, program);
        return Apertura::Fallo;
    }
    if (!process->waitForFinished(kWaitMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return Apertura::Abierto;
    }
    const bool normal = process->exitStatus() == QProcess::NormalExit;
    const int code = process->exitCode();
    delete process;
    if (normal && code == 0)
        return Apertura::Abierto;
    if (normal && code == kNoProgram)
        return Apertura::SinAplicacion;
    return Apertura::Fallo;
}

} // namespace

Apertura openDocument(const QString& absolutePath)
{
    const QFileInfo info(absolutePath);
    if (absolutePath.isEmpty() || !info.isAbsolute() || !info.isFile())
        return Apertura::Fallo;
    if (const DocumentOpener& opener = installedOpener())
        return opener(absolutePath);
    return openWithXdgOpen(absolutePath);
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = std::move(installedOpener());
    installedOpener() = std::move(opener);
    return previous;
}

} // namespace platform::forms

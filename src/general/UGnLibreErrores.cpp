// The run error list of a process and its helpers.
#include "UGnLibre.h"
#include "ULocalAppData.h"
#include "clientdataset.h"
#include "clock.h"
#include "exceptions.h"
#include "format.h"
#include "strutils.h"

namespace general {

namespace {

// Both writers of the run list cut their text to this many characters; in GrabarLogCli the bold
// markup around the code counts toward it.
constexpr qsizetype MaxErrorText = 1024;

} // namespace

// Entries are removed wherever they occur, not just at the start: "[ODBC][SQL Server]Falta dbo.X"
// becomes "Falta X". Blanks next to a removed entry stay in the result.
QString TDtmGnLibre::LimpiarMensajeBD(const QString& texto)
{
    static const QString prefijos[] = {
        QStringLiteral("[Phys]"),
        QStringLiteral("[ODBC]"),
        QStringLiteral("[Microsoft]"),
        QStringLiteral("[SQL Server Native Client 10.0]"),
        QStringLiteral("[SQL Server Native Client 11.0]"),
        QStringLiteral("[SQL Server Native Client 12.0]"),
        QStringLiteral("[SQL Server]"),
        QStringLiteral("dbo."),
        QStringLiteral("[Firedac]"),
    };
    QString limpio = texto;
    for (const QString& p : prefijos)
        limpio.remove(p, Qt::CaseInsensitive);
    return limpio;
}

// Ends with the run list open and empty, and cached writing off. InicLogCache therefore has to
// switch the cache on after this has run.
void TDtmGnLibre::InicLog()
{
    gBoCacheLogErrores = false;
    gBoIndErro = false;
    if (!CdsRptErrores->active())
        CdsRptErrores->createDataSet();
    CdsRptErrores->emptyDataSet();
}

// The error flag goes up before anything that can fail. Code 12 with " [ODBC] fallo " is stored as
// "<b>12</b>  fallo"; a code that is not a number is written as its text.
void TDtmGnLibre::GrabarLogCli(const Variant& pVaCodigo, const QString& pStMenErro)
{
    gBoIndErro = true;
    const QString mensaje = LimpiarMensajeBD(pStMenErro);
    const QString codigo =
        EsNumero(pVaCodigo)
            ? platform::FormatFloat(QStringLiteral("0"), pVaCodigo.toDouble(m_settings), m_settings)
            : platform::VarToStr(pVaCodigo, m_settings);
    if (!CdsRptErrores->active())
        CdsRptErrores->createDataSet();
    CdsRptErrores->append();
    CdsRptErrores->fieldByName(QStringLiteral("TXT_ERRO"))
        .setAsString(platform::FirstCharacters(
            QStringLiteral("<b>") + codigo + QStringLiteral("</b>  ") + platform::Trim(mensaje),
            MaxErrorText));
    CdsRptErrores->post();
}

// Cleaning comes before trimming, so blanks uncovered by a removed prefix go too.
void TDtmGnLibre::GrabarLogQ2Cli(const QString& pStMenErro)
{
    gBoIndErro = true;
    if (!CdsRptErrores->active())
        CdsRptErrores->createDataSet();
    CdsRptErrores->append();
    CdsRptErrores->fieldByName(QStringLiteral("TXT_ERRO"))
        .setAsString(
            platform::FirstCharacters(platform::Trim(LimpiarMensajeBD(pStMenErro)), MaxErrorText));
    CdsRptErrores->post();
}

QString TDtmGnLibre::archivoErrores() const
{
    return GetProductAppDataPath(QStringLiteral("Log/"), true) +
           QStringLiteral("ErroresProceso.txt");
}

void TDtmGnLibre::GrabarTitulo(const QString& pStMenErro)
{
    if (!gTxArcErro) {
        // The file is opened at the first title and then kept. It moves into gTxArcErro after a
        // successful open, so a failed open leaves that empty and the next title tries again.
        auto file = std::make_unique<QFile>(archivoErrores());
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw platform::Exception(msg::archivoNoAbierto(file->fileName(), file->errorString()));
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gTxArcErro = std::move(file);
    }
    // Converted first so that the check below compares bytes with bytes: "ñ" is one character but
    // two bytes in UTF-8.
    const QByteArray line = (pStMenErro + QStringLiteral(" \n")).toUtf8();
    if (gTxArcErro->write(line) != line.size() || !gTxArcErro->flush())
        throw platform::Exception(
            msg::archivoNoAbierto(gTxArcErro->fileName(), gTxArcErro->errorString()));
}

void TDtmGnLibre::CerrarLog(TDateTime, TDateTime& pDtHorFina) const
{
    pDtHorFina = platform::Now();
}

// Lines are added after those already in the run list, neither cleaned nor cut, and gBoIndErro
// keeps its value.
void TDtmGnLibre::CopiarErrores(const QString& pStErrores)
{
    CdsRptErrorAux->loadFromXml(pStErrores.toUtf8());
    if (!CdsRptErrores->active())
        CdsRptErrores->createDataSet();
    // Taken once: the same field object gives the text of whichever row the loop stands on.
    auto& texto = CdsRptErrorAux->fieldByName(QStringLiteral("TEX_EROR"));
    for (CdsRptErrorAux->first(); !CdsRptErrorAux->eof(); CdsRptErrorAux->next()) {
        CdsRptErrores->append();
        CdsRptErrores->fieldByName(QStringLiteral("TXT_ERRO")).setAsString(texto.asString());
        CdsRptErrores->post();
    }
}

// A name not listed here leaves Value untouched. A title of exactly one blank stands for the
// default report title.
void TDtmGnLibre::RptErroresGetValue(const QString& VarName, Variant& Value) const
{
    if (VarName == QLatin1String("gStCodUsua"))
        Value = gStCodUsua;
    else if (VarName == QLatin1String("gStNomProg"))
        Value = gStCodProg;
    else if (VarName == QLatin1String("gStTituloReporte"))
        Value = gStTituloRpt == QLatin1String(" ") ? msg::reporteErrores() : gStTituloRpt;
    else if (VarName == QLatin1String("gStRptDefinicion"))
        Value = gStRptDefinicion;
}

} // namespace general

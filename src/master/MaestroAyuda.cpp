/*
 * Works out where a program's help lies and reads its help name and rule captions from the
 * database. ubicarAyuda splits the document name, takes the base from carpetaAyuda and joins the
 * two, as a percent-encoded address or as a local file checked on disk. The two database readers
 * borrow the caller's scratch dataset and hold a guard that empties it before and after use. The
 * error page is built in memory as plain ASCII and reaches its file only by a final commit.
 */
#include "MaestroAyuda.h"

#include "MaestroAyudaTextos.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "suitepaths.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace master {

using platform::dataset::SClientDataSet;
namespace ta = textos_ayuda;

namespace {

// The scratch dataset as the next user expects it: closed, with neither statement nor filter.
class Vaciado
{
public:
    // Clears on entry too, so that a filter left by an earlier user cannot hide rows from the next
    // query.
    explicit Vaciado(SClientDataSet& ds) : m_ds(ds) { vaciar(); }
    ~Vaciado()
    {
        try {
            vaciar();
        } catch (...) {
            // Closing a dataset does not fail; nothing may leave a destructor anyway.
        }
    }
    // A copy would empty the same dataset again when its own scope ended, perhaps in the middle of
    // another query.
    Vaciado(const Vaciado&) = delete;
    Vaciado& operator=(const Vaciado&) = delete;

private:
    // Closes first, so that the filter and the statement are changed while no rows are open.
    void vaciar()
    {
        m_ds.close();
        m_ds.setFilter(QString());
        m_ds.setFiltered(false);
        m_ds.setCommandText(QString());
    }
    // Borrowed from the caller; it must outlive the guard.
    SClientDataSet& m_ds;
};

bool esDireccionWeb(const QString& texto)
{
    return texto.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           texto.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The document's name split into its parts, or empty when it is not a help document's name.
QStringList partesDocumento(const QString& documento)
{
    QString nombre = documento.trimmed();
    // One separator from here on: "guia\cap1.htm" gives the parts "guia" and "cap1.htm".
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash would make the name absolute, and a colon could bring in a drive or a URL
    // scheme.
    if (nombre.isEmpty() || nombre.startsWith(QLatin1Char('/')) ||
        nombre.contains(QLatin1Char(':')))
        return {};
    const QStringList partes = nombre.split(QLatin1Char('/'));
    // One bad part refuses the whole name: "a//b.htm" has an empty part, and ".." would climb out
    // of the help folder.
    for (const QString& parte : partes)
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String(".."))
            return {};
    static const QStringList sufijos{QStringLiteral("htm"), QStringLiteral("html"),
                                     QStringLiteral("pdf"), QStringLiteral("txt"),
                                     QStringLiteral("rtf")};
    // suffix() is the text after the last dot, so "manual.pdf.exe" counts as "exe" and is refused,
    // while "GUIA.HTM" passes.
    if (!sufijos.contains(QFileInfo(partes.last()).suffix(), Qt::CaseInsensitive))
        return {};
    return partes;
}

bool estaDebajo(const QString& ruta, const QString& carpeta)
{
    // The added slash keeps "/srv/Ayudas2/x.htm" from counting as below "/srv/Ayudas".
    return ruta.startsWith(carpeta + QLatin1Char('/'));
}

} // namespace

QString carpetaAyuda(const QString& servidorWeb)
{
    QString valor = servidorWeb.trimmed();
    if (valor.isEmpty() || valor == ta::servidorAusente())
        return platform::suitepaths::suitePath(QStringLiteral("Ayuda"));
    if (esDireccionWeb(valor)) {
        while (valor.endsWith(QLatin1Char('/')))
            valor.chop(1);
        return valor + QStringLiteral("/Ayudas");
    }
    valor.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Stops at a single "/", which would otherwise become empty and no longer count as absolute.
    while (valor.size() > 1 && valor.endsWith(QLatin1Char('/')))
        valor.chop(1);
    if (valor.startsWith(QLatin1Char('/'))) {
        // cleanPath folds doubled slashes and "." or ".." parts: "/" first gives "//Ayudas" and
        // then "/Ayudas".
        const QString carpeta = QDir::cleanPath(valor + QStringLiteral("/Ayudas"));
        return carpeta;
    }
    // suitePath drops a drive and refuses "." and ".." parts (an empty result).
    return platform::suitepaths::suitePath(valor + QStringLiteral("/Ayudas"));
}

DestinoAyuda ubicarAyuda(const QString& servidorWeb, const QString& documento)
{
    // Starts out as Rechazado with no destination, so each early return below is a refusal.
    DestinoAyuda destino;
    const QStringList partes = partesDocumento(documento);
    const QString carpeta = carpetaAyuda(servidorWeb);
    if (partes.isEmpty() || carpeta.isEmpty())
        return destino;
    if (esDireccionWeb(carpeta)) {
        QStringList escapadas;
        // Each part is encoded on its own so that the joining slashes survive. "mi guía.htm"
        // becomes "mi%20gu%C3%ADa.htm", and a "?" or "#" stays part of the name.
        for (const QString& parte : partes)
            escapadas << QString::fromLatin1(QUrl::toPercentEncoding(parte));
        destino.tipo = DestinoAyuda::Tipo::Direccion;
        destino.destino = carpeta + QLatin1Char('/') + escapadas.join(QLatin1Char('/'));
        return destino;
    }
    const QFileInfo archivo(carpeta + QLatin1Char('/') + partes.join(QLatin1Char('/')));
    // Gives the path with links resolved, or nothing when the file does not exist. The folder is
    // resolved too, because a help folder that is itself a link would never be a prefix of the
    // real path.
    const QString real = archivo.canonicalFilePath();
    const QString carpetaReal = QFileInfo(carpeta).canonicalFilePath();
    // A link inside the folder that leads outside fails the prefix test, and isFile() refuses a
    // directory named like a document.
    if (real.isEmpty() || carpetaReal.isEmpty() || !QFileInfo(real).isFile() ||
        !estaDebajo(real, carpetaReal))
        return destino;
    destino.tipo = DestinoAyuda::Tipo::Documento;
    // Hands out the resolved path, the one that was checked, and not the path as it was put
    // together.
    destino.destino = real;
    return destino;
}

QString leerDocumentoAyuda(SClientDataSet& cdsTemporal, const QString& programa)
{
    // Declared before the first use, so the dataset is emptied on every way out, exceptions
    // included.
    Vaciado alSalir(cdsTemporal);
    cdsTemporal.setCommandText(ta::sqlAyudaPrograma());
    cdsTemporal.paramByName(QStringLiteral("P_COD_PROG")).setAsString(programa);
    cdsTemporal.open();
    if (cdsTemporal.eof())
        return {};
    return cdsTemporal.fieldByName(QStringLiteral("rtf_help")).asString().trimmed();
}

QByteArray paginaErrorAyuda(const QString& detalle)
{
    QString escapado;
    // Goes by code points and not UTF-16 units, so U+1F600 becomes the single reference
    // "&#128512;" and not two surrogate halves.
    for (const char32_t c : detalle.toUcs4()) {
        switch (c) {
        case U'&':
            escapado += QStringLiteral("&amp;");
            break;
        case U'<':
            escapado += QStringLiteral("&lt;");
            break;
        case U'>':
            escapado += QStringLiteral("&gt;");
            break;
        case U'"':
            escapado += QStringLiteral("&quot;");
            break;
        case U'\'':
            escapado += QStringLiteral("&#39;");
            break;
        default:
            // Control characters are written as references too: a line feed gives "&#10;" and "é"
            // gives "&#233;".
            if (c < 0x20 || c > 0x7e)
                escapado += QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
            else
                escapado += QChar(static_cast<char16_t>(c));
        }
    }
    const QStringList lineas{
        QStringLiteral("<html>"),
        QStringLiteral("\t<head>"),
        QStringLiteral("\t\t<title>%1</title>").arg(ta::tituloPaginaError()),
        QStringLiteral("\t</head>"),
        QStringLiteral("\t<body BGCOLOR=\"#cbdbea\">"),
        QStringLiteral("\t  <H1><font face=\"Arial\" size=\"3\"><b>%1</b></font></H1>")
            .arg(ta::encabezadoPaginaError()),
        QStringLiteral("\t  <p><font face=\"Arial\" size=\"2\">") + escapado +
            QStringLiteral("</font>"),
        QStringLiteral("\t</body>"),
        QStringLiteral("</html>"),
    };
    QByteArray pagina;
    // toLatin1 loses nothing here, since the detail is ASCII by now and the fixed texts are as
    // well.
    for (const QString& linea : lineas)
        pagina += linea.toLatin1() + '\n';
    return pagina;
}

void escribirPaginaErrorAyuda(const QString& archivo, const QString& detalle)
{
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // Writes go to a temporary file that replaces the target only on commit(); on any earlier
    // failure the previous page stays as it was.
    QSaveFile salida(archivo);
    // The order matters: the folder must exist before the file is opened, and the permissions are
    // narrowed before the first byte is written. The chain stops at the first step that fails, so
    // commit() is reached only after a full write.
    const bool escrita = platform::suitepaths::makePrivatePath(carpeta) &&
                         salida.open(QIODevice::WriteOnly) &&
                         salida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         salida.write(paginaErrorAyuda(detalle)) >= 0 && salida.commit();
    if (!escrita)
        throw platform::Exception(ta::errorEscrituraPagina() + archivo + QStringLiteral(": ") +
                                  salida.errorString());
}

QStringList leerReglas(SClientDataSet& cdsTemporal, const QString& programa)
{
    Vaciado alSalir(cdsTemporal);
    cdsTemporal.setCommandText(ta::sqlConteoReglas());
    cdsTemporal.paramByName(QStringLiteral("P_FOR_REGL")).setAsString(programa);
    cdsTemporal.open();
    // A COUNT without GROUP BY returns one row even when nothing matches, so no eof() test is
    // needed.
    const std::int64_t conteo = cdsTemporal.fieldByName(QStringLiteral("CONTEO")).asInteger();
    cdsTemporal.close();
    QStringList reglas;
    if (conteo <= 0)
        return reglas;
    cdsTemporal.setCommandText(ta::sqlReglas());
    cdsTemporal.paramByName(QStringLiteral("P_FOR_REGL")).setAsString(programa);
    cdsTemporal.open();
    // In a Qt menu the character after "&" becomes the shortcut: rule 3 named "Ventas" gives "&3
    // Ventas". The order comes from the statement's ORDER BY.
    for (cdsTemporal.first(); !cdsTemporal.eof(); cdsTemporal.next())
        reglas << QLatin1Char('&') +
                      cdsTemporal.fieldByName(QStringLiteral("RMT_REGL")).asString().trimmed() +
                      QLatin1Char(' ') +
                      cdsTemporal.fieldByName(QStringLiteral("NOM_REGL")).asString().trimmed();
    return reglas;
}

} // namespace master

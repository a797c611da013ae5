#pragma once

#include <QString>
#include <QStringList>

namespace platform::dataset {
class SClientDataSet;
}

namespace master {

// Where a program's help document is, given the help setting and the document's name.
struct DestinoAyuda
{
    enum class Tipo
    {
        Documento, // an existing local file below the help folder
        Direccion, // a web address below the help server
        Rechazado, // a name that is not a help document, or one that does not exist
    };
    Tipo tipo = Tipo::Rechazado;
    QString destino; // the file's absolute path or the address; empty when refused
};

// The help folder or address for a ServidorWeb value ("ERROR" or blank: the suite's help
// folder). A web address (http or https) is kept; a folder has "\" read as "/", stays as it is
// when absolute and is otherwise taken below the suite root (a drive is dropped). Documents lie
// under its "Ayudas" sub-folder except for the suite's own help folder. Empty when the value
// names no usable place.
QString carpetaAyuda(const QString& servidorWeb);

// The document a program's help names. Only documents are opened, never programs: the name is
// relative, has no "." or ".." parts, ends in htm, html, pdf, txt or rtf, and a local one must be
// an existing file that stays below the help folder once links are resolved.
DestinoAyuda ubicarAyuda(const QString& servidorWeb, const QString& documento);

// The help document's name of a program (empty when it has none), read on the scratch dataset,
// which is left closed and empty.
QString leerDocumentoAyuda(platform::dataset::SClientDataSet& cdsTemporal, const QString& programa);

// The nine lines of the missing-help page, each ended by LF; the detail is HTML-escaped and
// every character outside ASCII written as a character reference.
QByteArray paginaErrorAyuda(const QString& detalle);

// Writes the page to the file whole or not at all: the folder owner-only (0700), the file 0600.
// Raises platform::Exception when it cannot be written.
void escribirPaginaErrorAyuda(const QString& archivo, const QString& detalle);

// The captions of the program's rules, "&" + number + " " + name in number order, read on the
// scratch dataset, which is left closed and empty. No rules: an empty list.
QStringList leerReglas(platform::dataset::SClientDataSet& cdsTemporal, const QString& programa);

} // namespace master

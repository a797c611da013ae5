#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::dataset {
class SClientDataSet;
}

namespace master {

// --- Fields ---

// A field offered for a merge: the text the lists show and the field's name.
struct CampoWord
{
    QString titulo;
    QString codigo;
    bool operator==(const CampoWord&) const = default;
};

// Every field of the master dataset in field order, hidden and calculated ones too, but never
// CAS_CONT, and the company and audit columns only for a user who may see audit columns. Names
// are compared trimmed and in any case.
QList<CampoWord> CamposDisponiblesWord(platform::dataset::SClientDataSet& maestro,
                                       bool usuarioAuditor);

// The columns of a data file: field names and their titles, of equal length.
struct ColumnasWord
{
    QStringList codigos;
    QStringList titulos;
};

// A stored field list ("A,B,C") read against the master dataset: the names it has, with their
// display labels; a name it no longer has is left out, so that column is missing from the file.
ColumnasWord GenerarListasWord(platform::dataset::SClientDataSet& maestro,
                               const QString& listaCampos);

// The chosen fields as stored: each name trimmed, joined by ",".
QString ListaCamposGenerados(const QStringList& codigos);

// --- Names of a new merge ---

// The number a new merge proposes: from the count of stored merges + 1, the first one no stored
// merge uses.
int NumeroNuevaCombinacion(const QList<int>& usados);

struct NombresCombinacion
{
    QString nombre;
    QString archivoDatos;
    QString archivoPlantilla;
};
// The name and the two file names of merge n of the master form `forma`; n in at least two digits.
NombresCombinacion NombresNuevaCombinacion(int numero, const QString& forma);

// The folder a new merge's files go to: the merges' folder below the desktop, with a trailing
// "/", created with its parents; empty when it cannot be made.
QString CarpetaCombinacionesWord();

// The number the next stored merge of a program gets: the largest stored + 1, or 1 when there is
// none. Runs on the scratch dataset (provider DtsPTemporal), left empty (VaciarTemporal).
int MaximoForma(platform::dataset::SClientDataSet& cdsTemporal, const QString& programa);

// --- Checks (each raises platform::Exception with the user's message) ---

// The master dataset a data file is written from must be open and hold records.
void VerificarMaestroWord(const platform::dataset::SClientDataSet* maestro);

// "&Generar": some field chosen, the master open and holding records, and a data file named
// (its name counts trimmed, since the folder before it is never blank).
void VerificarGeneracionWord(int camposElegidos, const platform::dataset::SClientDataSet* maestro,
                             const QString& archivoDatos);

// The data file is outside input (any user with the reports flag edits it): only a path ending in
// ".txt", in any case, that is a regular file and not a symbolic link, or that does not exist.
void VerificarRutaDatosWord(const QString& ruta);

// Only a Word document in the open format is made or opened as a template: the others may carry
// macros.
void VerificarRutaPlantillaWord(const QString& ruta);

// A definition as it is stored. The dataset would cut a text to its column, so a value that does
// not fit is refused instead, and so is a blank name. Names and paths count trimmed, as stored.
struct DefinicionWord
{
    QString nombre;
    QString rutaPlantilla;
    QString rutaDatos;
    QString campos;
};
void VerificarDefinicionWord(const DefinicionWord& d);

// An edit of a stored merge: the name as typed and the two files each as folder and name. The
// name and the file names must not be blank, and what is stored must fit its column.
struct EdicionWord
{
    QString nombre;
    QString carpetaDatos;
    QString archivoDatos;
    QString carpetaPlantilla;
    QString archivoPlantilla;
};
void VerificarEdicionWord(const EdicionWord& e);

// --- The data file ---

// What the walk over the records tells the process window, and asks it.
class AvanceArchivoWord
{
public:
    virtual ~AvanceArchivoWord() = default;
    virtual void inicializar(int /*registros*/) {}
    // Before each record: false stops the walk; what was done so far is written.
    virtual bool continuar() { return true; }
    virtual void registroTerminado() {}
    // After the walk, also when it broke off.
    virtual void finalizar() {}
};

class InfoProceso;

// The walk told to a process information window: one item per record, "Generando Registros...".
class AvanceInfoWord : public AvanceArchivoWord
{
public:
    explicit AvanceInfoWord(InfoProceso& proceso) : m_proceso(proceso) {}
    void inicializar(int registros) override;
    bool continuar() override;
    void registroTerminado() override;
    void finalizar() override;

private:
    InfoProceso& m_proceso;
};

// Asked when the data file exists, with the question's text; false keeps the file as it is.
using PreguntaWord = std::function<bool(const QString& texto)>;

// Writes the data file from the master's records, from the first: the titles, then one line per
// record with each field's value as text (empty for a null), every cell followed by a TAB and
// every line by CR LF. A TAB, CR or LF inside a value is written as a blank, so no value moves a
// column. A new file is Windows-1252 when every character fits there, else UTF-8 behind a
// byte-order mark; a file that is overwritten keeps the encoding found in it (UTF-8 or UTF-16 by
// their marks, else Windows-1252, which becomes UTF-8 when a character does not fit). The file is
// replaced in one piece after the walk, also when the walk was stopped or broke off with an error
// (the lines done so far; the error is raised afterwards). Gives false when the user kept an
// existing file, which is then untouched. The master's controls are suspended meanwhile and it is
// left on its first record.
bool GenerarArchivoPlanoWord(platform::dataset::SClientDataSet* maestro, const QString& ruta,
                             const QStringList& codigos, const QStringList& titulos,
                             const PreguntaWord& sobreescribir, AvanceArchivoWord& avance);

// --- Deleting a stored merge's files ---

// Whether a stored path may be deleted: a regular file, not a symbolic link, whose name ends in
// the suffix (any case). Stored paths are outside input; anything else is skipped.
bool ArchivoWordBorrable(const QString& ruta, const QString& sufijo);

// Deletes the template (".docx") and then the data file (".txt") of a merge being deleted. A file
// that is missing, not deletable by the rule above, or that cannot be removed is skipped; the row
// is deleted all the same by the caller.
void EliminarArchivosCombinacion(const QString& rutaPlantilla, const QString& rutaDatos);

} // namespace master

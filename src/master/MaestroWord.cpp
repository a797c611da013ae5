/*
 * Holds the logic of Word merges apart from their windows: the fields on offer, the names and
 * number of a new merge, the checks, and the writing and deleting of files. The functions keep no
 * state between calls and report a refusal by raising an exception with a text from textos. The
 * main path is GenerarArchivoPlanoWord, which checks the path, asks before replacing a file,
 * collects the whole text in memory while it walks the master, and writes it with one call at the
 * end. The walk talks to the process window only through AvanceArchivoWord.
 */
#include "MaestroWord.h"

#include "MaestroInfoProceso.h"
#include "MaestroTemporal.h"
#include "MaestroWordTextos.h"
#include "ULocalAppData.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "messages.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <exception>

namespace master {

using platform::Exception;
using platform::dataset::SClientDataSet;
using platform::dataset::TField;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kFinLinea = QStringLiteral("\r\n");

// Widths of the stored definition's columns.
constexpr int kAnchoNombre = 50;
// Covers folder and file name together, so a long folder leaves less room for the name.
constexpr int kAnchoRuta = 150;
constexpr int kAnchoCampos = 255;

bool esColumnaAuditoria(const QString& nombre)
{
    // The match is exact, so the caller must pass the name already trimmed and in capitals, as
    // CamposDisponiblesWord does.
    static const QStringList auditoria = {QStringLiteral("COD_EMPR"), QStringLiteral("ACT_USUA"),
                                          QStringLiteral("ACT_HORA"), QStringLiteral("ACT_ESTA")};
    return auditoria.contains(nombre);
}

void verificarAncho(const QString& columna, const QString& valor, int maximo)
{
    // A value of exactly the maximum passes: with 50 for NOM_CWOR, 50 characters are accepted and
    // 51 refused.
    if (valor.size() > maximo)
        throw Exception(textos::WordDemasiadoLargo(columna, int(valor.size()), maximo));
}

// One line of the file: each cell followed by a TAB, the line by CR LF. A TAB or line break
// inside a value would move the cells after it, so it is written as a blank.
void agregarLinea(QString& texto, const QStringList& celdas)
{
    // Each cell is taken by value, so the blanks put in below do not reach the caller's list.
    for (QString celda : celdas) {
        for (QChar& c : celda) {
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        }
        texto += celda;
        // The last cell gets its TAB too: the cells A and B give A, TAB, B, TAB, CR LF.
        texto += kTab;
    }
    texto += kFinLinea;
}

enum class Codificacion
{
    Windows1252,
    Utf8,
    Utf16LE,
    Utf16BE,
};

const QByteArray kMarcaUtf8("\xEF\xBB\xBF", 3);
const QByteArray kMarcaUtf16LE("\xFF\xFE", 2);
const QByteArray kMarcaUtf16BE("\xFE\xFF", 2);

// The encoding an existing file is written in: by its byte-order mark, else Windows-1252.
Codificacion codificacionDe(const QString& ruta)
{
    QFile archivo(ruta);
    // Cleared so that the value passed on below cannot be left over from an earlier failed call.
    errno = 0;
    if (!archivo.open(QIODevice::ReadOnly)) {
        platform::throwIfOutOfFiles(errno, ruta);
        throw Exception(textos::WordErrorLeyendoDatos(
            platform::msg::cannotReadFile(ruta, archivo.errorString())));
    }
    // Three bytes hold the longest of the marks. A shorter file simply gives fewer, and an empty
    // one matches no mark and counts as Windows-1252.
    const QByteArray inicio = archivo.read(3);
    if (inicio.startsWith(kMarcaUtf8))
        return Codificacion::Utf8;
    if (inicio.startsWith(kMarcaUtf16LE))
        return Codificacion::Utf16LE;
    if (inicio.startsWith(kMarcaUtf16BE))
        return Codificacion::Utf16BE;
    return Codificacion::Windows1252;
}

QByteArray codificar(const QString& texto, Codificacion codificacion)
{
    switch (codificacion) {
    case Codificacion::Windows1252:
        // No mark is added on this path; what happens to a character outside Windows-1252 is left
        // to encodeSuiteText.
        return platform::encodeSuiteText(texto);
    case Codificacion::Utf8:
        return kMarcaUtf8 + texto.toUtf8();
    case Codificacion::Utf16LE:
    case Codificacion::Utf16BE: {
        // The encoder writes no byte-order mark unless told to, so the mark joined on below
        // appears exactly once.
        QStringEncoder encoder(codificacion == Codificacion::Utf16LE ? QStringEncoder::Utf16LE
                                                                     : QStringEncoder::Utf16BE);
        const QByteArray cuerpo = encoder.encode(texto);
        return (codificacion == Codificacion::Utf16LE ? kMarcaUtf16LE : kMarcaUtf16BE) + cuerpo;
    }
    }
    return {};
}

// Suspends the master's controls and leaves it on its first record, however the walk ends.
class RecorridoMaestro
{
public:
    // Paired with enableControls in the destructor; copying is deleted so that the pair runs once
    // per walk.
    explicit RecorridoMaestro(SClientDataSet& ds) : m_ds(ds) { m_ds.disableControls(); }
    ~RecorridoMaestro()
    {
        // The destructor may run while another exception unwinds, and one leaving it would end the
        // program. Catching it here also makes sure that the controls are enabled again.
        try {
            m_ds.first();
        } catch (...) {
            // The walk's own outcome is what the caller hears about.
        }
        m_ds.enableControls();
    }
    RecorridoMaestro(const RecorridoMaestro&) = delete;
    RecorridoMaestro& operator=(const RecorridoMaestro&) = delete;

private:
    SClientDataSet& m_ds;
};

} // namespace

QList<CampoWord> CamposDisponiblesWord(SClientDataSet& maestro, bool usuarioAuditor)
{
    QList<CampoWord> campos;
    for (int i = 0; i < maestro.fieldCount(); ++i) {
        const TField& f = maestro.field(i);
        const QString nombre = f.fieldName().trimmed().toUpper();
        // Tested before the auditor flag, so this column stays out for auditors too.
        if (nombre == u"CAS_CONT")
            continue;
        if (!usuarioAuditor && esColumnaAuditoria(nombre))
            continue;
        // The field's own spelling is kept; the trimmed form in capitals serves only the
        // comparisons above.
        campos.append({f.displayLabel(), f.fieldName()});
    }
    return campos;
}

// Cuts the list at each comma and looks the pieces up. If the dataset has A and B, the list "A,
// ,X,B" gives A and B: the blank piece and the unknown X are skipped. Code and title are appended
// together, so equal indexes always belong to the same field.
ColumnasWord GenerarListasWord(SClientDataSet& maestro, const QString& listaCampos)
{
    ColumnasWord columnas;
    QString resto = listaCampos;
    while (!resto.trimmed().isEmpty()) {
        const qsizetype coma = resto.indexOf(u',');
        const QString nombre = (coma < 0 ? resto : resto.left(coma)).trimmed();
        // After the last piece the rest becomes empty, which ends the loop.
        resto = coma < 0 ? QString() : resto.mid(coma + 1);
        if (nombre.isEmpty())
            continue;
        if (const TField* f = maestro.findField(nombre)) {
            columnas.codigos.append(f->fieldName());
            columnas.titulos.append(f->displayLabel());
        }
    }
    return columnas;
}

// The inverse of GenerarListasWord as long as no name contains a comma; an empty selection gives
// an empty text.
QString ListaCamposGenerados(const QStringList& codigos)
{
    QStringList limpios;
    limpios.reserve(codigos.size());
    for (const QString& c : codigos)
        limpios.append(c.trimmed());
    return limpios.join(u',');
}

int NumeroNuevaCombinacion(const QList<int>& usados)
{
    // Gaps below the starting point are not filled: {1, 3} starts at 3, finds it taken and gives
    // 4, while {5} gives 2 and an empty list gives 1.
    int n = int(usados.size()) + 1;
    while (usados.contains(n))
        ++n;
    return n;
}

NombresCombinacion NombresNuevaCombinacion(int numero, const QString& forma)
{
    // Two digits are a minimum: 7 becomes "07" and 123 stays "123". Only the file names use this
    // form; the merge's name shows the plain number.
    const QString n = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
    return {textos::WordNombreCombinacion(numero),
            QStringLiteral("CW_Data") + n + u'_' + forma + QStringLiteral(".txt"),
            QStringLiteral("CW_Plan") + n + u'_' + forma + QStringLiteral(".docx")};
}

QString CarpetaCombinacionesWord()
{
    const QString escritorio = general::GetSpecialFolderPath(general::CSIDL_DESKTOPDIRECTORY, true);
    if (escritorio.isEmpty())
        return {};
    QString carpeta = escritorio;
    if (!carpeta.endsWith(u'/'))
        carpeta += u'/';
    // The closing "/" matters because callers join folder and file name without adding a
    // separator.
    carpeta += textos::WordCarpeta() + u'/';
    // mkpath also succeeds for a folder that is already there, so repeated calls give the same
    // result.
    if (!QDir().mkpath(carpeta) || !QFileInfo(carpeta).isDir())
        return {};
    return carpeta;
}

void VerificarMaestroWord(const SClientDataSet* maestro)
{
    if (!maestro || !maestro->active())
        throw Exception(textos::WordSinDatosAbiertos());
    if (maestro->isEmpty())
        throw Exception(textos::WordSinRegistros());
}

void VerificarGeneracionWord(int camposElegidos, const SClientDataSet* maestro,
                             const QString& archivoDatos)
{
    // The order of the checks decides which message the user gets when several things are lacking.
    if (camposElegidos <= 0)
        throw Exception(textos::WordSinCampos());
    VerificarMaestroWord(maestro);
    if (archivoDatos.trimmed().isEmpty())
        throw Exception(textos::WordSinArchivoDatos());
}

int MaximoForma(SClientDataSet& cdsTemporal, const QString& programa)
{
    const ConsultaTemporal consulta(cdsTemporal, textos::WordSqlMaximo(),
                                    {{QStringLiteral("FORCWOR"), programa}});
    const TField& maximo = consulta->fieldByName(QStringLiteral("MAXIMO"));
    // MAX over no rows is null, which gives 1; a largest stored number of 4 gives 5.
    return maximo.isNull() ? 1 : int(maximo.asInteger()) + 1;
}

void VerificarRutaDatosWord(const QString& ruta)
{
    const QFileInfo info(ruta);
    const bool txt = ruta.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    // A symbolic link is refused even when it dangles: writing would follow it elsewhere.
    const bool comun = !info.isSymLink() && (!info.exists() || info.isFile());
    // A new path passes on its ending alone, while a folder called "x.txt" is refused because it
    // exists and is not a regular file.
    if (!txt || !comun)
        throw Exception(textos::WordDatosNoTxt(ruta));
}

void VerificarRutaPlantillaWord(const QString& ruta)
{
    // Looks only at the ending, so it can be called before the template has been made.
    if (!ruta.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive))
        throw Exception(textos::WordPlantillaNoDocx(ruta));
}

void VerificarDefinicionWord(const DefinicionWord& d)
{
    const QString nombre = d.nombre.trimmed();
    if (nombre.isEmpty())
        throw Exception(textos::WordNombreInvalido());
    verificarAncho(QStringLiteral("NOM_CWOR"), nombre, kAnchoNombre);
    verificarAncho(QStringLiteral("RUT_PLAN"), d.rutaPlantilla.trimmed(), kAnchoRuta);
    verificarAncho(QStringLiteral("RUT_DATA"), d.rutaDatos.trimmed(), kAnchoRuta);
    // Measured as it stands, without trimming, since ListaCamposGenerados has already trimmed each
    // name.
    verificarAncho(QStringLiteral("CAM_GENE"), d.campos, kAnchoCampos);
}

void VerificarEdicionWord(const EdicionWord& e)
{
    if (e.nombre.trimmed().isEmpty())
        throw Exception(textos::WordNombreInvalido());
    if (e.archivoDatos.trimmed().isEmpty())
        throw Exception(textos::WordArchivoDatosInvalido());
    if (e.archivoPlantilla.trimmed().isEmpty())
        throw Exception(textos::WordArchivoPlantillaInvalido());
    // Unlike in VerificarDefinicionWord the text is measured untrimmed, so blanks around it count
    // towards the limit.
    verificarAncho(QStringLiteral("NOM_CWOR"), e.nombre, kAnchoNombre);
    // Folder and name count as one value: a folder of 120 characters with a name of 31 makes 151
    // and is refused.
    verificarAncho(QStringLiteral("RUT_DATA"), e.carpetaDatos + e.archivoDatos, kAnchoRuta);
    verificarAncho(QStringLiteral("RUT_PLAN"), e.carpetaPlantilla + e.archivoPlantilla, kAnchoRuta);
}

bool GenerarArchivoPlanoWord(SClientDataSet* maestro, const QString& ruta,
                             const QStringList& codigos, const QStringList& titulos,
                             const PreguntaWord& sobreescribir, AvanceArchivoWord& avance)
{
    if (!maestro)
        throw Exception(textos::WordSinSqlInterno());
    // Comes before the question, so the user is never asked about replacing a file that would then
    // be refused.
    VerificarRutaDatosWord(ruta);

    Codificacion codificacion = Codificacion::Windows1252;
    if (QFileInfo::exists(ruta)) {
        if (!sobreescribir(textos::WordSobreescribir(ruta)))
            return false;
        // The encoding has to be read before the file is replaced. A file that cannot be read
        // raises here, before the walk begins.
        codificacion = codificacionDe(ruta);
    }

    QString texto;
    agregarLinea(texto, titulos);
    // An error of the walk is held back here so that the lines collected before it can still be
    // written.
    std::exception_ptr error;
    {
        // The block ends before the write, so the controls are enabled again and the master is
        // repositioned even if writing fails.
        RecorridoMaestro recorrido(*maestro);
        try {
            avance.inicializar(maestro->recordCount());
            maestro->first();
            // The end is tested first, so the process window is not asked again after the last
            // record.
            while (!maestro->eof() && avance.continuar()) {
                QStringList celdas;
                celdas.reserve(codigos.size());
                for (const QString& codigo : codigos) {
                    const TField& f = maestro->fieldByName(codigo);
                    celdas.append(f.isNull() ? QString() : f.asString());
                }
                // Added only once every cell has been read, so an error in the middle of a record
                // leaves no partial line.
                agregarLinea(texto, celdas);
                maestro->next();
                avance.registroTerminado();
            }
        } catch (...) {
            error = std::current_exception();
        }
        try {
            avance.finalizar();
        } catch (...) {
            // The first error wins; one from finalizar is kept only when the walk itself went
            // through.
            if (!error)
                error = std::current_exception();
        }
    }
    platform::writeFileWhole(ruta, codificar(texto, codificacion));
    if (error)
        std::rethrow_exception(error);
    // A walk stopped by the user also ends here, so true does not mean that every record is in the
    // file.
    return true;
}

bool ArchivoWordBorrable(const QString& ruta, const QString& sufijo)
{
    // isFile follows a symbolic link to its target, which is why links need a test of their own. A
    // missing file fails isFile.
    const QFileInfo info(ruta);
    return ruta.endsWith(sufijo, Qt::CaseInsensitive) && !info.isSymLink() && info.isFile();
}

void EliminarArchivosCombinacion(const QString& rutaPlantilla, const QString& rutaDatos)
{
    // The result of the removal is not looked at, so a template that stays behind does not keep
    // the data file from being deleted.
    if (ArchivoWordBorrable(rutaPlantilla, QStringLiteral(".docx")))
        QFile::remove(rutaPlantilla);
    if (ArchivoWordBorrable(rutaDatos, QStringLiteral(".txt")))
        QFile::remove(rutaDatos);
}

void AvanceInfoWord::inicializar(int registros)
{
    m_proceso.Inicializar(registros, true);
}

bool AvanceInfoWord::continuar()
{
    // Asked before the texts are set, so a stopped process keeps the ones it was showing.
    if (!m_proceso.ContinuarProceso())
        return false;
    m_proceso.NombreItemActual(textos::WordGenerandoRegistros());
    m_proceso.MensajeDelProceso(textos::WordMensajeProceso());
    return true;
}

void AvanceInfoWord::registroTerminado()
{
    m_proceso.ItemActualTerminado();
}

void AvanceInfoWord::finalizar()
{
    m_proceso.Finalizar();
}

} // namespace master

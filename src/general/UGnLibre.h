#pragma once

#include "formatsettings.h"
#include "numeric.h"
#include "tdatetime.h"
#include "variant.h"

#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace platform::dataset {
class SClientDataSet;
class SDCOMConnection;
class SDatabase;
class SQuery;
} // namespace platform::dataset

namespace platform::report {
struct PageModel;
} // namespace platform::report

namespace general {

using platform::Extended;
using platform::TDateTime;
using platform::Variant;

// Rounding directions of RedondearValor.
enum TTipoRedondeo
{
    trNormal,    // nearest, halves up
    trPorArriba, // up
    trPorAbajo,  // down
};

// The left and the right end of a range.
using TArrayVar = std::array<Variant, 2>;
// The words of a phrase, in order.
using TArrayPalabras = QStringList;

// The general data module that the suite's modules share: the error state of one process (the
// run error list on the client, and the program, user, company and session of the server error
// log), the error report, and the general routines of payroll (date arithmetic, rounding and
// formatting, query reopening). Texts are written and read with the module's regional settings.
class TDtmGnLibre : public QObject
{
    Q_OBJECT

public:
    explicit TDtmGnLibre(QObject* owner = nullptr, const platform::FormatSettings& settings =
                                                       platform::FormatSettings::spanish());
    ~TDtmGnLibre() override;

    const platform::FormatSettings& formatSettings() const { return m_settings; }

    // --- Components, owned by the module ---
    platform::dataset::SClientDataSet* QryPais;
    platform::dataset::SClientDataSet* QryDpto;
    platform::dataset::SClientDataSet* QryMpio;
    platform::dataset::SClientDataSet* QryLoca;
    // The run error list: one memo-like text of up to 1024 characters per error.
    platform::dataset::SClientDataSet* CdsRptErrores;
    // Receives a list of error texts as a data packet (CopiarErrores).
    platform::dataset::SClientDataSet* CdsRptErrorAux;
    platform::dataset::SQuery* QryTemporal;
    platform::dataset::SQuery* QryInsGnDloge;
    // The general library's own database connection, beside the application server.
    platform::dataset::SDatabase* DBGnLibre;
    platform::dataset::SQuery* QryUpdGnDloge;
    platform::dataset::SQuery* QryGnProgr;
    // The server log rows of one company and session, through the provider DtsPGnDloge.
    platform::dataset::SClientDataSet* QryGnDloge;
    platform::dataset::SQuery* QryInsGnDlogeCache;
    platform::dataset::SQuery* QryGnDlogeCount;
    platform::dataset::SQuery* QryGnDlogeIns;

    // --- Fields ---
    std::int16_t gSmCodigoEmpresa = 0;
    bool gBoBanderasAbierto = false;
    bool gBoIndErro = false; // at least one error line since the last InicLog
    bool gBoArchivoAbierto = false;
    QString gStCodUsua;
    QString gStCodProg;
    QString gStRptDefinicion;
    QString gStTituloRpt;
    TDateTime gDtFecProc;
    std::int32_t gInRmtLogP = 0;
    std::int32_t gInRmtThrd = 0;
    QList<Variant> gDataIB;

    // --- The run error list and the error report ---
    void InicLog();
    void GrabarLogCli(const Variant& pVaCodigo, const QString& pStMenErro);
    void GrabarLogQ2Cli(const QString& pStMenErro);
    // Appends the text and one blank as a line to the process's error text file: the per-user
    // file ErroresProceso.txt of the suite's local folder, opened for append on first use.
    void GrabarTitulo(const QString& pStMenErro);
    void CerrarLog(TDateTime pDtHorInic, TDateTime& pDtHorFina) const;
    // Appends the error texts (field TEX_EROR) of a client dataset's data packet to the list.
    void CopiarErrores(const QString& pStErrores);
    // The pages of the error report: the run error list, then the server log rows of the
    // module's company and the session, under the heading of the company dataset's current row.
    platform::report::PageModel PrepararRptError(std::int32_t pInSessionID,
                                                 platform::dataset::SClientDataSet& pQryGnEmpre);
    // Prepares the error report and hands it to the preview.
    void GenerarRptError(std::int32_t pInSessionID, platform::dataset::SClientDataSet& pQryGnEmpre,
                         bool pBoCliente);
    void RptErroresGetValue(const QString& VarName, Variant& Value) const;
    // The file GrabarTitulo writes to.
    QString archivoErrores() const;

    // --- Date arithmetic and the commercial calendar ---
    std::int16_t DiasEntre(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                           const QString& pStTipoDeCalentario) const;
    std::int16_t DiasEntreConsol(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                                 const QString& pStTipoDeCalentario) const;
    void ValidarLimFecCalComInic(std::uint16_t& pWoYear, std::uint16_t& pWoMonth,
                                 std::uint16_t& pWoDay) const;
    void ValidarLimFecCalCom(std::uint16_t& pWoYear, std::uint16_t& pWoMonth,
                             std::uint16_t& pWoDay) const;
    bool EsBisiesto(std::uint16_t Year) const;
    TDateTime EncodeDateC(std::int16_t pSmAno, std::int16_t pSmMes, std::int16_t pSmDia) const;
    TDateTime SumaAFecha(std::int16_t pSmCantidad, QChar pChUnidad, TDateTime pTDFecha,
                         bool pBoAjusteUnDia) const;
    TDateTime SumaAFechaComerc(std::int16_t pSmCantidad, QChar pChUnidad, TDateTime pTDFecha,
                               bool pBoAjusteUnDia, QChar pChTipoCalen) const;
    std::uint16_t Year(TDateTime pTDFecha) const;
    std::uint16_t Month(TDateTime pTDFecha) const;
    std::uint16_t Day(TDateTime pTDFecha) const;
    TDateTime EneroPrimero(TDateTime pDTFecha) const;
    TDateTime DiciembreUltimo(TDateTime pDTFecha) const;
    TDateTime PrimerDiaDelMes(TDateTime pDTFecha) const;
    TDateTime UltimoDiaDelMes(TDateTime pDTFecha) const;
    TDateTime SumaATiempo(std::int16_t pSmCantidad, QChar pChUnidad, TDateTime pTDTiempo) const;
    QString TimeEllapsed(TDateTime pDtHorInic, TDateTime pDtHorFina) const;
    TArrayVar IntersecRangNum(const Variant& pVrRango1Izq, const Variant& pVrRango1Der,
                              const Variant& pVrRango2Izq, const Variant& pVrRango2Der) const;
    TDateTime Cronometro(std::uint8_t pByCronometro, QChar pChAccion);
    void IniciarCronometro(std::uint8_t pByCronometro);
    TDateTime GetTiempoCronometro(std::uint8_t pByCronometro);

    // --- Rounding and formatting ---
    Extended FormatearFloat(const QString& pStFormato, Extended pExNumero) const;
    Extended RedondearFloat(Extended pExNumero, std::int16_t pSmPotenciaDiez) const;
    Extended RedondearValor(Extended pNumeroARedondear, std::int32_t pNumeroDeRedondeo,
                            TTipoRedondeo pTipoRedondeo) const;
    Extended RedondearVenez(Extended pExNumero) const;
    bool EsFecha(const Variant& pVrFecha) const;
    bool EsNumero(const Variant& pVrNumero) const;
    QString FormatFloatDef(const QString& Format, const Variant& Value, Extended Default) const;
    QString FStFormatearFlotante(Extended PExValFlot) const;
    QString CorregirLongitud(std::int16_t pSmLongitud, const QString& pStCadena,
                             QChar pChTruncamiento, QChar pChRelleno, QChar pChJustificacion) const;
    QString FormatearFecha(TDateTime pTDFecha, const QString& pStFormato) const;
    QString FormatearNumero(Extended pExNumero, const QString& pStSeparador,
                            std::int16_t pSmDecimales) const;
    QString NombreMes(std::int16_t pSmMes, QChar pChTipo) const;
    TArrayPalabras SepararPalabras(const QString& pStFrase) const;

    // --- Reopening queries and SQL text helpers ---
    // Gives the values to the parameters by position and reopens the dataset unless it is open
    // with exactly those values (then it only moves to the first record). An empty or Null value
    // leaves its parameter as it is. A query (SQuery) is a client dataset here too.
    void ReConsultar(platform::dataset::SClientDataSet& pQry, const QList<Variant>& values) const;
    void ReConsultar(platform::dataset::SClientDataSet& pQry, const QList<Variant>& values,
                     bool force) const;
    // The WHERE part of the dataset's command text, up to ORDER BY or GROUP BY.
    QString SentenciaWhere(const platform::dataset::SClientDataSet& pQry) const;
    // Replaces the ORDER BY of the query's SQL and reopens it. The order is field names, each
    // with an optional ASC or DESC, separated by commas; anything else is refused.
    void VerOrden(platform::dataset::SQuery& pQuery, const QString& pStFiltro) const;

    // A database message without the drivers' prefixes.
    static QString LimpiarMensajeBD(const QString& texto);

    // === Server error log GN_DLOGE (UGnLibreLog.cpp) ===
    // Starts the server log of a process on pDataBase in direct mode: the lines of one company,
    // session, user, program and thread go to one GN_DLOGE row whose text grows line by line.
    // Lines still cached are stored first, on the connection and under the identity they were
    // written with. The program code (blank: the executable's name) must be in GN_PROGR, which
    // gives its spelling; codes longer than their column (8) are refused. pStSqlQbe is not used.
    void InicLog(const QString& pStNomProg, std::int16_t pSmCodigoEmpresa,
                 std::int32_t pInSessionID, platform::dataset::SDatabase* pDataBase,
                 const QString& pStCodUsua, TDateTime pDtFecProc, const QString& pStSqlQbe,
                 std::int32_t pInThreadID);
    // InicLog, then cache mode: every line is a row of its own, kept on the client and stored
    // when 50 are waiting, by AplicarLogCache, at the next InicLog or when the module is freed.
    void InicLogCache(const QString& pStNomProg, std::int16_t pSmCodigoEmpresa,
                      std::int32_t pInSessionID, platform::dataset::SDatabase* pDataBase,
                      const QString& pStCodUsua, TDateTime pDtFecProc, const QString& pStSqlQbe,
                      std::int32_t pInThreadID);
    // Writes "<b>code</b>  message" (a new row keeps its first 1024 characters).
    void GrabarLog(const Variant& pVaCodigo, const QString& pStMenErro);
    // Writes the message alone, whole.
    void GrabarLogQ2(const QString& pStMenErro);
    // Stores the cached lines: the stored ones leave the cache; the failed ones stay in it and
    // the failure is raised once every line was tried.
    void AplicarLogCache();
    // Deletes the session's log lines (GN_DLOGE) and log headers (GN_LOGPR) through the
    // application server; user and program are compared trimmed and in upper case.
    void LimpiarLogErrores(platform::dataset::SDCOMConnection& pDcomCnction,
                           std::int16_t pSmCodEmpr, std::int32_t pInSessionID,
                           const QString& pStCodUsua, const QString& pStCodProg);
    // Deletes the process registration (GN_RGPRO) numbered pInSessionID; user and program are
    // compared in upper case as they are given.
    void LimpiarRegistroProc(platform::dataset::SDCOMConnection& pDcomCnction,
                             std::int16_t pSmCodEmpr, std::int32_t pInSessionID,
                             const QString& pStCodUsua, const QString& pStCodProg);
    // Session settings sent when DBGnLibre connects (none on SQLite and PostgreSQL).
    void DBGnLibreAfterConnect(platform::dataset::SDatabase& Sender);
    // === end of the server error log ===

    // === Process flags and record-key counters (UGnLibreBanderas.cpp) ===
    // Opens the flags file for append, its folder created when missing, and prepares the flag
    // rows of GN_DLOGF on DBGnLibre; the module's queries take pDataBase as their connection.
    // The path lies in the suite folder or the suite's per-user folder; any other path, a Windows
    // one such as "C:\Talvex\Log\Banderas.txt" included, is taken below the suite folder, and a
    // path with "." or ".." parts is refused. A failure leaves the earlier flags as they were.
    void InicBanderas(const QString& pStArchivoBanderas, platform::dataset::SDatabase* pDataBase,
                      const QString& pStCodUsua, TDateTime pDtFecProc);
    // Writes the flag as a line of the flags file, then as a GN_DLOGF row keyed by GenerarRMT.
    void GenerarBandera(const QString& pStMenBand);
    // Closes the flags file (when open) and frees the flag query.
    void CerrarBanderas(TDateTime pDtHorInic, TDateTime pDtHorFina);
    // The next record key of a table for a company, recorded in GN_CORMT before it is handed out:
    // above both the counter and the largest key the table holds for the company. pDataIn is
    // [company, table, key column]; names are checked against the database's catalogue first.
    // Counter and table are read and written in one transaction (the caller's own on DBGnLibre,
    // when one is open) that holds the counter, so two processes never get the same key.
    std::int32_t GenerarRMT(const QList<Variant>& pDataIn);
    // The query of the flag inserts: from InicBanderas to CerrarBanderas, on DBGnLibre.
    std::unique_ptr<platform::dataset::SQuery> gQrTemporalB;
    // === end of the process flags and counters ===

    // === Shared settings file, numbered files, dataset lookups, political division
    //     (UGnLibreArchivos.cpp) ===
    // File names given by callers are read as paths below the suite folder (suitepaths), the
    // Windows form included; "." and ".." are refused. Names handed out are paths of this machine.

    // The suite's shared settings file, "C:\Talvex\Version\Textos.ini", on this machine. It is
    // read afresh on every use.
    static QString archivoTextos();
    // The date in the server's date-time pattern ([FormatoFechaServidor] Formato of the settings
    // file); raises when no pattern is set.
    QString FechaServidor(TDateTime pDTFecha) const;
    // [VERSION] MSSQL of the settings file; 65 when it is missing or not a small integer.
    std::int16_t VersionMSSQL() const;
    // The first name folder + base + "_" + counter (at least three digits) + extension that does
    // not exist yet, which is then created empty with owner-only access; with pBoUseExist, an
    // existing one that is not in use is handed back as it is. Raises when every counter up to
    // 32767 is taken.
    QString GenerarSecuenciaArchivo(const QString& pStFileName, bool pBoUseExist) const;
    // A name pStFileName + a random number "000" to "099" + "." + pStFileExt that did not exist
    // (then created empty with owner-only access) or that exists and opens for writing, in
    // pStArchivoError. Raises when all hundred are taken.
    void GenerarSecuenciaArchivo(const QString& pStFileName, const QString& pStFileExt,
                                 QString& pStArchivoError) const;
    // The file exists and cannot be had for exclusive reading and writing: it cannot be opened
    // so, or another holder keeps an exclusive lock (flock) on it.
    bool ArchivoenUso(const QString& pStFileName) const;
    // For a dataset whose owner is a second instance (a name with "_"): the component of the
    // dataset's name inside the application's component of the owner's name (none: nullptr).
    // Otherwise the dataset itself. pAplicacion is the owner of the modules' forms and data
    // modules. Raises when the dataset has no owner, the application has no component of that
    // name, or the component found is not a dataset.
    platform::dataset::SClientDataSet* BuscarDataset(platform::dataset::SClientDataSet& pDataset,
                                                     const QObject& pAplicacion) const;
    // The index from 0 of the first grid column whose field name is NomCampo (letter case
    // counts). Grilla is the field names of the grid's columns in order. Raises when none is.
    int NumeroColumna(const QStringList& Grilla, const QString& NomCampo) const;
    // The names of a country, department, municipality and locality from QryPais, QryDpto,
    // QryMpio and QryLoca, which the first call loads through DComConnection and which stay
    // loaded. "NO EXISTE" for a code not found; the locality name stays empty for a Null or 0
    // locality.
    void LocalQuerys(platform::dataset::SDCOMConnection& DComConnection, const Variant& Pais,
                     const Variant& Dpto, const Variant& Mpio, const Variant& Loca,
                     QString& NomPais, QString& NomDpto, QString& NomMpio, QString& NomLoca);
    // Asks the server's DiviPol for the names of the codes (Null sent as 0) and writes name i as
    // text into the field Campos[i] of the dataset, which must be editing or inserting. Raises
    // the server's error text, or when it sent fewer names than fields (nothing written then).
    void DiviPol(platform::dataset::SDCOMConnection& DComConnection,
                 platform::dataset::SClientDataSet& DataSet, const QList<Variant>& Valores,
                 const QStringList& Campos) const;
    // === end of the settings file and lookups ===

private:
    // --- private members of the server error log ---
    // The connection of the log (DBGnLibre until InicLog); null once that object is destroyed.
    platform::dataset::SDatabase* gDbLogErrores = nullptr;
    QMetaObject::Connection gCnLogErrores;
    bool gBoCacheRmtErro = false; // the cached rows carry RMT_ERRO (Oracle)
    void prepararLogErrores();    // the log's statements and fields, from the constructor
    void seguirBaseLog(platform::dataset::SDatabase* base);
    platform::dataset::SDatabase& baseLog() const;
    QString programaDelMaestro(platform::dataset::SDatabase& base, const QString& codProg);
    void escribirLog(const QString& pStLinea, bool pBoCortar);
    // Stores the cached lines before the log leaves its connection; what cannot be stored goes
    // to the application log, and the cache is left empty.
    void guardarLogPendiente() noexcept;
    // --- private members of the process flags and counters ---
    std::unique_ptr<QFile> gTxArcBand;
    // --- private members of the settings file and lookups ---
    bool gBoCacheLogErrores = false;
    std::unique_ptr<QFile> gTxArcErro;
    platform::FormatSettings m_settings;
};

// The Spanish texts of this unit, verbatim, so callers and tests compare them exactly.
namespace msg {
QString unidadInvalida();
QString accionInvalida();
QString cronometroInvalido(int numero);
QString diasFueraDeRango();
QString tiempoNegativo();
QString decimalesInvalidos();
QString reporteErrores();
QString archivoNoAbierto(const QString& archivo, const QString& razon);
QString parametroNoAsignado(int posicion, const QString& consulta);
QString ordenInvalido(const QString& orden);
// --- server error log ---
QString programaNoEncontrado();
QString codigoProgramaLargo(const QString& codigo);
QString codigoUsuarioLargo(const QString& codigo);
QString errorGrabarLog(const QString& razon);
QString logSinConexion();
QString logCacheNoAplicado(int fallidas, int total, const QString& razon);
QString logNoGuardado(int empresa, int sesion, const QString& usuario, const QString& programa,
                      int hilo, const QString& texto, const QString& razon);
QString errorBorrarDetalleLog(const QString& razon);
QString errorBorrarLog(const QString& razon);
QString errorBorrarRegistroProc(const QString& razon);
// --- end of the server error log ---
// --- process flags and counters ---
QString rutaBanderasNoValida(const QString& ruta);
QString carpetaNoCreada(const QString& carpeta);
QString banderasNoAbiertas();
QString archivoNoEscrito(const QString& archivo, const QString& razon);
QString solicitudRmtNoValida();
QString empresaNoValida(const QString& empresa);
QString tablaNoExiste(const QString& tabla);
QString columnaNoExiste(const QString& columna, const QString& tabla);
QString consecutivoFueraDeRango(const QString& tabla);
// --- end of the process flags and counters ---
// --- settings file and lookups ---
QString sinFormatoFechaServidor();
QString noExiste();
QString rutaInvalida(const QString& ruta);
QString nombresOcupados(const QString& primero, const QString& ultimo);
QString datasetSinPropietario(const QString& dataset);
QString componenteNoEncontrado(const QString& nombre);
QString noEsDataset(const QString& nombre);
QString columnaNoEncontrada(const QString& campo);
QString diviPolIncompleto(qsizetype recibidos, qsizetype esperados);
// --- end of the settings file and lookups ---
} // namespace msg

} // namespace general

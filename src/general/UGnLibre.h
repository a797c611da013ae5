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
    // === end of the server error log ===

    // === Process flags and record-key counters (UGnLibreBanderas.cpp) ===
    // === end of the process flags and counters ===

    // === Shared settings file, numbered files, dataset lookups, political division
    //     (UGnLibreArchivos.cpp) ===
    // === end of the settings file and lookups ===

private:
    // --- private members of the server error log ---
    // --- private members of the process flags and counters ---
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
// --- end of the server error log ---
// --- process flags and counters ---
// --- end of the process flags and counters ---
// --- settings file and lookups ---
// --- end of the settings file and lookups ---
} // namespace msg

} // namespace general

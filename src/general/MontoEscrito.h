#pragma once

#include "numeric.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>

namespace platform::dataset {
class SClientDataSet;
} // namespace platform::dataset

// Amounts of money in Spanish words, in capitals, for printed documents: "UN MIL DOSCIENTOS
// TREINTA Y CUATRO PESOS CON VEINTICINCO CENTAVOS  MCTE *****". The currency words come from the
// company record (GN_EMPRE) or from the section MONTO<n> of the shared settings file
// "c:\Talvex\Version\textos.ini".
namespace general {

using platform::Extended;
using platform::dataset::SClientDataSet;

// Section of the settings file that holds the currency texts: 1 reads "MONTO", any other number
// "MONTO" followed by it (the initial 0 reads "MONTO0").
extern std::atomic<std::int16_t> gSmSeccionMonto;

// MontoEnLetras and CargarTextosMonto share one set of texts for the whole process. They are
// called from the user-interface thread while reports are prepared; a lock still keeps a call from
// another thread from mixing its texts with a conversion under way.

// The amount in words: sign word, whole part, plural currency word, cents, terminal text and five
// asterisks. The texts are loaded first (company 0 and no dataset, so from the settings file).
// Whole parts up to 999 999 999 999 999 are written; larger amounts raise platform::ERangeError,
// NaN and infinity platform::EInvalidOp, and a cents format with a "%" that is not "%%"
// platform::EConvertError.
QString MontoEnLetras(Extended pExMonto);

// Loads the five currency texts and fills the number-word table. First the company's record: the
// dataset is closed, given the statement on GN_EMPRE and opened (and left open); null columns give
// their defaults. When that fails (no dataset, a database error, a missing column) the section of
// the settings file is read, each missing key giving its default; without the file the texts keep
// what they had, or become the defaults when no source ever gave them. Never fails because of
// the company record.
void CargarTextosMonto(std::int32_t pInCodEmpr, SClientDataSet* pDataSet);

// The word for "11" to "19"; the empty text for anything else.
QString TextoOnceDiecinueve(const QString& pStNumero);

// The field's value as text, or the default when it is null. Raises "DataSet No Asignado" without
// a dataset and "Campo No Asignado" when the dataset has no such field.
QString ValorCampoDef(SClientDataSet* pDataSet, const QString& pStCampo, const QString& pStDefault);

// Sets a string-list property of a dataset, named without regard to letter case, to a text (one
// item per line). The only such property is "SQL" of a direct query (platform::dataset::SQuery):
// a client dataset has a command text instead. False for a null dataset, a dataset without the
// property or any error.
bool AsignarPropiedadStrings(SClientDataSet* pDataSet, const QString& pStPropiedad,
                             const QString& pStTexto);

// The five currency texts.
struct TTextosMonto
{
    QString unidad;         // singular currency word
    QString unidades;       // plural currency word, used for every amount
    QString centavos;       // word after the cents
    QString terminal;       // closing words
    QString formatoCentavo; // "$U" cents in words; "U" marks the cents in figures

    friend bool operator==(const TTextosMonto&, const TTextosMonto&) = default;
};

// The state behind the routines above: the currency texts, the number-word table and the digit
// buffer. MontoEnLetras and CargarTextosMonto work on the one object the process shares, reading
// the section number from gSmSeccionMonto; an object of one's own keeps texts apart from it. An
// object is not meant to be used from two threads at once.
class TMontoEscrito
{
public:
    QString MontoEnLetras(Extended pExMonto, std::int16_t pSmSeccion);
    void CargarTextosMonto(std::int32_t pInCodEmpr, SClientDataSet* pDataSet,
                           std::int16_t pSmSeccion);
    // Empty in a new object until something is loaded.
    const TTextosMonto& textos() const { return m_textos; }

private:
    struct rStUnidades
    {
        const char* lStUnidad;
        const char* lStDecena;
        const char* lStcentena;
    };

    // Puts the digits of a whole number below 10^15 in the buffer; gives their count.
    std::uint8_t DescomponerDigitos(Extended pExNumero);
    // The words of the number in the buffer, each followed by a blank.
    QString TextoEntero(std::uint8_t pByDigitos) const;
    // The words of one group of three digits, each followed by a blank.
    QString TextoGrupo(int pInCentena, int pInDecena, int pInUnidad) const;
    // "CON ... " for cents from 1 to 100, by the loaded cents format.
    QString TextoCentavos(std::uint8_t pByCentavos);

    TTextosMonto m_textos;
    std::array<rStUnidades, 9> m_unidades{};
    std::array<char, 16> m_digitos{};
    std::uint8_t m_cantidad = 0;
    bool m_cargados = false; // the texts were set once, from a source or the defaults
};

namespace msg {
QString datasetNoAsignado();
QString campoNoAsignado();
QString montoFueraDeRango(const QString& monto);
QString montoNoNumerico();
QString formatoCentavosInvalido(const QString& formato);
QString textosEmpresaNoLeidos(std::int32_t empresa, const QString& razon);
} // namespace msg

} // namespace general

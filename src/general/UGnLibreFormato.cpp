// Rounding and formatting routines of the general data module.
#include "UGnLibre.h"
#include "exceptions.h"
#include "format.h"
#include "messages.h"
#include "strutils.h"

namespace general {

using platform::Frac;
using platform::Int;

namespace {

struct NombresMes
{
    const char16_t* completo;
    const char16_t* abreviado;
};

// In calendar order: NombreMes takes month n from position n - 1.
constexpr NombresMes Meses[12] = {
    {u"ENERO", u"ENE"},      {u"FEBRERO", u"FEB"}, {u"MARZO", u"MAR"},     {u"ABRIL", u"ABR"},
    {u"MAYO", u"MAY"},       {u"JUNIO", u"JUN"},   {u"JULIO", u"JUL"},     {u"AGOSTO", u"AGO"},
    {u"SEPTIEMBRE", u"SEP"}, {u"OCTUBRE", u"OCT"}, {u"NOVIEMBRE", u"NOV"}, {u"DICIEMBRE", u"DIC"},
};

} // namespace

// Rounds by writing the number with the pattern and reading the text back: 2.346 with "0.00"
// returns 2.35. Both steps use m_settings so that the separators agree, and the pattern must yield
// text that is still a number.
Extended TDtmGnLibre::FormatearFloat(const QString& pStFormato, Extended pExNumero) const
{
    return platform::StrToFloat(platform::FormatFloat(pStFormato, pExNumero, m_settings),
                                m_settings);
}

// The power names the unit rounded to, so 2 means hundreds and -2 hundredths. 1250 with 2 gives
// 12.5, then 13, then 1300.
Extended TDtmGnLibre::RedondearFloat(Extended pExNumero, std::int16_t pSmPotenciaDiez) const
{
    const Extended unidad = platform::intPower10(pSmPotenciaDiez);
    Extended q = pExNumero / unidad;
    // Frac and Int keep the sign, so a negative quotient is always cut toward zero.
    q = Frac(q) >= 0.5L ? Int(q) + 1 : Int(q);
    return platform::checkedFinite(q * unidad);
}

// Rounds to a multiple of pNumeroDeRedondeo: 1230 by 100 gives 1200 with trNormal or trPorAbajo,
// and 1300 with trPorArriba.
Extended TDtmGnLibre::RedondearValor(Extended pNumeroARedondear, std::int32_t pNumeroDeRedondeo,
                                     TTipoRedondeo pTipoRedondeo) const
{
    if (pNumeroDeRedondeo == 0)
        throw platform::EZeroDivide(platform::msg::zeroDivide());
    // Narrowing the quotient to double drops an excess too small for it, so that trPorArriba does
    // not push such a value up a whole step.
    double q = static_cast<double>(pNumeroARedondear / pNumeroDeRedondeo);
    const double fraccion = q - std::trunc(q);
    // Only a positive fraction is rounded: exact multiples and negative amounts come back as
    // they are.
    if (fraccion > 0) {
        switch (pTipoRedondeo) {
        case trNormal:
            q = fraccion >= 0.5 ? std::trunc(q) + 1 : std::trunc(q);
            break;
        case trPorArriba:
            q = std::trunc(q) + 1;
            break;
        case trPorAbajo:
            q = std::trunc(q);
            break;
        }
    }
    return platform::checkedFinite(static_cast<Extended>(pNumeroDeRedondeo) * q);
}

Extended TDtmGnLibre::RedondearVenez(Extended pExNumero) const
{
    Extended numero = pExNumero;
    const Extended t = Int(numero);
    const Extended c = (numero - t) * 100;
    // What lies beyond the cents, in tenths of a cent.
    const Extended d = platform::roundHalfEven(Frac(c) * 10);
    if (d >= 5)
        numero = t + (Int(c) + 1) / 100;
    const Extended cien = platform::intPower10(2);
    const Extended centavos = numero * cien;
    // Doubling the fraction adds a cent from one half upward, away from zero. It also absorbs
    // binary noise: 123.999... gives 123 + 1 = 124.
    return platform::checkedFinite((Int(centavos) + Int(2 * Frac(centavos))) / cien);
}

// A failed conversion means no; other kinds of exception pass through to the caller, whereas
// EsNumero takes any exception as no.
bool TDtmGnLibre::EsFecha(const Variant& pVrFecha) const
{
    try {
        (void)pVrFecha.toDateTime(m_settings);
        return true;
    } catch (const platform::EVariantTypeCastError&) {
        return false;
    }
}

bool TDtmGnLibre::EsNumero(const Variant& pVrNumero) const
{
    try {
        (void)pVrNumero.toDouble(m_settings);
        return true;
    } catch (...) {
        return false;
    }
}

QString TDtmGnLibre::FormatFloatDef(const QString& Format, const Variant& Value,
                                    Extended Default) const
{
    const Extended numero = EsNumero(Value) ? Value.toDouble(m_settings) : Default;
    return platform::FormatFloat(Format, numero, m_settings);
}

// FloatToStr writes no thousands separators, so the one comma there can be is the decimal one.
QString TDtmGnLibre::FStFormatearFlotante(Extended PExValFlot) const
{
    QString texto = platform::FloatToStr(PExValFlot, m_settings);
    const qsizetype coma = texto.indexOf(QLatin1Char(','));
    if (coma >= 0)
        texto[coma] = QLatin1Char('.');
    return texto;
}

// 'D' and 'I' name the side worked on. "abc" to 5 with '0' is "00abc" for 'D' and "abc00" for 'I';
// "abcde" to 3 keeps "abc" for 'D' and "cde" for 'I'. Another letter gives an empty text, unless
// the length already fits.
QString TDtmGnLibre::CorregirLongitud(std::int16_t pSmLongitud, const QString& pStCadena,
                                      QChar pChTruncamiento, QChar pChRelleno,
                                      QChar pChJustificacion) const
{
    const qsizetype largo = pSmLongitud;
    const qsizetype actual = pStCadena.size();
    if (actual == largo)
        return pStCadena;
    if (actual < largo) {
        const QString relleno(largo - actual, pChRelleno);
        if (pChJustificacion == QLatin1Char('D'))
            return relleno + pStCadena;
        if (pChJustificacion == QLatin1Char('I'))
            return pStCadena + relleno;
        return {};
    }
    // A negative length counts as 0, because QString::left and right return the whole text for a
    // negative count.
    const qsizetype queda = largo < 0 ? 0 : largo;
    if (pChTruncamiento == QLatin1Char('D'))
        return pStCadena.left(queda);
    if (pChTruncamiento == QLatin1Char('I'))
        return pStCadena.right(queda);
    return {};
}

QString TDtmGnLibre::FormatearFecha(TDateTime pTDFecha, const QString& pStFormato) const
{
    // The whole pattern is lower-cased, quoted text included: callers write patterns in capitals.
    return platform::FormatDateTime(platform::LowerCase(pStFormato), pTDFecha, m_settings);
}

// 1234.5 with "," and 2 decimals is written "1234.50" and returned as "1234,50".
QString TDtmGnLibre::FormatearNumero(Extended pExNumero, const QString& pStSeparador,
                                     std::int16_t pSmDecimales) const
{
    if (pSmDecimales < 0)
        throw platform::Exception(msg::decimalesInvalidos());
    // Written with a point and no grouping, then split at the point: the rounding is the
    // decimal one of the number patterns, half away from zero.
    static const platform::FormatSettings conPunto = platform::FormatSettings::withPointDecimal();
    QString patron = QStringLiteral("0");
    if (pSmDecimales > 0)
        patron += QLatin1Char('.') + QString(pSmDecimales, QLatin1Char('0'));
    const QString texto = platform::FormatFloat(patron, pExNumero, conPunto);
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    // With no decimals there is no point to split at, and the separator goes at the end: 7 with
    // "," gives "7,".
    if (punto < 0)
        return texto + pStSeparador;
    return texto.left(punto) + pStSeparador + texto.mid(punto + 1);
}

// Type 'C' gives the full name and any other the three-letter one; a month outside 1 to 12 gives
// an empty text.
QString TDtmGnLibre::NombreMes(std::int16_t pSmMes, QChar pChTipo) const
{
    if (pSmMes < 1 || pSmMes > 12)
        return {};
    const NombresMes& mes = Meses[pSmMes - 1];
    return QString::fromUtf16(pChTipo == QLatin1Char('C') ? mes.completo : mes.abreviado);
}

// The space is the one separator, so a tab stays inside its word. Words are added untrimmed.
TArrayPalabras TDtmGnLibre::SepararPalabras(const QString& pStFrase) const
{
    TArrayPalabras palabras;
    QString palabra;
    const auto agregar = [&] {
        // Only a word with something besides blanks and control characters counts.
        if (!platform::Trim(palabra).isEmpty())
            palabras.append(palabra);
        palabra.clear();
    };
    for (const QChar c : pStFrase) {
        if (c == QLatin1Char(' '))
            agregar();
        else
            palabra.append(c);
    }
    // The last word has no space after it; without this call "uno dos" would lose "dos".
    agregar();
    return palabras;
}

} // namespace general

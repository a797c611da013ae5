/*
 * Writes an amount of money as Spanish words by splitting it into sign, whole part and cents and
 * joining their words with currency texts loaded at run time. The free MontoEnLetras and
 * CargarTextosMonto take one lock and forward to one shared TMontoEscrito, whose texts, word table
 * and digit buffer are therefore common to all their callers. A conversion checks the amount,
 * reloads the texts, puts the digits in the buffer and reads them back in groups of three. Loading
 * has to come before any wording, because it also fills the word table that the groups are read
 * from.
 */
#include "MontoEscrito.h"

#include "clientdataset.h"
#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"
#include "inifile.h"
#include "logging.h"
#include "sqlquery.h"
#include "suitepaths.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace general {

namespace msg {

QString datasetNoAsignado()
{
    return QStringLiteral("DataSet No Asignado");
}

QString campoNoAsignado()
{
    return QStringLiteral("Campo No Asignado");
}

QString montoFueraDeRango(const QString& monto)
{
    return QStringLiteral("El monto %1 no se puede escribir en letras: la parte entera no puede "
                          "pasar de 999.999.999.999.999")
        .arg(monto);
}

QString montoNoNumerico()
{
    return QStringLiteral("El monto no es un número finito: no se puede escribir en letras");
}

QString formatoCentavosInvalido(const QString& formato)
{
    // QString::arg replaces only a "%" followed by a digit, so the "%%" in this message is printed
    // as it stands.
    return QStringLiteral("El formato de centavos '%1' no es válido: el signo % solo puede ir "
                          "doble (%%), la letra U marca el lugar de los centavos")
        .arg(formato);
}

QString textosEmpresaNoLeidos(std::int32_t empresa, const QString& razon)
{
    // The number goes in first: a reason that happened to contain "%1" or "%2" would otherwise be
    // taken for a place marker by the second arg.
    return QStringLiteral("Los textos del monto de la empresa %1 no se pudieron leer (%2); se usan "
                          "los del archivo de textos o los ya cargados")
        .arg(empresa)
        .arg(razon);
}

} // namespace msg

std::atomic<std::int16_t> gSmSeccionMonto{0};

namespace {

const QString kArchivoTextos = QStringLiteral("c:\\Talvex\\Version\\textos.ini");

const TTextosMonto& textosPorDefecto()
{
    // Built on first use and kept until the process ends, so callers may hold the reference.
    static const TTextosMonto textos{QStringLiteral("PESO"), QStringLiteral("PESOS"),
                                     QStringLiteral("CENTAVOS"), QStringLiteral("MCTE"),
                                     QStringLiteral("$U")};
    return textos;
}

// Whole parts have at most fifteen digits: from 10^15 on there are no scale words.
constexpr Extended kLimiteEntero = 1e15L;

// The currency texts of the company's record.
TTextosMonto textosEmpresa(std::int32_t empresa, SClientDataSet* ds)
{
    // A null dataset is an expected case: the exception is caught in
    // TMontoEscrito::CargarTextosMonto, which then turns to the settings file.
    if (ds == nullptr)
        throw platform::Exception(msg::datasetNoAsignado());
    // Whatever the caller had open in this dataset is given up here, before the statement is
    // replaced.
    ds->close();
    const QString sql = QStringLiteral("select UNI_DADE, UNI_DADS, CEN_TAVO, TER_MINA, FOR_CTVO "
                                       "from GN_EMPRE where COD_EMPR = :PSM_COD_EMPR");
    if (dynamic_cast<platform::dataset::SQuery*>(ds) != nullptr) {
        // Without the statement the dataset would read whatever it read before.
        if (!AsignarPropiedadStrings(ds, QStringLiteral("SQL"), sql))
            throw platform::Exception(msg::datasetNoAsignado());
    } else {
        ds->setCommandText(sql);
    }
    ds->paramByName(QStringLiteral("PSM_COD_EMPR")).setValue(empresa);
    ds->open();
    const TTextosMonto& def = textosPorDefecto();
    // The values are listed in the order in which TTextosMonto declares its members; reordering
    // either side alone would silently swap texts, since all five are strings.
    return TTextosMonto{ValorCampoDef(ds, QStringLiteral("UNI_DADE"), def.unidad),
                        ValorCampoDef(ds, QStringLiteral("UNI_DADS"), def.unidades),
                        ValorCampoDef(ds, QStringLiteral("CEN_TAVO"), def.centavos),
                        ValorCampoDef(ds, QStringLiteral("TER_MINA"), def.terminal),
                        ValorCampoDef(ds, QStringLiteral("FOR_CTVO"), def.formatoCentavo)};
}

QString seccionMonto(std::int16_t seccion)
{
    return seccion == 1 ? QStringLiteral("MONTO") : QStringLiteral("MONTO%1").arg(seccion);
}

// The cents format with its first "U" replaced by the figures and "%%" by "%". Any other "%" is
// refused: the format comes from outside and is never handed to a printf-style routine.
QString llenarFormato(const QString& formato, const QString& cifras)
{
    // With the figures 25, "U/100" gives "25/100" and "U%%" gives "25%". A second "U" is copied as
    // an ordinary letter.
    QString out;
    bool puesto = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('%')) {
            // A "%" at the very end is refused too; the size test comes first so that the next
            // character is not read past the end.
            if (i + 1 >= formato.size() || formato.at(i + 1) != QLatin1Char('%'))
                throw platform::EConvertError(msg::formatoCentavosInvalido(formato));
            out += c;
            // Steps over the second "%" of the pair, which would otherwise be examined as a sign
            // of its own.
            ++i;
        } else if (c == QLatin1Char('U') && !puesto) {
            out += cifras;
            puesto = true;
        } else {
            out += c;
        }
    }
    return out;
}

// The words of the numbers; row n is the digit n.
struct Fila
{
    const char* unidad;
    const char* decena;
    const char* centena;
};
// Digit n is at index n - 1. TextoGrupo words one hundred, ten and twenty by itself, so it takes
// hundreds from here only from 2 up and tens only from 3 up; units are used from 1 to 9.
constexpr std::array<Fila, 9> kPalabras{{
    {"UN", "DIEZ", "CIEN"},
    {"DOS", "VEINTE", "DOSCIENTOS"},
    {"TRES", "TREINTA", "TRESCIENTOS"},
    {"CUATRO", "CUARENTA", "CUATROCIENTOS"},
    {"CINCO", "CINCUENTA", "QUINIENTOS"},
    {"SEIS", "SESENTA", "SEISCIENTOS"},
    {"SIETE", "SETENTA", "SETECIENTOS"},
    {"OCHO", "OCHENTA", "OCHOCIENTOS"},
    {"NUEVE", "NOVENTA", "NOVECIENTOS"},
}};

// The object MontoEnLetras and CargarTextosMonto share. Reports are prepared on the user-interface
// thread, so in practice one caller at a time; the lock costs nothing next to reading the settings
// file and keeps a stray caller on another thread from mixing texts and digits.
std::mutex& cerrojo()
{
    static std::mutex m;
    return m;
}

TMontoEscrito& compartido()
{
    // Has no lock of its own: hold cerrojo() for as long as the reference is in use.
    static TMontoEscrito unidad;
    return unidad;
}

} // namespace

QString TextoOnceDiecinueve(const QString& pStNumero)
{
    static const std::array<const char*, 9> palabras{
        "ONCE",      "DOCE",       "TRECE",     "CATORCE",    "QUINCE",
        "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE",
    };
    // These tests also keep the index below within 0 to 8: "15" gives 4, which is "QUINCE", while
    // "10" and "20" leave here with the empty text.
    if (pStNumero.size() != 2 || pStNumero.at(0) != QLatin1Char('1') ||
        pStNumero.at(1) < QLatin1Char('1') || pStNumero.at(1) > QLatin1Char('9'))
        return QString();
    return QLatin1String(palabras[pStNumero.at(1).unicode() - u'1']);
}

QString ValorCampoDef(SClientDataSet* pDataSet, const QString& pStCampo, const QString& pStDefault)
{
    if (pDataSet == nullptr)
        throw platform::Exception(msg::datasetNoAsignado());
    platform::dataset::TField* campo = pDataSet->findField(pStCampo);
    if (campo == nullptr)
        throw platform::Exception(msg::campoNoAsignado());
    // Only null brings the default; a field that is not null but holds an empty text gives that
    // empty text.
    return campo->isNull() ? pStDefault : campo->asString();
}

bool AsignarPropiedadStrings(SClientDataSet* pDataSet, const QString& pStPropiedad,
                             const QString& pStTexto)
{
    // The cast of a null pointer is null, so the test below covers a missing dataset as well as
    // one of another class.
    auto* consulta = dynamic_cast<platform::dataset::SQuery*>(pDataSet);
    if (consulta == nullptr || pStPropiedad.compare(QLatin1String("SQL"), Qt::CaseInsensitive) != 0)
        return false;
    try {
        QString texto = pStTexto;
        // Without this, lines ending in CR LF would keep a stray CR after the split.
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        consulta->setSQL(texto.split(QLatin1Char('\n')));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TMontoEscrito::CargarTextosMonto(std::int32_t pInCodEmpr, SClientDataSet* pDataSet,
                                      std::int16_t pSmSeccion)
{
    bool cargados = false;
    try {
        // All five or none: a read that fails half-way leaves no mixture of texts behind.
        m_textos = textosEmpresa(pInCodEmpr, pDataSet);
        cargados = true;
    } catch (const std::exception& e) {
        // No warning without a dataset, because MontoEnLetras comes this way on every conversion.
        if (pDataSet != nullptr)
            qCWarning(lcGeneral).noquote()
                << msg::textosEmpresaNoLeidos(pInCodEmpr, QString::fromUtf8(e.what()));
    }
    if (!cargados) {
        const QString archivo = platform::suitepaths::suitePath(kArchivoTextos);
        if (!archivo.isEmpty() && QFileInfo(archivo).isFile()) {
            const platform::IniFile ini(archivo);
            const QString seccion = seccionMonto(pSmSeccion);
            const TTextosMonto& def = textosPorDefecto();
            m_textos = TTextosMonto{
                ini.readString(seccion, QStringLiteral("unidad"), def.unidad),
                ini.readString(seccion, QStringLiteral("unidades"), def.unidades),
                ini.readString(seccion, QStringLiteral("Centavos"), def.centavos),
                ini.readString(seccion, QStringLiteral("terminal"), def.terminal),
                ini.readString(seccion, QStringLiteral("formato_centavo"), def.formatoCentavo)};
            cargados = true;
        }
    }
    // Texts that no source ever gave would leave the amount without currency words.
    if (!cargados && !m_cargados)
        m_textos = textosPorDefecto();
    // Set even when only the defaults were used. From then on a load that finds neither record nor
    // file leaves the texts alone.
    m_cargados = true;
    // A new object has null pointers in this table, so TextoGrupo must not run before the first
    // load.
    for (std::size_t i = 0; i < kPalabras.size(); ++i)
        m_unidades[i] = {kPalabras[i].unidad, kPalabras[i].decena, kPalabras[i].centena};
}

// Expects a whole number that is not negative: a minus sign, a decimal comma or an exponent fails
// the digit test and raises ERangeError. Zero gives the single digit "0" and the count 1.
std::uint8_t TMontoEscrito::DescomponerDigitos(Extended pExNumero)
{
    // The general form writes a whole number below 10^15 as its plain digits.
    const QString texto = platform::FloatToStr(pExNumero, platform::FormatSettings::spanish());
    const bool cifras = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // The test for an empty text is needed because all_of is true for an empty range.
    if (!cifras || texto.isEmpty() || texto.size() > 15)
        throw platform::ERangeError(msg::montoFueraDeRango(texto));
    // The digits are stored from the left, 1234 in places 0 to 3; clearing first leaves nothing of
    // a longer earlier number behind them.
    m_digitos.fill('0');
    for (qsizetype i = 0; i < texto.size(); ++i)
        m_digitos[static_cast<std::size_t>(i)] = static_cast<char>(texto.at(i).unicode());
    m_cantidad = static_cast<std::uint8_t>(texto.size());
    return m_cantidad;
}

// Takes digits from 0 to 9 and gives the empty text for 0, 0, 0. For example 1, 0, 0 gives "CIEN
// ", 1, 2, 3 gives "CIENTO VEINTITRES " and 0, 4, 5 gives "CUARENTA Y CINCO ".
QString TMontoEscrito::TextoGrupo(int pInCentena, int pInDecena, int pInUnidad) const
{
    const auto palabra = [](const char* p) { return QLatin1String(p); };
    // Must not be called with 0, which would index outside the table; the branches below test the
    // digit before using it.
    const auto fila = [this](int digito) -> const rStUnidades& {
        return m_unidades[static_cast<std::size_t>(digito - 1)];
    };
    QString out;
    if (pInCentena == 1)
        out += (pInDecena == 0 && pInUnidad == 0) ? QStringLiteral("CIEN ")
                                                  : QStringLiteral("CIENTO ");
    else if (pInCentena >= 2)
        out += palabra(fila(pInCentena).lStcentena) + QLatin1Char(' ');

    // Ten is settled before the teens, since TextoOnceDiecinueve has no word for "10".
    if (pInDecena == 1 && pInUnidad == 0)
        out += QStringLiteral("DIEZ ");
    else if (pInDecena == 1)
        out += TextoOnceDiecinueve(QStringLiteral("1%1").arg(pInUnidad)) + QLatin1Char(' ');
    else if (pInDecena == 2 && pInUnidad == 0)
        out += QStringLiteral("VEINTE ");
    else if (pInDecena == 2)
        out += QStringLiteral("VEINTI") + palabra(fila(pInUnidad).lStUnidad) + QLatin1Char(' ');
    else if (pInDecena >= 3 && pInUnidad == 0)
        out += palabra(fila(pInDecena).lStDecena) + QLatin1Char(' ');
    else if (pInDecena >= 3)
        out += palabra(fila(pInDecena).lStDecena) + QStringLiteral(" Y ") +
               palabra(fila(pInUnidad).lStUnidad) + QLatin1Char(' ');
    else if (pInUnidad >= 1)
        out += palabra(fila(pInUnidad).lStUnidad) + QLatin1Char(' ');
    return out;
}

QString TMontoEscrito::TextoEntero(std::uint8_t pByDigitos) const
{
    // The digits right-aligned in fifteen places: five groups of three, billions first.
    std::array<int, 15> d{};
    // For 1234 the count is 4, so the digits go to places 11 to 14 and the groups read 000, 000,
    // 000, 001, 234. The count must not exceed 15.
    for (std::size_t i = 0; i < pByDigitos; ++i)
        d[15 - pByDigitos + i] = m_digitos[i] - '0';
    const auto valor = [&d](std::size_t g) {
        return d[3 * g] * 100 + d[3 * g + 1] * 10 + d[3 * g + 2];
    };
    const auto texto = [this, &d](std::size_t g) {
        return TextoGrupo(d[3 * g], d[3 * g + 1], d[3 * g + 2]);
    };
    // A "BILLON" here is 10^12, so the group below it counts thousands of millions.
    const int billones = valor(0);
    const int milesMillones = valor(1);
    const int millones = valor(2);
    const int miles = valor(3);
    const int unidades = valor(4);

    QString out;
    if (billones != 0)
        out += texto(0) + (billones == 1 ? QStringLiteral("BILLON ") : QStringLiteral("BILLONES "));
    // 5 000 000 000 gives "CINCO MIL MILLONES " and 5 002 000 000 gives "CINCO MIL DOS MILLONES ".
    // The singular "MILLON" is reached only when no thousands of millions precede it.
    if (milesMillones != 0 && millones == 0)
        out += texto(1) + QStringLiteral("MIL MILLONES ");
    else if (milesMillones != 0)
        out += texto(1) + QStringLiteral("MIL ") + texto(2) + QStringLiteral("MILLONES ");
    else if (millones != 0)
        out += texto(2) + (millones == 1 ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES "));
    // Adds the "DE" that Spanish puts between a round million and its noun: 2 000 000 ends in
    // "MILLONES DE ", 2 000 500 does not. The digit count keeps a plain zero, which yields the
    // empty text, from getting it.
    if (pByDigitos >= 7 && miles == 0 && unidades == 0)
        out += QStringLiteral("DE ");
    // One thousand is written "UN MIL ", with its "UN".
    if (miles != 0)
        out += texto(3) + QStringLiteral("MIL ");
    out += texto(4);
    return out;
}

QString TMontoEscrito::TextoCentavos(std::uint8_t pByCentavos)
{
    const QString& formato = m_textos.formatoCentavo;
    // Only this exact format gives words. The call overwrites the digit buffer, so the words of
    // the whole part must have been built before.
    if (formato == QLatin1String("$U"))
        return QStringLiteral("CON ") + TextoEntero(DescomponerDigitos(pByCentavos)) +
               m_textos.centavos + QLatin1Char(' ');
    // There is no leading zero: 5 cents with "U/100" read "5/100". A format without any "U" is not
    // used at all and the bare figures appear.
    const QString cifras = QString::number(pByCentavos);
    // The loaded format stays as it is: the next amount reads it the same way.
    const QString figura =
        formato.contains(QLatin1Char('U')) ? llenarFormato(formato, cifras) : cifras;
    return QStringLiteral("CON ") + figura + QLatin1Char(' ') + m_textos.centavos +
           QLatin1Char(' ');
}

QString TMontoEscrito::MontoEnLetras(Extended pExMonto, std::int16_t pSmSeccion)
{
    // NaN has to be caught here, because its comparison with the limit below would be false and
    // let it through.
    if (!std::isfinite(pExMonto))
        throw platform::EInvalidOp(msg::montoNoNumerico());
    const Extended positivo = std::fabs(pExMonto);
    const Extended entero = std::trunc(positivo);
    // Checked before the texts are loaded, so a refused amount leaves them unchanged.
    if (entero >= kLimiteEntero)
        throw platform::ERangeError(msg::montoFueraDeRango(
            platform::FloatToStr(pExMonto, platform::FormatSettings::spanish())));

    // Without a dataset this reads the settings file on each conversion. If the file exists, its
    // section replaces texts loaded earlier from a company record; if not, those texts stay in
    // use.
    CargarTextosMonto(0, nullptr, pSmSeccion);
    // Zero has its own short form, with the default texts "CERO PESOS MCTE", without asterisks.
    if (pExMonto == 0)
        return QStringLiteral("CERO ") + m_textos.unidades + QLatin1Char(' ') + m_textos.terminal;

    const QString signo = pExMonto < 0 ? QStringLiteral("MENOS ") : QString();
    const QString letras = TextoEntero(DescomponerDigitos(entero));
    // The result runs from 0 to 100: a fraction of 0.996 becomes 100 cents, which are written as
    // such and not carried into the whole part.
    const Extended centavos = platform::roundHalfEven((positivo - entero) * 100);
    const QString textoCentavos =
        centavos == 0 ? QString() : TextoCentavos(static_cast<std::uint8_t>(centavos));
    // Two blanks stand before the terminal text with or without cents: with the default texts, 1
    // 000 000 gives "UN MILLON DE PESOS  MCTE *****".
    return signo + letras + m_textos.unidades + QLatin1Char(' ') + textoCentavos +
           QLatin1Char(' ') + m_textos.terminal + QStringLiteral(" *****");
}

QString MontoEnLetras(Extended pExMonto)
{
    // Held over both the loading and the wording. The mutex is not recursive, so the members of
    // TMontoEscrito must call each other and not these free functions.
    const std::lock_guard lock(cerrojo());
    return compartido().MontoEnLetras(pExMonto, gSmSeccionMonto.load());
}

void CargarTextosMonto(std::int32_t pInCodEmpr, SClientDataSet* pDataSet)
{
    // The lock also spans the database query, so a conversion on another thread waits until it
    // ends.
    const std::lock_guard lock(cerrojo());
    compartido().CargarTextosMonto(pInCodEmpr, pDataSet, gSmSeccionMonto.load());
}

} // namespace general

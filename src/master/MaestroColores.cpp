/*
 * Turns grid colours into text and back, by way of a number with red in its lowest byte. Both
 * directions search the same name table first, then the tool tip colour supplied by the caller,
 * and then use the number itself. Text from textoColor reads back as the same red, green and blue
 * if fondoInfo is the same; transparency is not kept.
 */
#include "MaestroColores.h"

#include <array>

namespace master {

namespace {

struct ColorNombrado
{
    const char* nombre;
    quint32 valor; // 0x00BBGGRR
};

// In the order they are looked for: a colour that has two names gets the first.
constexpr std::array<ColorNombrado, 20> kNombres = {{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},   {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

// Kept out of the table because its colour is known only at run time, through fondoInfo.
constexpr char kInfo[] = "clInfoBk";

// Red 0x12, green 0x34 and blue 0x56 give 0x563412.
quint32 aEntero(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QColor deEntero(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

QString textoColor(const QColor& color, const QColor& fondoInfo)
{
    const quint32 valor = aEntero(color);
    // The table goes before fondoInfo, so a tool tip colour equal to clCream is written as
    // "clCream".
    for (const ColorNombrado& n : kNombres)
        if (n.valor == valor)
            return QString::fromLatin1(n.nombre);
    if (fondoInfo.isValid() && aEntero(fondoInfo) == valor)
        return QString::fromLatin1(kInfo);
    // The value fills at most six digits, so padding to eight always puts "00" in front: 0x563412
    // gives "$00563412".
    return QStringLiteral("$%1").arg(valor, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> colorDeTexto(const QString& texto, const QColor& fondoInfo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const ColorNombrado& n : kNombres)
        if (t.compare(QLatin1String(n.nombre), Qt::CaseInsensitive) == 0)
            return deEntero(n.valor);
    // Without a valid fondoInfo the name gives nothing; it does not go on to be read as a number.
    if (t.compare(QLatin1String(kInfo), Qt::CaseInsensitive) == 0)
        return fondoInfo.isValid() ? std::optional<QColor>(fondoInfo) : std::nullopt;
    bool ok = false;
    qulonglong valor = 0;
    if (t.startsWith(QLatin1Char('$'))) {
        const QString digitos = t.mid(1);
        if (digitos.isEmpty() || digitos.size() > 8)
            return std::nullopt;
        // Checked by hand because toULongLong would also take a sign or a "0x" prefix.
        for (const QChar c : digitos)
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return std::nullopt;
        valor = digitos.toULongLong(&ok, 16);
    } else {
        for (const QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        valor = t.toULongLong(&ok, 10);
    }
    // ok is false when a long decimal overflows. The limit also refuses "$01000000", which passes
    // the digit checks.
    if (!ok || valor > 0xFFFFFF)
        return std::nullopt;
    return deEntero(quint32(valor));
}

} // namespace master

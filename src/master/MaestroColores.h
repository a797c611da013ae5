#pragma once

#include <QColor>
#include <QString>

#include <optional>

// A grid colour as text, the way the suite's settings files keep colours: a colour name, else
// "$00BBGGRR" (hexadecimal, blue first).
namespace master {

// The name when the colour has one (the sixteen basic colours "clBlack" … "clWhite", then
// "clMoneyGreen", "clSkyBlue", "clCream", "clMedGray", then "clInfoBk" for fondoInfo, the colour
// tool tips are drawn on), else "$00BBGGRR" in capitals.
QString textoColor(const QColor& color, const QColor& fondoInfo);
// A name (any case), "$" with up to eight hexadecimal digits (any case) or a decimal number, as
// 0x00BBGGRR; "clInfoBk" gives fondoInfo. Anything else, or a value above 0x00FFFFFF, gives
// nothing.
std::optional<QColor> colorDeTexto(const QString& texto, const QColor& fondoInfo);

} // namespace master

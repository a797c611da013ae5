#pragma once

#include "pagemodel.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace platform::report {

// Texts are measured while the report is prepared and drawn later on devices of any resolution.
// Both happen in one coordinate system, paint units of 1/100 mm, with fonts sized in those units
// and without hinting, so a line that fits when measured fits when drawn.
inline constexpr double paintUnitsPerMm = 100.0;

// The gap between a text and the edges of its box, in mm.
inline constexpr double textGapX = 0.5;
inline constexpr double textGapY = 0.25;

// The font families a template may name: "Arial", "Times New Roman", "Courier New".
QStringList fontFamilies();

// Makes the families the templates name resolve to the metric-compatible faces installed with
// the program. Safe to call repeatedly.
void ensureFontSubstitutions();

// The font of an item in paint units.
QFont paintFont(const ItemFont& font);

// The height in mm that the text of a Text or RichText item needs at the width of its rect,
// gaps included.
double measureTextHeight(const PageItem& item);

// Draws the text of a Text or RichText item; the painter works in paint units.
void drawItemText(QPainter& painter, const PageItem& item);

} // namespace platform::report

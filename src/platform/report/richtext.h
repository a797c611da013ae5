#pragma once

#include <QString>

namespace platform::report {

// What a report's rich text may hold. Template HTML is read leniently and written back with only
// these elements, in a canonical form:
//   <b> <i> <u> <br> <p> (attribute align: left, center, right, justify)
//   <span style="font-size:Npt;color:#rrggbb">, also written as <font size="1".."7" color="...">
// Any other element is dropped and its text kept, except the content of script, style and the
// like, which is dropped too. Comments, processing instructions and declarations are dropped.
// Text is escaped again, so a stray "<" or "&" prints as itself.
QString sanitizeHtml(const QString& html);

// A value put into rich text: every character prints as itself. With boldTagsOnly the exact
// tags "<b>" and "</b>" (lower case, nothing inside) still make bold.
QString valueToHtml(const QString& value, bool boldTagsOnly);

// Plain text as rich text: escaped, line breaks kept.
QString plainToHtml(const QString& text);

} // namespace platform::report

#pragma once

#include <QString>

namespace platform {

// A master statement read as plain text, the way the master form's tools cut it: keywords are
// found in an ASCII upper-cased copy, so every position is also a position in the original, and
// the pieces are cut from the original with its case and literals untouched. Nothing is parsed:
// a keyword inside a column name, a literal or a sub-select counts like any other.
struct MasterText
{
    explicit MasterText(const QString& statement);

    QString statement;

    // 1-based position of the first occurrence anywhere, 0 when absent.
    qsizetype fromPos = 0;
    qsizetype wherePos = 0;
    qsizetype orderPos = 0; // of "ORDER BY"

    // The statement cut in order, each piece from its keyword up to the next piece found; a
    // keyword is looked for from the last one found on, so the pieces never overlap and together
    // give back the statement. A piece whose keyword is missing is empty.
    QString selectPart; // up to the first piece found
    QString fromPart;   // "FROM …" up to "WHERE", "ORDER BY" or the end
    QString wherePart;  // "WHERE …" up to "ORDER BY" or the end
    QString orderPart;  // "ORDER BY …" to the end

    // The statement without its order part, blanks before it dropped.
    QString withoutOrder() const;
};

} // namespace platform

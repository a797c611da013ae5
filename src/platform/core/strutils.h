#pragma once

#include <QString>
#include <QStringList>

// Text routines with the semantics the suite's code was written for: positions count from 1,
// blanks are every character up to the space, upper and lower case change only ASCII letters
// (so positions found in an upper-cased copy index the original text).
namespace platform {

// A blank: any character up to the space, control characters included.
inline bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// The character in upper case when it is an ASCII letter.
QChar UpCase(QChar c);

QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
QString AnsiUpperCase(const QString& s); // every letter, accented ones included
QString AnsiLowerCase(const QString& s);

// 1-based position of the first occurrence of sub in s, 0 when absent or sub is empty.
qsizetype Pos(const QString& sub, const QString& s);
// count characters from the 1-based index; out-of-range parts are clipped, never an error.
QString Copy(const QString& s, qsizetype index, qsizetype count);

QString StringOfChar(QChar c, qsizetype count);

// The first count characters of s, one fewer when the last would be the first half of a
// surrogate pair: a text cut to a column's size never ends in half a character.
QString FirstCharacters(const QString& s, qsizetype count);

// The items as one comma-separated text. An item holding a blank, a comma or a double quote is
// written between double quotes with its inner quotes doubled; a list of one empty item is "".
QString CommaText(const QStringList& items);
// The items of a comma-separated text as CommaText writes it. Blanks around items are skipped and
// an unquoted item ends at a blank or a comma; a comma with nothing after it adds an empty item.
QStringList SetCommaText(const QString& text);

} // namespace platform

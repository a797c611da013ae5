/*
 * Trims, changes case, cuts and searches text, and turns lists into comma-separated text and back.
 * Each function works on its arguments alone and returns a new value. UpperCase keeps the length
 * of its input, which lets MasterText search the upper-cased copy with Pos and cut the original at
 * the same places. CommaText and SetCommaText are a pair: a change to the quoting in one needs the
 * matching change in the other.
 */
#include "strutils.h"

namespace platform {

QChar UpCase(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

QString Trim(const QString& s)
{
    // In an all-blank text first runs up to the size and last stays at size - 1, so the length
    // passed to mid is 0 and the result is empty.
    qsizetype first = 0;
    qsizetype last = s.size() - 1;
    while (first <= last && IsBlank(s.at(first)))
        ++first;
    while (last >= first && IsBlank(s.at(last)))
        --last;
    return s.mid(first, last - first + 1);
}

QString TrimLeft(const QString& s)
{
    qsizetype first = 0;
    while (first < s.size() && IsBlank(s.at(first)))
        ++first;
    return s.mid(first);
}

QString TrimRight(const QString& s)
{
    qsizetype last = s.size() - 1;
    while (last >= 0 && IsBlank(s.at(last)))
        --last;
    return s.left(last + 1);
}

QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = UpCase(c);
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

QString AnsiUpperCase(const QString& s)
{
    // Full Unicode mapping may change the length (the German sharp s becomes SS), so positions in
    // this result need not fit the original text.
    return s.toUpper();
}

QString AnsiLowerCase(const QString& s)
{
    return s.toLower();
}

qsizetype Pos(const QString& sub, const QString& s)
{
    // indexOf finds an empty text at 0, which would come out as position 1.
    if (sub.isEmpty())
        return 0;
    return s.indexOf(sub) + 1;
}

QString Copy(const QString& s, qsizetype index, qsizetype count)
{
    // The count is not shortened when the index is raised: index -1 with count 2 on "abcd" gives
    // "ab".
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

QString StringOfChar(QChar c, qsizetype count)
{
    return count > 0 ? QString(count, c) : QString();
}

QString FirstCharacters(const QString& s, qsizetype count)
{
    if (s.size() <= count)
        return s;
    // This must come before the look at count - 1, which would be a negative index for a count of
    // 0.
    if (count <= 0)
        return QString();
    if (s.at(count - 1).isHighSurrogate())
        --count;
    return s.left(count);
}

namespace {

bool needsQuotes(const QString& item)
{
    for (const QChar c : item)
        if (IsBlank(c) || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    return false;
}

// Blanks that separate items; the NUL character ends nothing here, as texts carry their length.
bool isSeparatorBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

} // namespace

QString CommaText(const QStringList& items)
{
    // Without the quotes this list would give the same text as a list with no items.
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const QString& item = items.at(i);
        if (needsQuotes(item)) {
            QString quoted = item;
            // Doubling comes before the outer quotes are added, so those stay single: a"b becomes
            // "a""b".
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            text += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            text += item;
        }
    }
    return text;
}

QStringList SetCommaText(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n && isSeparatorBlank(text.at(p)))
        ++p;
    while (p < n) {
        QString item;
        if (text.at(p) == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (text.at(p) == QLatin1Char('"')) {
                    // A doubled quote stands for one quote inside the item; a single one closes
                    // it. If the text ends first, the item is what was read so far.
                    if (p + 1 < n && text.at(p + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < n && !IsBlank(text.at(p)) && text.at(p) != QLatin1Char(','))
                ++p;
            item = text.mid(start, p - start);
        }
        items.append(item);
        // The comma is optional after blanks, so "a b" gives two items, just as "a,b" does.
        while (p < n && isSeparatorBlank(text.at(p)))
            ++p;
        if (p < n && text.at(p) == QLatin1Char(',')) {
            // The loop ends once the comma is passed, so the empty last item of "a," has to be
            // added here.
            if (p + 1 == n)
                items.append(QString());
            do
                ++p;
            while (p < n && isSeparatorBlank(text.at(p)));
        }
    }
    return items;
}

} // namespace platform

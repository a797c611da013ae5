#include "strutils.h"

namespace platform {

QChar UpCase(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

QString Trim(const QString& s)
{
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
    return s.toUpper();
}

QString AnsiLowerCase(const QString& s)
{
    return s.toLower();
}

qsizetype Pos(const QString& sub, const QString& s)
{
    if (sub.isEmpty())
        return 0;
    return s.indexOf(sub) + 1;
}

QString Copy(const QString& s, qsizetype index, qsizetype count)
{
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
    if (count <= 0)
        return QString();
    if (s.at(count - 1).isHighSurrogate())
        --count;
    return s.left(count);
}

} // namespace platform

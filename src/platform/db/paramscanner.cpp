#include "paramscanner.h"

#include <QHash>

namespace platform::db {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

namespace {

ParsedStatement scan(const QString& sql)
{
    ParsedStatement r;
    r.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    bool afterSemicolon = false;
    while (i < n) {
        const QChar c = sql.at(i);
        if (afterSemicolon && !c.isSpace()) {
            r.severalStatements = true;
            afterSemicolon = false;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text runs to the matching quote; a doubled quote stands for itself.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = j < n ? j + 1 : n;
            r.text += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            r.text += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            r.text += QLatin1Char(' ');
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            r.text += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            qsizetype index = -1;
            for (qsizetype k = 0; k < r.names.size(); ++k)
                if (r.names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            if (index < 0) {
                index = r.names.size();
                r.names.append(name);
            }
            r.placeholders.append(static_cast<int>(index));
            r.text += QLatin1Char('?');
            i = j;
        } else {
            if (c == QLatin1Char(';'))
                afterSemicolon = true;
            r.text += c;
            ++i;
        }
    }
    return r;
}

} // namespace

ParsedStatement parseStatement(const QString& sql)
{
    // The same few texts are run over and over: each is scanned once per thread. The cache is
    // emptied when it grows large (selections build texts of their own).
    thread_local QHash<QString, ParsedStatement> cache;
    const auto it = cache.constFind(sql);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 2048)
        cache.clear();
    return *cache.insert(sql, scan(sql));
}

} // namespace platform::db

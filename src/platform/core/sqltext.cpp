#include "sqltext.h"

#include "strutils.h"

namespace platform {

MasterText::MasterText(const QString& text) : statement(text)
{
    const QString upper = UpperCase(text);
    const QString words[] = {QStringLiteral("FROM"), QStringLiteral("WHERE"),
                             QStringLiteral("ORDER BY")};
    fromPos = Pos(words[0], upper);
    wherePos = Pos(words[1], upper);
    orderPos = Pos(words[2], upper);

    // Where each piece starts: a keyword is looked for from the last one found on; a missing one
    // starts an empty piece at the next cut.
    qsizetype starts[4] = {0, -1, -1, -1};
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = upper.indexOf(words[i], from);
        if (at >= 0)
            starts[i + 1] = from = at;
    }
    qsizetype ends[4];
    qsizetype next = text.size();
    for (int i = 3; i >= 0; --i) {
        if (starts[i] < 0)
            starts[i] = next;
        ends[i] = next;
        next = starts[i];
    }
    QString* pieces[] = {&selectPart, &fromPart, &wherePart, &orderPart};
    for (int i = 0; i < 4; ++i)
        *pieces[i] = text.mid(starts[i], ends[i] - starts[i]);
}

QString MasterText::withoutOrder() const
{
    return TrimRight(selectPart + fromPart + wherePart);
}

} // namespace platform

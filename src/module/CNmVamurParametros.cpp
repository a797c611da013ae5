#include "CNmVamurParametros.h"

#include "strutils.h"

namespace bonus {

using platform::IsBlank;
using platform::Trim;
using platform::UpperCase;

TParametrosHpv SepararParametrosHpv(QString S)
{
    TParametrosHpv r;
    const QChar comilla = QLatin1Char('"');
    while (!Trim(S).isEmpty()) {
        // One item from the front of S. Every path below shortens S, so the loop ends: a blank
        // or a quote at the front is dropped, and an item read up to a blank or to the end is a
        // non-empty prefix of S that is removed.
        QString token;
        for (qsizetype i = 0; i < S.size(); ++i) {
            const QChar c = S.at(i);
            if (c == comilla) {
                S.remove(0, 1); // the opening quote
                const qsizetype cierre = S.indexOf(comilla);
                if (cierre < 0) {
                    // Never closed: an empty item, the rest stays for the next items.
                    r.lista.append(QString());
                    S = Trim(S);
                } else {
                    r.lista.append(Trim(S.left(cierre)));
                    S = Trim(S.mid(cierre + 1));
                }
                break;
            }
            const bool blanco = IsBlank(c);
            if (!blanco)
                token.append(c);
            if (blanco || token == Trim(S)) {
                r.lista.append(Trim(token));
                const qsizetype en = token.isEmpty() ? -1 : S.indexOf(token);
                if (en >= 0)
                    S.remove(en, token.size());
                S = Trim(S);
                break;
            }
        }
    }
    // From the last item down, so the front-most condition item is the one that stays.
    for (qsizetype i = r.lista.size() - 1; i >= 0; --i) {
        if (UpperCase(r.lista.at(i)).startsWith(QLatin1String("AND"))) {
            r.condicion = r.lista.at(i);
            r.lista.removeAt(i);
        }
    }
    return r;
}

TVersionCliente SepararVersionCliente(const QString& texto)
{
    TVersionCliente r;
    const qsizetype sep = texto.indexOf(QLatin1Char(';'));
    if (sep < 0) {
        r.version = texto;
    } else {
        r.version = texto.left(sep);
        r.fecha = texto.mid(sep + 1);
    }
    return r;
}

} // namespace bonus

/*
 * Turns a filter handed over as text into SQL conditions with bound parameters. fichas cuts the
 * text into classed tokens, analizarFiltroInicial splits them at the word AND, and leerPieza
 * accepts or refuses each group as one field, operator and value. The field name written into the
 * SQL comes from the master's own list and the value travels as a parameter, so neither is copied
 * from the filter into the condition. One refused piece throws, and no partial result is returned.
 */
#include "MaestroFiltro.h"

#include "MaestroTextos.h"
#include "exceptions.h"
#include "strutils.h"

#include <optional>

namespace master {

using platform::Variant;

namespace {

// The tokenizer does not throw: what it cannot read becomes Otro, and leerPieza refuses it later,
// when the whole piece can be quoted in the error.
enum class Clase
{
    Nombre,   // a word: a field, UPPER, LIKE or AND
    Texto,    // a quoted text, quotes removed and doubled quotes made single
    Numero,   // a whole or decimal number, optionally signed
    Operador, // = <> < > <= >=
    Abre,
    Cierra,
    Otro, // anything else: never valid
};

struct Ficha
{
    Clase clase;
    QString texto;        // the value for Texto, else the characters as written
    qsizetype inicio = 0; // 0-based, in the filter
    qsizetype fin = 0;    // one past the last character
};

bool esLetraNombre(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// ASCII digits only, while esLetraNombre takes letters and numbers of any script.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The filter as words, texts, numbers and signs. A text without its closing quote runs to the
// end and is marked Otro, so the piece that holds it is refused.
QList<Ficha> fichas(const QString& f)
{
    QList<Ficha> lista;
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f.at(i);
        if (platform::IsBlank(c)) {
            ++i;
            continue;
        }
        // Stands when no branch below claims the character. Every branch leaves fin past inicio,
        // which is what keeps the loop advancing.
        Ficha t{Clase::Otro, {}, i, i + 1};
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < f.size() && esLetraNombre(f.at(j)))
                ++j;
            t = {Clase::Nombre, f.mid(i, j - i), i, j};
        } else if (c == u'\'') {
            QString valor;
            qsizetype j = i + 1;
            bool cerrado = false;
            while (j < f.size()) {
                if (f.at(j) == u'\'') {
                    // A doubled quote is one quote inside the text: 'a''b' gives a'b. Without this
                    // look-ahead the text would end at the first of the pair.
                    if (j + 1 < f.size() && f.at(j + 1) == u'\'') {
                        valor += u'\'';
                        j += 2;
                        continue;
                    }
                    cerrado = true;
                    ++j;
                    break;
                }
                valor += f.at(j++);
            }
            t = {cerrado ? Clase::Texto : Clase::Otro, valor, i, j};
        } else if (esDigito(c) ||
                   ((c == u'-' || c == u'+') && i + 1 < f.size() && esDigito(f.at(i + 1)))) {
            qsizetype j = i + 1;
            while (j < f.size() && esDigito(f.at(j)))
                ++j;
            // The point is taken only with a digit after it: 12.5 is one number, while "12." stops
            // at the point and is marked Otro below.
            if (j + 1 < f.size() && f.at(j) == u'.' && esDigito(f.at(j + 1))) {
                j += 2;
                while (j < f.size() && esDigito(f.at(j)))
                    ++j;
            }
            // A number glued to a word ("5x") is no number.
            const bool pegado = j < f.size() && (esLetraNombre(f.at(j)) || f.at(j) == u'.');
            t = {pegado ? Clase::Otro : Clase::Numero, f.mid(i, j - i), i, j};
        } else if (c == u'=' || c == u'<' || c == u'>') {
            qsizetype j = i + 1;
            // Two-character operators are taken whole; <= read as < and = would leave the piece
            // with one token too many.
            if (j < f.size() && ((c == u'<' && (f.at(j) == u'>' || f.at(j) == u'=')) ||
                                 (c == u'>' && f.at(j) == u'=')))
                ++j;
            t = {Clase::Operador, f.mid(i, j - i), i, j};
        } else if (c == u'(') {
            t = {Clase::Abre, f.mid(i, 1), i, i + 1};
        } else if (c == u')') {
            t = {Clase::Cierra, f.mid(i, 1), i, i + 1};
        }
        lista << t;
        i = t.fin;
    }
    return lista;
}

// Only a bare word matches. A quoted 'AND' is Texto, so it does not split the filter.
bool esPalabra(const Ficha& t, const char* palabra)
{
    return t.clase == Clase::Nombre &&
           t.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// The master's field of that name, as the master writes it; nullopt for another name.
std::optional<QString> campoDelMaestro(const QString& nombre, const QStringList& campos)
{
    for (const QString& c : campos)
        if (c.compare(nombre, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

struct Pieza
{
    QString campo;
    bool mayusculas = false;
    QString operador;
    Ficha valor;
};

// One `field op value` piece, or nullopt when it is anything else.
std::optional<Pieza> leerPieza(const QList<Ficha>& t, const QStringList& campos)
{
    Pieza p;
    qsizetype i = 0;
    const auto n = t.size();
    // UPPER(NOM) LIKE 'a%' is six tokens, and i = 4 then points at LIKE. The size test comes first
    // because at() needs an existing index.
    if (n >= 4 && esPalabra(t.at(0), "UPPER") && t.at(1).clase == Clase::Abre &&
        t.at(2).clase == Clase::Nombre && t.at(3).clase == Clase::Cierra) {
        p.mayusculas = true;
        p.campo = t.at(2).texto;
        i = 4;
    } else if (n >= 1 && t.at(0).clase == Clase::Nombre) {
        p.campo = t.at(0).texto;
        i = 1;
    } else {
        return std::nullopt;
    }
    const std::optional<QString> campo = campoDelMaestro(p.campo, campos);
    if (!campo)
        return std::nullopt;
    p.campo = *campo;
    // Exactly an operator and a value must remain. This refuses leftover tokens and also keeps the
    // at() calls below in range.
    if (i + 2 != n)
        return std::nullopt;
    if (t.at(i).clase == Clase::Operador)
        p.operador = t.at(i).texto;
    else if (esPalabra(t.at(i), "LIKE"))
        p.operador = QStringLiteral("LIKE");
    else
        return std::nullopt;
    p.valor = t.at(i + 1);
    if (p.valor.clase != Clase::Texto && p.valor.clase != Clase::Numero)
        return std::nullopt;
    return p;
}

// 12 gives a 64-bit integer and 12.5 a double. A whole number too large for 64 bits falls through
// to double; if that fails too, the Empty result makes the caller refuse the piece.
Variant valorNumero(const QString& texto)
{
    bool ok = false;
    if (!texto.contains(QLatin1Char('.'))) {
        const qint64 entero = texto.toLongLong(&ok);
        if (ok)
            return Variant(static_cast<std::int64_t>(entero));
    }
    const double d = texto.toDouble(&ok);
    return ok ? Variant(d) : Variant();
}

} // namespace

// A plain substring test on upper-case text, not a parse: a true result does not promise that
// analizarFiltroInicial accepts the filter. Empty field names are skipped because every text
// contains the empty string.
bool filtroInicialActivo(const QString& filtro, const QStringList& campos)
{
    const QString f = platform::UpperCase(platform::Trim(filtro));
    if (f.isEmpty())
        return false;
    for (const QString& c : campos)
        if (!c.isEmpty() && f.contains(platform::UpperCase(c)))
            return true;
    return false;
}

// With prefix "M." and fields COD and NOM, COD = 5 AND UPPER(NOM) LIKE 'a%' gives " AND M.COD =
// :PFI_1 AND UPPER(M.NOM) LIKE :PFI_2", the values 5 and "A%", and the prefill COD with "5". A
// blank filter gives an empty result.
FiltroInicial analizarFiltroInicial(const QString& filtro, const QStringList& campos,
                                    const QString& prefijo)
{
    const QList<Ficha> todas = fichas(filtro);
    // The pieces between the ANDs; an empty one (AND AND, or AND at either end) is dropped.
    QList<QList<Ficha>> piezas(1);
    for (const Ficha& t : todas) {
        if (esPalabra(t, "AND"))
            piezas.append(QList<Ficha>());
        else
            piezas.last().append(t);
    }

    FiltroInicial resultado;
    for (const QList<Ficha>& p : piezas) {
        if (p.isEmpty())
            continue;
        const QString escrito =
            platform::Trim(filtro.mid(p.first().inicio, p.last().fin - p.first().inicio));
        const std::optional<Pieza> pieza = leerPieza(p, campos);
        if (!pieza)
            throw platform::Exception(textos::filtroInicialNoValido(escrito));

        // Under UPPER the value is capitalised as well, since a lower-case letter could not equal
        // one in the capitalised column.
        Variant valor;
        if (pieza->valor.clase == Clase::Texto)
            valor = Variant(pieza->mayusculas ? platform::AnsiUpperCase(pieza->valor.texto)
                                              : pieza->valor.texto);
        else
            valor = valorNumero(pieza->valor.texto);
        if (valor.isEmpty())
            throw platform::Exception(textos::filtroInicialNoValido(escrito));

        // Numbered from the parameters already stored, so this must precede the append below;
        // dropped empty pieces use up no number.
        const QString parametro = QStringLiteral("PFI_%1").arg(resultado.parametros.size() + 1);
        const QString columna = prefijo + platform::UpperCase(pieza->campo);
        resultado.condicion +=
            QStringLiteral(" AND ") +
            (pieza->mayusculas ? QStringLiteral("UPPER(") + columna + QLatin1Char(')') : columna) +
            QLatin1Char(' ') + pieza->operador + QStringLiteral(" :") + parametro;
        resultado.parametros.append({parametro, valor});
        if (pieza->operador == QLatin1String("="))
            resultado.prellenado.append({pieza->campo, pieza->valor.texto});
    }
    return resultado;
}

} // namespace master

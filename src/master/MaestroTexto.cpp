/*
 * Cuts a master SELECT into table, alias and condition, and rebuilds them as a DELETE. MasterText
 * finds the clauses; the helpers here split the FROM list into words and recognise an alias among
 * them. GenerarSqlBorrado relies on ExtraerTablaWhere, which first refuses statements over several
 * tables and then statements without a condition, so a DELETE is not built without one.
 */
#include "MaestroTexto.h"

#include "MaestroTextos.h"
#include "exceptions.h"
#include "sqltext.h"
#include "strutils.h"

#include <QStringList>

namespace master {

using platform::MasterText;

namespace {

bool esLetraNombre(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

bool esNombre(const QString& palabra)
{
    // A name starts with a letter or underscore; digits, "$" and "#" are accepted only after that.
    if (palabra.isEmpty() || !(palabra.at(0).isLetter() || palabra.at(0) == u'_'))
        return false;
    for (QChar c : palabra)
        if (!esLetraNombre(c))
            return false;
    return true;
}

// Words that may follow a table in a FROM list and are no alias.
bool esPalabraClave(const QString& palabra)
{
    static const QStringList claves = {
        QStringLiteral("JOIN"),   QStringLiteral("INNER"),   QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),  QStringLiteral("FULL"),    QStringLiteral("CROSS"),
        QStringLiteral("OUTER"),  QStringLiteral("NATURAL"), QStringLiteral("ON"),
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),   QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("LIMIT"),   QStringLiteral("UNION"),
        QStringLiteral("USING"),
    };
    return claves.contains(platform::UpperCase(palabra));
}

QStringList palabras(const QString& texto)
{
    QStringList lista;
    QString actual;
    for (QChar c : texto) {
        if (platform::IsBlank(c)) {
            if (!actual.isEmpty())
                lista << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty())
        lista << actual;
    return lista;
}

// The alias of one FROM item given as its words: the word after the table, or after AS.
QString aliasDePalabras(const QStringList& w)
{
    // Word 0 is the table. "GN_DREPO AS d" and "GN_DREPO d" both give "d"; "GN_DREPO LEFT" gives
    // none, as LEFT is a keyword.
    qsizetype i = 1;
    if (i < w.size() && platform::UpperCase(w.at(i)) == QLatin1String("AS"))
        ++i;
    if (i >= w.size() || !esNombre(w.at(i)) || esPalabraClave(w.at(i)))
        return {};
    return w.at(i);
}

// The FROM list: from after "FROM" up to WHERE, ORDER BY or the end; empty without FROM.
QString listaFrom(const MasterText& texto)
{
    // Skips the four letters of "FROM"; on an empty part mid() returns an empty string.
    return platform::Trim(texto.fromPart.mid(4));
}

// Removes "alias." where it qualifies a column: outside literals and quoted names, and not at
// the end of a longer name.
QString quitarCalificador(const QString& condicion, const QString& alias)
{
    const QString marca = alias + QLatin1Char('.');
    QString salida;
    salida.reserve(condicion.size());
    qsizetype i = 0;
    while (i < condicion.size()) {
        const QChar c = condicion.at(i);
        if (c == u'\'' || c == u'"') {
            // Quoted text is copied whole. A doubled quote inside a literal ends one piece and
            // starts the next at once, so the content is still copied unchanged; an unclosed quote
            // runs to the end.
            qsizetype fin = condicion.indexOf(c, i + 1);
            fin = fin < 0 ? condicion.size() : fin + 1;
            salida += condicion.mid(i, fin - i);
            i = fin;
            continue;
        }
        // With alias "a", "a.COD" loses its qualifier, but "ta.COD" and "x.a.COD" keep theirs
        // because the character before the "a" belongs to a longer name.
        const bool inicio =
            i == 0 || !(esLetraNombre(condicion.at(i - 1)) || condicion.at(i - 1) == u'.');
        if (inicio && condicion.mid(i, marca.size()).compare(marca, Qt::CaseInsensitive) == 0) {
            i += marca.size();
            continue;
        }
        salida += c;
        ++i;
    }
    return salida;
}

} // namespace

bool EsConsultaDeUnaTabla(const QString& commandText)
{
    const MasterText texto(commandText);
    if (texto.fromPos == 0)
        return false;
    // The comma is looked for only in the FROM part, but JOIN in the whole statement, so the
    // letters "JOIN" in a sub-select, a literal or a column name also make the answer false.
    return !texto.fromPart.contains(QLatin1Char(',')) &&
           platform::Pos(QStringLiteral("JOIN"), platform::UpperCase(commandText)) == 0;
}

QString HallarAliasTabla(const QString& commandText, const QString& tableName)
{
    const MasterText texto(commandText);
    const QStringList items = listaFrom(texto).split(QLatin1Char(','));
    for (const QString& item : items) {
        // Only the first word of each comma-separated item is compared, so a table that comes
        // after a JOIN is not found.
        const QStringList w = palabras(item);
        if (!w.isEmpty() && w.first().compare(tableName, Qt::CaseInsensitive) == 0)
            return aliasDePalabras(w);
    }
    return {};
}

QString prefijoAlias(const QString& alias)
{
    const QString a = platform::Trim(alias);
    return a.isEmpty() ? QString() : a + QLatin1Char('.');
}

QString condicionGrupo(const QString& commandText)
{
    const MasterText texto(commandText);
    // The text keeps its leading WHERE, which lets GenerarSqlBorrado append it as it is.
    const QString condicion = platform::Trim(texto.wherePart);
    if (condicion.isEmpty())
        throw platform::Exception(textos::consultaSinCondicion());
    return condicion;
}

TablaWhere ExtraerTablaWhere(const QString& commandText)
{
    if (!EsConsultaDeUnaTabla(commandText))
        throw platform::Exception(textos::consultaDeUnaTabla());
    const MasterText texto(commandText);
    const QStringList w = palabras(listaFrom(texto));
    if (w.isEmpty())
        throw platform::Exception(textos::consultaDeUnaTabla());
    QString condicion = condicionGrupo(commandText);
    const QString alias = aliasDePalabras(w);
    // A sub-select may refer to the outer table by its alias, so then the qualifiers stay.
    if (!alias.isEmpty() &&
        platform::Pos(QStringLiteral("SELECT"), platform::UpperCase(condicion)) == 0)
        condicion = quitarCalificador(condicion, alias);
    return {w.first(), condicion};
}

QString GenerarSqlBorrado(const QString& commandText)
{
    const TablaWhere partes = ExtraerTablaWhere(commandText);
    // "SELECT * FROM GN_DREPO d WHERE d.RMT_DREP = 5" gives table GN_DREPO and alias "d", and
    // becomes "DELETE FROM GN_DREPO WHERE RMT_DREP = 5". The alias has to go from the condition
    // because the DELETE names the table without it.
    return QStringLiteral("DELETE FROM ") + partes.tabla + QLatin1Char(' ') + partes.condicion;
}

} // namespace master

#pragma once

#include <QString>
#include <QStringList>

namespace master {

// The query files saved for a form: their names, "*.zqb" in any letter case, sorted by file
// name. A missing folder has none.
QStringList ListarConsultasGuardadas(const QString& carpeta);

// The lines "key=value" of one section of a saved-query file, in file order, repeated keys kept.
// The files come from other machines: UTF-8 is read as such, anything else as Windows-1252. A
// file larger than the limit is not a query and raises platform::Exception naming it, as does
// one that cannot be read.
inline constexpr qint64 TamanoMaximoConsulta = 64 * 1024;
QStringList LeerSeccionConsulta(const QString& archivo, const QString& seccion);

// The ORDER BY clause of a saved query's ORDER lines ("key=value", the key unused): in each value
// characters 1 to 8 name a column, which must be one of the master fields, and from character 12
// on comes ASC, DESC or nothing. No text of the file reaches the clause but a known field name and
// one of those two words; any other line raises platform::Exception naming the file, the line's
// place in its section and its text. No lines give an empty clause.
QString ConstruirOrdenConsulta(const QStringList& lineas, const QStringList& campos,
                               const QString& archivo);

// What a filter keeps of the master statement. Without a WHERE the whole statement is kept and the
// filter's condition follows with its own WHERE. When the condition starts with the company's
// ("COD_EMPR = <company>", qualified by the alias when there is one; "=<company>" counts as well)
// everything from the WHERE on is replaced; otherwise the conditions before the company's stay
// and the filter's condition must follow without its WHERE (sinWhere). The company condition
// matches only whole: "= 3" is not found in "= 31". A condition without it raises
// platform::Exception, so no statement is built on a head that lost its company.
struct CabezaConsulta
{
    QString cabeza;
    bool sinWhere = false;
};
CabezaConsulta ConstruirCabezaConsulta(const QString& base, const QString& alias, int empresa);

} // namespace master

#pragma once

#include "fieldtype.h"
#include "formatsettings.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::dataset {
class SClientDataSet;
}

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

// A field of the master dataset as a saved query sees it.
struct CampoConsulta
{
    QString nombre;
    platform::dataset::FieldType tipo = platform::dataset::FieldType::Unknown;
};

// The fields of the dataset; before it is opened, the ones it declares.
QList<CampoConsulta> CamposConsulta(platform::dataset::SClientDataSet& ds);
QStringList NombresCampos(const QList<CampoConsulta>& campos);

// A value of a saved query, bound under its name with its type.
struct ParametroConsulta
{
    QString nombre;
    platform::dataset::FieldType tipo = platform::dataset::FieldType::Unknown;
    platform::Variant valor;

    bool operator==(const ParametroConsulta&) const = default;
};

// The WHERE clause of a saved query's SQL lines ("key=value"): the company's condition
// ":P_COD_EMPR" on the master alias, and one condition per line joined by " and ". A key names a
// master field, qualified at most by the master alias. The values:
// - empty, or an unfilled date mask ("yyyy/mm/dd", or holding "yyyy", "/yy" or "yy/"): no
//   condition;
// - "<", ">", "<=", ">=" or "<>" and an operand: key, the operator, a parameter;
// - "BETWEEN a AND b": key BETWEEN two parameters;
// - on a field that is not a date, "EXPR" followed by "field operator operand", the field a master
//   one: that field, the operator ("=" too) and a parameter;
// - on a text field, a value with "%": key like a parameter holding it;
// - anything else: key = a parameter holding it.
// An operand stands alone or between single quotes (a quote inside doubled). Parameters are named
// PQB_1, PQB_2, ... in the order they appear, and typed by their field: texts as written, numbers
// with one decimal mark (point or comma) and no thousands marks, dates as "yyyy/mm/dd" or in the
// short date of `fs`. No text of the file reaches the clause but the master's field names; any
// other line raises platform::Exception naming the file, the line's place in its section and its
// text.
struct CondicionConsulta
{
    QString texto;
    QList<ParametroConsulta> parametros;
};
CondicionConsulta ConstruirCondicionConsulta(const QStringList& lineas,
                                             const QList<CampoConsulta>& campos,
                                             const QString& alias, const QString& archivo,
                                             const platform::FormatSettings& fs);

// The ORDER BY clause of a saved query's ORDER lines ("key=value", the key unused): in each value
// characters 1 to 8 name a column, which must be one of the master fields, and from character 12
// on comes ASC, DESC or nothing. No text of the file reaches the clause but a known field name and
// one of those two words; any other line raises platform::Exception naming the file, the line's
// place in its section and its text. No lines give an empty clause.
QString ConstruirOrdenConsulta(const QStringList& lineas, const QStringList& campos,
                               const QString& archivo);

// What a filter keeps of the master statement. Without a WHERE the statement up to its ORDER BY is
// kept and the filter's condition follows with its own WHERE. When the condition starts with the
// company's ("COD_EMPR = <company>", qualified by the alias when there is one; "=<company>" counts
// as well) everything from the WHERE on is replaced; otherwise the conditions before the company's
// stay and the filter's condition must follow without its WHERE (sinWhere). The company condition
// matches only whole: "= 3" is not found in "= 31". A condition without it raises
// platform::Exception, so no statement is built on a head that lost its company.
struct CabezaConsulta
{
    QString cabeza;
    bool sinWhere = false;
};
CabezaConsulta ConstruirCabezaConsulta(const QString& base, const QString& alias, int empresa);

// The statement of a filter: the head, the condition (without its WHERE when the head keeps
// conditions of its own) and the order, a blank between them.
QString ConstruirSentenciaConsulta(const CabezaConsulta& cabeza, const QString& condicion,
                                   const QString& orden);

} // namespace master

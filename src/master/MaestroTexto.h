#pragma once

#include <QString>

// The master statement's text cut into the pieces the form's group tools need. Keywords are
// looked for in an upper-cased copy; pieces are taken from the original, so literals keep their
// case.
namespace master {

// "DELETE FROM <table> <condition before ORDER BY>", with the alias qualifying columns removed
// when the condition has no sub-select. Throws "La consulta principal debe ser de una única
// tabla." (a comma in the FROM list or a JOIN) and "La consulta principal no tiene condición."
// (no WHERE).
QString GenerarSqlBorrado(const QString& commandText);
bool EsConsultaDeUnaTabla(const QString& commandText);
// The alias given to `tableName` (as SClientDataSet::tableName() gives it) in the FROM list;
// "" when it has none.
QString HallarAliasTabla(const QString& commandText, const QString& tableName);
QString prefijoAlias(const QString& alias); // alias + "." or ""
// The condition of the statement from WHERE up to ORDER BY, in the original's case. Throws "La
// consulta principal no tiene condición." when there is no WHERE.
QString condicionGrupo(const QString& commandText);

// The table a group statement changes and its condition, as GenerarSqlBorrado takes them (same
// refusals).
struct TablaWhere
{
    QString tabla;
    QString condicion;
};
TablaWhere ExtraerTablaWhere(const QString& commandText);

} // namespace master

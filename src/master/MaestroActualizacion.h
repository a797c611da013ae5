#pragma once

#include "MaestroEstructura.h"
#include "formatsettings.h"
#include "iappserver.h"
#include "variant.h"

#include <QList>
#include <QString>

// The group update's field list, the values typed in its grid and the statement built from them.
namespace master {

// One typed change: the trimmed field name, the trimmed text and the value it converts to.
struct CambioGrupo
{
    QString campo;
    QString texto;
    platform::Variant valor;
};

// The changes of every row whose value cell is not empty, in row order. "N" is read with the
// decimal mark of `fs`, "D" with its short date; blanks give NULL for both, and stay '' for "S".
// Throws "No Existen Modificaciones Para Actualizar!!!" when no cell holds anything, and names
// the field when a value does not convert or its row has no type letter.
QList<CambioGrupo> CapturarCambios(const QList<TArregloCampos>& filas,
                                   const platform::FormatSettings& fs);

// The change list as text: "campo=valor" entries joined by ",".
QString listaCambios(const QList<CambioGrupo>& cambios);

// "set " then " campo = :PVA_campo" per change, joined by ", ", then the three audit assignments.
QString ConstruirSet(const QList<CambioGrupo>& cambios);

struct SentenciaGrupo
{
    QString sql;
    QList<platform::Variant> valores; // the PVA_ values in order
};

// "Update <table> <set> <condition>" for the master statement `commandText`; the condition keeps
// its case and loses the alias where it qualifies a column. Refuses a statement of several tables
// or without WHERE, as GenerarSqlBorrado does.
SentenciaGrupo ConstruirUpdate(const QString& commandText, const QList<CambioGrupo>& cambios);

// The table named by a logged statement: the text before WHERE ("D") or SET (any other letter),
// upper-cased, without the words DELETE, UPDATE and FROM, trimmed.
QString tablaLogGrupo(const QString& sentencia, const QString& letra);

// Appends the GN_LOGBO row of a group statement: letter, user, the server's date and time, the
// table (tablaLogGrupo) and the statement as built. Raises the server's reason on failure.
void GrabarLogGrupo(platform::appserver::IAppServer& server, const QString& sentencia,
                    const QString& letra, const QString& usuario);

// Runs `request` (statement and values, as EjecutarSQL takes them) and its log row in one
// transaction, so either both stay or neither. A refused statement raises `prefijoError` + "\r" +
// the server's reason; a log row that cannot be stored raises textos::logNoRegistrado. Gives the
// rows the statement affected.
qint64 EjecutarGrupoRegistrado(platform::appserver::IAppServer& server,
                               const QList<platform::Variant>& request, const QString& sentenciaLog,
                               const QString& letra, const QString& usuario,
                               const QString& prefijoError);

} // namespace master

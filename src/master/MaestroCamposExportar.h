#pragma once

#include "clientdataset.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Which fields of a dataset the export chooser offers, and how entries move between its two
// lists; the chooser's widgets only show what these give.
namespace master {

// The export a field is offered for: a workbook takes every kind of field, the single-file
// database only stored data.
enum class ReglaExportacion
{
    Excel,
    Access,
};

// Users of type "C" and "D" do not see a cost-centre field the form hides.
bool CampoPermitido(const platform::dataset::TField& campo, const QString& tipoUsuario);
// Whether the user may export the field: users of type "C" and "D" never get the audit columns
// (ACT_USUA, ACT_HORA, ACT_ESTA, in any case) nor a hidden CAS_CONT; other users every field.
bool CampoExportable(const platform::dataset::TField& campo, const QString& tipoUsuario);

// One entry of the chooser's lists: the label shown and the field name it stands for.
struct EntradaCampo
{
    QString texto;
    QString codigo;
    friend bool operator==(const EntradaCampo&, const EntradaCampo&) = default;
};
using ListaCampos = QList<EntradaCampo>;

// The fields offered, in dataset order: visible ones the user may export, never a plain binary
// field; for the database only fields of stored data.
ListaCampos camposOfrecidos(platform::dataset::SClientDataSet& ds, const QString& tipoUsuario,
                            ReglaExportacion regla);

// Moves the entry at `fila` of `origen` to the end of `destino`.
void moverCampo(ListaCampos& origen, ListaCampos& destino, int fila);
// Moves every selected entry (a flag per entry of `origen`) to the end of `destino`, in the
// order they are listed.
void moverSeleccionados(ListaCampos& origen, ListaCampos& destino, const QList<bool>& seleccion);
// Moves all of `origen`, in its order.
void moverTodos(ListaCampos& origen, ListaCampos& destino);

} // namespace master

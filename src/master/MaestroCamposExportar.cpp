/*
 * Decides which dataset fields a user may export and moves entries between the chooser's two
 * lists. camposOfrecidos tests each field in turn through CampoExportable, which adds the audit
 * columns to the rule of CampoPermitido. The movers all go through moverCampo, which takes an
 * entry out of one list as it adds it to the other, so none is lost or doubled.
 */
#include "MaestroCamposExportar.h"

#include "MaestroCamposExportarTextos.h"
#include "strutils.h"

namespace master {

namespace tx = textos_campos_exportar;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::TField;

namespace {

// Compared exactly, case included: "c" is not a restricted type.
bool tipoRestringido(const QString& tipoUsuario)
{
    return tipoUsuario == tx::tipoRestringidoC() || tipoUsuario == tx::tipoRestringidoD();
}

} // namespace

bool CampoPermitido(const TField& campo, const QString& tipoUsuario)
{
    if (!tipoRestringido(tipoUsuario))
        return true;
    // Any field but CAS_CONT passes here, and CAS_CONT passes only while it is visible.
    return platform::UpperCase(campo.fieldName()) != tx::centroCostos() || campo.visible();
}

bool CampoExportable(const TField& campo, const QString& tipoUsuario)
{
    if (!tipoRestringido(tipoUsuario))
        return true;
    const QString nombre = platform::UpperCase(campo.fieldName());
    for (const QString& auditoria :
         {tx::auditoriaUsuario(), tx::auditoriaHora(), tx::auditoriaEstado()})
        if (nombre == auditoria)
            return false;
    return CampoPermitido(campo, tipoUsuario);
}

ListaCampos camposOfrecidos(platform::dataset::SClientDataSet& ds, const QString& tipoUsuario,
                            ReglaExportacion regla)
{
    ListaCampos lista;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const TField& campo = ds.field(i);
        // Visibility is tested separately because CampoExportable lets hidden fields through, for
        // unrestricted users above all.
        if (!CampoExportable(campo, tipoUsuario) || !campo.visible())
            continue;
        // A memo is text and goes; plain binary data has no cell to go to.
        if (campo.dataType() == FieldType::Blob)
            continue;
        if (regla == ReglaExportacion::Access && campo.kind() != FieldKind::Data)
            continue;
        lista.append({campo.displayLabel(), campo.fieldName()});
    }
    return lista;
}

void moverCampo(ListaCampos& origen, ListaCampos& destino, int fila)
{
    // A row of -1, as for no selection, does nothing. This also covers a flag list longer than
    // `origen`.
    if (fila < 0 || fila >= origen.size())
        return;
    destino.append(origen.takeAt(fila));
}

void moverSeleccionados(ListaCampos& origen, ListaCampos& destino, const QList<bool>& seleccion)
{
    // The walk stays on a row it moved from, so the next entry is looked at where it now is.
    int fila = 0;
    // With A, B, C and the flags true, false, true: A leaves row 0, B is passed and the row
    // becomes 1, where C now stands and is moved.
    for (const bool elegido : seleccion) {
        if (elegido)
            moverCampo(origen, destino, fila);
        else
            ++fila;
    }
}

void moverTodos(ListaCampos& origen, ListaCampos& destino)
{
    // Taking row 0 each time keeps the order.
    while (!origen.isEmpty())
        moverCampo(origen, destino, 0);
}

} // namespace master

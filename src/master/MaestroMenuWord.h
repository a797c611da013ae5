#pragma once

#include "MaestroWord.h"
#include "exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

namespace platform::dataset {
class SClientDataSet;
}

namespace master {

// A stored merge as the Word submenu lists it.
struct CombinacionWord
{
    int numero = 0;
    QString nombre;
    bool operator==(const CombinacionWord&) const = default;
};

// The submenu item of a stored merge: "&" + number + " " + name.
QString CaptionCombinacionWord(const CombinacionWord& c);

// The stored merges of a program, by number, read on the scratch dataset (left empty).
QList<CombinacionWord> LeerCombinacionesWord(platform::dataset::SClientDataSet& cdsTemporal,
                                             const QString& programa);

// Reopens a merge dataset (provider DtsPCWord) on the stored merges of a program, unfiltered.
void AbrirCombinacionesWord(platform::dataset::SClientDataSet& cdsCWord, const QString& programa);

// A stored merge runs only when both its files are there (the template is checked first) and each
// is of the kind a merge uses (VerificarRutaPlantillaWord, VerificarRutaDatosWord). Checked before
// anything is written.
void VerificarArchivosCombinacion(const QString& rutaPlantilla, const QString& rutaDatos);

// Deletes the stored merges of those numbers, in that order: for each row found the row, then its
// template and its data file (by the deletion rule, EliminarArchivosCombinacion), so a row the
// server keeps keeps its files. A number no row has is passed over; an error deleting a row stops
// here, what was done before stays.
void EliminarCombinacionesWord(platform::dataset::SClientDataSet& cdsCWord,
                               const QList<int>& numeros);

// Stores an edit of merge `numero`: its name as typed and the two paths as folder + name, and
// nothing else, so the audit columns keep what the merge was stored with. A refused edit
// (VerificarEdicionWord) or a number no row has leaves the row as it was.
void ActualizarCombinacionWord(platform::dataset::SClientDataSet& cdsCWord, int numero,
                               const EdicionWord& edicion);

// Runs `accion`; a failure comes out as platform::Exception with the prefix before its message.
// A silent abort passes as it is.
template <typename F>
void ConPrefijoWord(const QString& prefijo, F&& accion)
{
    try {
        accion();
    } catch (const platform::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw platform::Exception(prefijo + platform::messageOf(e));
    }
}

} // namespace master

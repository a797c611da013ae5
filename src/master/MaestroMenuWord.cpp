#include "MaestroMenuWord.h"

#include "MaestroMenuWordTextos.h"
#include "MaestroTemporal.h"
#include "clientdataset.h"

#include <QFileInfo>

namespace master {

using platform::Exception;
using platform::dataset::SClientDataSet;

namespace {

const QString kNumero = QStringLiteral("RMT_CWOR");

} // namespace

QString CaptionCombinacionWord(const CombinacionWord& c)
{
    return QLatin1Char('&') + QString::number(c.numero) + QLatin1Char(' ') + c.nombre;
}

QList<CombinacionWord> LeerCombinacionesWord(SClientDataSet& cdsTemporal, const QString& programa)
{
    const ConsultaTemporal consulta(cdsTemporal, textos::WordSqlMenu(),
                                    {{QStringLiteral("P_FOR_CWOR"), programa}});
    QList<CombinacionWord> lista;
    for (consulta->first(); !consulta->eof(); consulta->next())
        lista.append({int(consulta->fieldByName(kNumero).asInteger()),
                      consulta->fieldByName(QStringLiteral("NOM_CWOR")).asString()});
    return lista;
}

void AbrirCombinacionesWord(SClientDataSet& cdsCWord, const QString& programa)
{
    VaciarTemporal(cdsCWord);
    cdsCWord.setCommandText(textos::WordSqlCombinaciones());
    cdsCWord.paramByName(QStringLiteral("FORCWOR")).setAsString(programa);
    cdsCWord.open();
}

void VerificarArchivosCombinacion(const QString& rutaPlantilla, const QString& rutaDatos)
{
    if (!QFileInfo::exists(rutaPlantilla))
        throw Exception(textos::WordPlantillaNoEncontrada(rutaPlantilla));
    if (!QFileInfo::exists(rutaDatos))
        throw Exception(textos::WordDatosNoEncontrados(rutaDatos));
    // The kinds of file, before the user is asked about the data file and it is rewritten.
    VerificarRutaPlantillaWord(rutaPlantilla);
    VerificarRutaDatosWord(rutaDatos);
}

void EliminarCombinacionesWord(SClientDataSet& cdsCWord, const QList<int>& numeros)
{
    for (const int numero : numeros) {
        if (!cdsCWord.locate(kNumero, {numero}))
            continue;
        const QString plantilla = cdsCWord.fieldByName(QStringLiteral("RUT_PLAN")).asString();
        const QString datos = cdsCWord.fieldByName(QStringLiteral("RUT_DATA")).asString();
        // The row goes first: when the server keeps it, its files stay with it.
        cdsCWord.remove();
        EliminarArchivosCombinacion(plantilla, datos);
    }
}

void ActualizarCombinacionWord(SClientDataSet& cdsCWord, int numero, const EdicionWord& edicion)
{
    VerificarEdicionWord(edicion);
    if (!cdsCWord.locate(kNumero, {numero}))
        return;
    // The stamp of the merge's creation stays: this dataset writes no audit columns.
    cdsCWord.setAuditFields(false);
    cdsCWord.edit();
    try {
        cdsCWord.fieldByName(QStringLiteral("NOM_CWOR")).setAsString(edicion.nombre);
        cdsCWord.fieldByName(QStringLiteral("RUT_DATA"))
            .setAsString(edicion.carpetaDatos + edicion.archivoDatos);
        cdsCWord.fieldByName(QStringLiteral("RUT_PLAN"))
            .setAsString(edicion.carpetaPlantilla + edicion.archivoPlantilla);
        cdsCWord.post();
    } catch (...) {
        cdsCWord.cancel();
        throw;
    }
}

} // namespace master

#pragma once

#include "clientdataset.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <cstdint>

// Routines the processes use around their client datasets.
namespace general {

using platform::dataset::SClientDataSet;

// Closes the dataset, gives it the statement (an empty text keeps the current one) and the values
// by position, and opens it.
void ReabrirConsulta(SClientDataSet* dataset, const QString& statement,
                     const QList<platform::Variant>& values);

// As ReabrirConsulta, except that with keepClosed a dataset that was open is left closed, and
// without assignValues the values are not given to the parameters.
void AbrirConsultaParams(bool keepClosed, SClientDataSet* dataset, const QString& statement,
                         const QList<platform::Variant>& values, bool assignValues);

// The largest value of an integer column plus the increment (the increment alone for an empty
// table), read inside the connection's current transaction: the given dataset's connection, else
// the default one. On PostgreSQL the table is first locked for the transaction, so two writers
// never read the same maximum. When the dataset is in insert state, its field of that name
// receives the value. 0 stands for a key
// that could not be obtained (the reason goes to the application log): a failure, a name that is
// not a plain identifier, or a table or column the schema does not know.
std::int32_t ObtSiguienteConsecutivo(const QString& field, const QString& table,
                                     std::int16_t increment, SClientDataSet* dataset = nullptr);

// The dataset's parameter cod_empr := the current company.
void AsignarParamEmpresa(SClientDataSet& dataset);

// True when the text and the yes-word are equal once blanks around them are removed and ASCII
// letters upper-cased. The no-word does not change the result.
bool EsValorSi(const QString& text, const QString& yesWord, const QString& noWord);

namespace msg {
QString datasetInvalido();
} // namespace msg

} // namespace general

#pragma once

#include "clientdataset.h"

#include <QList>
#include <QString>
#include <QStringList>

// The master form's text and XML files and the statements and fields of the enriched export,
// without widgets.
namespace master {

// One line of the text export for the current record: the text of every field
// CampoTextoExportable accepts, in field order, one TAB between two of them (an empty value
// keeps its place). A TAB, CR or LF inside a value becomes a blank, so no value shifts a column
// or splits a line.
QString lineaTexto(platform::dataset::SClientDataSet& ds, bool auditor);
// Appends the line of every record from the current one to the end. Lines gathered before a
// failure stay in the list.
void agregarLineasTexto(platform::dataset::SClientDataSet& ds, bool auditor, QStringList& lineas);
// Writes the lines, each ended by CR LF, in the suite's text encoding (Windows-1252, or UTF-8
// behind a byte-order mark when a character does not fit).
void guardarLineasTexto(const QString& archivo, const QStringList& lineas);
// Writes the dataset's XML data packet; the file changes only once all of it was written.
void guardarXml(const QString& archivo, const platform::dataset::SClientDataSet& ds);

// The two statements of an enriched export: the head a form gives (SELECT and FROM) followed by
// the export dataset's condition and order. The structure statement reads no rows (a guard
// added to the condition, or made the condition when there is none); the data statement is the
// same without that guard, so a guard of the export dataset's own stays.
struct SentenciasExcel
{
    QString estructura;
    QString datos;
};
SentenciasExcel sentenciasExcel(const QString& sqlExcel, const QString& sqlExportar);

// Every parameter of `destino` whose name `origen` also has takes its type and value.
void copiarParametros(const platform::dataset::TParams& origen,
                      platform::dataset::TParams& destino);

// The fields of an enriched export, from its structure opened: every column as a data field with
// the display label and visibility of the export dataset's field of that name (and for a float
// its display format, when it has one, and its currency setting), then a level name
// (DtfNmbNiv<n>) for each COD_NIV<n> column and the level codes (DtfCodNiveles) after COD_NIV7.
// Raises for a binary column and for a column the export dataset does not have.
QList<platform::dataset::FieldDef> camposExcel(platform::dataset::SClientDataSet& estructura,
                                               platform::dataset::SClientDataSet& exportar);
// Whether the fields hold all seven level codes, COD_NIV1 to COD_NIV7, so the level names can
// be computed.
bool nivelesCompletos(const QList<platform::dataset::FieldDef>& campos);

} // namespace master

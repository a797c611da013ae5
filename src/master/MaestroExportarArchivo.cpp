/*
 * Produces the contents of the text and XML exports and prepares the statements, parameters and
 * fields of the enriched one. For text, agregarLineasTexto walks the dataset through lineaTexto
 * and guardarLineasTexto writes the gathered list. For the enriched export, sentenciasExcel yields
 * a structure statement and a data statement; camposExcel then reads the fields of the opened
 * structure and matches them by name with the export dataset. nivelesCompletos can be asked about
 * the resulting list.
 */
#include "MaestroExportarArchivo.h"

#include "MaestroExportar.h"
#include "MaestroExportarArchivoTextos.h"
#include "MaestroExportarTextos.h"
#include "exceptions.h"
#include "strutils.h"
#include "textfile.h"

namespace master {

using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
namespace ta = textos_archivo;
namespace tx = textos_exportar;

namespace {

constexpr int kNiveles = 7;
constexpr int kAnchoNombre = 90;
constexpr int kAnchoCodigos = 20;

// The level of a COD_NIV1 … COD_NIV7 column, in any case; 0 for any other name.
int nivelDeCodigo(const QString& nombre)
{
    const QString mayus = platform::UpperCase(nombre);
    // The size test makes at(7) valid and refuses longer names such as COD_NIV10. digitValue gives
    // -1 for a character that is no digit, which the range test below turns into 0: "cod_niv3"
    // gives 3, "COD_NIV8" gives 0.
    if (mayus.size() != 8 || !mayus.startsWith(QStringLiteral("COD_NIV")))
        return 0;
    const int nivel = mayus.at(7).digitValue();
    return nivel >= 1 && nivel <= kNiveles ? nivel : 0;
}

bool tieneCampo(const QList<FieldDef>& campos, const QString& nombre)
{
    for (const FieldDef& d : campos)
        if (d.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

FieldDef campoCalculado(const QString& nombre, int ancho, const QString& etiqueta)
{
    FieldDef d;
    d.name = nombre;
    d.type = FieldType::String;
    d.size = ancho;
    d.displayWidth = ancho;
    d.displayLabel = etiqueta;
    d.kind = FieldKind::Calculated;
    return d;
}

} // namespace

QString lineaTexto(SClientDataSet& ds, bool auditor)
{
    QStringList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const platform::dataset::TField& campo = ds.field(i);
        if (!CampoTextoExportable(campo, auditor))
            continue;
        QString valor = campo.asString();
        for (const QChar separador : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
            valor.replace(separador, QLatin1Char(' '));
        valores << valor;
    }
    return valores.join(QLatin1Char('\t'));
}

void agregarLineasTexto(SClientDataSet& ds, bool auditor, QStringList& lineas)
{
    // Does not go to the first record: the caller places the dataset, which is left at its end.
    while (!ds.eof()) {
        lineas << lineaTexto(ds, auditor);
        ds.next();
    }
}

void guardarLineasTexto(const QString& archivo, const QStringList& lineas)
{
    QString texto;
    // The last line gets its CR LF too; an empty list gives an empty text.
    for (const QString& linea : lineas)
        texto += linea + QStringLiteral("\r\n");
    platform::writeSuiteText(archivo, texto);
}

void guardarXml(const QString& archivo, const SClientDataSet& ds)
{
    platform::writeFileWhole(archivo, ds.saveToXml(), ta::errorEscritura);
}

SentenciasExcel sentenciasExcel(const QString& sqlExcel, const QString& sqlExportar)
{
    // With the head "SELECT A FROM T" and an export statement ending in "WHERE B=1 ORDER BY A",
    // the structure statement reads "SELECT A FROM T WHERE B=1", then on the next line " AND 1=0
    // ORDER BY A". The parts are trimmed so that a blank condition counts as none.
    const PartesCondicion partes = cortarCondicion(sqlExportar);
    const QString donde = platform::Trim(partes.donde);
    const QString orden = platform::Trim(partes.orden);
    // The guard that keeps the structure statement from reading rows: joined to the condition,
    // or the condition itself when the export dataset has none.
    const QString guardia =
        donde.isEmpty() ? QStringLiteral(" WHERE 1=0 ") : QStringLiteral(" AND 1=0 ");
    const QString cabeza = sqlExcel + QLatin1Char(' ') + donde + QStringLiteral("\r\n");
    return {cabeza + guardia + orden, cabeza + orden};
}

void copiarParametros(const platform::dataset::TParams& origen, platform::dataset::TParams& destino)
{
    // Parameters are paired by name, not position; those of destino without a partner keep what
    // they had.
    for (const platform::dataset::TParam& p : origen.items())
        if (platform::dataset::TParam* d = destino.findParam(p.name())) {
            d->setDataType(p.dataType());
            d->setValue(p.value());
        }
}

QList<FieldDef> camposExcel(SClientDataSet& estructura, SClientDataSet& exportar)
{
    // A pass of its own, so a binary column is reported before any column missing from the export
    // dataset.
    for (int i = 0; i < estructura.fieldCount(); ++i)
        if (estructura.field(i).dataType() == FieldType::Blob)
            throw platform::Exception(tx::camposBinarios());

    QList<FieldDef> campos;
    for (int i = 0; i < estructura.fieldCount(); ++i) {
        FieldDef d = estructura.field(i).def();
        // The definition is a copy, so making it a plain data field leaves the structure dataset
        // as it was.
        d.kind = FieldKind::Data;
        d.calculated = false;
        const platform::dataset::TField* propio = exportar.findField(d.name);
        if (!propio)
            throw platform::Exception(tx::estructuraDistinta());
        d.displayLabel = propio->def().displayLabel;
        d.visible = propio->visible();
        // A blank format does not overwrite the one the structure's field brought; the currency
        // setting is taken either way.
        if (d.type == FieldType::Float) {
            if (!platform::Trim(propio->displayFormat()).isEmpty())
                d.displayFormat = propio->displayFormat();
            d.currency = propio->currency();
        }
        campos << d;
    }

    // The count is fixed before the loop because the loop appends to the same list; only the real
    // columns are looked at.
    const qsizetype datos = campos.size();
    for (qsizetype i = 0; i < datos; ++i) {
        const int nivel = nivelDeCodigo(campos.at(i).name);
        if (nivel == 0)
            continue;
        const QString nombre = QStringLiteral("DtfNmbNiv") + QString::number(nivel);
        // The name test avoids a second field of the same name when the statement already returns
        // one. COD_NIV7 alone adds two fields, DtfNmbNiv7 and then DtfCodNiveles.
        if (!tieneCampo(campos, nombre))
            campos << campoCalculado(nombre, kAnchoNombre, ta::etiquetaNivel(nivel));
        if (nivel == kNiveles && !tieneCampo(campos, QStringLiteral("DtfCodNiveles")))
            campos << campoCalculado(QStringLiteral("DtfCodNiveles"), kAnchoCodigos,
                                     ta::etiquetaCodigos());
    }
    return campos;
}

bool nivelesCompletos(const QList<FieldDef>& campos)
{
    // camposExcel adds a level name even when other levels are absent, so its fields alone do not
    // show that the set is whole; one missing code is enough for false.
    for (int nivel = 1; nivel <= kNiveles; ++nivel)
        if (!tieneCampo(campos, QStringLiteral("COD_NIV") + QString::number(nivel)))
            return false;
    return true;
}

} // namespace master

/*
 * Prints the three technical bonus reports (listing, resolution and annex) from in-memory data
 * sets and checks the resulting pages and the files exported from them. The base fixture stands in
 * for the program: it lends its data sets to the report, answers the variables from the row Resol
 * stands on and refills the periods when the engine asks for them. Page checks find items by the
 * name of their template object and compare text and position. The derived fixture fills the
 * listing with seventy rows, keeps the expected columns beside them, and its tests read the
 * exported files back.
 */
#include "clientdataset.h"
#include "clock.h"
#include "exporters.h"
#include "format.h"
#include "report.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using platform::FixedClock;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::report::Orientation;
using platform::report::Page;
using platform::report::PageItem;
using platform::report::PageModel;
using platform::report::Report;
using platform::report::ReportTemplate;

namespace {

TDateTime fecha(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

// A missing date goes in as null, not as a zero date, so the field itself is null when the report
// reads it.
Variant fechaONula(const std::optional<TDateTime>& f)
{
    return f ? Variant(*f) : Variant::null();
}

// Values go in by position, so each row must list them in the order the fields were defined; a
// shorter row leaves its last fields unset. The cursor ends on the first row, and with no rows
// only the final first() runs.
void agregarFilas(SClientDataSet& ds, const QList<QList<Variant>>& rows)
{
    for (const QList<Variant>& row : rows) {
        ds.append();
        for (int i = 0; i < row.size(); ++i)
            ds.field(i).setValue(row.at(i));
        ds.post();
    }
    ds.first();
}

// The fields have to be defined before createDataSet, which builds the structure the rows are then
// appended to. An empty rows list gives a data set with its columns and no data, to be filled
// later.
std::unique_ptr<SClientDataSet> dataset(const QString& name, const QList<FieldDef>& fields,
                                        const QList<QList<Variant>>& rows)
{
    auto ds = std::make_unique<SClientDataSet>(nullptr, name);
    for (const FieldDef& f : fields)
        ds->addFieldDef(f);
    ds->createDataSet();
    agregarFilas(*ds, rows);
    return ds;
}

FieldDef campo(const char* name, FieldType type)
{
    return {QString::fromLatin1(name), type, 0, {}, false};
}

// Rich text items hold HTML, so they are turned into what a reader would see on paper; entities
// become characters again and tags disappear. Other items already hold plain text.
QString plainText(const PageItem& item)
{
    return item.kind == PageItem::Kind::RichText
               ? QTextDocumentFragment::fromHtml(item.text).toPlainText()
               : item.text;
}

// The items of a page that came from the named template object, top to bottom.
QList<const PageItem*> itemsNamed(const Page& page, const QString& name)
{
    // The pointers lead into page.items, so the page must outlive the list and stay unchanged
    // while it is used. Items of other kinds that share the name are left out, since the callers
    // compare texts.
    QList<const PageItem*> out;
    for (const PageItem& item : page.items)
        if (item.name == name &&
            (item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::RichText))
            out.append(&item);
    // The sort is stable, so items with the same top keep the order they have in the page.
    std::stable_sort(out.begin(), out.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    return out;
}

QStringList textsNamed(const Page& page, const QString& name)
{
    QStringList out;
    // Trimming lets a label with nothing after it, such as "FECHA TERMNO:" for a result without a
    // date, be compared without regard to blanks at its end.
    for (const PageItem* item : itemsNamed(page, name))
        out << plainText(*item).trimmed();
    return out;
}

// Pages are joined in order and each page from top to bottom, so a column that runs over several
// pages comes out as one list in printing order.
QStringList textsNamed(const PageModel& model, const QString& name)
{
    QStringList out;
    for (const Page& page : model.pages)
        out += textsNamed(page, name);
    return out;
}

// The one text of the named object on a page; empty when it is missing or repeated.
QString textNamed(const Page& page, const QString& name)
{
    const QStringList texts = textsNamed(page, name);
    return texts.size() == 1 ? texts.front() : QString();
}

// Gives the bottom of the item that starts lowest on the page, or 0 when there is none. A missing
// object can therefore satisfy a "not below" comparison, so its presence has to be checked apart
// where that matters.
double bottomOf(const Page& page, const QString& name)
{
    const auto items = itemsNamed(page, name);
    return items.isEmpty() ? 0.0 : items.back()->rect.bottom();
}

// Gives the top of the highest item, and 0 when the object is missing, as bottomOf does.
double topOf(const Page& page, const QString& name)
{
    const auto items = itemsNamed(page, name);
    return items.isEmpty() ? 0.0 : items.front()->rect.top();
}

// The image is encoded in memory: the buffer writes straight into bytes, so no file is needed for
// the company's logo field.
QByteArray logoPng()
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return bytes;
}

const QString Listado = QStringLiteral("PrimaTecnicaListado");
const QString Resolucion = QStringLiteral("PrimaTecnicaResolucion");
const QString Anexo = QStringLiteral("PrimaTecnicaAnexo");

// A result of Resol, with the values the tests look at.
struct Resultado
{
    // Ties a result to its periods: reabrirPeriodos picks the Periodo entries with the same
    // number.
    int rmt;
    double cedula;
    QString nombre;
    QString apellido;
    QString cargo;
    QString codCargo;
    QString profesion;
    // With no value, the field of Resol is null and the FEC_TERM variable is an empty text.
    std::optional<TDateTime> fecTerm;
    // "S" makes TIT_POSG answer "SI" and gives the row a specialisation name; another value
    // answers "NO" and leaves that name empty.
    QString titEspe;
    // "S" adds "(homologado)" through POS_HOMO; otherwise that variable is empty.
    QString titEsph;
    // Above zero the resolution is worded as an adjustment; at zero it is worded as a first
    // recognition.
    double porReaj;
    // A percentage of the fixed salary of 4500000: 17.5 gives a bonus of 787500.
    double porPrit;
};

// The order matters, because actual() finds the result by the record number of Resol and the page
// tests pair page p with entry p. The second entry has no profession, no date and no periods, so
// it covers the empty cases; the first has no adjustment and the other two have one.
const QList<Resultado> resultados = {
    {101, 79123456.0, QStringLiteral("ANA MARÍA"), QStringLiteral("PÉREZ GÓMEZ"),
     QStringLiteral("PROFESIONAL UNIVERSITARIO"), QStringLiteral("219"),
     QStringLiteral("INGENIERÍA DE SISTEMAS"), fecha(2010, 6, 15), QStringLiteral("S"),
     QStringLiteral("S"), 0.0, 17.5},
    {102, 52987654.0, QStringLiteral("LUIS"), QStringLiteral("GÓMEZ RUIZ"),
     QStringLiteral("ASESOR"), QStringLiteral("105"), QString(), std::nullopt, QStringLiteral("N"),
     QStringLiteral("N"), 5.0, 25.0},
    {103, 1020304050.0, QStringLiteral("CARMEN"), QStringLiteral("DÍAZ"),
     QStringLiteral("PROFESIONAL ESPECIALIZADO"), QStringLiteral("222"), QStringLiteral("DERECHO"),
     fecha(2005, 3, 1), QStringLiteral("S"), QStringLiteral("N"), 2.5, 12.5},
};

// An experience period of NM_PRTPD and the result it belongs to.
struct Periodo
{
    int rmt;
    QString empresa;
    TDateTime desde;
    TDateTime hasta;
    // Years are derived from this on a basis of 360 days, so 1800 days print as 5,00 and 540 as
    // 1,50.
    double dias;
};

// The period of 103 stands between the two of 101, and 102 has none, so a refill that ignored the
// result number would show wrong lines in the annex.
const QList<Periodo> periodos = {
    {101, QStringLiteral("EMPRESA UNO"), fecha(2010, 1, 1), fecha(2014, 12, 30), 1800},
    {103, QStringLiteral("EMPRESA TRES"), fecha(2006, 1, 1), fecha(2007, 12, 30), 720},
    {101, QStringLiteral("EMPRESA DOS"), fecha(2015, 1, 1), fecha(2016, 6, 30), 540},
};

// The company, the listing's rows, the results and their periods, answered as the program
// answers them: row texts from the result Resol stands on when the engine asks.
class PrimaTecnicaPlantillas : public ::testing::Test
{
protected:
    PrimaTecnicaPlantillas()
    {
        // One row is enough, as the company data only feed headings. The values follow the order
        // of the fields above them, with the PNG bytes in the blob field.
        empresa =
            dataset(QStringLiteral("QryGnEmpre"),
                    {campo("COD_EMPR", FieldType::SmallInt), campo("INI_EMPR", FieldType::String),
                     campo("NOM_EMPR", FieldType::String), campo("BMP_REPO", FieldType::Blob),
                     campo("NIT_EMPR", FieldType::Float), campo("PAI_EMPR", FieldType::SmallInt)},
                    {{Variant(1), Variant(QStringLiteral("EP")),
                      Variant(QStringLiteral("Empresa de Prueba S.A.")), Variant(logoPng()),
                      Variant(900123456.0), Variant(57)}});
        // Starts without rows; each test that prints the listing adds its own with agregarFilas,
        // giving eleven values in this field order.
        listado =
            dataset(QStringLiteral("NM_VAMUR"),
                    {campo("fec_proc", FieldType::DateTime), campo("fec_calc", FieldType::DateTime),
                     campo("cod_empl", FieldType::Float), campo("nro_cont", FieldType::String),
                     campo("nom_empl", FieldType::String), campo("ape_empl", FieldType::String),
                     campo("con_fijo", FieldType::Integer), campo("val_suel", FieldType::Float),
                     campo("por_prit", FieldType::Float), campo("val_prit", FieldType::Float),
                     campo("fec_anti", FieldType::DateTime)},
                    {});

        // One row per result, in the order of resultados, which is what lets actual() turn a
        // record number into an index. The 26 values of a row must keep the order of the fields
        // defined for Resol below.
        QList<QList<Variant>> filas;
        for (const Resultado& r : resultados)
            filas.append(
                {Variant(fecha(2026, 12, 1)),
                 Variant(fecha(2026, 11, 10)),
                 Variant(r.cedula),
                 Variant(QStringLiteral("1")),
                 Variant(r.nombre),
                 Variant(r.apellido),
                 Variant(r.codCargo),
                 Variant(QStringLiteral("11")),
                 Variant(r.cargo),
                 Variant(r.profesion),
                 fechaONula(r.fecTerm),
                 Variant(r.titEspe == QLatin1String("S") ? QStringLiteral("GERENCIA DE PROYECTOS")
                                                         : QString()),
                 Variant::null(),
                 Variant(QStringLiteral("%1 años de experiencia profesional").arg(r.rmt)),
                 Variant(20.4167),
                 Variant(7.0),
                 Variant(7),
                 Variant(r.titEspe),
                 Variant(r.titEsph),
                 Variant(r.porReaj),
                 Variant(1),
                 Variant(4500000.0),
                 Variant(r.porPrit),
                 Variant(4500000.0 * r.porPrit / 100),
                 Variant(r.rmt),
                 Variant(fecha(2001, 2, 1))});
        resol = dataset(
            QStringLiteral("Resol"),
            {campo("fec_proc", FieldType::DateTime), campo("fec_calc", FieldType::DateTime),
             campo("cod_empl", FieldType::Float),    campo("nro_cont", FieldType::String),
             campo("nom_empl", FieldType::String),   campo("ape_empl", FieldType::String),
             campo("cod_carg", FieldType::String),   campo("gra_carg", FieldType::String),
             campo("nom_carg", FieldType::String),   campo("nom_prof", FieldType::String),
             campo("fec_term", FieldType::DateTime), campo("nom_espe", FieldType::String),
             campo("fec_grad", FieldType::DateTime), campo("tex_expe", FieldType::String),
             campo("val_educ", FieldType::Float),    campo("val_expe", FieldType::Float),
             campo("val_anti", FieldType::SmallInt), campo("tit_espe", FieldType::String),
             campo("tit_esph", FieldType::String),   campo("por_reaj", FieldType::Float),
             campo("con_fijo", FieldType::Integer),  campo("val_suel", FieldType::Float),
             campo("por_prit", FieldType::Float),    campo("val_prit", FieldType::Float),
             campo("rmt_prit", FieldType::Integer),  campo("fec_anti", FieldType::DateTime)},
            filas);
        // Starts empty and is refilled by reabrirPeriodos for each result the engine asks about.
        detalle =
            dataset(QStringLiteral("NM_PRTPD"),
                    {campo("NOM_EMPR", FieldType::String), campo("FEC_INIC", FieldType::DateTime),
                     campo("FEC_FINA", FieldType::DateTime), campo("DIA_EXPE", FieldType::Float),
                     campo("ANO_EXPE", FieldType::Float)},
                    {});
    }

    // The result Resol stands on.
    const Resultado& actual() const { return resultados.at(resol->recNo() - 1); }

    // Names in the fixed table are answered first and do not depend on the row; the others are
    // worked out from the current result. An unknown name returns false and leaves value
    // untouched.
    bool responder(const QString& name, Variant& value)
    {
        // The name is put in upper case because the row-dependent names below are compared exactly
        // with upper case literals.
        const QString v = name.toUpper();
        const QHash<QString, QString> fijas = {
            {QStringLiteral("TIT_REPO"), QStringLiteral("Prima técnica de diciembre")},
            {QStringLiteral("gStCodUsua"), QStringLiteral("ADMIN")},
            {QStringLiteral("gStNomProg"), QStringLiteral("ZNmVamur")},
            {QStringLiteral("ANORES"), QStringLiteral("2026")},
            {QStringLiteral("NOM_FIRM"), QStringLiteral("<b>Ana</b> Ruiz")},
            {QStringLiteral("CAR_FIRM"), QStringLiteral("Subdirectora Técnica")},
            {QStringLiteral("REV_ISOO"), QStringLiteral("Carlos Díaz")},
            {QStringLiteral("ELA_BORO"), QStringLiteral("Marta León")}};
        // The keys are spelt in mixed case, such as gStCodUsua, while v is in upper case, so a
        // plain lookup in the hash would miss them; hence the search that ignores case.
        for (auto it = fijas.begin(); it != fijas.end(); ++it)
            if (it.key().compare(v, Qt::CaseInsensitive) == 0) {
                value = Variant(it.value());
                return true;
            }
        // Read on each call rather than kept, so the same variable gives a different text as the
        // report moves through Resol. The cursor must stand on a row, as its record number less
        // one is the index.
        const Resultado& r = actual();
        // With porReaj at 0.0, as for 101, the act is a "RECOONOCIMIENTO"; with 5.0, as for 102,
        // it is a "REAJUSTE". Both texts of the act hang on this one choice, so its title and its
        // verb agree.
        const bool reajuste = r.porReaj > 0;
        if (v == QLatin1String("TIP_RES1"))
            value = reajuste ? QStringLiteral("REAJUSTE") : QStringLiteral("RECOONOCIMIENTO");
        else if (v == QLatin1String("TIP_RES2"))
            value = reajuste ? QStringLiteral("Reajustar") : QStringLiteral("Reconocer");
        else if (v == QLatin1String("TIT_POSG"))
            value = r.titEspe == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO");
        else if (v == QLatin1String("POS_HOMO"))
            value = r.titEsph == QLatin1String("S") ? QStringLiteral("(homologado)") : QString();
        else if (v == QLatin1String("NOM_PROF"))
            value = r.profesion;
        else if (v == QLatin1String("FEC_TERM"))
            value = r.fecTerm ? platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), *r.fecTerm,
                                                         platform::FormatSettings::spanish())
                              : QString();
        else
            return false;
        return true;
    }

    // The periods of the result Resol stands on, as the program reopens them.
    void reabrirPeriodos(const QString& source)
    {
        // A fatal assertion returns from this function only, so a wrong source leaves the periods
        // as they were and marks the test failed.
        ASSERT_EQ(source.toUpper(), QStringLiteral("NM_PRTPD"));
        // Emptied before filling, or the periods of the previous result would stay under the next
        // one. For 102 nothing is added afterwards and the set remains empty.
        detalle->emptyDataSet();
        QList<QList<Variant>> filas;
        for (const Periodo& p : periodos)
            if (p.rmt == actual().rmt)
                filas.append({Variant(p.empresa), Variant(p.desde), Variant(p.hasta),
                              Variant(p.dias), Variant(p.dias / 360)});
        // The cursor is left on the first period, ready to be read from the start.
        agregarFilas(*detalle, filas);
    }

    // With answer false no variable callback is set, so the template has to manage with its own
    // defaults. The detail callback is set in both cases.
    PageModel preparar(const QString& plantilla, bool answer = true)
    {
        Report report(ReportTemplate::builtin(plantilla));
        // The report gets plain pointers; the fixture keeps ownership, and its data sets outlive
        // the report, which ends with this function.
        report.addDataSource(QStringLiteral("QryGnEmpre"), empresa.get());
        report.addDataSource(QStringLiteral("NM_VAMUR"), listado.get());
        report.addDataSource(QStringLiteral("Resol"), resol.get());
        report.addDataSource(QStringLiteral("NM_PRTPD"), detalle.get());
        if (answer)
            report.setVariableCallback(
                [this](const QString& name, Variant& value) { return responder(name, value); });
        report.setDetailCallback([this](const QString& source) { reabrirPeriodos(source); });
        return report.prepare();
    }

    // Gives the moment the headings are expected to print, "Fecha: 14/03/2026" and "Hora:
    // 08:30:00". It lives as long as the fixture, so the texts do not depend on the day the tests
    // run.
    const FixedClock clock{fecha(2026, 3, 14) + TDateTime::encodeTime(8, 30, 0, 0).value()};
    std::unique_ptr<SClientDataSet> empresa;
    std::unique_ptr<SClientDataSet> listado;
    std::unique_ptr<SClientDataSet> resol;
    std::unique_ptr<SClientDataSet> detalle;
};

TEST_F(PrimaTecnicaPlantillas, PaperAndEveryVariableDeclared)
{
    // One row gives the listing a line to print; Resol already has its rows from the fixture.
    agregarFilas(
        *listado,
        {{Variant(fecha(2026, 12, 1)), Variant(fecha(2026, 11, 10)), Variant(1.0),
          Variant(QStringLiteral("1")), Variant(QStringLiteral("A")), Variant(QStringLiteral("B")),
          Variant(1), Variant(1.0), Variant(1.0), Variant(1.0), Variant(fecha(2001, 1, 1))}});
    const struct
    {
        QString name;
        // Millimetres, as width by height after turning the paper: letter in landscape is expected
        // as 279.4 by 215.9, and the annex on upright letter as 215.9 by 279.4.
        QSizeF page;
        Orientation orientation;
    } cases[] = {
        {Listado, QSizeF(279.4, 215.9), Orientation::Landscape},
        {Resolucion, QSizeF(216, 356), Orientation::Portrait},
        {Anexo, QSizeF(215.9, 279.4), Orientation::Portrait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ReportTemplate t = ReportTemplate::builtin(c.name);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.page.pageSize(), c.page);
        EXPECT_EQ(t.page.orientation, c.orientation);
        EXPECT_EQ(t.page.margins, QMarginsF(10, 10, 10, 10));
        // Writing the template as XML and reading it back must give an equal template, so nothing
        // that equality covers may be lost on the way.
        EXPECT_EQ(ReportTemplate::fromXml(t.toXml()), t);
        // With no variable answered every band prints its defaults: none is undeclared.
        PageModel model;
        ASSERT_NO_THROW(model = preparar(c.name, false));
        ASSERT_GE(model.pageCount(), 1);
        for (const Page& page : model.pages)
            EXPECT_EQ(page.size, c.page);
    }
}

TEST_F(PrimaTecnicaPlantillas, ListingPrintsOneFramedLinePerResultOnPagesWithTheirHeading)
{
    // The rows cover the Spanish number format and its edges: 1234567.891 prints as
    // "1.234.567,89", 0.5 keeps its leading zero as "0,50", and a zero amount prints as "0,00"
    // instead of staying blank. The third row has large round amounts and a full 100 percent.
    const struct
    {
        double cedula;
        const char* contrato;
        const char* nombre;
        const char* apellido;
        int conFijo;
        double sueldo;
        double porcentaje;
        double prima;
        QStringList expected; // the columns, left to right
    } cases[] = {
        {79123456,
         "1",
         "ANA MARÍA",
         "PÉREZ GÓMEZ",
         1,
         1234567.891,
         12.5,
         154320.99,
         {QStringLiteral("01/12/2026"), QStringLiteral("79123456"), QStringLiteral("1"),
          QStringLiteral("ANA MARÍA PÉREZ GÓMEZ"), QStringLiteral("1"),
          QStringLiteral("1.234.567,89"), QStringLiteral("12,50"), QStringLiteral("154.320,99")}},
        {1020304050,
         "12",
         "LUIS",
         "DÍAZ",
         0,
         0.5,
         0,
         0,
         {QStringLiteral("01/12/2026"), QStringLiteral("1020304050"), QStringLiteral("12"),
          QStringLiteral("LUIS DÍAZ"), QStringLiteral("0"), QStringLiteral("0,50"),
          QStringLiteral("0,00"), QStringLiteral("0,00")}},
        {52987654,
         "3",
         "CARMEN",
         "RUIZ",
         1,
         12000000,
         100,
         12000000,
         {QStringLiteral("01/12/2026"), QStringLiteral("52987654"), QStringLiteral("3"),
          QStringLiteral("CARMEN RUIZ"), QStringLiteral("1"), QStringLiteral("12.000.000,00"),
          QStringLiteral("100,00"), QStringLiteral("12.000.000,00")}},
    };
    // Template object names in the same order as the expected texts, since the line is built by
    // walking this list and compared as a whole.
    const QStringList columns = {QStringLiteral("FecProc"), QStringLiteral("CodEmpl"),
                                 QStringLiteral("NroCont"), QStringLiteral("Empleado"),
                                 QStringLiteral("ConFijo"), QStringLiteral("ValSuel"),
                                 QStringLiteral("PorPrit"), QStringLiteral("ValPrit")};
    QList<QList<Variant>> filas;
    QStringList cedulas;
    for (const auto& c : cases) {
        filas.append({Variant(fecha(2026, 12, 1)), Variant(fecha(2026, 11, 10)), Variant(c.cedula),
                      Variant(QString::fromUtf8(c.contrato)), Variant(QString::fromUtf8(c.nombre)),
                      Variant(QString::fromUtf8(c.apellido)), Variant(c.conFijo), Variant(c.sueldo),
                      Variant(c.porcentaje), Variant(c.prima), Variant(fecha(2001, 1, 1))});
        // Position 1 of the expected texts is the identification, which makes the printed form the
        // reference for the whole column.
        cedulas << c.expected.at(1);
    }
    // Filler rows that push the listing onto a second page. Their identifications run from 10001
    // to 10080, each different, so a lost, repeated or misplaced row shows up in the comparison of
    // the column.
    for (int i = 1; i <= 80; ++i) {
        filas.append({Variant(fecha(2026, 12, 1)), Variant(fecha(2026, 11, 10)),
                      Variant(10000.0 + i), Variant(QStringLiteral("1")),
                      Variant(QStringLiteral("EMPLEADO")), Variant(QStringLiteral("%1").arg(i)),
                      Variant(1), Variant(1000.0), Variant(10.0), Variant(100.0),
                      Variant(fecha(2001, 1, 1))});
        cedulas << QString::number(10000 + i);
    }
    agregarFilas(*listado, filas);

    const PageModel model = preparar(Listado);

    EXPECT_EQ(model.title, QStringLiteral("Prima técnica de diciembre"));
    ASSERT_GE(model.pageCount(), 2);
    // The column is gathered over the whole report, 83 values in the order of the rows, so page
    // breaks may neither drop nor repeat a line.
    EXPECT_EQ(textsNamed(model, QStringLiteral("CodEmpl")), cedulas) << "one line per row";
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The three cases were added before the filler rows, so they are the first lines of the
        // first page and item i of each column belongs to case i.
        const Page& first = model.pages.front();
        QStringList line;
        // Negative means not yet set: the first column fixes the top of the line, and the other
        // columns must start at that same height.
        double top = -1;
        for (const QString& column : columns) {
            const auto items = itemsNamed(first, column);
            // Stops the test before items[i] would read past the end of a column with too few
            // items.
            ASSERT_GT(items.size(), i);
            line << plainText(*items[i]);
            EXPECT_GT(items[i]->frameWidth, 0.0) << column.toStdString();
            if (top < 0)
                top = items[i]->rect.top();
            EXPECT_DOUBLE_EQ(items[i]->rect.top(), top) << column.toStdString();
        }
        EXPECT_EQ(line, cases[i].expected);
    }

    // Page headings, column titles and footer are looked for on every page, not just the first;
    // only the page number differs between them.
    for (int p = 0; p < model.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = model.pages[p];
        const QStringList texts = page.texts();
        for (const QString& s :
             {QStringLiteral("Empresa de Prueba S.A."), QStringLiteral("NIT: 900123456"),
              QStringLiteral("Nómina - Prima técnica"), QStringLiteral("Resultado del proceso"),
              QStringLiteral("Página: %1").arg(p + 1), QStringLiteral("Fecha: 14/03/2026"),
              QStringLiteral("Hora: 08:30:00"), QStringLiteral("FEC. PROCESO"),
              QStringLiteral("IDENTIFICACION"), QStringLiteral("CONT"), QStringLiteral("EMPLEADO"),
              QStringLiteral("CF"), QStringLiteral("SUEL BASICO"), QStringLiteral("% PRIMA"),
              QStringLiteral("VALOR PRIMA"), QStringLiteral("TalveX: ZNmVamur"),
              QStringLiteral("Usuario: ADMIN"),
              QStringLiteral("Gestión Administrativa de Recursos Humanos"),
              QStringLiteral("Brevanta")})
            EXPECT_TRUE(texts.contains(s)) << s.toStdString();
        // Needed before the position checks: for a page without lines bottomOf gives 0, and the
        // comparison with the footer would then pass without having checked a thing.
        ASSERT_FALSE(itemsNamed(page, QStringLiteral("CodEmpl")).isEmpty());
        // The lines must start under the column title and end above the footer. The small
        // tolerance lets edges that touch pass in spite of rounding.
        EXPECT_GE(topOf(page, QStringLiteral("CodEmpl")),
                  bottomOf(page, QStringLiteral("TitCodEmpl")) - 1e-9);
        EXPECT_LE(bottomOf(page, QStringLiteral("CodEmpl")),
                  topOf(page, QStringLiteral("Usuario")) + 1e-9);
    }
}

TEST_F(PrimaTecnicaPlantillas, ListingKeepsATwelveCharacterContractOnOneLine)
{
    // A one-character contract first: the height of a line that does not wrap.
    const QStringList contratos = {QStringLiteral("1"), QStringLiteral("999999999999"),
                                   QStringLiteral("CT-2026-0001"), QStringLiteral("ABCD12345678")};
    QList<QList<Variant>> filas;
    for (const QString& contrato : contratos)
        filas.append({Variant(fecha(2026, 12, 1)), Variant(fecha(2026, 11, 10)),
                      Variant(1020304050.0), Variant(contrato),
                      Variant(QStringLiteral("ANA MARÍA")), Variant(QStringLiteral("PÉREZ GÓMEZ")),
                      Variant(1), Variant(1000.0), Variant(10.0), Variant(100.0),
                      Variant(fecha(2001, 1, 1))});
    agregarFilas(*listado, filas);

    const PageModel model = preparar(Listado);
    ASSERT_FALSE(model.pages.isEmpty());
    const Page& page = model.pages.front();
    const auto celdas = itemsNamed(page, QStringLiteral("NroCont"));
    // Equal sizes make it valid to index the cells and the contracts with the same i below.
    ASSERT_EQ(celdas.size(), contratos.size());
    // The reference is the cell of contract "1". A longer contract that wrapped would need a
    // taller cell, so equal heights show that each stayed on one line.
    const double alto = celdas.front()->rect.height();
    for (qsizetype i = 0; i < contratos.size(); ++i) {
        EXPECT_EQ(plainText(*celdas[i]), contratos[i]);
        EXPECT_DOUBLE_EQ(celdas[i]->rect.height(), alto) << contratos[i].toStdString();
    }
    // The contract's room came from the name: the two columns still span what they did.
    const auto titulo = itemsNamed(page, QStringLiteral("TitNroCont"));
    const auto nombre = itemsNamed(page, QStringLiteral("TitEmpleado"));
    ASSERT_EQ(titulo.size(), 1);
    ASSERT_EQ(nombre.size(), 1);
    // The widths have to add up to 123.825 mm; the check after it asks that the second title begin
    // where the first ends, with no gap or overlap.
    EXPECT_NEAR(titulo.front()->rect.width() + nombre.front()->rect.width(), 9.525 + 114.3, 1e-3);
    EXPECT_NEAR(nombre.front()->rect.left(), titulo.front()->rect.right(), 1e-3);
}

TEST_F(PrimaTecnicaPlantillas, ResolutionPrintsEachResultOnItsOwnPageWithItsKindOfAct)
{
    // One case per result, in the order of resultados. The first has no adjustment, so it is a
    // "RECOONOCIMIENTO" with "0 %"; the second has 5.0 and becomes a "REAJUSTE" with "5 %". Only
    // the first carries "(homologado)", as only its titEsph is "S".
    const struct
    {
        const char* acto;
        const char* verbo;
        QString nombre;
        QString posgrado;
        QString reajuste;
        QString total;
    } cases[] = {
        {"RECOONOCIMIENTO", "Reconocer", QStringLiteral("ANA MARÍA PÉREZ GÓMEZ\n79123456"),
         QStringLiteral("SI\n(homologado)"), QStringLiteral("0 %"), QStringLiteral("17,5 %")},
        {"REAJUSTE", "Reajustar", QStringLiteral("LUIS GÓMEZ RUIZ\n52987654"), QStringLiteral("NO"),
         QStringLiteral("5 %"), QStringLiteral("25 %")},
        {"REAJUSTE", "Reajustar", QStringLiteral("CARMEN DÍAZ\n1020304050"), QStringLiteral("SI"),
         QStringLiteral("2,5 %"), QStringLiteral("12,5 %")},
    };
    // The program prints with the grid's row current, not necessarily the first.
    resol->setRecNo(2);

    const PageModel model = preparar(Resolucion);

    // Three pages although Resol stood on the second row: printing has to go through the set from
    // its first row and not from the current one.
    ASSERT_EQ(model.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = model.pages[p];
        const auto& c = cases[p];
        const std::pair<const char*, QString> expected[] = {
            {"Entidad", QStringLiteral("Corvena")},
            {"Documento", QStringLiteral("RESOLUCION")},
            {"Dependencia", QStringLiteral("SUBDIRECCIÓN TÉCNICA DE RECURSOS HUMANOS")},
            {"Numero", QStringLiteral("RESOLUCION No ________________ DE 2026")},
            {"Asunto", QStringLiteral("POR LA CUAL SE ORDENA EL %1 Y PAGO DE UNA PRIMA TECNICA")
                           .arg(QString::fromUtf8(c.acto))},
            {"Nombre1", c.nombre},
            {"Cargo1",
             QStringLiteral("%1 Codigo: %2").arg(resultados[p].cargo, resultados[p].codCargo)},
            {"Experiencia", QStringLiteral("7 Años")},
            {"Posgrado", c.posgrado},
            {"Solicitud1", QStringLiteral("10/11/2026")},
            {"Nombre2", c.nombre},
            {"Reajuste", c.reajuste},
            {"Total", c.total},
            {"Pagina", QStringLiteral("Página %1 de 3").arg(p + 1)},
        };
        // textNamed gives an empty text when an object is missing or appears twice, so each
        // equality also proves that the object is printed once on the page.
        for (const auto& [name, text] : expected)
            EXPECT_EQ(textNamed(page, QString::fromLatin1(name)), text) << name;
        EXPECT_TRUE(textNamed(page, QStringLiteral("Considerandos"))
                        .contains(QStringLiteral("C O N S I D E R A N D O")));
        const QString resuelve = textNamed(page, QStringLiteral("Resuelve"));
        EXPECT_TRUE(resuelve.contains(QStringLiteral("R E S U E L V E")));
        EXPECT_TRUE(resuelve.contains(
            QStringLiteral("%1 y pagar la Prima Técnica").arg(QString::fromUtf8(c.verbo))))
            << resuelve.toStdString();

        // Typed markup in a signature name prints as typed; the names close the act.
        const QString articulos = textNamed(page, QStringLiteral("Articulos"));
        for (const QString& s :
             {QStringLiteral("NOTIFÍQUESE Y CÚMPLASE"), QStringLiteral("<b>Ana</b> Ruiz"),
              QStringLiteral("Subdirectora Técnica"), QStringLiteral("Reviso. Carlos Díaz"),
              QStringLiteral("Elaboro. Marta León")})
            EXPECT_TRUE(articulos.contains(s)) << s.toStdString();
        const auto firma = itemsNamed(page, QStringLiteral("Articulos"));
        // Guards firma[0] below and shows that the closing articles form a single item.
        ASSERT_EQ(firma.size(), 1);
        // The item's own text is HTML, where the typed tags must stand as entities. The checks
        // above saw them as typed characters because plainText had turned the entities back.
        EXPECT_TRUE(firma[0]->text.contains(QStringLiteral("&lt;b&gt;Ana&lt;/b&gt;")));
        // The closing text may reach the page number but not run over it.
        EXPECT_LE(firma[0]->rect.bottom(), topOf(page, QStringLiteral("Pagina")) + 1e-9);
    }
}

TEST_F(PrimaTecnicaPlantillas, AnnexListsTheResultsOwnPeriodsAndAlwaysItsTotals)
{
    // Expected lines and sums per result. For the first, 1800 and 540 days add up to "2.340,00",
    // and 5,00 and 1,50 years to "6,50". The second has no periods, so its lists are empty while
    // its sums still print as "0,00"; sums carried over from the first page would show here.
    const struct
    {
        QStringList empresas;
        QStringList desde;
        QStringList dias;
        QStringList anos;
        QString sumDias;
        QString sumAnos;
        // A result without a date keeps the label and prints no date after it.
        QString fecTermino;
        QString totPrima;
    } cases[] = {
        {{QStringLiteral("EMPRESA UNO"), QStringLiteral("EMPRESA DOS")},
         {QStringLiteral("01/01/2010"), QStringLiteral("01/01/2015")},
         {QStringLiteral("1.800,00"), QStringLiteral("540,00")},
         {QStringLiteral("5,00"), QStringLiteral("1,50")},
         QStringLiteral("2.340,00"),
         QStringLiteral("6,50"),
         QStringLiteral("FECHA TERMNO: 15/06/2010"),
         QStringLiteral("17,5 %")},
        {{},
         {},
         {},
         {},
         QStringLiteral("0,00"),
         QStringLiteral("0,00"),
         QStringLiteral("FECHA TERMNO:"),
         QStringLiteral("25 %")},
        {{QStringLiteral("EMPRESA TRES")},
         {QStringLiteral("01/01/2006")},
         {QStringLiteral("720,00")},
         {QStringLiteral("2,00")},
         QStringLiteral("720,00"),
         QStringLiteral("2,00"),
         QStringLiteral("FECHA TERMNO: 01/03/2005"),
         QStringLiteral("12,5 %")},
    };

    const PageModel model = preparar(Anexo);

    ASSERT_EQ(model.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = model.pages[p];
        const auto& c = cases[p];
        EXPECT_TRUE(page.texts().contains(QStringLiteral("LIQUIDACION DE PRIMA TECNICA")));
        EXPECT_EQ(
            textNamed(page, QStringLiteral("Nombre")),
            QStringLiteral("NOMBRE: %1 %2").arg(resultados[p].nombre, resultados[p].apellido));
        // This date and the education and experience percentages are the same in each row of
        // Resol, so they are not part of the cases.
        EXPECT_EQ(textNamed(page, QStringLiteral("FecIngreso")),
                  QStringLiteral("FECHA INGRESO CRV: 01/02/2001"));
        EXPECT_EQ(textNamed(page, QStringLiteral("FecTermino")), c.fecTermino);
        // Whole lists are compared, so a period of another result, or one left from the previous
        // page, makes the check fail. The order is that of the periods list.
        EXPECT_EQ(textsNamed(page, QStringLiteral("Empresa")), c.empresas);
        EXPECT_EQ(textsNamed(page, QStringLiteral("Desde")), c.desde);
        EXPECT_EQ(textsNamed(page, QStringLiteral("Dias")), c.dias);
        EXPECT_EQ(textsNamed(page, QStringLiteral("Anos")), c.anos);
        EXPECT_EQ(textNamed(page, QStringLiteral("SumDias")), c.sumDias);
        EXPECT_EQ(textNamed(page, QStringLiteral("SumAnos")), c.sumAnos);
        EXPECT_EQ(textNamed(page, QStringLiteral("SecTotal")), QStringLiteral("TOTAL"));
        EXPECT_EQ(textNamed(page, QStringLiteral("TotEducacion")), QStringLiteral("20,4167 %"));
        EXPECT_EQ(textNamed(page, QStringLiteral("TotExperiencia")), QStringLiteral("7 %"));
        EXPECT_EQ(textNamed(page, QStringLiteral("TotPrima")), c.totPrima);

        // The periods sit between their titles and the totals.
        const double titles = bottomOf(page, QStringLiteral("TitEmpresa"));
        const double totals = topOf(page, QStringLiteral("SumDias"));
        for (const PageItem* line : itemsNamed(page, QStringLiteral("Empresa"))) {
            EXPECT_GE(line->rect.top(), titles - 1e-9);
            EXPECT_LE(line->rect.bottom(), totals + 1e-9);
        }
        // For the result without periods the loop above checks nothing, so the place of the totals
        // under the titles is checked apart.
        EXPECT_GE(totals, titles - 1e-9);
        EXPECT_GT(topOf(page, QStringLiteral("SecTotal")), totals);
    }
    // The item itself is needed here and not its text, because the font is what is checked.
    const auto prima = itemsNamed(model.pages[0], QStringLiteral("TotPrima"));
    ASSERT_EQ(prima.size(), 1);
    EXPECT_TRUE(prima[0]->font.bold);
}

// The listing as the program exports it, with identifications and contract numbers as long as
// they come and enough rows for two pages.
class PrimaTecnicaExportar : public PrimaTecnicaPlantillas
{
protected:
    // The base constructor has already built the empty listing, so the rows can be added here. The
    // lists filled next to them are what the tests later expect to read from the files, in the
    // same order.
    PrimaTecnicaExportar()
    {
        QList<QList<Variant>> filas;
        for (int i = 1; i <= 70; ++i) {
            // Row 7 gets an identification of thirteen digits, far longer than the eight of the
            // others; it tests column width and that large numbers are written in full.
            const double cedula = i == 7 ? 1020304050123.0 : 79000000.0 + i;
            // Row 9 gets a contract of twelve characters with letters; the others are plain
            // digits, which a spreadsheet could take for numbers.
            const QString contrato = i == 9 ? QStringLiteral("CT-000000012") : QString::number(i);
            filas.append({Variant(fecha(2026, 12, i % 28 + 1)), Variant(fecha(2026, 11, 10)),
                          Variant(cedula), Variant(contrato), Variant(QStringLiteral("EMPLEADO")),
                          Variant(QStringLiteral("NÚMERO %1").arg(i)), Variant(1),
                          Variant(1234567.891), Variant(12.5), Variant(154320.99 + i),
                          Variant(fecha(2001, 1, 1))});
            // Converted to a whole number first, since QString::number on a double of this size
            // would give six significant digits and an exponent.
            cedulas << QString::number(static_cast<qint64>(cedula));
            contratos << contrato;
            // i % 28 + 1 stays between 1 and 28, so each day exists in the month: row 27 gives 28
            // and row 28 starts again at 1. It must match the date put in the row above.
            dias << QDate(2026, 12, i % 28 + 1);
        }
        agregarFilas(*listado, filas);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. If
    // the file does not open, the failure is noted and the result is empty.
    static QByteArray leer(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }

    // The directory and the files exported into it are removed when the fixture ends, so each test
    // starts with an empty one.
    QTemporaryDir dir;
    // Expected columns, one entry per row of the listing and in row order.
    QStringList cedulas, contratos;
    QList<QDate> dias;
};

TEST_F(PrimaTecnicaExportar, ListingSheetHasTheDataColumnsWholeWithDatesAndTheReportsPage)
{
    const PageModel model = preparar(Listado);
    ASSERT_GE(model.pageCount(), 2);
    const QString file = path("listado.xlsx");
    platform::report::exportExcel(model, file);
    const platform::report::test::XlsxSheet sheet = platform::report::test::readXlsx(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();

    // The column under each heading, found by its heading: headings are printed once.
    const auto columnOf = [&](const QString& heading) {
        // The cell reference without its digits is the column, so a heading found in C7 gives "C".
        // A heading that is not there gives an empty text, and one found twice is reported as a
        // failure.
        QString found;
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
            if (it->value == heading) {
                EXPECT_TRUE(found.isEmpty()) << heading.toStdString() << " twice";
                found = it.key();
            }
        return found.remove(QRegularExpression(QStringLiteral("\\d")));
    };
    const QString id = columnOf(QStringLiteral("IDENTIFICACION"));
    const QString cont = columnOf(QStringLiteral("CONT"));
    const QString proc = columnOf(QStringLiteral("FEC. PROCESO"));
    const QString prima = columnOf(QStringLiteral("VALOR PRIMA"));
    ASSERT_FALSE(id.isEmpty());
    // Four different columns: two headings that fell into the same column would make the set
    // smaller.
    ASSERT_EQ(QSet<QString>({id, cont, proc, prima}).size(), 4);

    QStringList ids, conts;
    // Keeping only the numbers leaves out the heading and other texts of the column. An
    // identification written as text would also be left out, and the comparison with the full list
    // would then fail.
    for (const auto& c : sheet.column(id))
        if (c.isNumber) {
            // Written with no decimals and no exponent, so 1020304050123 compares digit by digit
            // with its expected text.
            ids << QString::number(c.value.toDouble(), 'f', 0);
            // An identification carries no number format of its own, unlike the amounts and dates
            // further down.
            EXPECT_EQ(c.numberFormat, QString());
        }
    EXPECT_EQ(ids, cedulas) << "every identification a number in its column";
    // Here numbers cannot be the filter, since contracts have to be texts; the heading is told
    // apart by its value instead.
    for (const auto& c : sheet.column(cont))
        if (c.value != QLatin1String("CONT")) {
            conts << c.value;
            EXPECT_FALSE(c.isNumber)
                << "a contract is text, even \"" << c.value.toStdString() << "\"";
        }
    EXPECT_EQ(conts, contratos);

    // Wide enough for the longest value: no "###", no cut contract.
    const auto letterIndex = [](const QString& letters) {
        // Reads the letters as a number in base 26 and returns it counted from zero: "A" gives 0
        // and "AB" gives 1 * 26 + 2 - 1 = 27. The widths are looked up by that index.
        int n = 0;
        for (const QChar c : letters)
            n = n * 26 + (c.unicode() - u'A' + 1);
        return n - 1;
    };
    const auto longest = [](const QStringList& values) {
        // Counts characters, the unit in which a sheet states its column widths. The longest
        // identification has 13 and the longest contract 12.
        qsizetype n = 0;
        for (const QString& v : values)
            n = std::max(n, v.size());
        return static_cast<double>(n);
    };
    EXPECT_GE(sheet.widths.value(letterIndex(id)), longest(cedulas));
    EXPECT_GE(sheet.widths.value(letterIndex(cont)), longest(contratos));

    // Process dates are dates shown day first; amounts numbers with two decimals.
    QList<QDate> shown;
    for (const auto& c : sheet.column(proc))
        if (c.isNumber) {
            EXPECT_EQ(c.numberFormat, QStringLiteral("dd/mm/yyyy"));
            // A sheet stores a date as a count of days from 30 December 1899, so 46357 is 1
            // December 2026.
            shown << QDate(1899, 12, 30).addDays(c.value.toLongLong());
        }
    EXPECT_EQ(shown, dias);
    const auto amounts = sheet.column(prima);
    // More than one cell, so the last one is an amount and not the heading itself.
    ASSERT_GT(amounts.size(), 1);
    EXPECT_TRUE(amounts.back().isNumber);
    EXPECT_EQ(amounts.back().numberFormat, QStringLiteral("#,##0.00"));

    // The company heading spans the columns under it, in a merged cell.
    QString nombre;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        if (it->value == QStringLiteral("Empresa de Prueba S.A."))
            nombre = it.key();
    ASSERT_FALSE(nombre.isEmpty());
    // The colon after the cell name keeps A1 from matching a range that starts at A10, and the end
    // of the range must be another cell, so a range of a single cell does not count.
    bool merged = false;
    for (const QString& range : sheet.merged)
        merged = merged || (range.startsWith(nombre + QLatin1Char(':')) &&
                            range.section(QLatin1Char(':'), 1) != nombre);
    EXPECT_TRUE(merged) << sheet.merged.join(QLatin1Char(' ')).toStdString();

    // The report's page: letter, landscape, 10 mm margins, as wide as the paper, the column
    // headings on every printed page and a page where the report starts one.
    EXPECT_EQ(sheet.pageSetup.value(QStringLiteral("paperSize")), QStringLiteral("1"));
    EXPECT_EQ(sheet.pageSetup.value(QStringLiteral("orientation")), QStringLiteral("landscape"));
    // Zero leaves the height free: the sheet is fitted to the width of the paper and takes as many
    // pages downwards as it needs.
    EXPECT_EQ(sheet.pageSetup.value(QStringLiteral("fitToHeight")), QStringLiteral("0"));
    EXPECT_TRUE(sheet.fitToPage);
    // The sheet keeps its margins in inches, so 10 mm is expected as about 0.3937.
    for (const char* side : {"left", "right", "top", "bottom"})
        EXPECT_NEAR(sheet.pageMargins.value(QString::fromLatin1(side)).toDouble(), 10 / 25.4, 1e-3)
            << side;
    // Print_Titles is the defined name under which a workbook keeps the rows repeated on each
    // printed page.
    EXPECT_TRUE(sheet.definedNames.join(QLatin1Char(' ')).contains(QStringLiteral("Print_Titles")))
        << sheet.definedNames.join(QLatin1Char(' ')).toStdString();
    // A break stands between two pages, so a report of n pages has n - 1 of them.
    EXPECT_EQ(sheet.rowBreaks, model.pageCount() - 1);
}

TEST_F(PrimaTecnicaExportar, ListingTextAndRtfHaveOneLineAndOneTableRowPerResult)
{
    const PageModel model = preparar(Listado);
    const QString text = path("listado.txt");
    platform::report::exportText(model, text);
    // Only lines whose second field is a known identification count as results; headings, footers
    // and page texts fall out. The size check that follows then shows that none is missing or
    // repeated.
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(leer(text)).split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('\t')) &&
            cedulas.contains(line.section(QLatin1Char('\t'), 1, 1)))
            rows << line.split(QLatin1Char('\t'));
    ASSERT_EQ(rows.size(), cedulas.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Eight fields, one per column of the listing, and checked first so that the indexes below
        // exist.
        ASSERT_EQ(rows[i].size(), 8) << rows[i].join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rows[i][1], cedulas[i]);
        EXPECT_EQ(rows[i][2], contratos[i]);
        EXPECT_EQ(rows[i][3], QStringLiteral("EMPLEADO NÚMERO %1").arg(i + 1));
    }

    const QString rtfFile = path("listado.rtf");
    platform::report::exportRtf(model, rtfFile);
    const QByteArray rtf = leer(rtfFile);
    // The table rows holding a result: eight cells, the identification in the second.
    QStringList rtfCedulas;
    // Marks where the current row begins. Each turn takes the text up to the next "\row" and then
    // steps over its four characters. The search needs the backslash right before "row", so the
    // "\trowd" that opens a row does not match.
    qsizetype from = 0;
    for (qsizetype end; (end = rtf.indexOf("\\row", from)) >= 0; from = end + 4) {
        const QString row = QString::fromLatin1(rtf.mid(from, end - from));
        QStringList cells = row.split(QStringLiteral("\\cell\n"));
        cells.removeLast(); // what follows the last cell
        // "\cellx" sets the right edge of a cell, so its count is the number of cells the row
        // declares; the split gives the number it really holds. Rows where either differs from
        // eight belong to headings or footers of another shape and are passed over.
        if (row.count(QStringLiteral("\\cellx")) != 8 || cells.size() != 8)
            continue;
        // Starts at the last "\pard" of the cell, which skips what comes before its final
        // paragraph. The text is then what follows the first space, where the control words end.
        const QString second = cells[1].mid(cells[1].lastIndexOf(QStringLiteral("\\pard")));
        if (second.startsWith(QStringLiteral("\\pard\\intbl")))
            rtfCedulas << second.section(QLatin1Char(' '), 1);
    }
    // The row of column headings also has eight cells, so its title is taken out once per page
    // before comparing.
    rtfCedulas.removeAll(QStringLiteral("IDENTIFICACION"));
    EXPECT_EQ(rtfCedulas, cedulas);
}

TEST_F(PrimaTecnicaExportar, ResolutionParagraphsStayParagraphsAndWrapInTheSheet)
{
    const PageModel model = preparar(Resolucion);
    const QString rtfFile = path("resolucion.rtf");
    platform::report::exportRtf(model, rtfFile);
    const QByteArray rtf = leer(rtfFile);
    // Each paragraph of the recitals is an RTF paragraph of its own.
    const QList<QByteArray> lines = rtf.split('\n');
    // Returns the first line holding the text, or an empty one when there is none, which then
    // fails the startsWith checks instead of passing unnoticed.
    const auto lineWith = [&lines](const QByteArray& text) {
        for (const QByteArray& line : lines)
            if (line.contains(text))
                return line;
        return QByteArray();
    };
    const QByteArray considerando = lineWith("C O N S I D E R A N D O");
    EXPECT_TRUE(considerando.startsWith("\\pard")) << considerando.toStdString();
    EXPECT_TRUE(considerando.endsWith("C O N S I D E R A N D O\\par"))
        << considerando.toStdString();
    const QByteArray regimen = lineWith("Que el r\\u233?gimen salarial");
    EXPECT_TRUE(regimen.startsWith("\\pard")) << regimen.toStdString();
    EXPECT_TRUE(regimen.endsWith("grado salarial de cada cargo.\\par")) << regimen.toStdString();
    // "\line" breaks a line inside a paragraph, while "\par" ends it; only the second lets a word
    // processor treat each recital as its own paragraph.
    EXPECT_FALSE(rtf.contains("\\line Que el")) << "paragraphs are not line breaks";

    const QString file = path("resolucion.xlsx");
    platform::report::exportExcel(model, file);
    const platform::report::test::XlsxSheet sheet = platform::report::test::readXlsx(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // The text block is found by how it begins, since its cell depends on how the exporter lays
    // out the sheet. An empty reference means it was not found and ends the test.
    QString ref;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        if (it->value.startsWith(QStringLiteral("EL SUBDIRECTOR TÉCNICO")))
            ref = it.key();
    ASSERT_FALSE(ref.isEmpty());
    const auto cell = sheet.cells.value(ref);
    EXPECT_TRUE(cell.wrap);
    // The start of the text and this later passage stand in the same cell, so the recitals were
    // not split over several.
    EXPECT_TRUE(cell.value.contains(QStringLiteral("C O N S I D E R A N D O")));
    // Merged across the sheet's columns and as tall as its lines: several paragraphs of text.
    bool merged = false;
    for (const QString& range : sheet.merged)
        merged = merged || range.startsWith(ref + QLatin1Char(':'));
    EXPECT_TRUE(merged);
    // Drops the one column letter and counts rows from zero, as the heights are kept: A12 gives
    // 11.
    const int row = ref.mid(1).toInt() - 1;
    // Room for at least eight lines of 15 points, 120 in total.
    EXPECT_GE(sheet.heights.value(row), 8 * 15.0);
    // The two-line headings wrap too.
    QString heading;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        if (it->value == QStringLiteral("EXPERIENCIA\nPARA PRIMA"))
            heading = it.key();
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_TRUE(sheet.cells.value(heading).wrap);
    // Two lines of 15 points. A row left at the height of one line would hide the second half of
    // the heading.
    EXPECT_GE(sheet.heights.value(heading.mid(1).toInt() - 1), 2 * 15.0);
}

TEST_F(PrimaTecnicaExportar, EveryFormatOpensInItsReader)
{
    const PageModel model = preparar(Listado);
    // Returns an empty path when the program is not installed. On CI that counts as a failure, so
    // the checks cannot drop out there unnoticed; elsewhere the test is merely skipped.
    const auto tool = [](const char* name) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (found.isEmpty() && qEnvironmentVariableIsSet("CI"))
            ADD_FAILURE() << name << " is required on CI";
        return found;
    };
    // Runs the program to its end, expects exit code 0 and hands back what it wrote to its
    // standard output and its error output, in that order.
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished());
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return std::pair(p.readAllStandardOutput(), p.readAllStandardError());
    };
    const QString xmllint = tool("xmllint");
    const QString pdfinfo = tool("pdfinfo");
    if (xmllint.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "xmllint or pdfinfo is not installed";

    const QString xml = path("listado.xml");
    platform::report::exportXml(model, xml);
    // With --noout the document is parsed but not printed, so what matters is the error output,
    // which must be empty for well-formed XML.
    const auto [xmlOut, xmlErrors] = run(xmllint, {QStringLiteral("--noout"), xml});
    EXPECT_TRUE(xmlErrors.isEmpty()) << xmlErrors.toStdString();

    const QString pdf = path("listado.pdf");
    platform::report::PdfInfo info;
    // Set here so that it can be looked for in what pdfinfo reports about the file.
    info.author = QStringLiteral("Recursos Humanos");
    info.subject = model.title;
    platform::report::exportPdf(model, pdf, info);
    const auto [meta, pdfErrors] = run(pdfinfo, {pdf});
    EXPECT_TRUE(pdfErrors.isEmpty()) << pdfErrors.toStdString();
    const QString text = QString::fromUtf8(meta);
    // The spaces belong to the expected text: pdfinfo pads its labels so that the values line up
    // in a column.
    EXPECT_TRUE(text.contains(QStringLiteral("Author:          Recursos Humanos\n")))
        << text.toStdString();
    // The page count read from the PDF must be that of the prepared report, so the export neither
    // adds nor drops a page.
    EXPECT_TRUE(text.contains(QStringLiteral("Pages:           %1\n").arg(model.pageCount())))
        << text.toStdString();
}

} // namespace

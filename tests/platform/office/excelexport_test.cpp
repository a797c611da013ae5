/*
 * Exports datasets to an xlsx workbook and reads the cells back with readXlsx to compare values,
 * bold type and number formats. The tests set fields, dataset and file name before calling
 * Exportar, and the refusal cases also compare the bytes of a file that was already there. The
 * limits on text length and record count are tested at their edges. The conversion of display
 * patterns is tested directly at the end, without a workbook.
 */
#include "excelexport.h"
#include "exceptions.h"
#include "officefixture.h"
#include "officemessages.h"
#include "xlsxreader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

using namespace officetest;
using platform::TDateTime;
using platform::office::TscExcelExport;
namespace msg = platform::office::msg;
namespace xlsx = platform::report::test;

namespace {

class ExcelExportTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("empleados.xlsx"));
};

// SUELDO has a pattern of its own while BONO has just the currency flag, so the two reach their
// number format by different ways. Labels differ from field names, which lets the title row show
// which of them was written.
QList<FieldDef> staffFields()
{
    FieldDef sueldo = field(QStringLiteral("SUELDO"), FieldType::Float, QStringLiteral("Sueldo"));
    sueldo.displayFormat = QStringLiteral("#,##0.00");
    FieldDef bono = field(QStringLiteral("BONO"), FieldType::Float, QStringLiteral("Bono"));
    bono.currency = true;
    return {field(QStringLiteral("CODIGO"), FieldType::Integer, QStringLiteral("Código")),
            field(QStringLiteral("NOMBRE"), FieldType::String, QStringLiteral("Nombre")),
            sueldo,
            bono,
            field(QStringLiteral("INGRESO"), FieldType::DateTime, QStringLiteral("Ingreso")),
            field(QStringLiteral("ACTIVO"), FieldType::Boolean, QStringLiteral("Activo")),
            field(QStringLiteral("NOTA"), FieldType::Memo, QStringLiteral("Nota"))};
}

} // namespace

TEST_F(ExcelExportTest, WritesLabelsThenTypedCellsOfTheChosenFieldsInTheirOrder)
{
    const TDateTime day = TDateTime::encodeDate(2026, 3, 15);
    const TDateTime timed = day + TDateTime::encodeTime(8, 30, 5, 0).value();
    const auto ds = makeDataset(
        staffFields(),
        {{7, QStringLiteral("=1+1"), 1234.5, 99.25, day, true, QStringLiteral("no va")},
         {8, Variant::null(), Variant::null(), Variant::null(), timed, false, Variant::null()},
         {9, Variant::null(), Variant::null(), Variant::null(), TDateTime::encodeDate(1899, 12, 31),
          Variant::null(), Variant::null()}});
    ds->setRecNo(2);

    TscExcelExport excel;
    excel.setFields({QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"), QStringLiteral("SUELDO"),
                     QStringLiteral("BONO"), QStringLiteral("INGRESO"), QStringLiteral("ACTIVO")});
    excel.setDataset(ds.get());
    excel.setFileName(file);
    excel.Exportar();

    const xlsx::XlsxSheet sheet = xlsx::readXlsx(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.sheetNames, QStringList{QStringLiteral("empleados")});
    struct Expected
    {
        const char* ref;
        QString text; // of a text cell
        double number = 0.0;
        bool isNumber = false;
        bool bold = false;
        QString format;
    };
    const QString dateOnly = QStringLiteral("dd/mm/yyyy");
    // Dates are day serials: 15 March 2026 is 46096, and 08:30:05 adds 30605 of the day's 86400
    // seconds, about 0.354225. A value with a time of day gets the longer format, and one without
    // gets the date alone.
    const Expected expected[] = {
        {"A1", QStringLiteral("Nombre"), 0, false, true, {}},
        {"B1", QStringLiteral("Código"), 0, false, true, {}},
        {"C1", QStringLiteral("Sueldo"), 0, false, true, {}},
        {"D1", QStringLiteral("Bono"), 0, false, true, {}},
        {"E1", QStringLiteral("Ingreso"), 0, false, true, {}},
        {"F1", QStringLiteral("Activo"), 0, false, true, {}},
        // a text that looks like a formula is still the text
        {"A2", QStringLiteral("=1+1"), 0, false, false, {}},
        {"B2", {}, 7, true, false, {}},
        {"C2", {}, 1234.5, true, false, QStringLiteral("#,##0.00")},
        {"D2", {}, 99.25, true, false, QStringLiteral("#,##0.00")}, // money without a format
        {"E2", {}, 46096, true, false, dateOnly},
        {"F2", {}, 1, true, false, {}},
        // nulls are blank: A3, C3 and D3 are not written
        {"B3", {}, 8, true, false, {}},
        {"E3",
         {},
         46096 + (8 * 3600 + 30 * 60 + 5) / 86400.0,
         true,
         false,
         QStringLiteral("dd/mm/yyyy hh:mm:ss")},
        {"F3", {}, 0, true, false, {}},
        // the sheet's dates begin in 1900: an earlier one is the text it shows
        {"B4", {}, 9, true, false, {}},
        {"E4", QStringLiteral("31/12/1899"), 0, false, false, {}},
    };
    // The count proves that nulls produce no cell: four rows of six columns make 24, less three
    // nulls in row 3 and four in row 4, which leaves 17.
    EXPECT_EQ(sheet.cells.size(), static_cast<qsizetype>(std::size(expected)));
    for (const Expected& e : expected) {
        const QString ref = QString::fromUtf8(e.ref);
        // Fatal, because looking up a missing cell would give a default one and confuse the
        // comparisons that follow.
        ASSERT_TRUE(sheet.cells.contains(ref)) << e.ref;
        const xlsx::XlsxSheet::Cell& cell = sheet.cells[ref];
        EXPECT_EQ(cell.isNumber, e.isNumber) << e.ref;
        // The time fraction has no exact binary form, hence the tolerance; 1e-9 of a day is under
        // a tenth of a millisecond.
        if (e.isNumber)
            EXPECT_NEAR(cell.value.toDouble(), e.number, 1e-9) << e.ref;
        else
            EXPECT_EQ(cell.value, e.text) << e.ref;
        EXPECT_EQ(cell.bold, e.bold) << e.ref;
        EXPECT_EQ(cell.numberFormat, e.format) << e.ref;
    }
    // Writing the early date as text is not reported as a warning.
    EXPECT_TRUE(excel.warnings().isEmpty());
    EXPECT_EQ(ds->recNo(), 2);
}

TEST_F(ExcelExportTest, TextLongerThanACellHoldsIsCutAndTheFieldNamedInAWarning)
{
    const QString longText(40000, QLatin1Char('x'));
    // A character of two code units straddling the limit is left out whole.
    const QString straddling =
        QString(TscExcelExport::maxTextLength - 1, QLatin1Char('a')) + QStringLiteral("😀b");
    const auto ds =
        makeDataset({field(QStringLiteral("NOTA"), FieldType::Memo, QStringLiteral("Nota")),
                     field(QStringLiteral("CORTA"), FieldType::String)},
                    {{longText, QStringLiteral("breve")}, {straddling, Variant::null()}});
    TscExcelExport excel;
    excel.setFields({QStringLiteral("NOTA"), QStringLiteral("CORTA")});
    excel.setDataset(ds.get());
    excel.setFileName(file);
    excel.Exportar();

    const xlsx::XlsxSheet sheet = xlsx::readXlsx(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cells[QStringLiteral("A2")].value, longText.left(32767));
    // Here 32766 letters are followed by a surrogate pair. Cutting at 32767 units would keep half
    // of the pair, so the cell ends one unit earlier.
    EXPECT_EQ(sheet.cells[QStringLiteral("A3")].value, straddling.left(32766));
    EXPECT_EQ(sheet.cells[QStringLiteral("B2")].value, QStringLiteral("breve"));
    // Two cells of the field were cut, yet one warning is expected, and it carries the label and
    // not the field name.
    EXPECT_EQ(excel.warnings(), QStringList{msg::textCut(QStringLiteral("Nota"))});
}

TEST_F(ExcelExportTest, RefusalsLeaveTheFileAsItWas)
{
    const auto open = makeDataset({field(QStringLiteral("NOMBRE"), FieldType::String),
                                   field(QStringLiteral("FOTO"), FieldType::Blob)},
                                  {{QStringLiteral("Ana"), QByteArray("\x89PNG")}});
    // It has a field definition but was not opened, and is refused with the same message as a null
    // dataset.
    SClientDataSet closed;
    closed.addFieldDef(field(QStringLiteral("NOMBRE"), FieldType::String));
    const auto failing = failingDataset();
    struct Case
    {
        const char* what;
        SClientDataSet* dataset;
        QStringList fields;
        QString message;
    };
    // As a cell cannot hold bytes, a blob field is refused by name even when the fields before it
    // are fine. The export's own refusals are wrapped by excelFailed; the dataset's errors for an
    // unknown field or a failing record keep their text.
    const Case cases[] = {
        {"no dataset", nullptr, {QStringLiteral("NOMBRE")}, msg::excelFailed(msg::noDataset())},
        {"closed dataset", &closed, {QStringLiteral("NOMBRE")}, msg::excelFailed(msg::noDataset())},
        {"no field", open.get(), {}, msg::excelFailed(msg::noFields())},
        {"unknown field",
         open.get(),
         {QStringLiteral("NOMBRE"), QStringLiteral("EDAD")},
         platform::dataset::msg::fieldNotFound(QStringLiteral("EDAD"))},
        {"binary field",
         open.get(),
         {QStringLiteral("NOMBRE"), QStringLiteral("FOTO")},
         msg::excelFailed(msg::binaryField(QStringLiteral("FOTO")))},
        {"failure half way",
         failing.get(),
         {QStringLiteral("N"), QStringLiteral("CALC")},
         QStringLiteral("sin nivel")},
    };
    // With a file already in place, a writer that opened the target too early would show up as
    // changed bytes, even in the case that fails half way.
    writeBytes(file, "el libro de ayer");
    for (const Case& c : cases) {
        TscExcelExport excel;
        excel.setFields(c.fields);
        excel.setDataset(c.dataset);
        excel.setFileName(file);
        try {
            excel.Exportar();
            ADD_FAILURE() << c.what << ": exported";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        EXPECT_EQ(bytesOf(file), "el libro de ayer") << c.what;
    }
    // Checked after the whole loop, so a temporary file left by any case would appear here.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("empleados.xlsx")});
}

TEST_F(ExcelExportTest, MoreRecordsThanASheetHoldsAreRefusedBeforeWriting)
{
    // Records whose every value is null: the sheet holds only the title row.
    const auto nulls = [](int records) {
        QByteArray packet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET version=\"1\">"
                            "<FIELDS><FIELD name=\"N\" type=\"integer\"/></FIELDS><ROWS>";
        for (int i = 0; i < records; ++i)
            packet += "<ROW/>";
        return packet + "</ROWS></DATAPACKET>";
    };
    TscExcelExport excel;
    excel.setFields({QStringLiteral("N")});
    excel.setFileName(file);

    SClientDataSet fits;
    // The largest accepted count: a sheet has 1048576 rows and the titles take one, leaving
    // 1048575 records.
    fits.loadFromXml(nulls(TscExcelExport::maxRecords));
    excel.setDataset(&fits);
    excel.Exportar();
    EXPECT_EQ(xlsx::readXlsx(file).cells.keys(), QStringList{QStringLiteral("A1")});

    SClientDataSet tooMany;
    tooMany.loadFromXml(nulls(TscExcelExport::maxRecords + 1));
    // Confirms that the packet really holds one record past the limit; otherwise the refusal below
    // could have another cause.
    ASSERT_EQ(tooMany.recordCount(), 1048576);
    excel.setDataset(&tooMany);
    // This is the workbook of the accepted export, which the refused one must leave as it is.
    const QByteArray before = bytesOf(file);
    try {
        excel.Exportar();
        ADD_FAILURE() << "exported";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), msg::excelFailed(msg::tooManyRecords(1048576)));
    }
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("empleados.xlsx")});
}

TEST(ExcelNumberFormat, PatternsKeepTheirMeaningInTheSheet)
{
    struct Case
    {
        QString pattern, sheet;
    };
    // Literal text loses its quotes and gets a backslash before each character, written doubled in
    // these C++ strings. A quoted semicolon is escaped because a bare one separates the positive,
    // negative and zero sections, as in the pattern with parentheses. The exponent passes through
    // unescaped, since it is part of the number.
    const Case cases[] = {
        {QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00")},
        {QStringLiteral("0.000"), QStringLiteral("0.000")},
        {QStringLiteral("#,###.##"), QStringLiteral("#,###.##")},
        // a comma anywhere groups; at the end the sheet would divide by a thousand
        {QStringLiteral("0,"), QStringLiteral("#,0")},
        // "%" is copied, not a percentage; letters would be parts of a date
        {QStringLiteral("0.0 %"), QStringLiteral("0.0\\ \\%")},
        {QStringLiteral("'Bs' #,##0"), QStringLiteral("\\B\\s\\ #,##0")},
        {QStringLiteral("\"m;d\" 0"), QStringLiteral("\\m\\;\\d\\ 0")},
        {QStringLiteral("#,##0;(#,##0);-"), QStringLiteral("#,##0;\\(#,##0\\);\\-")},
        {QStringLiteral("0.00E+00"), QStringLiteral("0.00E+00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::office::excelNumberFormat(c.pattern), c.sheet)
            << c.pattern.toStdString();
}

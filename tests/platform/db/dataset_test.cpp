#include "clientdataset.h"
#include "datasetmodel.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

// An in-memory list of contracts.
class MemoryDataset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addFieldDef(
            {QStringLiteral("COD_EMPL"), FieldType::Float, 0, QStringLiteral("Empleado"), false});
        ds.addFieldDef({QStringLiteral("NRO_CONT"), FieldType::String, 10, {}, false});
        ds.addFieldDef({QStringLiteral("FEC_INGR"), FieldType::DateTime, 0, {}, false});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 5, {}, true});
        ds.onCalcFields = [](SClientDataSet& d) {
            d.fieldByName(QStringLiteral("NOMBRE"))
                .setAsString(QStringLiteral("E-") +
                             d.fieldByName(QStringLiteral("NRO_CONT")).asString());
        };
        ds.createDataSet();
        const struct
        {
            double empl;
            const char* cont;
            int year;
        } rows[] = {{10, "A1", 2001}, {20, "B2", 2002}, {20, "C3", 2003}, {30, "D4", 2004}};
        for (const auto& r : rows) {
            ds.append();
            ds.fieldByName(QStringLiteral("cod_empl")).setAsFloat(r.empl);
            ds.fieldByName(QStringLiteral("nro_cont")).setAsString(QString::fromLatin1(r.cont));
            ds.fieldByName(QStringLiteral("fec_ingr"))
                .setAsDateTime(TDateTime::encodeDate(r.year, 1, 1));
            ds.post();
        }
        ds.first();
    }

    QStringList contracts()
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("NRO_CONT")).asString();
        return out;
    }

    SClientDataSet ds{nullptr, QStringLiteral("CdsContratos")};
};

} // namespace

TEST_F(MemoryDataset, WalksItsRowsAndComputesCalculatedFields)
{
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"),
                                        QStringLiteral("C3"), QStringLiteral("D4")}));
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOMBRE")).asString(), QStringLiteral("E-D4"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("COD_EMPL")).displayLabel(),
              QStringLiteral("Empleado"));
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NO_EXISTE")), platform::Exception);
    // Fields take values only while the record is edited.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("X")),
                 platform::Exception);
}

TEST_F(MemoryDataset, LocatesOnOneOrSeveralFields)
{
    EXPECT_TRUE(ds.locate(QStringLiteral("COD_EMPL;NRO_CONT"), {20, QStringLiteral("C3")}));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(ds.locate(QStringLiteral("cod_empl"), {QStringLiteral("30")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("D4"));
    EXPECT_FALSE(ds.locate(QStringLiteral("COD_EMPL;NRO_CONT"), {20, QStringLiteral("A1")}));
    EXPECT_EQ(ds.recNo(), 4); // a failed search does not move
}

TEST_F(MemoryDataset, FiltersWithComparisonsJoinedByAndOr)
{
    ds.setFilter(QStringLiteral("cod_empl > 10 and nro_cont <> 'C3'"));
    ds.setFiltered(true);
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("B2"), QStringLiteral("D4")}));
    ds.setFilter(QStringLiteral("cod_empl = 10 or cod_empl >= 30"));
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("A1"), QStringLiteral("D4")}));
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
    ds.setFilter(QStringLiteral("cod_empl ~ 3"));
    EXPECT_THROW(ds.setFiltered(true), platform::Exception);
}

TEST_F(MemoryDataset, InsertEditCancelAndDelete)
{
    ds.setRecNo(2);
    ds.insert();
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("NUEVO-CONTRATO-LARGO"));
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(),
              QStringLiteral("NUEVO-CONT")); // cut to 10
    EXPECT_EQ(contracts().at(1), QStringLiteral("NUEVO-CONT"));

    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("Z9"));
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("A1"));
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("NUEVO-CONT"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("FEC_INGR")).isNull());
}

TEST_F(MemoryDataset, DataPacketRoundTripKeepsTypesNullsAndText)
{
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("<b>&ñ</b>"));
    ds.post();
    ds.next();
    ds.edit();
    ds.fieldByName(QStringLiteral("FEC_INGR")).clear();
    ds.post();
    const QByteArray xml = ds.saveToXml();

    SClientDataSet copy(nullptr, QStringLiteral("CdsRptErrorAux"));
    copy.loadFromXml(xml);
    ASSERT_EQ(copy.recordCount(), 4);
    EXPECT_EQ(copy.fieldNames(),
              (QStringList{QStringLiteral("COD_EMPL"), QStringLiteral("NRO_CONT"),
                           QStringLiteral("FEC_INGR")}));
    EXPECT_EQ(copy.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("<b>&ñ</b>"));
    EXPECT_EQ(copy.fieldByName(QStringLiteral("NRO_CONT")).size(), 10);
    EXPECT_EQ(copy.fieldByName(QStringLiteral("FEC_INGR")).asDateTime(),
              TDateTime::encodeDate(2001, 1, 1));
    copy.next();
    EXPECT_TRUE(copy.fieldByName(QStringLiteral("FEC_INGR")).isNull());
    EXPECT_EQ(copy.fieldByName(QStringLiteral("COD_EMPL")).asFloat(), 20.0);

    EXPECT_THROW(copy.loadFromXml("<nada/>"), platform::Exception);
    EXPECT_THROW(copy.loadFromXml(
                     "<DATAPACKET><FIELDS><FIELD name='A' type='integer'/></FIELDS><ROWS><ROW><V "
                     "f='0'>x</V></ROW></ROWS></DATAPACKET>"),
                 platform::Exception);
}

namespace {

// A packet of `fields` text fields and `rows` rows, each row holding the first field only.
QByteArray packet(int fields, int rows)
{
    QByteArray xml = "<DATAPACKET version=\"1\"><FIELDS>";
    for (int f = 0; f < fields; ++f)
        xml += "<FIELD name=\"F" + QByteArray::number(f) + "\" type=\"string\"/>";
    xml += "</FIELDS><ROWS>";
    for (int r = 0; r < rows; ++r)
        xml += "<ROW><V f=\"0\">" + QByteArray::number(r) + "</V></ROW>";
    return xml + "</ROWS></DATAPACKET>";
}

QString packetError(const QByteArray& xml)
{
    SClientDataSet ds;
    try {
        ds.loadFromXml(xml);
    } catch (const platform::Exception& e) {
        return e.message();
    }
    return {};
}

} // namespace

// A packet cannot make the reader hold more values than it has bytes, nor more than 4,096 fields;
// a packet that declares no more than it could hold is read.
TEST(DataPacket, AskingForMoreValuesThanThePacketHoldsIsRefusedBeforeReading)
{
    EXPECT_EQ(packetError(packet(4096, 1)), QString());
    EXPECT_EQ(packetError(packet(4097, 1)),
              QStringLiteral("Paquete de datos no válido: declara más de 4096 campos"));

    // 4,096 fields of 30 bytes each and 1,000 rows of 20: 143 kB that would take four million
    // values.
    const QByteArray sparse = packet(4096, 1000);
    EXPECT_EQ(packetError(sparse),
              QStringLiteral("Paquete de datos no válido: declara 4096 campos y al menos %1 filas, "
                             "más valores de los que caben en sus %2 bytes")
                  .arg(sparse.size() / 4096 + 1)
                  .arg(sparse.size()));

    // A field after the rows would leave the rows read without its value.
    EXPECT_EQ(packetError("<DATAPACKET><FIELDS><FIELD name='A' type='integer'/></FIELDS><ROWS><ROW>"
                          "<V f='0'>1</V></ROW></ROWS><FIELDS><FIELD name='B' type='integer'/>"
                          "</FIELDS></DATAPACKET>"),
              QStringLiteral("Paquete de datos no válido: campo declarado después de las filas"));

    SClientDataSet ds;
    ds.loadFromXml(packet(3, 40));
    EXPECT_EQ(ds.recordCount(), 40);
    ds.last();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("F0")).asString(), QStringLiteral("39"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("F2")).isNull());
}

// Rows of many fields, nearly all null, take little text; the writer pads them so that what it
// writes is always read back.
TEST(DataPacket, ASparseDatasetIsReadBackFromWhatItWrote)
{
    SClientDataSet ds;
    for (int f = 0; f < 300; ++f)
        ds.addFieldDef({QStringLiteral("F%1").arg(f), FieldType::Integer, 0, {}, false});
    ds.createDataSet();
    for (int r = 0; r < 100; ++r) {
        ds.append();
        if (r == 99)
            ds.fieldByName(QStringLiteral("F299")).setAsInteger(7);
        ds.post();
    }
    const QByteArray xml = ds.saveToXml();
    SClientDataSet copy;
    ASSERT_EQ(packetError(xml), QString());
    copy.loadFromXml(xml);
    EXPECT_EQ(copy.recordCount(), 100);
    copy.last();
    EXPECT_EQ(copy.fieldByName(QStringLiteral("F299")).asInteger(), 7);
    copy.first();
    EXPECT_TRUE(copy.fieldByName(QStringLiteral("F299")).isNull());
}

TEST_F(MemoryDataset, EventsFireAroundOpenScrollAndNewRecords)
{
    int scrolls = 0;
    int news = 0;
    ds.afterScroll = [&](SClientDataSet&) { ++scrolls; };
    ds.onNewRecord = [&](SClientDataSet& d) {
        ++news;
        d.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("DEF"));
    };
    ds.first();
    ds.next();
    EXPECT_EQ(scrolls, 2);
    ds.append();
    EXPECT_EQ(news, 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("DEF"));
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(MemoryDataset, ModelShowsRecordsAndPostsEdits)
{
    platform::dataset::DatasetModel model(&ds);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Empleado"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("B2"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("01/01/2002"));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));

    model.setEditable(true);
    EXPECT_TRUE(model.setData(model.index(2, 0), QStringLiteral("25,5")));
    ds.setRecNo(3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("COD_EMPL")).asFloat(), 25.5);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("25,5"));
    EXPECT_FALSE(model.setData(model.index(2, 2), QStringLiteral("31/02/2024"))); // not a date
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    EXPECT_FALSE(model.flags(model.index(0, 3)).testFlag(Qt::ItemIsEditable)); // calculated

    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

/*
 * Checks the client dataset in memory, behind a table model, as a data packet and against a
 * database server. The in-memory tests start from the same four contracts, which the fixture
 * appends through the dataset's own append, set and post calls, so a fault there shows in many
 * tests at once. Cursor position is shared state: helpers that walk the rows move it, and tests
 * place it again before acting on a record. A table of before-event cases drives the tests on
 * aborting, letting through and refusing changes. The server tests collect the notices a dataset
 * gives when rows are stored and compare them, or the rows read back, with what was posted.
 */
#include "clientdataset.h"
#include "clock.h"
#include "datasetmodel.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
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
    // Besides the run before each test, one test calls this by hand in a loop, so it has to leave
    // four rows and the cursor on the first even when the dataset has been set up before.
    void SetUp() override
    {
        // The fourth value is the label shown to users, which the model gives as column header.
        // The last one marks a calculated field.
        ds.addFieldDef(
            {QStringLiteral("COD_EMPL"), FieldType::Float, 0, QStringLiteral("Empleado"), false});
        // The size of 10 matters: longer text is cut to it when set, which the insert test relies
        // on.
        ds.addFieldDef({QStringLiteral("NRO_CONT"), FieldType::String, 10, {}, false});
        ds.addFieldDef({QStringLiteral("FEC_INGR"), FieldType::DateTime, 0, {}, false});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 5, {}, true});
        // The handler writes NOMBRE while no record is being edited, which other code may not do
        // with a field. For contract A1 it gives "E-A1", four of the five characters the field
        // takes.
        ds.onCalcFields = [](SClientDataSet& d) {
            d.fieldByName(QStringLiteral("NOMBRE"))
                .setAsString(QStringLiteral("E-") +
                             d.fieldByName(QStringLiteral("NRO_CONT")).asString());
        };
        // The fields have to be declared before this, since the empty dataset is built from their
        // definitions. It is left open and ready for append().
        ds.createDataSet();
        const struct
        {
            // Code 20 is in two rows on purpose: a search by code alone cannot tell B2 from C3, so
            // the search by two fields has to compare both.
            double empl;
            const char* cont;
            int year;
        } rows[] = {{10, "A1", 2001}, {20, "B2", 2002}, {20, "C3", 2003}, {30, "D4", 2004}};
        for (const auto& r : rows) {
            ds.append();
            // Names are asked for in lower case though declared in capitals, so filling the rows
            // already depends on lookups that ignore case.
            ds.fieldByName(QStringLiteral("cod_empl")).setAsFloat(r.empl);
            ds.fieldByName(QStringLiteral("nro_cont")).setAsString(QString::fromLatin1(r.cont));
            ds.fieldByName(QStringLiteral("fec_ingr"))
                .setAsDateTime(TDateTime::encodeDate(r.year, 1, 1));
            ds.post();
        }
        ds.first();
    }

    // Lists the contract numbers in row order, as the filter in force lets them through. It moves
    // the cursor and leaves it at the end, so a caller that needs a given record has to go to it
    // again afterwards.
    QStringList contracts()
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("NRO_CONT")).asString();
        return out;
    }

    // The name given here is the prefix of the dataset's error messages, as the read-only test
    // expects.
    SClientDataSet ds{nullptr, QStringLiteral("CdsContratos")};
};

} // namespace

TEST_F(MemoryDataset, WalksItsRowsAndComputesCalculatedFields)
{
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"),
                                        QStringLiteral("C3"), QStringLiteral("D4")}));
    // last() stands on the fourth row and yet reports eof at once, so a loop on !eof() started
    // from here would not run. Record numbers count from 1.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOMBRE")).asString(), QStringLiteral("E-D4"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("COD_EMPL")).displayLabel(),
              QStringLiteral("Empleado"));
    // Asking for an unknown name throws here; findField() is the call that answers with null
    // instead.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NO_EXISTE")), platform::Exception);
    // Fields take values only while the record is edited.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("X")),
                 platform::Exception);
}

TEST_F(MemoryDataset, LocatesOnOneOrSeveralFields)
{
    // Field names are parted by semicolons and the values follow in the same order. Row 2 has code
    // 20 but contract B2, so the search goes on to row 3.
    EXPECT_TRUE(ds.locate(QStringLiteral("COD_EMPL;NRO_CONT"), {20, QStringLiteral("C3")}));
    EXPECT_EQ(ds.recNo(), 3);
    // The text "30" finds the number 30: the value sought need not have the field's own type.
    EXPECT_TRUE(ds.locate(QStringLiteral("cod_empl"), {QStringLiteral("30")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("D4"));
    // Both values exist, 20 in rows 2 and 3 and A1 in row 1, but no single row has the two
    // together, so nothing is found.
    EXPECT_FALSE(ds.locate(QStringLiteral("COD_EMPL;NRO_CONT"), {20, QStringLiteral("A1")}));
    EXPECT_EQ(ds.recNo(), 4); // a failed search does not move
}

TEST_F(MemoryDataset, FiltersWithComparisonsJoinedByAndOr)
{
    // Code 10 fails the first comparison and C3 the second, which leaves B2 and D4. The text alone
    // does nothing until filtering is turned on.
    ds.setFilter(QStringLiteral("cod_empl > 10 and nro_cont <> 'C3'"));
    ds.setFiltered(true);
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("B2"), QStringLiteral("D4")}));
    // Changing the text while filtering is on takes effect at once, with no need to turn it off
    // and on: codes 10 and 30 pass, both rows with 20 do not.
    ds.setFilter(QStringLiteral("cod_empl = 10 or cod_empl >= 30"));
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("A1"), QStringLiteral("D4")}));
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
    // With filtering off a text that cannot be understood is accepted; the exception comes when
    // filtering is turned on. Code that takes a filter from elsewhere has to guard that second
    // call.
    ds.setFilter(QStringLiteral("cod_empl ~ 3"));
    EXPECT_THROW(ds.setFiltered(true), platform::Exception);
}

TEST_F(MemoryDataset, InsertEditCancelAndDelete)
{
    // The new record goes in before the current one. Inserting at row 2 makes it the second row
    // and moves B2 to the third.
    ds.setRecNo(2);
    ds.insert();
    // The text has 20 characters and the field holds 10. It is shortened without an error.
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("NUEVO-CONTRATO-LARGO"));
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(),
              QStringLiteral("NUEVO-CONT")); // cut to 10
    EXPECT_EQ(contracts().at(1), QStringLiteral("NUEVO-CONT"));

    // contracts() has just left the cursor at the end, so the test must return to A1 before
    // editing.
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("Z9"));
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("A1"));
    // Deleting A1 leaves the cursor on the row that takes its place, the inserted one. Four rows
    // plus one inserted less one deleted makes four again.
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("NUEVO-CONT"));
    // The inserted record never had a date set, so the field is null and not a zero date.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("FEC_INGR")).isNull());
}

TEST_F(MemoryDataset, DataPacketRoundTripKeepsTypesNullsAndText)
{
    ds.first();
    ds.edit();
    // Angle brackets and the ampersand would break the XML if they were written as they are, and
    // the accented letter tests the encoding. All must return unchanged.
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("<b>&ñ</b>"));
    ds.post();
    ds.next();
    ds.edit();
    // The second row gets a null date, so the packet has to tell a missing value from a present
    // one in the same column.
    ds.fieldByName(QStringLiteral("FEC_INGR")).clear();
    ds.post();
    const QByteArray xml = ds.saveToXml();

    SClientDataSet copy(nullptr, QStringLiteral("CdsRptErrorAux"));
    copy.loadFromXml(xml);
    ASSERT_EQ(copy.recordCount(), 4);
    // NOMBRE is not among the fields of the copy: a calculated field is not written, and the copy
    // has no handler to work it out again.
    EXPECT_EQ(copy.fieldNames(),
              (QStringList{QStringLiteral("COD_EMPL"), QStringLiteral("NRO_CONT"),
                           QStringLiteral("FEC_INGR")}));
    // The values are read with no call to first(), so loading must leave the cursor on the first
    // row.
    EXPECT_EQ(copy.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("<b>&ñ</b>"));
    EXPECT_EQ(copy.fieldByName(QStringLiteral("NRO_CONT")).size(), 10);
    EXPECT_EQ(copy.fieldByName(QStringLiteral("FEC_INGR")).asDateTime(),
              TDateTime::encodeDate(2001, 1, 1));
    copy.next();
    EXPECT_TRUE(copy.fieldByName(QStringLiteral("FEC_INGR")).isNull());
    EXPECT_EQ(copy.fieldByName(QStringLiteral("COD_EMPL")).asFloat(), 20.0);

    // The first text is well-formed XML but no data packet; the second has the right shape but
    // holds "x" in an integer field. Both must throw rather than load as empty or zero.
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
    // The text of a row is its number counted from 0, so the last of 40 rows holds "39". The other
    // fields have no V element and must read as null.
    for (int r = 0; r < rows; ++r)
        xml += "<ROW><V f=\"0\">" + QByteArray::number(r) + "</V></ROW>";
    return xml + "</ROWS></DATAPACKET>";
}

// Loads the packet into a dataset that is then thrown away and returns the message of the refusal,
// or an empty text if it was accepted. Only platform exceptions are turned into text; one of
// another type would go on to the test and fail it.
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
    // Exactly 4,096 fields are allowed and one more is not. With a single row the values are far
    // fewer than the bytes, so the other limit plays no part here.
    EXPECT_EQ(packetError(packet(4096, 1)), QString());
    EXPECT_EQ(packetError(packet(4097, 1)),
              QStringLiteral("Paquete de datos no válido: declara más de 4096 campos"));

    // 4,096 fields of 30 bytes each and 1,000 rows of 20: 143 kB that would take four million
    // values.
    const QByteArray sparse = packet(4096, 1000);
    // The row count in the message is the first at which rows times fields exceeds the bytes. This
    // packet has 169,207 bytes: 41 rows make 167,936 values and still fit, 42 make 172,032 and do
    // not, and 169207 / 4096 + 1 is 42. So the refusal names row 42 and not the thousand rows that
    // follow in the text.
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
    // Three fields by 40 rows are 120 values, well below the packet's bytes, so null fields by
    // themselves do not cause a refusal.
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
    // 300 fields by 100 rows are 30,000 values of which one is not null. The text for that one
    // value would fall far short of the byte count the reader asks for, so the writer has to make
    // up the difference.
    SClientDataSet ds;
    for (int f = 0; f < 300; ++f)
        ds.addFieldDef({QStringLiteral("F%1").arg(f), FieldType::Integer, 0, {}, false});
    ds.createDataSet();
    for (int r = 0; r < 100; ++r) {
        ds.append();
        // The one value is in the last field of the last row, so losing count of fields or rows
        // while skipping nulls would show up.
        if (r == 99)
            ds.fieldByName(QStringLiteral("F299")).setAsInteger(7);
        ds.post();
    }
    const QByteArray xml = ds.saveToXml();
    SClientDataSet copy;
    // Tried first through packetError(), so that a refusal shows its message in the test output.
    // The load below would only end the test with an exception.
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
    // The handlers are set after the fixture has filled the rows, so the scrolls and new records
    // of the filling are not counted.
    int scrolls = 0;
    int news = 0;
    ds.afterScroll = [&](SClientDataSet&) { ++scrolls; };
    ds.onNewRecord = [&](SClientDataSet& d) {
        ++news;
        d.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("DEF"));
    };
    // The cursor is already on the first row, yet first() raises the event. A handler may
    // therefore run without the record having changed.
    ds.first();
    ds.next();
    EXPECT_EQ(scrolls, 2);
    // onNewRecord runs within append(), when the new record already takes values, so defaults set
    // there are in place when append() returns.
    ds.append();
    EXPECT_EQ(news, 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NRO_CONT")).asString(), QStringLiteral("DEF"));
    // The record was never posted, so cancelling drops it whole, default included, and the count
    // is back at four.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(MemoryDataset, ModelShowsRecordsAndPostsEdits)
{
    platform::dataset::DatasetModel model(&ds);
    // The calculated field counts as a column too, which is why there are four and not three.
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Empleado"));
    // Model rows and columns count from 0 and record numbers from 1, so model row 1 is record 2.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("B2"));
    // Dates are shown as day, month and year, and typed text is read in the same order.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("01/01/2002"));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));

    model.setEditable(true);
    // The number is typed with a decimal comma. setData() finds the record, edits and posts by
    // itself, so record 3 holds 25.5 with no post() here.
    EXPECT_TRUE(model.setData(model.index(2, 0), QStringLiteral("25,5")));
    ds.setRecNo(3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("COD_EMPL")).asFloat(), 25.5);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("25,5"));
    // A value that cannot be converted gives false, and the model must also leave edit mode.
    // Otherwise the dataset would stay in Edit on a record nobody is editing.
    EXPECT_FALSE(model.setData(model.index(2, 2), QStringLiteral("31/02/2024"))); // not a date
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    EXPECT_FALSE(model.flags(model.index(0, 3)).testFlag(Qt::ItemIsEditable)); // calculated

    // The model is still alive over a closed dataset and has to show no rows rather than the last
    // ones it had.
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

namespace {

using Operation = std::function<void(SClientDataSet&)>;

// A before-event, the operation that raises it, and the state the operation leaves when the
// event lets it go on.
struct BeforeCase
{
    const char* name;
    // A pointer to the member, not a handler, so that a loop can set and clear the event of each
    // case on whatever dataset it uses, as in ds.*c.event.
    SClientDataSet::Event SClientDataSet::*event;
    Operation operation;
    SClientDataSet::State passed;
    // Counted after a cancel(). That is why insert and append expect 4, their unposted row being
    // gone, while delete expects 3.
    int rowsWhenPassed;
};

// Inserting and appending share beforeInsert, so there are five operations but four distinct
// events. The list is built once and the tests only read it.
const QList<BeforeCase>& beforeCases()
{
    static const QList<BeforeCase> cases = {
        {"edit", &SClientDataSet::beforeEdit, [](SClientDataSet& d) { d.edit(); },
         SClientDataSet::State::Edit, 4},
        {"insert", &SClientDataSet::beforeInsert, [](SClientDataSet& d) { d.insert(); },
         SClientDataSet::State::Insert, 4},
        {"append", &SClientDataSet::beforeInsert, [](SClientDataSet& d) { d.append(); },
         SClientDataSet::State::Insert, 4},
        {"post", &SClientDataSet::beforePost,
         [](SClientDataSet& d) {
             // The case edits by itself because a field takes a value only during editing. It
             // therefore passes through beforeEdit as well, and no handler from an earlier case
             // may be left there.
             d.edit();
             d.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("Z9"));
             d.post();
         },
         SClientDataSet::State::Browse, 4},
        {"delete", &SClientDataSet::beforeDelete, [](SClientDataSet& d) { d.remove(); },
         SClientDataSet::State::Browse, 3},
    };
    return cases;
}

} // namespace

TEST_F(MemoryDataset, ABeforeEventThatAbortsLeavesTheDatasetAsItWas)
{
    // Taken before any event is set and used to compare after each case. Since it moves the
    // cursor, each case starts with setRecNo(2).
    const QStringList before = contracts();
    for (const BeforeCase& c : beforeCases()) {
        SCOPED_TRACE(c.name);
        ds.setRecNo(2);
        int calls = 0;
        // Checks that the event runs while the cursor is still on record 2, then aborts. The
        // exception must come out of the operation and not be swallowed by the dataset.
        ds.*c.event = [&](SClientDataSet& d) {
            ++calls;
            EXPECT_EQ(d.recNo(), 2);
            throw platform::EAbort();
        };
        EXPECT_THROW(c.operation(ds), platform::EAbort);
        EXPECT_EQ(calls, 1);
        // An aborted post leaves the record being edited, with what was typed; nothing stored.
        const auto expected = c.event == &SClientDataSet::beforePost
                                  ? SClientDataSet::State::Edit
                                  : SClientDataSet::State::Browse;
        EXPECT_EQ(ds.state(), expected);
        // Only the post case has an edit to discard here. For the others the dataset is already in
        // Browse, and cancel() must change nothing and keep the record.
        ds.cancel();
        EXPECT_EQ(ds.recNo(), 2);
        EXPECT_EQ(contracts(), before);
        // The handler refers to the local counter, which ends with this pass of the loop. A
        // beforeEdit left in place would also abort the post case at its own edit().
        ds.*c.event = nullptr;
    }
}

TEST_F(MemoryDataset, ABeforeEventThatLetsGoOnSeesTheRecordAndTheOperationHappens)
{
    for (const BeforeCase& c : beforeCases()) {
        SCOPED_TRACE(c.name);
        // On the first pass this runs on a dataset the fixture has already opened, on later ones
        // after the close() below. Without it the deletion and the posted Z9 would carry over to
        // other cases.
        SetUp(); // a fresh set of four rows
        ds.setRecNo(2);
        QString seen;
        // Starts as a state that no case expects, so an event that never ran cannot pass for one
        // that did.
        SClientDataSet::State stateSeen = SClientDataSet::State::Inactive;
        ds.*c.event = [&](SClientDataSet& d) {
            seen = d.fieldByName(QStringLiteral("NRO_CONT")).asString();
            stateSeen = d.state();
        };
        c.operation(ds);
        // Before edit, insert and delete the dataset still browses the record the user was on.
        EXPECT_EQ(seen, c.event == &SClientDataSet::beforePost ? QStringLiteral("Z9")
                                                               : QStringLiteral("B2"));
        EXPECT_EQ(stateSeen, c.event == &SClientDataSet::beforePost
                                 ? SClientDataSet::State::Edit
                                 : SClientDataSet::State::Browse);
        EXPECT_EQ(ds.state(), c.passed);
        // Drops the row that insert and append left unposted, so the count below shows what was
        // really stored.
        ds.cancel();
        EXPECT_EQ(ds.recordCount(), c.rowsWhenPassed);
        ds.*c.event = nullptr;
        ds.close();
    }
}

TEST_F(MemoryDataset, AReadOnlyDatasetRefusesEveryChangeBeforeItsEvents)
{
    const QStringList before = contracts();
    // The edit is begun before the dataset turns read-only. That is the only way for the post
    // below to meet a record with something to store.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("Z9"));
    ds.setReadOnly(true);
    const QString refused =
        QStringLiteral("CdsContratos: no se puede modificar un conjunto de datos de solo lectura");
    EXPECT_EQ(platform::dataset::msg::readOnly(ds.objectName()), refused);
    // Every before-event gets a counting handler. A total of zero at the end means the refusal
    // comes first, and handlers never run for a change that cannot happen.
    int events = 0;
    for (const BeforeCase& c : beforeCases())
        ds.*c.event = [&](SClientDataSet&) { ++events; };
    // Post has to come first: it uses the edit left open above, and the cancel() after it ends
    // that edit for good, since edit() is refused from then on.
    const QList<std::pair<const char*, Operation>> operations = {
        {"post", [](SClientDataSet& d) { d.post(); }},
        {"edit", [](SClientDataSet& d) { d.edit(); }},
        {"insert", [](SClientDataSet& d) { d.insert(); }},
        {"append", [](SClientDataSet& d) { d.append(); }},
        {"delete", [](SClientDataSet& d) { d.remove(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation(ds);
            ADD_FAILURE() << "not refused";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), refused);
        }
        // Cancelling is still allowed on a read-only dataset, as it stores nothing. After the post
        // it discards Z9, so the list below equals the one taken at the start.
        ds.cancel();
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(contracts(), before);

    platform::dataset::DatasetModel model(&ds);
    // Making the model editable does not override the dataset. The cell flags show it beforehand,
    // and a setData() made anyway returns false with the dataset's own message in lastError().
    model.setEditable(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("X")));
    EXPECT_EQ(model.lastError(), refused);

    ds.setReadOnly(false);
    ds.first();
    ds.edit();
    ds.post();
}

TEST_F(MemoryDataset, TheModelSwallowsTheSilentAbortAndHonoursAutoEdit)
{
    platform::dataset::DatasetModel model(&ds);
    model.setEditable(true);
    // EAbort means stopping without telling the user: setData() returns false but lastError()
    // stays empty, so a view that shows that text has nothing to show.
    ds.beforeEdit = [](SClientDataSet&) { throw platform::EAbort(); };
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("X")));
    EXPECT_EQ(model.lastError(), QString());
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    ds.beforeEdit = nullptr;
    // Here the refusal comes after the edit has begun and the value is set. The model has to
    // cancel for the dataset to return to Browse and the cell to A1.
    ds.beforePost = [](SClientDataSet&) { throw platform::Exception(QStringLiteral("Rechazado")); };
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("X")));
    EXPECT_EQ(model.lastError(), QStringLiteral("Rechazado"));
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    ds.beforePost = nullptr;
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("A1"));

    // Without automatic editing typing changes only the record already being edited.
    model.setAutoEdit(false);
    EXPECT_FALSE(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("X")));
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    ds.setRecNo(2);
    // Editing record 2 makes only model row 1 editable, not the whole model. The setData() on that
    // row posts too, and so ends the edit begun here.
    ds.edit();
    EXPECT_TRUE(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("X")));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("X"));
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
}

TEST_F(MemoryDataset, DisabledControlsAreRefreshedOnceByTheLastEnable)
{
    platform::dataset::DatasetModel model(&ds);
    int resets = 0;
    int scrolls = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&ds, &SClientDataSet::scrolled, [&] { ++scrolls; });
    // Disabling nests: two calls need two enables, so code that disables can call other code that
    // does the same without the views being refreshed too early.
    ds.disableControls();
    ds.disableControls();
    // D4 is deleted and E5 appended, so there are four rows before and after. The row count could
    // not show a missed refresh; the E5 read further down does.
    ds.last();
    ds.remove();
    ds.append();
    ds.fieldByName(QStringLiteral("NRO_CONT")).setAsString(QStringLiteral("E5"));
    ds.post();
    ds.first();
    EXPECT_EQ(model.rowCount(), 4); // what it showed before
    ds.enableControls();
    EXPECT_TRUE(ds.controlsDisabled());
    EXPECT_EQ(resets, 0);
    ds.enableControls();
    EXPECT_FALSE(ds.controlsDisabled());
    // All the changes made meanwhile end in a single reset. The held-back scrolls are not sent
    // afterwards, so listeners of scrolled must also take the reset as a possible change of
    // record.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), QStringLiteral("E5"));
    ds.enableControls(); // one enable too many changes nothing
    EXPECT_EQ(resets, 1);
    ds.next();
    EXPECT_EQ(scrolls, 1);
}

TEST_F(MemoryDataset, AuditFieldsAreStampedOnlyWhenAskedAndWhereTheyExist)
{
    SClientDataSet audited(nullptr, QStringLiteral("CdsAudit"));
    // The audit columns are spelled in mixed case here and asked for in capitals below: they are
    // found whatever their case.
    audited.addFieldDef({QStringLiteral("COD"), FieldType::Integer, 0, {}, false});
    audited.addFieldDef({QStringLiteral("act_usua"), FieldType::String, 4, {}, false});
    audited.addFieldDef({QStringLiteral("ACT_HORA"), FieldType::DateTime, 0, {}, false});
    audited.addFieldDef({QStringLiteral("ACT_ESTA"), FieldType::String, 1, {}, false});
    audited.createDataSet();
    const TDateTime at = TDateTime::encodeDate(2026, 12, 30) + 0.5;
    // With the clock fixed the stamps can be compared exactly. advance(1) moves it by the same
    // amount as adding 1 to the date.
    platform::FixedClock clock(at);

    // Reads the current record, so it relies on post() leaving the cursor on the record just
    // stored.
    const auto row = [&] {
        return QStringList{audited.fieldByName(QStringLiteral("ACT_USUA")).asString(),
                           audited.fieldByName(QStringLiteral("ACT_HORA")).asString(),
                           audited.fieldByName(QStringLiteral("ACT_ESTA")).asString()};
    };
    audited.append();
    audited.post();
    EXPECT_EQ(row(), (QStringList{QString(), QString(), QString()})); // off by default

    audited.setAuditFields(true);
    audited.setAuditUser(QStringLiteral("USUARIO1")); // cut to the field's four characters
    audited.append();
    audited.post();
    EXPECT_EQ(row(), (QStringList{QStringLiteral("USUA"), platform::VarToStr(Variant(at)),
                                  QStringLiteral("A")}));
    clock.advance(1);
    // Nothing is changed between edit() and post(), and the stamp is still renewed. The status
    // goes from A for an added record to M for a modified one.
    audited.edit();
    audited.post();
    EXPECT_EQ(row(), (QStringList{QStringLiteral("USUA"), platform::VarToStr(Variant(at + 1)),
                                  QStringLiteral("M")}));

    // Without the fields there is nothing to stamp.
    ds.setAuditFields(true);
    ds.edit();
    EXPECT_NO_THROW(ds.post());
}

TEST(ClientDataSet, TableNameIsTheProvidersTableElseTheOneTableTheStatementReads)
{
    // An empty table means that the statement does not read exactly one table: joins, lists,
    // subqueries and unions all give it. The name keeps the case it was written in. The fourth
    // statement has "from" inside a quoted text and a comment, and "join" inside a quoted text,
    // and none of them may count.
    const struct
    {
        const char* provider;
        const char* sql;
        const char* table;
    } cases[] = {
        {"", "select * from gn_empre", "gn_empre"},
        {"", "SELECT e.cod_empr FROM GN_EMPRE e WHERE e.cod_empr = :c ORDER BY 1", "GN_EMPRE"},
        {"", "select * from gn_empre as e order by cod_empr;", "gn_empre"},
        {"", "select 'a from b' as t, x\n-- from nada\nfrom nm_contr where y = 'join'", "nm_contr"},
        {"", "select * from gn_empre e join gn_uempr u on u.cod_empr = e.cod_empr", ""},
        {"", "select * from gn_empre e left outer join gn_uempr u on 1 = 1", ""},
        {"", "select * from gn_empre, gn_uempr", ""},
        {"", "select * from gn_empre e, gn_uempr u where 1 = 1", ""},
        {"", "select * from (select * from gn_empre) x", ""},
        {"", "select * from gn_empre where cod_empr in (select cod_empr from gn_uempr)", ""},
        {"", "select 1 from gn_empre union select 2 from gn_empre", ""},
        {"", "select getdate()", ""},
        {"", "", ""},
        // A provider with a table of its own decides, whatever the statement reads.
        {"DtsGnEmpre", "select * from gn_empre e join gn_uempr u on 1 = 1", "GN_EMPRE"},
        {"dtsgnempre", "", "GN_EMPRE"},
        // A provider that only reads leaves it to the statement.
        {"DtsPTemporal", "select * from nm_hsuel h where h.cod_empr = 1", "nm_hsuel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // A new dataset for each case, never opened and with no server, so the name must come from
        // the provider name and the text alone.
        SClientDataSet ds;
        ds.setProviderName(QString::fromLatin1(c.provider));
        ds.setCommandText(QString::fromLatin1(c.sql));
        EXPECT_EQ(ds.tableName(), QString::fromLatin1(c.table));
    }
}

TEST(ClientDataSet, FieldsOfOtherKindsAreNeitherReadNorStored)
{
    FieldDef lookup{QStringLiteral("NOM_EMPR"), FieldType::String, 20, {}, false};
    // The kind by itself makes the field a calculated one, though the flag in its definition is
    // false. Both calculated() and the data packet go by it.
    lookup.kind = platform::dataset::FieldKind::Lookup;
    SClientDataSet mem;
    mem.addFieldDef({QStringLiteral("COD_EMPR"), FieldType::Integer, 0, {}, false});
    mem.addFieldDef(lookup);
    mem.onCalcFields = [](SClientDataSet& d) {
        d.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Empresa"));
    };
    mem.createDataSet();
    mem.append();
    mem.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(7);
    mem.post();
    const platform::dataset::TField& f = mem.fieldByName(QStringLiteral("NOM_EMPR"));
    EXPECT_EQ(f.kind(), platform::dataset::FieldKind::Lookup);
    EXPECT_TRUE(f.calculated());
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.asString(), QStringLiteral("Empresa"));
    // The data packet keeps only the stored fields.
    EXPECT_FALSE(mem.saveToXml().contains("NOM_EMPR"));
    EXPECT_EQ(mem.fieldByName(QStringLiteral("COD_EMPR")).kind(),
              platform::dataset::FieldKind::Data);
}

namespace {

// A copy of one notice, kept because the references that the signal passes need not last beyond
// the call.
struct Stored
{
    SClientDataSet::StoredKind kind;
    QString table;
    platform::appserver::NamedValues keys;
};

class StoredRows : public ServerTest
{
protected:
    // Collects the dataset's stored-row notices.
    void watch(SClientDataSet& ds)
    {
        // The handler keeps a pointer to the fixture and stays connected while the dataset lives,
        // so a watched dataset must not outlive the fixture. Those declared inside a test do not.
        QObject::connect(&ds, &SClientDataSet::rowStored,
                         [this](SClientDataSet::StoredKind kind, const QString& table,
                                const platform::appserver::NamedValues& keys) {
                             stored.append({kind, table, keys});
                         });
    }
    // Writes the keys as NAME=value parted by commas, in the order received. A comparison with
    // this text therefore checks the order and that nothing was added, not just that the keys are
    // there.
    QString names(const platform::appserver::NamedValues& keys)
    {
        QStringList out;
        for (const auto& [name, value] : keys)
            out << name + QLatin1Char('=') + platform::VarToStr(value);
        return out.join(QLatin1Char(','));
    }
    QList<Stored> stored;
};

} // namespace

// Every stored row is told with its table and key, and nothing else of the row: not its text,
// not its dates, not its audit columns. The key the database assigns is in it.
TEST_P(StoredRows, AStoredRowIsToldByItsKeyAlone)
{
    SClientDataSet log(nullptr, QStringLiteral("TblLog"));
    log.setRemoteServer(dcom.get());
    log.setProviderName(QStringLiteral("DtsPGnDloge"));
    log.setCommandText(QStringLiteral("select * from gn_dloge"));
    log.setAuditFields(true);
    log.setAuditUser(QStringLiteral("USR1"));
    log.open();
    // Notices from several datasets all go to the same list, in order of arrival.
    watch(log);
    const QString secret = QStringLiteral("texto que no debe salir");
    for (int i = 0; i < 2; ++i) {
        log.append();
        log.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(1);
        log.fieldByName(QStringLiteral("RMT_LOGP")).setAsInteger(5);
        log.fieldByName(QStringLiteral("COD_USUA")).setAsString(QStringLiteral("USR1"));
        log.fieldByName(QStringLiteral("COD_PROG")).setAsString(QStringLiteral("NMVAMUR"));
        log.fieldByName(QStringLiteral("FEC_PROC"))
            .setAsDateTime(TDateTime::encodeDate(2026, 12, 30));
        log.fieldByName(QStringLiteral("RMT_THRD")).setAsInteger(9);
        log.fieldByName(QStringLiteral("TXT_ERRO")).setAsString(secret);
        log.post();
    }
    // RMT_ERRO is never set above; the database assigns it and post() brings it back to the
    // dataset. The cursor is on the second row, and the first row is expected to hold the number
    // just before.
    const std::int64_t second = log.fieldByName(QStringLiteral("RMT_ERRO")).asInteger();
    log.edit();
    log.fieldByName(QStringLiteral("TXT_ERRO")).setAsString(secret + secret);
    log.post();
    log.remove();

    const QString key = QStringLiteral("COD_EMPR=1,RMT_LOGP=5,COD_USUA=USR1,COD_PROG=NMVAMUR,"
                                       "RMT_ERRO=%1,RMT_THRD=9");
    ASSERT_EQ(stored.size(), 4);
    // The edit and the deletion both fall on the second row, so of the four notices only the first
    // has the earlier number. If the second row got 8, the keys would be 7, 8, 8, 8.
    const SClientDataSet::StoredKind kinds[] = {
        SClientDataSet::StoredKind::Insert, SClientDataSet::StoredKind::Insert,
        SClientDataSet::StoredKind::Modify, SClientDataSet::StoredKind::Delete};
    for (qsizetype i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored.at(i).kind, kinds[i]);
        EXPECT_EQ(stored.at(i).table, QStringLiteral("GN_DLOGE"));
        EXPECT_EQ(names(stored.at(i).keys), key.arg(i == 0 ? second - 1 : second));
    }

    // Changes applied later are told one by one as they reach the table; an in-memory dataset
    // stores nothing and tells nothing.
    stored.clear();
    // From here post() and remove() change only the dataset, and the notice waits for
    // applyUpdates(). The row left is the first one inserted, hence second - 1 below.
    log.setAutoApply(false);
    log.first();
    log.edit();
    log.fieldByName(QStringLiteral("TXT_ERRO")).setAsString(secret);
    log.post();
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_EQ(log.applyUpdates(), 0);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).kind, SClientDataSet::StoredKind::Modify);
    EXPECT_EQ(names(stored.at(0).keys), key.arg(second - 1));
    log.remove();
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(log.applyUpdates(), 0);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).kind, SClientDataSet::StoredKind::Delete);
    EXPECT_EQ(names(stored.at(1).keys), key.arg(second - 1));

    SClientDataSet copy;
    // The copy has the same fields but neither server nor provider, so its changes have no table
    // to reach. The last row has been deleted, so it also starts empty.
    copy.loadFromXml(log.saveToXml());
    watch(copy);
    copy.append();
    copy.post();
    copy.edit();
    copy.post();
    copy.remove();
    EXPECT_EQ(stored.size(), 2);
}

// The audit columns are stamped at every post that reaches the table, with the server's time.
TEST_P(StoredRows, APostStampsTheAuditColumnsWithTheServersTime)
{
    const TDateTime at = TDateTime::encodeDate(2026, 12, 30) + 0.25;
    platform::FixedClock clock(at); // the server's clock on SQLite
    SClientDataSet empresas(nullptr, QStringLiteral("CdsGnEmpre"));
    empresas.setRemoteServer(dcom.get());
    empresas.setProviderName(QStringLiteral("DtsGnEmpre"));
    empresas.setCommandText(QStringLiteral(
        "select cod_empr, ini_empr, nom_empr, nit_empr, act_usua, act_hora, act_esta from "
        "gn_empre"));
    empresas.setAuditFields(true);
    empresas.setAuditUser(QStringLiteral("USR1"));
    empresas.open();
    empresas.append();
    empresas.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(1);
    empresas.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("E"));
    empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Una"));
    empresas.fieldByName(QStringLiteral("NIT_EMPR")).setAsInteger(900);
    empresas.post();
    // The clock moves and the user changes before the second row. Row 1 was added by USR1 at the
    // earlier time, so any of that left at the end would mean the later edit did not stamp it.
    clock.advance(1);
    empresas.setAuditUser(QStringLiteral("USR2"));
    empresas.append();
    empresas.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(2);
    empresas.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("E"));
    empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Dos"));
    empresas.fieldByName(QStringLiteral("NIT_EMPR")).setAsInteger(901);
    empresas.post();
    // An edit with no change must still reach the table: row 1 goes to USR2, the later time and M.
    empresas.locate(QStringLiteral("COD_EMPR"), {1});
    empresas.edit();
    empresas.post();

    // What the dataset holds is what the table holds.
    const QList<QStringList> held = [&] {
        QList<QStringList> out;
        for (empresas.first(); !empresas.eof(); empresas.next())
            out << QStringList{empresas.fieldByName(QStringLiteral("COD_EMPR")).asString(),
                               empresas.fieldByName(QStringLiteral("ACT_USUA")).asString(),
                               empresas.fieldByName(QStringLiteral("ACT_HORA")).asString(),
                               empresas.fieldByName(QStringLiteral("ACT_ESTA")).asString()};
        return out;
    }();
    empresas.close();
    // The order is added so that the rows return as 1 and 2, the same order as in the list above,
    // since without it the database may give them in another.
    empresas.setCommandText(empresas.commandText() + QStringLiteral(" order by cod_empr"));
    empresas.open();
    QList<QStringList> read;
    for (; !empresas.eof(); empresas.next())
        read << QStringList{empresas.fieldByName(QStringLiteral("COD_EMPR")).asString(),
                            empresas.fieldByName(QStringLiteral("ACT_USUA")).asString(),
                            empresas.fieldByName(QStringLiteral("ACT_HORA")).asString(),
                            empresas.fieldByName(QStringLiteral("ACT_ESTA")).asString()};
    // Holds on both engines, so the dataset must take back the time the server stamped and not
    // keep one of its own.
    EXPECT_EQ(read, held);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(0).at(1), QStringLiteral("USR2"));
    EXPECT_EQ(read.at(0).at(3), QStringLiteral("M"));
    EXPECT_EQ(read.at(1).at(1), QStringLiteral("USR2"));
    EXPECT_EQ(read.at(1).at(3), QStringLiteral("A"));
    EXPECT_FALSE(read.at(0).at(2).isEmpty());
    if (!isPostgres()) { // PostgreSQL keeps its own clock
        EXPECT_EQ(read.at(0).at(2), platform::VarToStr(Variant(at + 1)));
        EXPECT_EQ(read.at(1).at(2), platform::VarToStr(Variant(at + 1)));
    }
}

// A dataset that takes turns between statements of other columns reads each one's rows into that
// statement's fields, and a name asked for again finds the field of the statement now open;
// fields declared meanwhile are the ones a later open gives.
TEST_P(StoredRows, TakingTurnsBetweenStatementsGivesEachItsOwnFields)
{
    exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) values "
                         "(:a, :b, :c, :d)"),
          7, QStringLiteral("E"), QStringLiteral("Siete"), 907});
    SClientDataSet ds(nullptr, QStringLiteral("CdsTurnos"));
    ds.setRemoteServer(dcom.get());
    ds.setProviderName(QStringLiteral("DtsPTemporal"));
    const QString nombres = QStringLiteral("select cod_empr, nom_empr from gn_empre");
    const QString nits = QStringLiteral("select nit_empr, ini_empr, cod_empr from gn_empre");
    const QString nombre = QStringLiteral("NOM_EMPR"); // one text, asked for at every turn
    // Closes before changing the statement and opens again after, so the fields in use are those
    // of the new statement.
    const auto reabrir = [&](const QString& sql) {
        ds.close();
        ds.setCommandText(sql);
        ds.open();
    };
    // Each engine spells the column names its own way.
    const auto campos = [&] {
        QStringList n = ds.fieldNames();
        for (QString& x : n)
            x = x.toUpper();
        return n;
    };
    reabrir(nombres);
    // The address is kept to compare with later opens. The other statement is opened in between,
    // and the same field object has to be there again when this one returns, still valid for code
    // that held it.
    const platform::dataset::TField* primero = &ds.fieldByName(nombre);
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        reabrir(nits);
        EXPECT_EQ(campos(), (QStringList{QStringLiteral("NIT_EMPR"), QStringLiteral("INI_EMPR"),
                                         QStringLiteral("COD_EMPR")}));
        // The field object still exists for the other statement, but a search by name must not
        // reach it while this one is open.
        EXPECT_EQ(ds.findField(nombre), nullptr);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("NIT_EMPR")).asInteger(), 907);
        // Positions count from 0 in the order of the open statement: INI_EMPR is second here and
        // does not appear in the other one.
        EXPECT_EQ(ds.field(1).asString(), QStringLiteral("E"));
        reabrir(nombres);
        EXPECT_EQ(campos(), (QStringList{QStringLiteral("COD_EMPR"), QStringLiteral("NOM_EMPR")}));
        EXPECT_EQ(&ds.fieldByName(nombre), primero);
        EXPECT_EQ(ds.fieldByName(nombre).asString(), QStringLiteral("Siete"));
        EXPECT_EQ(ds.findField(QStringLiteral("NIT_EMPR")), nullptr);
    }
    reabrir(nits);
    ds.close();
    // One field declared while closed takes the place of the two columns the statement returns:
    // the dataset has only nom_empr, spelled as declared, and COD_EMPR is not found. This holds
    // even though the same statement was opened before with its own fields.
    ds.addFieldDef({QStringLiteral("nom_empr"), FieldType::String, 3, {}, false});
    ds.setCommandText(nombres);
    ds.open();
    EXPECT_EQ(ds.fieldNames(), QStringList{QStringLiteral("nom_empr")});
    EXPECT_EQ(ds.fieldByName(nombre).size(), 3);
    // The declared size is 3, yet the value read keeps its five characters. The size cuts text
    // that is set through the field, not text that comes from the table.
    EXPECT_EQ(ds.fieldByName(nombre).asString(), QStringLiteral("Siete"));
    EXPECT_EQ(ds.findField(QStringLiteral("COD_EMPR")), nullptr);
}

// Runs the parameterised tests of this fixture on the database engines, which is why expectations
// that differ between them ask isPostgres().
ZN_INSTANTIATE_ENGINES(StoredRows);

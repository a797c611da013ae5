/*
 * Tests the link between a dataset and the controls that show it: when typing may start an edit,
 * and when the controls are told to refresh. Both tests fill small in-memory datasets, attach them
 * to a source and count or list the signals it sends while the dataset moves, changes, closes or
 * is swapped for another.
 */
#include "datasource.h"
#include "exceptions.h"

#include <gtest/gtest.h>

using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::TDataSource;

namespace {

// Stores codes 1 to rows and goes back to the first, so tests start in Browse with a next record
// to move to if rows is above 1.
void fill(SClientDataSet& ds, int rows)
{
    ds.addFieldDef({QStringLiteral("COD"), FieldType::Integer, 0, {}, false});
    ds.createDataSet();
    for (int i = 1; i <= rows; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("COD")).setAsInteger(i);
        ds.post();
    }
    ds.first();
}

} // namespace

TEST(DataSource, TypingEditsTheRecordOnlyWithAutoEdit)
{
    SClientDataSet ds(nullptr, QStringLiteral("CdsCodigos"));
    fill(ds, 2);
    TDataSource source(nullptr, QStringLiteral("DtsFrm"));
    EXPECT_FALSE(source.edit()); // no dataset
    source.setDataSet(&ds);
    EXPECT_TRUE(source.autoEdit());

    QList<bool> announced;
    QObject::connect(&source, &TDataSource::autoEditChanged, [&](bool on) { announced << on; });
    source.setAutoEdit(false);
    EXPECT_FALSE(source.edit());
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    ds.edit(); // the navigator's edit button
    // With AutoEdit off the source will not start an edit, but it accepts one already under way.
    EXPECT_TRUE(source.edit());
    ds.cancel();

    source.setAutoEdit(true);
    source.setAutoEdit(true);
    // Three calls, two signals: setting the value it already has announces nothing.
    EXPECT_EQ(announced, (QList<bool>{false, true}));
    EXPECT_TRUE(source.edit());
    EXPECT_EQ(ds.state(), SClientDataSet::State::Edit);
    ds.cancel();

    // A before-edit that refuses is the dataset's answer; an empty dataset has nothing to edit.
    ds.beforeEdit = [](SClientDataSet&) { throw platform::EAbort(); };
    EXPECT_THROW(source.edit(), platform::EAbort);
    // The exception passes through the source and must not leave the dataset half in edit.
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    ds.beforeEdit = nullptr;
    ds.emptyDataSet();
    EXPECT_FALSE(source.edit());
}

TEST(DataSource, DataChangeFollowsTheCurrentDatasetOnly)
{
    SClientDataSet first(nullptr, QStringLiteral("CdsUno"));
    SClientDataSet second(nullptr, QStringLiteral("CdsDos"));
    fill(first, 3);
    fill(second, 1);
    TDataSource source;
    int changes = 0;
    QObject::connect(&source, &TDataSource::dataChange, [&] { ++changes; });

    source.setDataSet(&first);
    // Attaching a dataset is itself a change, as the controls have a new record to show.
    EXPECT_EQ(changes, 1);
    first.next(); // another record
    EXPECT_EQ(changes, 2);
    first.edit();
    first.post(); // its data
    // The edit and its post add one signal together, not two.
    EXPECT_EQ(changes, 3);
    first.disableControls();
    first.next();
    first.remove();
    EXPECT_EQ(changes, 3);
    first.enableControls();
    // The move and the removal made while disabled come as a single signal: 3 becomes 4, not 5.
    EXPECT_EQ(changes, 4);

    source.setDataSet(&second);
    EXPECT_EQ(changes, 5);
    first.first();
    first.close();
    // The dataset replaced is no longer listened to, so moving or closing it leaves the count at
    // 5.
    EXPECT_EQ(changes, 5);
    second.close();
    EXPECT_EQ(changes, 6);
}

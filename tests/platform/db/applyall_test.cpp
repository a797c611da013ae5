#include "clientdataset.h"
#include "dberror.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"

#include <gtest/gtest.h>

using platform::dataset::SClientDataSet;

namespace {

// Three companies, read without storing at each post.
class ApplyAll : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int e : {1, 2, 3})
            exec({QStringLiteral("INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR) "
                                 "VALUES (:E, 'E', :N, 900)"),
                  e, QStringLiteral("Empresa %1").arg(e)});
        ds.setRemoteServer(dcom.get());
        ds.setProviderName(QStringLiteral("DtsGnEmpre"));
        ds.setCommandText(QStringLiteral(
            "SELECT COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR FROM GN_EMPRE ORDER BY COD_EMPR"));
        ds.setAutoApply(false);
        ds.open();
        QObject::connect(&ds, &SClientDataSet::rowStored,
                         [this](SClientDataSet::StoredKind, const QString&,
                                const platform::appserver::NamedValues&) { ++told; });
    }

    void rename(int company, const QString& name)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("COD_EMPR"), {company}));
        ds.edit();
        ds.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(name);
        ds.post();
    }
    // A rename of 1, a new company 4, company 3 deleted and a rename of 2, in the rows' order.
    void change()
    {
        rename(1, QStringLiteral("Uno"));
        rename(2, QStringLiteral("Dos"));
        ASSERT_TRUE(ds.locate(QStringLiteral("COD_EMPR"), {3}));
        ds.remove();
        ds.append();
        ds.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(4);
        ds.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("E"));
        ds.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Cuatro"));
        ds.fieldByName(QStringLiteral("NIT_EMPR")).setAsInteger(904);
        ds.post();
    }
    // "code name" of the stored companies.
    QStringList stored()
    {
        SClientDataSet read(nullptr, QStringLiteral("CdsLeer"));
        read.setRemoteServer(dcom.get());
        read.setProviderName(QStringLiteral("DtsPTemporal"));
        read.setCommandText(ds.commandText());
        read.open();
        QStringList out;
        for (; !read.eof(); read.next())
            out << read.fieldByName(QStringLiteral("COD_EMPR")).asString() + QLatin1Char(' ') +
                       read.fieldByName(QStringLiteral("NOM_EMPR")).asString();
        return out;
    }

    SClientDataSet ds{nullptr, QStringLiteral("CdsGnEmpre")};
    int told = 0;
};

// The second change fails (its row went meanwhile): the first is undone with it, nothing is told,
// every change stays collected, and once the row is back the same changes store together.
TEST_P(ApplyAll, AFailureStoresNothingAndKeepsEveryChange)
{
    change();
    ASSERT_EQ(ds.changeCount(), 4);
    exec({QStringLiteral("DELETE FROM GN_EMPRE WHERE COD_EMPR = 2")});

    EXPECT_THROW(ds.applyUpdatesAll(), platform::Exception);
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("1 Empresa 1"), QStringLiteral("3 Empresa 3")}));
    EXPECT_EQ(ds.changeCount(), 4);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(server->inTransaction());
    ASSERT_TRUE(ds.locate(QStringLiteral("COD_EMPR"), {1}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOM_EMPR")).asString(), QStringLiteral("Uno"));

    exec({QStringLiteral("INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR) "
                         "VALUES (2, 'E', 'Empresa 2', 900)")});
    ds.applyUpdatesAll();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1 Uno"), QStringLiteral("2 Dos"),
                                     QStringLiteral("4 Cuatro")}));
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(told, 4);
    EXPECT_EQ(ds.recordCount(), 3);
}

// Inside a transaction of the caller's, a failure undoes only the changes and leaves the
// caller's transaction open with its own work.
TEST_P(ApplyAll, InsideTheCallersTransactionAFailureUndoesOnlyTheChanges)
{
    change();
    server->beginTransaction();
    exec({QStringLiteral("UPDATE GN_EMPRE SET NOM_EMPR = 'Tres' WHERE COD_EMPR = 3")});
    exec({QStringLiteral("DELETE FROM GN_EMPRE WHERE COD_EMPR = 2")});
    EXPECT_THROW(ds.applyUpdatesAll(), platform::Exception);
    ASSERT_TRUE(server->inTransaction());
    server->commitTransaction();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1 Empresa 1"), QStringLiteral("3 Tres")}));
    EXPECT_EQ(ds.changeCount(), 4);
}

// A store that the engine answers by ending the whole transaction (SQLite's RAISE(ROLLBACK), as
// after a full disk): the failure told is the store's own, not that of undoing it again.
TEST_P(ApplyAll, AFailureThatEndedTheTransactionIsTheOneTold)
{
    auto& db = server->connection();
    if (isPostgres()) {
        db.exec(QStringLiteral("CREATE FUNCTION zn_rechazo() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN IF NEW.nom_empr = 'Dos' THEN RAISE EXCEPTION "
                               "'rechazado'; END IF; RETURN NEW; END $$"));
        db.exec(QStringLiteral("CREATE TRIGGER zn_rechazo BEFORE UPDATE ON gn_empre FOR EACH ROW "
                               "EXECUTE FUNCTION zn_rechazo()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER zn_rechazo BEFORE UPDATE ON gn_empre WHEN "
                               "NEW.nom_empr = 'Dos' BEGIN SELECT RAISE(ROLLBACK, 'rechazado'); "
                               "END"));
    }
    change();
    try {
        ds.applyUpdatesAll();
        ADD_FAILURE() << "stored";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("rechazado"))) << e.message().toStdString();
    }
    EXPECT_FALSE(server->inTransaction());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1 Empresa 1"), QStringLiteral("2 Empresa 2"),
                                     QStringLiteral("3 Empresa 3")}));
    EXPECT_EQ(ds.changeCount(), 4);
    EXPECT_EQ(told, 0);
}

// The changes' savepoint goes with them when they fail inside the caller's transaction: none is
// left on the caller's stack. (Releasing it again is tried within a savepoint of the test's own,
// as a failure ends PostgreSQL's transaction otherwise.)
TEST_P(ApplyAll, AFailureInsideTheCallersTransactionLeavesNoSavepoint)
{
    change();
    server->beginTransaction();
    exec({QStringLiteral("DELETE FROM GN_EMPRE WHERE COD_EMPR = 2")});
    EXPECT_THROW(ds.applyUpdatesAll(), platform::Exception);
    ASSERT_TRUE(server->inTransaction());
    server->savepoint(QStringLiteral("prueba"));
    EXPECT_THROW(server->releaseSavepoint(QStringLiteral("apply_updates_all")),
                 platform::db::DbError);
    server->rollbackToSavepoint(QStringLiteral("prueba"));
    server->commitTransaction();
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("1 Empresa 1"), QStringLiteral("3 Empresa 3")}));
}

// Inside the caller's transaction, a store the engine answers by ending the whole transaction
// takes the caller's own work with it: the failure says so, and the connection no longer holds
// a transaction that is gone, so the caller's next statements are not taken for part of it.
TEST_P(ApplyAll, AFailureThatEndedTheCallersTransactionSaysSo)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL keeps a failed transaction open until it is rolled back";
    server->connection().exec(
        QStringLiteral("CREATE TRIGGER zn_rechazo BEFORE UPDATE ON gn_empre WHEN NEW.nom_empr = "
                       "'Dos' BEGIN SELECT RAISE(ROLLBACK, 'rechazado'); END"));
    change();
    server->beginTransaction();
    exec({QStringLiteral("UPDATE GN_EMPRE SET NOM_EMPR = 'Tres' WHERE COD_EMPR = 3")});
    try {
        ds.applyUpdatesAll();
        ADD_FAILURE() << "stored";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(),
                  platform::dataset::msg::transactionUndone(QStringLiteral("rechazado")));
    }
    EXPECT_FALSE(server->inTransaction());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1 Empresa 1"), QStringLiteral("2 Empresa 2"),
                                     QStringLiteral("3 Empresa 3")}));
    EXPECT_EQ(ds.changeCount(), 4);
}

ZN_INSTANTIATE_ENGINES(ApplyAll);

} // namespace

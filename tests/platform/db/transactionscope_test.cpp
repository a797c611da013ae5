#include "dberror.h"
#include "dbfixture.h"
#include "transactionscope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::db::TransactionScope;

namespace {

class TransactionScopeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (connection)
            connection->exec(QStringLiteral("CREATE TABLE ZN_FILAS (N INTEGER)"));
    }

    int rows()
    {
        return connection->run(QStringLiteral("SELECT count(*) FROM ZN_FILAS"), {})
            .rows.value(0)
            .value(0)
            .toInt();
    }

    void insert() { connection->run(QStringLiteral("INSERT INTO ZN_FILAS (N) VALUES (?)"), {1}); }
};

enum class Ending
{
    Commit,
    Exception,
    NoCommit,
};

} // namespace

// The scope owns a transaction only when none was open: it then decides the outcome; joined to
// the caller's, it neither commits nor rolls back, and the caller's choice holds.
TEST_P(TransactionScopeTest, OwnsATransactionOnlyWhenNoneWasOpen)
{
    struct Case
    {
        const char* what;
        bool callerOpen;
        Ending ending;
        bool callerCommits; // with callerOpen: what the caller does afterwards
        int rowsAtTheEnd;
    };
    const Case cases[] = {
        {"own, committed", false, Ending::Commit, false, 1},
        {"own, left by an exception", false, Ending::Exception, false, 0},
        {"own, left without commit", false, Ending::NoCommit, false, 0},
        {"joined, committed, caller rolls back", true, Ending::Commit, false, 0},
        {"joined, left by an exception, caller commits", true, Ending::Exception, true, 1},
        {"joined, left without commit, caller commits", true, Ending::NoCommit, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connection->exec(QStringLiteral("DELETE FROM ZN_FILAS"));
        if (c.callerOpen)
            connection->begin();
        try {
            TransactionScope scope(*connection);
            EXPECT_EQ(scope.owns(), !c.callerOpen);
            EXPECT_TRUE(connection->inTransaction());
            insert();
            if (c.ending == Ending::Exception)
                throw std::runtime_error("falla");
            if (c.ending == Ending::Commit)
                scope.commit();
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.ending, Ending::Exception);
        }
        // The caller's transaction is still open, with the row in it.
        EXPECT_EQ(connection->inTransaction(), c.callerOpen);
        if (c.callerOpen) {
            EXPECT_EQ(rows(), 1);
            if (c.callerCommits)
                connection->commit();
            else
                connection->rollback();
        }
        EXPECT_EQ(rows(), c.rowsAtTheEnd);
    }
}

// A failed commit of the scope's own transaction raises, and leaves nothing open or stored.
TEST_P(TransactionScopeTest, AFailedCommitRaisesAndLeavesNothingOpen)
{
    connection->exec(QStringLiteral("CREATE TABLE ZN_PADRE (K INTEGER PRIMARY KEY)"));
    connection->exec(QStringLiteral("CREATE TABLE ZN_HIJO (K INTEGER REFERENCES ZN_PADRE (K) "
                                    "DEFERRABLE INITIALLY DEFERRED)"));
    {
        TransactionScope scope(*connection);
        insert();
        connection->run(QStringLiteral("INSERT INTO ZN_HIJO (K) VALUES (?)"), {7});
        EXPECT_THROW(scope.commit(), platform::db::DbError);
    }
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(rows(), 0);
}

// Rolling back to a savepoint undoes what ran since it, a failed statement included, and the
// transaction goes on: what came before it and after it commits.
TEST_P(TransactionScopeTest, ASavepointUndoesOnlyWhatRanSinceItEvenAfterAFailure)
{
    connection->exec(QStringLiteral("CREATE TABLE ZN_UNICA (N INTEGER PRIMARY KEY)"));
    connection->begin();
    insert();
    connection->savepoint(QStringLiteral("contrato"));
    insert();
    connection->run(QStringLiteral("INSERT INTO ZN_UNICA (N) VALUES (?)"), {1});
    EXPECT_THROW(connection->run(QStringLiteral("INSERT INTO ZN_UNICA (N) VALUES (?)"), {1}),
                 platform::db::DbError);
    connection->rollbackToSavepoint(QStringLiteral("contrato"));
    connection->releaseSavepoint(QStringLiteral("contrato"));
    connection->savepoint(QStringLiteral("contrato"));
    insert();
    connection->releaseSavepoint(QStringLiteral("contrato"));
    connection->commit();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(connection->run(QStringLiteral("SELECT count(*) FROM ZN_UNICA"), {})
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              0);
}

// A savepoint needs an open transaction and a plain name: nothing else reaches the statement.
TEST_P(TransactionScopeTest, ASavepointNeedsATransactionAndAPlainName)
{
    EXPECT_THROW(connection->savepoint(QStringLiteral("contrato")), platform::db::DbError);
    connection->begin();
    for (const char* nombre : {"", "Contrato", "1a", "a b", "a;drop table zn_filas", "a-b"}) {
        SCOPED_TRACE(nombre);
        EXPECT_THROW(connection->savepoint(QString::fromLatin1(nombre)), platform::db::DbError);
    }
    connection->savepoint(QStringLiteral("punto_1"));
    connection->releaseSavepoint(QStringLiteral("punto_1"));
    connection->rollback();
}

ZN_INSTANTIATE_ENGINES(TransactionScopeTest);

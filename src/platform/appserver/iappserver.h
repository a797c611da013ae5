#pragma once

#include "fieldtype.h"
#include "tdatetime.h"
#include "variant.h"

#include <QList>
#include <QPair>
#include <QString>

namespace platform::appserver {

// A column of the rows a provider gives back.
struct ColumnInfo
{
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0; // characters of a text column, 0 when unknown
};

struct ProviderData
{
    QList<ColumnInfo> columns;
    QList<QList<Variant>> rows;
};

struct ParamValue
{
    QString name;
    FieldType type = FieldType::Unknown;
    Variant value;
};

using NamedValues = QList<QPair<QString, Variant>>;

// A row posted or deleted on a client dataset, to be stored by its provider.
struct RowChange
{
    enum class Kind
    {
        Insert,
        Update,
        Delete,
    };
    Kind kind = Kind::Insert;
    NamedValues values;   // Insert: every stored field; Update: the changed fields
    NamedValues original; // Update and Delete: the row as it was read (its key at least)
};

// The suite's application server as the client modules see it: named providers that run the
// client's statement and store the rows it posts, and the methods called by name. Methods follow
// the server's result convention: 0 for success, 1 with the reason in `error` for failure.
class IAppServer
{
public:
    virtual ~IAppServer() = default;

    // "SQLITE" or "PG".
    virtual QString driverName() const = 0;

    // Runs a client dataset's statement on the named provider and gives back all its rows, or
    // only its columns when `withRows` is false (a dataset that serves only to insert).
    virtual ProviderData providerOpen(const QString& provider, const QString& commandText,
                                      const QList<ParamValue>& params, bool withRows) = 0;
    // Stores one posted or deleted row; gives back the values the database assigned (keys of
    // identity columns). Raises on failure.
    virtual NamedValues providerApply(const QString& provider, const RowChange& change) = 0;

    // request[0] is one statement, request[1..] the values of its parameters in order of first
    // appearance. `data` receives the number of rows the statement affected.
    virtual int EjecutarSQL(const QList<Variant>& request, Variant& data, QString& error) = 0;
    virtual TDateTime BuscarFechaServidor() = 0;
    // The names of a political division: request holds the codes of country, department,
    // municipality and locality (as many levels as wanted); result receives one name per code,
    // "NO EXISTE" for a code that is not found.
    virtual int DiviPol(const QList<Variant>& request, QList<Variant>& result, QString& error) = 0;
    virtual void Set_Appserver(const QString& protocolo, const QString& computador) = 0;
    // The login of a program on the server's connection. request: 0 login text, 1 user,
    // 2 password, 3 user-type letter, 4 company, 5 program, 6 local address, 7 protocol. Fails
    // (1) with fewer than eight items, or when the user is not the one the connection was opened
    // and authenticated with. Else answer: 0 engine ("SQLITE" or "PG"), 1 database, 2 host,
    // 3 text of the blocking message, 4 access blocked, 5 false, 6 the user has companies,
    // 7 and 8 their codes and names (comma text, code order), 9 server version, 10 server date
    // and time, 11 the permission string (company, user-type letter, nine flags), 12 0, 13 date
    // format, 14 thread count, 15 trace off.
    virtual int ProgramLogin(const QList<Variant>& request, QList<Variant>& answer,
                             QString& error) = 0;
    // The company the client works on (empresa[0]); raises for one that is not among the
    // companies of the last login, and before any login.
    virtual void AsignaEmpresa(const QList<Variant>& empresa) = 0;
    virtual void ActualizarSalidas(const QString& programa) = 0;

    // One transaction on the server's connection: everything run between begin and commit,
    // provider reads and stores included, commits together or not at all.
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    virtual bool inTransaction() const = 0;
    // Savepoints of the open transaction (names of lower-case letters, digits and '_'): rolling
    // back to one undoes what ran since it and keeps the transaction open.
    virtual void savepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;
    virtual void rollbackToSavepoint(const QString& name) = 0;
    // Waits for and takes a lock on a name that the open transaction holds until it ends, so
    // that writers of the same thing follow one another; nothing where the engine's writing
    // transaction already keeps every other writer out.
    virtual void lockUntilTransactionEnds(const QString& name) = 0;

    // Statements run so far (benchmarks report statements per contract).
    virtual qint64 statementCount() const = 0;

    // Failures of the server's connection that meant the database could not be reached or
    // written any more (connection lost, server shutting down or out of resources, disk full,
    // file damaged or gone), counted from the opening, and the reason of the last one.
    virtual qint64 lostAccessCount() const = 0;
    virtual QString lostAccessReason() const = 0;

    // Copies what is committed into the database's main file where the engine keeps a log
    // beside it, so a copy of that file alone holds it.
    virtual void checkpoint() = 0;

    // The session lock of one resource (a module's work on one company) on the server's
    // connection: true when taken, false at once while another session holds it. Held until
    // unlockResource or the end of the session, however the session ends.
    virtual bool tryLockResource(const QString& resource, qint32 id) = 0;
    virtual void unlockResource(const QString& resource, qint32 id) = 0;
};

// EjecutarSQL, raising the server's reason when the statement failed. Returns the rows affected.
qint64 ejecutarSQL(IAppServer& server, const QList<Variant>& request);

} // namespace platform::appserver

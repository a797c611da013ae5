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
    virtual void AsignaEmpresa(const QList<Variant>& empresa) = 0;
    virtual void ActualizarSalidas(const QString& programa) = 0;

    // One transaction on the server's connection: everything run between begin and commit,
    // provider reads and stores included, commits together or not at all.
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    virtual bool inTransaction() const = 0;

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

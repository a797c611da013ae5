#pragma once

#include "connection.h"
#include "iappserver.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

namespace platform::appserver {

// A provider: the name client datasets use and the table its posted rows are stored in (none for
// providers that only read, such as the scratch provider).
struct ProviderDef
{
    QString name;
    QString table;
};

// The providers the suite's modules name.
const QList<ProviderDef>& knownProviders();

// The application server in process, over one database connection.
class SqlAppServer : public IAppServer
{
public:
    explicit SqlAppServer(std::unique_ptr<db::Connection> connection);
    ~SqlAppServer() override;

    db::Connection& connection() { return *m_connection; }

    QString driverName() const override;
    ProviderData providerOpen(const QString& provider, const QString& commandText,
                              const QList<ParamValue>& params, bool withRows) override;
    NamedValues providerApply(const QString& provider, const RowChange& change) override;
    int EjecutarSQL(const QList<Variant>& request, Variant& data, QString& error) override;
    TDateTime BuscarFechaServidor() override;
    int DiviPol(const QList<Variant>& request, QList<Variant>& result, QString& error) override;
    void Set_Appserver(const QString& protocolo, const QString& computador) override;
    int ProgramLogin(const QList<Variant>& request, QList<Variant>& answer,
                     QString& error) override;
    void AsignaEmpresa(const QList<Variant>& empresa) override;
    void ActualizarSalidas(const QString& programa) override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    bool inTransaction() const override;
    void savepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void lockUntilTransactionEnds(const QString& name) override;
    qint64 statementCount() const override;
    qint64 lostAccessCount() const override;
    QString lostAccessReason() const override;
    void checkpoint() override;
    bool tryLockResource(const QString& resource, qint32 id) override;
    void unlockResource(const QString& resource, qint32 id) override;

    // What the client told the server about itself (kept for the server's own records).
    const QString& protocol() const { return m_protocol; }
    const QString& computerName() const { return m_computer; }
    const Variant& company() const { return m_company; }

private:
    const ProviderDef& provider(const QString& name) const;
    struct ApplyShape;
    const ApplyShape& applyShape(const db::TableDef& table, const RowChange& change);

    std::unique_ptr<db::Connection> m_connection;
    std::map<std::pair<const db::TableDef*, int>, std::unique_ptr<ApplyShape>> m_shapes;
    QString m_protocol;
    QString m_computer;
    Variant m_company;
    // The last successful login: its user and the companies assigned to that user then.
    bool m_loggedIn = false;
    QString m_loginUser;
    QSet<qint64> m_loginCompanies;
};

// Runs a statement with named parameters on a connection and gives back its rows, typed by the
// table's columns (or by any schema column of the same name). Shared by the providers and by
// direct queries. Without rows the statement is wrapped so that the engine reads none.
ProviderData runQuery(db::Connection& connection, const QString& commandText,
                      const QList<ParamValue>& params, const QString& table = QString(),
                      bool withRows = true);

// Runs one statement: request[0] the text, request[1..] the values of its parameters in order of
// first appearance. Refuses a text with a second statement. Gives back the rows affected.
qint64 runCommand(db::Connection& connection, const QList<Variant>& request);

// A value read from the database as the suite's variant of the given field type.
Variant fromDatabase(const QVariant& value, FieldType type);
// The field type and size of a column: from the table when it has that column, else from any
// table of the schema with a column of that name, else unknown.
ColumnInfo describeColumn(const QString& column, const QString& table);

namespace msg {
QString unknownProvider(const QString& name);
QString readOnlyProvider(const QString& name);
QString severalStatements();
QString missingParameter(const QString& name);
QString parameterCount(qsizetype expected, qsizetype given);
QString rowChanged();
QString unknownColumn(const QString& column, const QString& table);
QString noExiste();
QString diviPolLevels();
QString loginRequestSize(qsizetype given);
QString loginOtherUser(const QString& user, const QString& connectionUser);
QString noProgramPermission(const QString& user, const QString& program);
QString companyNotAssigned(const QString& company, const QString& user);
} // namespace msg

} // namespace platform::appserver

#pragma once

#include "iappserver.h"
#include "params.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::dataset {

class SClientDataSet;
class SDCOMConnection;

// Where a field's value comes from. Only data fields are read from the statement's columns and
// stored; the others hold what onCalcFields gives them (lookups and aggregates included, which
// the dataset does not resolve by itself).
enum class FieldKind
{
    Data,
    Calculated,
    Lookup,
    Internal,
    Aggregate,
};

// A field declared before the dataset opens (the persistent fields of a form resource).
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters of a text field; 0 for no limit
    QString displayLabel;
    bool calculated = false; // the same as kind Calculated
    // An amount of money: shown with thousands separators and two decimals ("#,##0.00"), as the
    // suite's listings print money.
    bool currency = false;
    FieldKind kind = FieldKind::Data;
    bool visible = true; // shown by the grids and form views
    int tag = 0;         // free for the forms (1 marks a field typed in capitals)
    QString displayFormat =
        {};               // a FormatFloat / FormatDateTime pattern for showing; empty: default
    int displayWidth = 0; // characters a grid column gives the field; 0: from the size

    // The kind, with the calculated flag taken as kind Calculated.
    FieldKind effectiveKind() const
    {
        return kind == FieldKind::Data && calculated ? FieldKind::Calculated : kind;
    }
    bool operator==(const FieldDef&) const = default;
};

// One column of the current record.
class TField
{
public:
    TField(SClientDataSet* dataset, int index, FieldDef def);

    const QString& fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    int size() const { return m_def.size; }
    // Whether the value is computed rather than read and stored (every kind but data).
    bool calculated() const { return m_def.effectiveKind() != FieldKind::Data; }
    FieldKind kind() const { return m_def.effectiveKind(); }
    bool currency() const { return m_def.currency; }
    bool visible() const { return m_def.visible; }
    void setVisible(bool on) { m_def.visible = on; }
    int tag() const { return m_def.tag; }
    void setTag(int tag) { m_def.tag = tag; }
    const QString& displayFormat() const { return m_def.displayFormat; }
    void setDisplayFormat(const QString& format) { m_def.displayFormat = format; }
    int displayWidth() const { return m_def.displayWidth; }
    void setDisplayWidth(int width) { m_def.displayWidth = width; }
    QString displayLabel() const;
    void setDisplayLabel(const QString& label) { m_def.displayLabel = label; }
    int index() const { return m_index; }
    const FieldDef& def() const { return m_def; }

    Variant value() const;
    // Converted to the field's type; a text is cut to the field's size in characters. Raises
    // when the dataset is not being edited (calculated fields are set while they are computed).
    void setValue(const Variant& v);
    void clear() { setValue(Variant::null()); }
    bool isNull() const;

    QString asString() const;
    std::int64_t asInteger() const; // 0 when null
    double asFloat() const;         // 0 when null
    TDateTime asDateTime() const;   // day 0 when null
    QByteArray asBytes() const;
    void setAsString(const QString& v) { setValue(v); }
    void setAsInteger(std::int64_t v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(TDateTime v) { setValue(v); }

private:
    SClientDataSet* m_ds;
    int m_index;
    FieldDef m_def;
};

// A client dataset: a statement with named parameters sent to a provider of the application
// server, the rows it gave back in memory, a cursor over them, and edits that are stored through
// the provider. With AutoApply on (the default) a post or a deletion is stored at once, and a
// failed store raises at the post with the record still being edited. Without a remote server the
// dataset lives in memory only (createDataSet).
class SClientDataSet : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert,
    };
    using Event = std::function<void(SClientDataSet&)>;
    enum class StoredKind
    {
        Insert,
        Modify,
        Delete,
    };
    Q_ENUM(StoredKind)

    explicit SClientDataSet(QObject* owner = nullptr, const QString& name = QString());
    ~SClientDataSet() override;

    // --- Where the rows come from ---
    // The connection that datasets created afterwards start with (the module's main connection).
    static void setDefaultRemoteServer(SDCOMConnection* connection)
    {
        s_defaultRemote = connection;
    }
    static SDCOMConnection* defaultRemoteServer() { return s_defaultRemote; }
    void setRemoteServer(SDCOMConnection* connection) { m_remote = connection; }
    SDCOMConnection* remoteServer() const { return m_remote; }
    void setProviderName(const QString& name) { m_provider = name; }
    const QString& providerName() const { return m_provider; }
    // The table the rows are stored in: the provider's own table when it has one, else the one
    // table the statement reads (an alias after it allowed); empty for a join, a list of tables,
    // a sub-select or a union.
    QString tableName() const;
    // Either changes the statement the next open sends; the parameter list follows the names.
    void setCommandText(const QString& text);
    const QString& commandText() const { return m_commandText; }
    void setSQL(const QStringList& lines) { setCommandText(lines.join(QLatin1Char('\n'))); }
    QStringList SQL() const { return m_commandText.split(QLatin1Char('\n')); }
    TParams& Params() { return m_params; }
    const TParams& Params() const { return m_params; }
    TParam& paramByName(const QString& name) { return m_params.paramByName(name); }
    bool autoApply() const { return m_autoApply; }
    void setAutoApply(bool on) { m_autoApply = on; }
    // Rows an open fetches: -1 every row (the default), 0 none, only the fields (a dataset that
    // serves only to insert; the fields of a statement are asked for once). Other counts are
    // refused.
    int packetRecords() const { return m_packetRecords; }
    void setPacketRecords(int count);

    // --- Settings ---
    // A read-only dataset refuses to edit, insert, post and delete (msg::readOnly).
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    // With audit fields on, a post stamps ACT_USUA (the audit user), ACT_HORA (the server's
    // BuscarFechaServidor; the local clock without a server) and ACT_ESTA ("A" on insert, "M" on
    // edit) in the fields of those names the dataset has. Off by default.
    bool auditFields() const { return m_auditFields; }
    void setAuditFields(bool on) { m_auditFields = on; }
    const QString& auditUser() const { return m_auditUser; }
    void setAuditUser(const QString& user) { m_auditUser = user; }
    // Settings of the form resources, kept for whoever reads them; the dataset does nothing
    // with them.
    int company() const { return m_company; }
    void setCompany(int company) { m_company = company; }
    bool debugMode() const { return m_debugMode; }
    void setDebugMode(bool on) { m_debugMode = on; }

    // --- Controls ---
    // Nested: while any disable is not matched by an enable, dataChanged and scrolled are not
    // emitted; the last enable emits dataChanged once, so the controls show the final state.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // --- Fields ---
    void addFieldDef(const FieldDef& def);
    const QList<FieldDef>& fieldDefs() const { return m_defs; }
    void clearFieldDefs();
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    TField& field(int index);
    TField* findField(const QString& name);
    // Raises "Campo '<name>' no encontrado" when absent.
    TField& fieldByName(const QString& name);
    QStringList fieldNames() const;

    // --- Opening and moving ---
    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // An in-memory dataset with the declared fields and no rows.
    void createDataSet();
    State state() const { return m_state; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return static_cast<int>(m_view.size()); }
    int recNo() const { return m_cursor + 1; } // 1-based, 0 when empty
    void setRecNo(int recNo);
    // Moves to the first visible record whose fields ("A" or "A;B") equal the values.
    bool locate(const QString& fieldNames, const QList<Variant>& values);

    // A condition on the rows kept while Filtered is on: comparisons (=, <>, <, >, <=, >=) of a
    // field with a number or a quoted text, joined by "and" / "or" from left to right.
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filter; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- Editing ---
    void insert();
    void append();
    void edit();
    void cancel();
    void post();
    void remove(); // the record is deleted

    // Removes every row at once (in memory; nothing is stored).
    void emptyDataSet();

    int changeCount() const;
    // Stores the collected changes; gives back how many failed (those stay collected).
    int applyUpdates(int maxErrors = -1);
    // Stores every collected change inside one server transaction: all of them or none. The
    // first failure rolls the transaction back and raises its error, and every change stays
    // collected as it was, to be applied again or cancelled.
    void applyUpdatesAll();
    void cancelUpdates();

    // --- Data packets ---
    // The field metadata and the rows as an XML text (see docs/datapacket.md).
    QByteArray saveToXml() const;
    // Replaces fields and rows with those of a data packet; the dataset is left open in memory.
    void loadFromXml(const QByteArray& xml);

    // The value of a field in a visible record (0-based), without moving the cursor. Calculated
    // fields hold what they were last computed as.
    Variant valueAt(int record, int fieldIndex) const;

    // --- Events ---
    // A before-event that raises (EAbort to refuse silently) cancels the operation and leaves the
    // dataset as it was.
    Event beforeOpen, afterOpen, beforeClose, afterScroll, onNewRecord, onCalcFields, beforeEdit,
        beforeInsert, beforePost, afterPost, beforeDelete, afterDelete;

Q_SIGNALS:
    // The rows or fields changed as a whole: opened, closed, filtered, posted, deleted.
    void dataChanged();
    // The cursor moved to another record.
    void scrolled();
    // The record started or stopped being edited or inserted (edit, insert, append, cancel);
    // a post announces itself with dataChanged. Held back while the controls are disabled.
    void stateChanged();
    // A row reached the provider's table (at the post or delete with AutoApply, or in
    // applyUpdates): the table and the values of its key columns, as the row now stands (as it
    // was read, for a deletion). No other value of the row travels with it.
    void rowStored(platform::dataset::SClientDataSet::StoredKind kind, const QString& table,
                   const platform::appserver::NamedValues& keys);

private:
    friend class TField;
    enum class RowStatus
    {
        Unmodified,
        Inserted,
        Modified,
        Deleted,
    };
    struct Row
    {
        QList<Variant> values;
        QList<Variant> original;
        RowStatus status = RowStatus::Unmodified;
    };

    // Where open() gets its rows and where posted rows go; SQuery reads its own database.
    virtual appserver::ProviderData fetch();
    virtual appserver::NamedValues store(const appserver::RowChange& change);
    bool storesAtOnce() const;
    // Without a provider there is nowhere to store rows: changes are final at once.
    bool inMemory() const { return !m_remote || m_provider.isEmpty(); }

    QList<appserver::ParamValue> paramValues() const;
    // The fields a result of these columns gives: the declared ones, or one per column.
    QList<FieldDef> fieldDefsFor(const QList<appserver::ColumnInfo>& columns) const;
    bool fieldsAre(const QList<FieldDef>& defs) const;
    void buildFields(const QList<FieldDef>& defs);
    void setAsideFieldSet();
    bool resumeFieldSet(const QList<appserver::ColumnInfo>& columns);
    std::vector<int> sourceColumns(const QList<appserver::ColumnInfo>& columns) const;
    void rebuildView();
    // Reads the filter text into terms over the current fields (none while not filtered).
    void compileFilter();
    bool rowVisible(const Row& row) const;
    void moveTo(int viewIndex);
    void calcCurrent();
    Variant& slot(int fieldIndex);
    const Variant& currentValue(int fieldIndex) const;
    void requireActive() const;
    void requireBrowse();
    void startInsert(bool atEnd);
    appserver::RowChange changeOf(const Row& row, const QList<Variant>& values,
                                  appserver::RowChange::Kind kind) const;
    // What storing one changed row did: its kind of change, whether anything went to the
    // provider (a modification that changed no value does not) and the values it assigned.
    struct StoredRow
    {
        appserver::RowChange::Kind kind = appserver::RowChange::Kind::Update;
        bool stores = false;
        appserver::NamedValues assigned;
    };
    using StoredNotice = std::pair<StoredKind, QList<Variant>>;
    StoredRow storeRow(const Row& row);
    // The row as stored: with the values the provider assigned, unmodified, its original the
    // values it now has; what is to be told of it is added to `notices` (a deleted row is left
    // for the caller to remove).
    void settleRow(Row& row, const StoredRow& stored, QList<StoredNotice>& notices);
    void doScroll();
    void notifyDataChanged();
    void notifyStateChanged();
    void requireWritable() const;
    void stampAudit();
    void notifyStored(StoredKind kind, const QList<Variant>& values);

    static inline SDCOMConnection* s_defaultRemote = nullptr;
    QPointer<SDCOMConnection> m_remote = s_defaultRemote;
    QString m_provider;
    QString m_commandText;
    // tableName() for the provider and statement it was worked out for (asked at every store).
    mutable QString m_tableOfProvider;
    mutable QString m_tableOfCommand;
    mutable QString m_table;
    mutable bool m_tableKnown = false;
    TParams m_params;
    bool m_autoApply = true;
    int m_packetRecords = -1;
    // The columns a fieldless open last gave, and for which statement.
    QList<appserver::ColumnInfo> m_columns;
    QString m_columnsOf;
    QString m_columnsProvider;

    QList<FieldDef> m_defs;
    std::vector<std::unique_ptr<TField>> m_fields;
    // The columns and declarations of the last open, and where each field read its value.
    QList<appserver::ColumnInfo> m_openColumns;
    QList<FieldDef> m_openDefs;
    std::vector<int> m_openSource;
    QHash<QString, int> m_fieldIndex; // field names, as declared and in either case, to their index
    // The fields of other statements opened lately, with the columns and declarations they were
    // built for: a dataset that takes turns between a few statements builds each one's fields
    // once, and the field objects of each stay the same from one of its opens to the next.
    struct FieldSet
    {
        std::vector<std::unique_ptr<TField>> fields;
        QHash<QString, int> index;
        QList<appserver::ColumnInfo> columns;
        QList<FieldDef> defs;
        std::vector<int> source;
    };
    static constexpr std::size_t kOtherFieldSets = 4;
    std::vector<FieldSet> m_otherFieldSets;
    // Code asks for the same few field names over and over, most of them literals: the last
    // answers, by the address of the name's text, for as long as the fields stay the same.
    struct Lookup
    {
        QString name;
        TField* field = nullptr;
        quint64 fields = 0; // m_fieldsVersion when it was found
    };
    static constexpr int kLookupBits = 6;
    std::array<Lookup, std::size_t{1} << kLookupBits> m_lookups;
    quint64 m_fieldsVersion = 1; // changes whenever m_fields does
    QList<Row> m_rows;
    std::vector<int> m_view; // indexes into m_rows of the visible rows
    int m_cursor = -1;       // index into m_view
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    QList<Variant> m_buffer; // the record being edited or inserted
    int m_insertAt = -1;     // view position of a record being inserted
    bool m_calculating = false;
    bool m_readOnly = false;
    bool m_auditFields = false;
    QString m_auditUser;
    int m_company = 0;
    bool m_debugMode = false;
    int m_disabled = 0;
    bool m_pendingChange = false;

    QString m_filter;
    bool m_filtered = false;
    struct FilterTerm;
    std::vector<FilterTerm> m_filterTerms;
};

// The connection component: the application server object that datasets reach.
class SDCOMConnection : public QObject
{
    Q_OBJECT

public:
    explicit SDCOMConnection(QObject* owner = nullptr, const QString& name = QString());
    ~SDCOMConnection() override;

    void setAppServer(appserver::IAppServer* server) { m_server = server; }
    // Raises when no server is connected.
    appserver::IAppServer& AppServer() const;
    bool connected() const { return m_server != nullptr && m_connected; }
    void setConnected(bool on) { m_connected = on && m_server != nullptr; }

    // How the server is named. Plain settings the forms copy from the login data and read back;
    // the connection reaches its server through setAppServer whatever they say.
    QString computerName;
    QString serverGUID; // the module's application server
    QString serverName;
    QString ownServerGUID; // the alternative pair the login data also carries
    QString ownServerName;
    QString identityText; // the identity text of the server, as the login data carries it

private:
    appserver::IAppServer* m_server = nullptr;
    bool m_connected = false;
};

namespace msg {
QString fieldNotFound(const QString& name);
QString datasetClosed(const QString& name);
QString notEditing(const QString& name);
QString noRemoteServer(const QString& name);
QString notConnected();
QString packetRecords(int count);
QString emptyDataset(const QString& name);
QString badFilter(const QString& filter);
QString badDataPacket(const QString& reason);
QString packetTooManyFields(int maximum);
QString packetValuesExceedSize(qsizetype fields, qsizetype rows, qsizetype bytes);
QString packetFieldAfterRows();
QString readOnly(const QString& name);
QString transactionUndone(const QString& reason);
} // namespace msg

} // namespace platform::dataset

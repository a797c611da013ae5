/*
 * Keeps one provider's rows in memory, lets callers browse, filter and edit them, and sends the
 * changes to the application server. open() fetches columns and rows, builds or takes back the
 * fields and fills m_rows; m_view lists the indexes of the visible rows, and m_cursor is a
 * position in m_view, not in m_rows. Edits collect in m_buffer through TField::setValue until
 * post() moves them into a row. They are then stored at once or stay marked by row status for
 * applyUpdates or applyUpdatesAll. After rows are added or removed, rebuildView and then moveTo
 * must run.
 */
#include "clientdataset.h"

#include "clock.h"
#include "exceptions.h"
#include "paramscanner.h"
#include "sqlappserver.h"
#include "strutils.h"
#include "tabledef.h"

#include <algorithm>
#include <exception>

namespace platform::dataset {

using appserver::NamedValues;
using appserver::ProviderData;
using appserver::RowChange;

namespace msg {

QString fieldNotFound(const QString& name)
{
    return QStringLiteral("Campo '%1' no encontrado").arg(name);
}

QString datasetClosed(const QString& name)
{
    return QStringLiteral("%1: no se puede realizar la operación con el conjunto de datos cerrado")
        .arg(name);
}

QString notEditing(const QString& name)
{
    return QStringLiteral("%1: el conjunto de datos no está en modo de edición o inserción")
        .arg(name);
}

QString noRemoteServer(const QString& name)
{
    return QStringLiteral("%1: falta el servidor remoto o el nombre del proveedor").arg(name);
}

QString packetRecords(int count)
{
    return QStringLiteral(
               "PacketRecords %1 no admitido: -1 (todas las filas) o 0 (solo los campos)")
        .arg(count);
}

QString notConnected()
{
    return QStringLiteral("No hay conexión con el servidor de aplicaciones");
}

QString emptyDataset(const QString& name)
{
    return QStringLiteral("%1: no se puede realizar la operación en un conjunto de datos vacío")
        .arg(name);
}

QString badFilter(const QString& filter)
{
    return QStringLiteral("Filtro no válido: %1").arg(filter);
}

QString badDataPacket(const QString& reason)
{
    return QStringLiteral("Paquete de datos no válido: %1").arg(reason);
}

QString packetTooManyFields(int maximum)
{
    return badDataPacket(QStringLiteral("declara más de %1 campos").arg(maximum));
}

QString packetValuesExceedSize(qsizetype fields, qsizetype rows, qsizetype bytes)
{
    return badDataPacket(QStringLiteral("declara %1 campos y al menos %2 filas, más valores de los "
                                        "que caben en sus %3 bytes")
                             .arg(fields)
                             .arg(rows)
                             .arg(bytes));
}

QString packetFieldAfterRows()
{
    return badDataPacket(QStringLiteral("campo declarado después de las filas"));
}

QString readOnly(const QString& name)
{
    return QStringLiteral("%1: no se puede modificar un conjunto de datos de solo lectura")
        .arg(name);
}

QString transactionUndone(const QString& reason)
{
    return QStringLiteral("La base de datos deshizo toda la transacción en curso, no solo estos "
                          "cambios: %1")
        .arg(reason);
}

} // namespace msg

namespace {

// The words and signs of a statement, with texts in quotes and comments left out; a quoted name
// stays one word.
QStringList statementTokens(const QString& sql)
{
    // For example, "SELECT a.b FROM t WHERE c = 'x' -- note" gives SELECT, a.b, FROM, t, WHERE, c,
    // = and a single quote sign that stands for the text.
    QStringList tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // The dot belongs to a word, so schema.table comes out as one token and singleFromTable can
    // return it whole.
    const auto isWordChar = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') ||
               c == QLatin1Char('$') || c == QLatin1Char('#');
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed runs to the end of the statement.
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            // A text: '' inside it is a quote.
            ++i;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // The text leaves a mark behind, so the words before and after it do not become
            // neighbours. isName refuses the mark, so it cannot pass for a table or an alias.
            tokens << QStringLiteral("'");
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            // The quotes stay on the token, so a quoted name such as "from" is not mistaken for
            // the keyword by isWord.
            tokens << sql.mid(i, stop - i);
            i = stop;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens << sql.mid(start, i - start);
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    return tokens;
}

bool isWord(const QString& token, const char* word)
{
    return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isName(const QString& token)
{
    return !token.isEmpty() && (token.at(0).isLetter() || token.at(0) == QLatin1Char('_') ||
                                token.at(0) == QLatin1Char('"'));
}

// The one table a statement reads, or empty when it reads several, a sub-select or none.
QString singleFromTable(const QString& sql)
{
    // "SELECT * FROM clientes c WHERE id = 1" has FROM at token 2, so the table is token 3; c at
    // token 4 is skipped as an alias, and WHERE at token 5 is a clause, so the result is clientes.
    const QStringList tokens = statementTokens(sql);
    qsizetype from = -1;
    int selects = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        if (isWord(t, "SELECT"))
            ++selects;
        else if (isWord(t, "JOIN") || isWord(t, "UNION") || isWord(t, "INTERSECT") ||
                 isWord(t, "EXCEPT"))
            return {};
        else if (isWord(t, "FROM")) {
            // A second FROM gives up on the statement, whether it belongs to a sub-select or to a
            // function such as EXTRACT(YEAR FROM d).
            if (from >= 0)
                return {};
            from = i;
        }
    }
    // isName also turns away a parenthesis after FROM, which opens a sub-select or a list of
    // tables.
    if (selects != 1 || from < 0 || from + 1 >= tokens.size() || !isName(tokens.at(from + 1)))
        return {};
    static const char* const clauses[] = {"WHERE",  "GROUP", "ORDER",  "HAVING", "LIMIT",
                                          "OFFSET", "FOR",   "WINDOW", "FETCH"};
    const auto isClause = [](const QString& t) {
        for (const char* c : clauses)
            if (isWord(t, c))
                return true;
        return false;
    };
    const QString table = tokens.at(from + 1);
    qsizetype next = from + 2;
    // An alias, with or without AS.
    if (next < tokens.size() && isWord(tokens.at(next), "AS"))
        next += 2;
    else if (next < tokens.size() && isName(tokens.at(next)) && !isClause(tokens.at(next)))
        ++next;
    // An AS that ends the statement has no alias after it and puts next past the end of the list.
    if (next > tokens.size())
        return {};
    // In "FROM a, b" the token here is the comma, which is no clause, so a list of tables gives no
    // table.
    if (next < tokens.size() && !isClause(tokens.at(next)) && tokens.at(next) != QLatin1String(";"))
        return {};
    return table;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TField

TField::TField(SClientDataSet* dataset, int index, FieldDef def)
    : m_ds(dataset), m_index(index), m_def(std::move(def))
{}

QString TField::displayLabel() const
{
    return m_def.displayLabel.isEmpty() ? m_def.name : m_def.displayLabel;
}

// The field holds no value of its own. It reads through the dataset at its index, so the same
// object shows whichever record is current, or the edit buffer during an edit or insert.
Variant TField::value() const
{
    return m_ds->currentValue(m_index);
}

void TField::setValue(const Variant& v)
{
    // A calculated field may also be written outside an edit, but only while calcCurrent has
    // m_calculating set around onCalcFields.
    const bool editing = m_ds->m_state == SClientDataSet::State::Edit ||
                         m_ds->m_state == SClientDataSet::State::Insert;
    if (!editing && !(calculated() && m_ds->m_calculating))
        throw platform::Exception(msg::notEditing(m_ds->objectName()));
    // Empty is stored as Null, because rowVisible and locate test the stored values with isNull
    // alone.
    Variant stored = v.isEmpty() ? Variant::null() : coerce(v, m_def.type);
    // A text longer than the field is cut to its size, as every engine then stores it.
    if (m_def.size > 0 && stored.type() == Variant::Type::String) {
        const QString s = stored.toString();
        if (s.size() > m_def.size)
            stored = FirstCharacters(s, m_def.size);
    }
    // slot() picks the target: the edit buffer during an edit or insert, or the current row itself
    // for a calculated field in browse state.
    m_ds->slot(m_index) = stored;
}

bool TField::isNull() const
{
    const Variant v = value();
    return v.isNull() || v.isEmpty();
}

QString TField::asString() const
{
    return VarToStr(value());
}

std::int64_t TField::asInteger() const
{
    // Null is caught before toInt64, which would raise for it. The 0 returned looks the same as a
    // stored 0, so a caller who must tell them apart asks isNull first. asFloat, asDateTime and
    // asBytes work the same way.
    return isNull() ? 0 : value().toInt64();
}

double TField::asFloat() const
{
    return isNull() ? 0.0 : value().toDouble();
}

TDateTime TField::asDateTime() const
{
    return isNull() ? TDateTime() : value().toDateTime();
}

QByteArray TField::asBytes() const
{
    return isNull() ? QByteArray() : value().toBytes();
}

// ---------------------------------------------------------------------------------------------
// Filter

struct SClientDataSet::FilterTerm
{
    // How this term joins the result of the terms before it; rowVisible ignores it for the first
    // term.
    bool orWithPrevious = false;
    // Index into a row's values, valid for the fields that were current when compileFilter ran,
    // which is why open() compiles the filter again.
    int field = -1;
    QString op;
    Variant literal;
};

// ---------------------------------------------------------------------------------------------
// SClientDataSet

SClientDataSet::SClientDataSet(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

// Defined after FilterTerm, whose complete type is needed to destroy the stored filter terms.
SClientDataSet::~SClientDataSet() = default;

void SClientDataSet::setCommandText(const QString& text)
{
    // Reopening loops set the same text again and again; its parameters are already these.
    if (text == m_commandText && !text.isEmpty())
        return;
    m_commandText = text;
    m_params.syncNames(db::parseStatement(text).names);
}

QString SClientDataSet::tableName() const
{
    // The answer is kept for one pair of provider and command text. m_tableKnown is separate from
    // the name because "no single table" is also an answer worth keeping and is an empty string.
    if (m_tableKnown && m_tableOfProvider == m_provider && m_tableOfCommand == m_commandText)
        return m_table;
    QString table;
    for (const appserver::ProviderDef& p : appserver::knownProviders())
        if (p.name.compare(m_provider, Qt::CaseInsensitive) == 0) {
            table = p.table;
            break;
        }
    // The table of a known provider comes first; the statement is parsed only when the provider is
    // unknown or names no table.
    if (table.isEmpty())
        table = singleFromTable(m_commandText);
    m_tableOfProvider = m_provider;
    m_tableOfCommand = m_commandText;
    m_table = table;
    m_tableKnown = true;
    return table;
}

void SClientDataSet::enableControls()
{
    // A call without a matching disable is ignored, so the count cannot go below zero. With nested
    // disables only the outermost enable signals: at a count of 2, the first call emits nothing
    // and the second emits dataChanged once.
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0)
        Q_EMIT dataChanged();
}

void SClientDataSet::notifyDataChanged()
{
    if (!controlsDisabled())
        Q_EMIT dataChanged();
}

void SClientDataSet::notifyStateChanged()
{
    if (!controlsDisabled())
        Q_EMIT stateChanged();
}

void SClientDataSet::requireWritable() const
{
    if (m_readOnly)
        throw platform::Exception(msg::readOnly(objectName()));
}

void SClientDataSet::stampAudit()
{
    // The value comes as a function and is worked out only once the field is known to exist and
    // not to be calculated. A dataset without ACT_HORA therefore does not ask the server for its
    // time.
    const auto stamp = [this](const char* name, const auto& value) {
        TField* f = findField(QString::fromLatin1(name));
        if (f && !f->calculated())
            f->setValue(value());
    };
    stamp("ACT_USUA", [this] { return Variant(m_auditUser); });
    stamp("ACT_HORA", [this] {
        return Variant(m_remote ? m_remote->AppServer().BuscarFechaServidor() : Now());
    });
    // setValue needs edit or insert state, so post() calls this before it leaves that state; the
    // state also decides between "A" for a new row and "M" for a changed one.
    const bool inserting = m_state == State::Insert;
    stamp("ACT_ESTA",
          [inserting] { return Variant(inserting ? QStringLiteral("A") : QStringLiteral("M")); });
}

void SClientDataSet::notifyStored(StoredKind kind, const QList<Variant>& values)
{
    const QString table = tableName();
    NamedValues keys;
    // The keys come from the values passed in, by field index, and not from the current record, so
    // this also works for a row that has been deleted. A table without a definition, or key
    // columns without a field, leave keys out of the list.
    if (const db::TableDef* def = db::findTable(table))
        for (const QString& key : def->primaryKey)
            if (const TField* f = findField(key); f && !f->calculated())
                keys.append({key, values.at(f->index())});
    Q_EMIT rowStored(kind, table, keys);
}

void SClientDataSet::addFieldDef(const FieldDef& def)
{
    // Going through m_defs by non-const reference detaches it from the copy in m_openDefs, so the
    // next open() no longer sees the two as shared and looks at the declarations again. A
    // definition of the same name, whatever its case, is replaced in its place.
    for (FieldDef& d : m_defs)
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = def;
            return;
        }
    m_defs.append(def);
}

void SClientDataSet::clearFieldDefs()
{
    if (active())
        close();
    m_defs.clear();
}

TField& SClientDataSet::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw platform::Exception(msg::fieldNotFound(QString::number(index)));
    return *m_fields[static_cast<std::size_t>(index)];
}

TField* SClientDataSet::findField(const QString& name)
{
    // The address only chooses the slot (its bits mixed, as literals lie side by side); the
    // name itself must match.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<quintptr>(name.constData()));
    // The version is compared before the name, because a slot filled before the fields were
    // replaced may hold a pointer to a destroyed field. Names that were not found are remembered
    // too, as a null pointer.
    Lookup& last = m_lookups[(address * 0x9E3779B97F4A7C15ULL) >> (64 - kLookupBits)];
    if (last.fields == m_fieldsVersion && last.name == name)
        return last.field;
    // m_fieldIndex holds the declared, upper-case and lower-case spellings; any other mix, such as
    // "Act_Usua", is found through its upper-case form.
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(name.toUpper());
    TField* found =
        it == m_fieldIndex.constEnd() ? nullptr : m_fields[static_cast<std::size_t>(*it)].get();
    last = {name, found, m_fieldsVersion};
    return found;
}

TField& SClientDataSet::fieldByName(const QString& name)
{
    if (TField* f = findField(name))
        return *f;
    throw platform::Exception(msg::fieldNotFound(name));
}

QStringList SClientDataSet::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names << f->fieldName();
    return names;
}

QList<appserver::ParamValue> SClientDataSet::paramValues() const
{
    QList<appserver::ParamValue> values;
    for (const TParam& p : m_params.items())
        values.append({p.name(), p.dataType(), p.value()});
    return values;
}

ProviderData SClientDataSet::fetch()
{
    if (!m_remote || m_provider.isEmpty())
        throw platform::Exception(msg::noRemoteServer(objectName()));
    // -1 asks for columns and rows on each call; 0 goes on below and gives the columns with no
    // rows.
    if (m_packetRecords != 0)
        return m_remote->AppServer().providerOpen(m_provider, m_commandText, paramValues(), true);
    // The columns of a statement do not change with its values: asked once per statement.
    if (m_columnsOf != m_commandText || m_columnsProvider != m_provider) {
        // The two keys are set after the call, so when it raises they still describe the columns
        // kept from before. Handing out the same m_columns each time also lets open() recognise
        // the list as shared.
        m_columns = m_remote->AppServer()
                        .providerOpen(m_provider, m_commandText, paramValues(), false)
                        .columns;
        m_columnsOf = m_commandText;
        m_columnsProvider = m_provider;
    }
    return appserver::ProviderData{m_columns, {}};
}

void SClientDataSet::setPacketRecords(int count)
{
    if (count != -1 && count != 0)
        throw platform::Exception(msg::packetRecords(count));
    m_packetRecords = count;
}

NamedValues SClientDataSet::store(const RowChange& change)
{
    // Returns names with values that the server assigned to the row. The caller must have checked
    // that m_remote is set, as storesAtOnce, applyUpdates and applyUpdatesAll do.
    return m_remote->AppServer().providerApply(m_provider, change);
}

bool SClientDataSet::storesAtOnce() const
{
    // When this is false and the dataset is not in memory, post() and remove() keep the change in
    // the row's status until the updates are applied.
    return m_autoApply && m_remote != nullptr && !m_provider.isEmpty();
}

QList<FieldDef> SClientDataSet::fieldDefsFor(const QList<appserver::ColumnInfo>& columns) const
{
    // Declared fields decide the record; result columns without a field are not kept.
    if (!m_defs.isEmpty())
        return m_defs;
    QList<FieldDef> defs;
    defs.reserve(columns.size());
    for (const appserver::ColumnInfo& c : columns) {
        FieldDef d;
        d.name = c.name;
        // A column whose type the server could not tell becomes a String field, so its values are
        // coerced to text.
        d.type = c.type == FieldType::Unknown ? FieldType::String : c.type;
        d.size = c.size;
        defs.append(d);
    }
    return defs;
}

bool SClientDataSet::fieldsAre(const QList<FieldDef>& defs) const
{
    // Order counts as well as content, since a field's index is its position in every row's
    // values.
    bool same = static_cast<qsizetype>(m_fields.size()) == defs.size();
    for (qsizetype i = 0; same && i < defs.size(); ++i)
        same = m_fields[static_cast<std::size_t>(i)]->def() == defs.at(i);
    return same;
}

void SClientDataSet::buildFields(const QList<FieldDef>& defs)
{
    // Opening the same fields again keeps the field objects, so references to them stay good.
    if (fieldsAre(defs))
        return;
    // Raised before the fields are destroyed, which voids the pointers that findField keeps in
    // m_lookups.
    ++m_fieldsVersion;
    m_fields.clear();
    m_fieldIndex.clear();
    for (const FieldDef& d : defs) {
        // The name as declared, in capitals and in small letters (the spellings code uses);
        // the first of a name wins.
        for (const QString& key : {d.name, d.name.toUpper(), d.name.toLower()})
            if (!m_fieldIndex.contains(key))
                m_fieldIndex.insert(key, fieldCount());
        // fieldCount() is read before the field is added, so it is the position the field will
        // take, the same number just entered in m_fieldIndex.
        m_fields.push_back(std::make_unique<TField>(this, fieldCount(), d));
    }
}

// Keeps the current fields, built by an open, for a later open of the same columns.
void SClientDataSet::setAsideFieldSet()
{
    // An empty m_openColumns means the fields came from createDataSet or from an open that failed
    // halfway. There would be no column list to find them by later, so they are not kept.
    if (m_fields.empty() || m_openColumns.isEmpty())
        return;
    ++m_fieldsVersion;
    // When the store is full the oldest set goes, and references to its fields end with it.
    if (m_otherFieldSets.size() >= kOtherFieldSets)
        m_otherFieldSets.erase(m_otherFieldSets.begin());
    m_otherFieldSets.push_back({std::move(m_fields), std::move(m_fieldIndex),
                                std::move(m_openColumns), std::move(m_openDefs),
                                std::move(m_openSource)});
    // A moved-from container has no guaranteed content, so each is emptied explicitly before the
    // dataset goes on using it.
    m_fields.clear();
    m_fieldIndex.clear();
    m_openColumns.clear();
    m_openDefs.clear();
    m_openSource.clear();
}

// Takes back the fields set aside for these columns on the current declarations, if any.
bool SClientDataSet::resumeFieldSet(const QList<appserver::ColumnInfo>& columns)
{
    if (columns.isEmpty())
        return false;
    const auto it =
        std::find_if(m_otherFieldSets.begin(), m_otherFieldSets.end(), [&](const FieldSet& s) {
            // Shared means the same list in memory, not one with equal content. The set keeps its
            // own reference to both lists, so their memory cannot be reused for others while the
            // set exists.
            return s.columns.isSharedWith(columns) && s.defs.isSharedWith(m_defs);
        });
    if (it == m_otherFieldSets.end())
        return false;
    // Taken out before setAsideFieldSet runs, because that call adds to the same container and may
    // drop its oldest entry, which would invalidate the iterator.
    FieldSet found = std::move(*it);
    m_otherFieldSets.erase(it);
    setAsideFieldSet();
    ++m_fieldsVersion;
    m_fields = std::move(found.fields);
    m_fieldIndex = std::move(found.index);
    m_openColumns = std::move(found.columns);
    m_openDefs = std::move(found.defs);
    m_openSource = std::move(found.source);
    return true;
}

// Where each field's value sits in a result row of these columns; -1 for calculated fields.
std::vector<int> SClientDataSet::sourceColumns(const QList<appserver::ColumnInfo>& columns) const
{
    // With fields NAME and TOTAL, the second calculated, and columns ID and NAME, the result is
    // {1, -1}: NAME reads column 1 and TOTAL reads none.
    std::vector<int> source(m_fields.size(), -1);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        auto it = m_fieldIndex.constFind(columns.at(c).name);
        if (it == m_fieldIndex.constEnd())
            it = m_fieldIndex.constFind(columns.at(c).name.toUpper());
        // The test for a negative entry lets the first of several columns with the same name win.
        if (it != m_fieldIndex.constEnd() && source[static_cast<std::size_t>(*it)] < 0)
            source[static_cast<std::size_t>(*it)] = static_cast<int>(c);
    }
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        // A calculated field gets -1 even when the result has a column of its name, so open()
        // starts it as Null.
        if (m_fields[f]->calculated()) {
            source[f] = -1;
            continue;
        }
        // A second field of the same name reads the same column as the first.
        for (qsizetype c = 0; source[f] < 0 && c < columns.size(); ++c)
            if (columns.at(c).name.compare(m_fields[f]->fieldName(), Qt::CaseInsensitive) == 0) {
                source[f] = static_cast<int>(c);
                break;
            }
        // A declared field that the result does not deliver fails the open, instead of showing
        // Null in each row.
        if (source[f] < 0)
            throw platform::Exception(msg::fieldNotFound(m_fields[f]->fieldName()));
    }
    return source;
}

void SClientDataSet::open()
{
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    // Runs while the dataset is still closed, so a failed fetch leaves the old fields and the
    // Inactive state as they were.
    ProviderData data = fetch();
    // The server hands out one shared column list per statement, so a reopen of the same
    // statement on the same declarations finds its fields and their columns as they were.
    if (m_fields.empty() || !data.columns.isSharedWith(m_openColumns) ||
        !m_defs.isSharedWith(m_openDefs)) {
        if (!resumeFieldSet(data.columns)) {
            const QList<FieldDef> defs = fieldDefsFor(data.columns);
            if (!fieldsAre(defs))
                setAsideFieldSet();
            // Emptied first and set again only after sourceColumns has succeeded. If that raises
            // because a column is missing, the next open does not take the half-prepared fields
            // for finished ones.
            m_openColumns.clear();
            buildFields(defs);
            m_openSource = sourceColumns(data.columns);
            m_openColumns = data.columns;
            m_openDefs = m_defs;
        }
    }
    const std::vector<int>& source = m_openSource;
    // A filter switched on while the dataset was closed applies from the first open, and the
    // fields it names are those of this open; a filter that does not read fails the open, which
    // leaves the dataset closed.
    compileFilter();
    m_rows.clear();
    m_rows.reserve(data.rows.size());
    // Each row the server read is let go once it is the dataset's: the result is never held
    // twice whole.
    for (QList<Variant>& r : data.rows) {
        Row row;
        row.values.reserve(static_cast<qsizetype>(m_fields.size()));
        for (std::size_t f = 0; f < m_fields.size(); ++f) {
            if (source[f] < 0) {
                row.values << Variant::null();
                continue;
            }
            Variant v = r.at(source[f]);
            // Stored values have the type of their field from the start, so changeOf, which
            // compares without conversion, does not report a change merely because the server used
            // another number type.
            row.values << (v.isNull() ? v : coerce(v, m_fields[f]->dataType()));
        }
        // QList shares its data until one copy is written to, so an unchanged row does not hold
        // its values twice.
        row.original = row.values;
        m_rows << std::move(row);
        r = QList<Variant>();
    }
    // Set before the handlers and first(), which raise or read Null on an inactive dataset.
    m_state = State::Browse;
    rebuildView();
    if (afterOpen)
        afterOpen(*this);
    // Puts the cursor on the first record wherever afterOpen left it, and posts an edit the
    // handler may have left pending, since first() goes through requireBrowse.
    first();
    notifyDataChanged();
}

void SClientDataSet::createDataSet()
{
    close();
    // Marks the fields as not coming from a server result, so a later open() does not take them
    // for the fields of its columns. The fields themselves come from the declarations alone.
    m_openColumns.clear();
    buildFields(fieldDefsFor({}));
    m_rows.clear();
    m_state = State::Browse;
    rebuildView();
    first();
    notifyDataChanged();
}

void SClientDataSet::close()
{
    if (!active())
        return;
    // The handler runs while the rows and the current record can still be read. Afterwards a
    // pending edit and changes not yet applied are discarded with the rows, while the fields stay
    // for the next open.
    if (beforeClose)
        beforeClose(*this);
    m_state = State::Inactive;
    m_rows.clear();
    m_view.clear();
    m_buffer.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    notifyDataChanged();
}

Variant SClientDataSet::valueAt(int record, int fieldIndex) const
{
    // record counts visible rows from 0. A position or field out of range gives Null instead of an
    // error, and values still in the edit buffer are not seen here.
    if (record < 0 || record >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return Variant::null();
    return m_rows.at(m_view[static_cast<std::size_t>(record)]).values.at(fieldIndex);
}

void SClientDataSet::requireActive() const
{
    if (!active())
        throw platform::Exception(msg::datasetClosed(objectName()));
}

void SClientDataSet::requireBrowse()
{
    requireActive();
    // Moving away from a record therefore saves it. If post() raises, the move does not happen and
    // the edit stays open.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

bool SClientDataSet::rowVisible(const Row& row) const
{
    // Deleted rows stay in m_rows, hidden, because applyUpdates still has to send them.
    if (row.status == RowStatus::Deleted)
        return false;
    if (!m_filtered || m_filterTerms.empty())
        return true;
    bool result = true;
    bool firstTerm = true;
    // Terms are joined strictly from left to right, with no precedence of "and" over "or": for "a
    // or b and c" with true, false, false, true or false gives true, and then true and false gives
    // false.
    for (const FilterTerm& t : m_filterTerms) {
        const Variant& v = row.values.at(t.field);
        bool ok = false;
        // A Null field fails its term whatever the operator, "<>" included.
        if (!v.isNull()) {
            const auto c = VarCompare(v, t.literal);
            if (t.op == QLatin1String("="))
                ok = c == 0;
            else if (t.op == QLatin1String("<>"))
                ok = c != 0;
            else if (t.op == QLatin1String("<"))
                ok = c < 0;
            else if (t.op == QLatin1String(">"))
                ok = c > 0;
            else if (t.op == QLatin1String("<="))
                ok = c <= 0;
            else if (t.op == QLatin1String(">="))
                ok = c >= 0;
        }
        if (firstTerm)
            result = ok;
        else
            result = t.orWithPrevious ? (result || ok) : (result && ok);
        firstTerm = false;
    }
    return result;
}

void SClientDataSet::rebuildView()
{
    // The view keeps the order of m_rows. m_cursor is not touched and may now point past the end
    // or to another row, so callers follow with moveTo.
    m_view.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (rowVisible(m_rows.at(i)))
            m_view.push_back(static_cast<int>(i));
}

void SClientDataSet::calcCurrent()
{
    if (!onCalcFields || m_cursor < 0)
        return;
    bool any = false;
    for (const auto& f : m_fields)
        any = any || f->calculated();
    if (!any)
        return;
    // The flag lets TField::setValue write calculated fields outside an edit. It is cleared on the
    // way out of an exception too, or later writes would wrongly be let through.
    m_calculating = true;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_calculating = false;
        throw;
    }
    m_calculating = false;
}

void SClientDataSet::moveTo(int viewIndex)
{
    if (m_view.empty()) {
        m_cursor = -1;
        m_eof = m_bof = true;
        return;
    }
    // With 5 visible rows, position 9 becomes 4 and -1 becomes 0. m_bof and m_eof are left for the
    // caller to set when there are rows, since they depend on how the cursor got there.
    m_cursor = std::clamp(viewIndex, 0, static_cast<int>(m_view.size()) - 1);
    calcCurrent();
}

void SClientDataSet::doScroll()
{
    if (afterScroll)
        afterScroll(*this);
    if (!controlsDisabled())
        Q_EMIT scrolled();
}

void SClientDataSet::first()
{
    requireBrowse();
    moveTo(0);
    m_bof = true;
    // On a view without rows both ends are true at once, so a loop that runs until the end does
    // not start.
    m_eof = m_view.empty();
    doScroll();
}

void SClientDataSet::last()
{
    requireBrowse();
    moveTo(static_cast<int>(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
    doScroll();
}

void SClientDataSet::next()
{
    requireBrowse();
    if (m_view.empty() || m_cursor + 1 >= static_cast<int>(m_view.size())) {
        // The cursor stays on the last row and no scroll is reported. A loop that calls next()
        // until the end therefore handles the last row once before it sees m_eof.
        m_eof = true;
        return;
    }
    moveTo(m_cursor + 1);
    m_bof = false;
    m_eof = false;
    doScroll();
}

void SClientDataSet::prior()
{
    requireBrowse();
    if (m_cursor <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_cursor - 1);
    m_bof = false;
    m_eof = false;
    doScroll();
}

void SClientDataSet::setRecNo(int recNo)
{
    requireBrowse();
    if (m_view.empty())
        return;
    // recNo counts from 1. moveTo limits it, so 0 leads to the first record and a number past the
    // end to the last.
    moveTo(recNo - 1);
    m_bof = m_cursor == 0;
    m_eof = false;
    doScroll();
}

bool SClientDataSet::locate(const QString& names, const QList<Variant>& values)
{
    requireBrowse();
    const QStringList list = names.split(QLatin1Char(';'));
    std::vector<int> idx;
    // An unknown name raises before any row is looked at.
    for (const QString& n : list)
        idx.push_back(fieldByName(n.trimmed()).index());
    for (std::size_t v = 0; v < m_view.size(); ++v) {
        const Row& row = m_rows.at(m_view[v]);
        bool match = true;
        for (std::size_t k = 0; k < idx.size() && match; ++k) {
            const Variant& have = row.values.at(idx[k]);
            // A name without a value of its own looks for Null; surplus values are ignored.
            const Variant want = k < static_cast<std::size_t>(values.size())
                                     ? values.at(static_cast<qsizetype>(k))
                                     : Variant::null();
            // Null matches Null and nothing else. It has to be decided here, because VarCompare
            // calls anything against Null unordered.
            if (have.isNull() || want.isNull())
                match = have.isNull() && want.isNull();
            else
                match =
                    VarCompare(
                        have,
                        coerce(want, m_fields[static_cast<std::size_t>(idx[k])]->dataType())) == 0;
        }
        if (match) {
            moveTo(static_cast<int>(v));
            m_eof = m_bof = false;
            doScroll();
            return true;
        }
    }
    // The search goes over the visible rows from the first, and without a match the cursor stays
    // where it was.
    return false;
}

void SClientDataSet::setFilter(const QString& filter)
{
    m_filter = filter;
    // The old terms belong to the old text. While the dataset is closed or the filter is off, the
    // new text is parsed later, by open() or setFiltered.
    m_filterTerms.clear();
    if (active() && m_filtered) {
        setFiltered(true);
    }
}

void SClientDataSet::setFiltered(bool on)
{
    m_filtered = on;
    if (!active())
        return;
    compileFilter();
    rebuildView();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.empty();
    notifyDataChanged();
}

void SClientDataSet::compileFilter()
{
    m_filterTerms.clear();
    // Without terms rowVisible shows every row that is not deleted, so a blank filter works like
    // none.
    if (m_filtered && !Trim(m_filter).isEmpty()) {
        // field op literal [and|or field op literal]...
        const QString f = m_filter;
        qsizetype i = 0;
        const auto skip = [&] {
            while (i < f.size() && f.at(i).isSpace())
                ++i;
        };
        bool orNext = false;
        while (true) {
            skip();
            const qsizetype start = i;
            while (i < f.size() && (f.at(i).isLetterOrNumber() || f.at(i) == QLatin1Char('_')))
                ++i;
            const QString name = f.mid(start, i - start);
            // Names are looked up among the fields already built, so this must run after the
            // fields of an open are in place. A null result is refused further down, once the term
            // has been read.
            TField* field = findField(name);
            skip();
            QString op;
            // Gathers any run of the three signs, so a misspelling such as "=<" arrives whole and
            // is refused by the list of operators.
            while (i < f.size() && QStringLiteral("<>=").contains(f.at(i)))
                op += f.at(i++);
            skip();
            Variant literal;
            if (i < f.size() && f.at(i) == QLatin1Char('\'')) {
                const qsizetype close = f.indexOf(QLatin1Char('\''), i + 1);
                if (close < 0)
                    throw platform::Exception(msg::badFilter(m_filter));
                literal = f.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype s = i;
                while (i < f.size() && !f.at(i).isSpace())
                    ++i;
                bool ok = false;
                const double d = f.mid(s, i - s).toDouble(&ok);
                if (!ok)
                    throw platform::Exception(msg::badFilter(m_filter));
                literal = d;
            }
            static const QStringList ops = {QStringLiteral("="),  QStringLiteral("<>"),
                                            QStringLiteral("<"),  QStringLiteral(">"),
                                            QStringLiteral("<="), QStringLiteral(">=")};
            if (!field || !ops.contains(op))
                throw platform::Exception(msg::badFilter(m_filter));
            // "EDAD >= 18 and CIUDAD = 'Lugo'" leaves two terms: EDAD with ">=" and 18.0, and
            // CIUDAD with "=" and the text Lugo, both with orWithPrevious false.
            m_filterTerms.push_back({orNext, field->index(), op, literal});
            skip();
            if (i >= f.size())
                break;
            const qsizetype w = i;
            while (i < f.size() && f.at(i).isLetter())
                ++i;
            const QString word = f.mid(w, i - w).toLower();
            if (word != QLatin1String("and") && word != QLatin1String("or"))
                throw platform::Exception(msg::badFilter(m_filter));
            // Goes round for another term. A filter that ends in "and" or "or" fails there,
            // because the missing literal does not read as a number.
            orNext = word == QLatin1String("or");
        }
    }
}

Variant& SClientDataSet::slot(int fieldIndex)
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[fieldIndex];
    if (m_cursor < 0)
        throw platform::Exception(msg::emptyDataset(objectName()));
    // Reached in browse state, where calcCurrent lets onCalcFields write calculated values
    // straight into the stored row.
    return m_rows[m_view[static_cast<std::size_t>(m_cursor)]].values[fieldIndex];
}

const Variant& SClientDataSet::currentValue(int fieldIndex) const
{
    // Static, because the method returns a reference, which must outlive the call. References to
    // the buffer or a row hold only until those change; TField::value copies at once.
    static const Variant none = Variant::null();
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(fieldIndex);
    if (m_state == State::Inactive || m_cursor < 0)
        return none;
    return m_rows.at(m_view[static_cast<std::size_t>(m_cursor)]).values.at(fieldIndex);
}

void SClientDataSet::startInsert(bool atEnd)
{
    requireActive();
    requireWritable();
    requireBrowse();
    if (beforeInsert)
        beforeInsert(*this);
    // During the insert, reads and writes of fields go to this buffer; no row exists in m_rows
    // until post() succeeds.
    m_buffer = QList<Variant>(fieldCount(), Variant::null());
    // A position in the view: before the current record, or past the last one for append and for
    // an empty view. post() turns it into an index of m_rows.
    m_insertAt = atEnd || m_cursor < 0 ? static_cast<int>(m_view.size()) : m_cursor;
    m_state = State::Insert;
    // The state is already Insert, so the handler can fill in default values through the fields.
    if (onNewRecord)
        onNewRecord(*this);
    notifyStateChanged();
}

void SClientDataSet::insert()
{
    startInsert(false);
}

void SClientDataSet::append()
{
    startInsert(true);
}

void SClientDataSet::edit()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_cursor < 0)
        throw platform::Exception(msg::emptyDataset(objectName()));
    requireWritable();
    if (beforeEdit)
        beforeEdit(*this);
    // Editing works on a copy, so cancel() only has to drop the buffer, and the row keeps its
    // values if the post fails.
    m_buffer = m_rows.at(m_view[static_cast<std::size_t>(m_cursor)]).values;
    m_state = State::Edit;
    notifyStateChanged();
}

void SClientDataSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_buffer.clear();
    m_state = State::Browse;
    // The cursor did not move during the edit or insert; going to the same place works out the
    // calculated fields of that record again.
    moveTo(m_cursor);
    notifyStateChanged();
}

// An insert carries the values of the stored fields, a delete their original values, and an update
// both the originals and the values that differ. Changing the row {1, "A"} to {1, "B"} sends one
// new value, "B", and the originals 1 and "A". Calculated fields are left out, as they have no
// column.
RowChange SClientDataSet::changeOf(const Row& row, const QList<Variant>& values,
                                   RowChange::Kind kind) const
{
    RowChange change;
    change.kind = kind;
    const auto fields = static_cast<qsizetype>(m_fields.size());
    if (kind == RowChange::Kind::Insert)
        change.values.reserve(fields);
    else
        change.original.reserve(fields);
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        const TField& field = *m_fields[f];
        if (field.calculated())
            continue;
        const auto i = static_cast<qsizetype>(f);
        if (kind == RowChange::Kind::Insert ||
            (kind == RowChange::Kind::Update && !(values.at(i) == row.original.at(i))))
            change.values.append({field.fieldName(), values.at(i)});
        if (kind != RowChange::Kind::Insert)
            change.original.append({field.fieldName(), row.original.at(i)});
    }
    return change;
}

void SClientDataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    requireWritable();
    if (beforePost)
        beforePost(*this);
    // Comes after beforePost, so the audit fields get their stamp whatever the handler put into
    // them.
    if (m_auditFields)
        stampAudit();
    QList<Variant> stored; // the row as it reached its table, when it did
    StoredKind storedKind = StoredKind::Insert;
    if (m_state == State::Insert) {
        Row row;
        row.values = m_buffer;
        // Stays so when the insert waits for applyUpdates. The two branches below reset it, since
        // nothing is then left to send.
        row.status = RowStatus::Inserted;
        if (storesAtOnce()) {
            // Raises with the record still in insert state when the store fails.
            for (const auto& [name, v] : store(changeOf(row, row.values, RowChange::Kind::Insert)))
                if (TField* f = findField(name))
                    row.values[f->index()] = coerce(v, f->dataType());
            row.status = RowStatus::Unmodified;
            stored = row.values;
        } else if (inMemory()) {
            row.status = RowStatus::Unmodified;
        }
        row.original = row.values;
        const int at = m_insertAt;
        // With the view {0, 2, 5} and position 1, the new row goes to index 2 of m_rows and the
        // old row 2 moves to 3. A position past the view goes to the end of m_rows, behind hidden
        // rows as well.
        const int rowIndex = at < static_cast<int>(m_view.size())
                                 ? m_view[static_cast<std::size_t>(at)]
                                 : static_cast<int>(m_rows.size());
        m_rows.insert(rowIndex, std::move(row));
        // Back to browse before moveTo, so that calculated values go into the row and not into the
        // buffer that is about to be emptied.
        m_state = State::Browse;
        m_buffer.clear();
        rebuildView();
        // The new row stays current even when a filter hides it from later moves.
        int pos = 0;
        for (std::size_t v = 0; v < m_view.size(); ++v)
            if (m_view[v] == rowIndex)
                pos = static_cast<int>(v);
        moveTo(pos);
    } else {
        Row& row = m_rows[m_view[static_cast<std::size_t>(m_cursor)]];
        if (storesAtOnce()) {
            const RowChange change = changeOf(row, m_buffer, RowChange::Kind::Update);
            // Nothing differs from the original, so the server is not asked, stored stays empty
            // and no rowStored is sent.
            if (!change.values.isEmpty()) {
                store(change);
                stored = m_buffer;
                storedKind = StoredKind::Modify;
            }
            row.values = m_buffer;
            row.original = m_buffer;
        } else if (inMemory()) {
            row.values = m_buffer;
            row.original = m_buffer;
        } else {
            row.values = m_buffer;
            // A row still marked Inserted keeps that status: the server does not know it yet, so
            // it must go out as an insert with its latest values.
            if (row.status == RowStatus::Unmodified)
                row.status = RowStatus::Modified;
        }
        m_state = State::Browse;
        m_buffer.clear();
        moveTo(m_cursor);
    }
    m_eof = m_bof = false;
    // Sent after the row, view and cursor have been updated, so a listener may read the dataset.
    if (!stored.isEmpty())
        notifyStored(storedKind, stored);
    if (afterPost)
        afterPost(*this);
    notifyDataChanged();
}

void SClientDataSet::remove()
{
    requireActive();
    requireWritable();
    if (m_state == State::Insert) {
        // A record that was never posted is simply given up; nothing is deleted and beforeDelete
        // does not run.
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_cursor < 0)
        throw platform::Exception(msg::emptyDataset(objectName()));
    if (beforeDelete)
        beforeDelete(*this);
    const int rowIndex = m_view[static_cast<std::size_t>(m_cursor)];
    Row& row = m_rows[rowIndex];
    QList<Variant> stored;
    if (storesAtOnce()) {
        store(changeOf(row, row.values, RowChange::Kind::Delete));
        // Copied before the row is removed, because the reference row is no longer valid
        // afterwards. If the store raises, the row is still in place.
        stored = row.original;
        m_rows.removeAt(rowIndex);
    } else if (row.status == RowStatus::Inserted || inMemory()) {
        // The server never received this row, or there is none, so no deletion has to be
        // remembered.
        m_rows.removeAt(rowIndex);
    } else {
        row.status = RowStatus::Deleted;
    }
    // The next record moves up into the same position. Of 3 records, deleting position 1 leaves
    // the cursor on the former third; deleting position 2 puts it on position 1 with m_eof set, so
    // a loop that deletes forward ends.
    const int keep = m_cursor;
    rebuildView();
    moveTo(keep);
    m_eof = m_view.empty() || keep >= static_cast<int>(m_view.size());
    m_bof = m_view.empty();
    if (!stored.isEmpty())
        notifyStored(StoredKind::Delete, stored);
    if (afterDelete)
        afterDelete(*this);
    notifyDataChanged();
}

void SClientDataSet::emptyDataSet()
{
    requireActive();
    cancel();
    // The rows are dropped locally without being marked as deleted, so a later applyUpdates sends
    // nothing for them.
    m_rows.clear();
    rebuildView();
    moveTo(0);
    m_bof = m_eof = true;
    notifyDataChanged();
}

int SClientDataSet::changeCount() const
{
    int n = 0;
    // Deleted rows count although they are hidden; an edit still in the buffer does not count
    // until it is posted.
    for (const Row& r : m_rows)
        n += r.status != RowStatus::Unmodified ? 1 : 0;
    return n;
}

SClientDataSet::StoredRow SClientDataSet::storeRow(const Row& row)
{
    StoredRow s;
    // Whatever is not Inserted or Modified is taken as a deletion, so the caller must skip
    // unmodified rows first, as both apply methods do.
    s.kind = row.status == RowStatus::Inserted   ? RowChange::Kind::Insert
             : row.status == RowStatus::Modified ? RowChange::Kind::Update
                                                 : RowChange::Kind::Delete;
    const RowChange change = changeOf(row, row.values, s.kind);
    // A row marked Modified whose values are back at their originals has nothing to send;
    // settleRow then only resets its status. The row itself is not changed here.
    s.stores = !(s.kind == RowChange::Kind::Update && change.values.isEmpty());
    if (s.stores)
        s.assigned = store(change);
    return s;
}

void SClientDataSet::settleRow(Row& row, const StoredRow& s, QList<StoredNotice>& notices)
{
    // The row itself is removed by the caller, which is going through m_rows by index and knows
    // when a removal is possible.
    if (s.kind == RowChange::Kind::Delete) {
        notices.append({StoredKind::Delete, row.original});
        return;
    }
    for (const auto& [name, v] : s.assigned)
        if (TField* f = findField(name))
            row.values[f->index()] = coerce(v, f->dataType());
    // The stored values become the new base, so the next update is compared with what the server
    // now has.
    row.original = row.values;
    row.status = RowStatus::Unmodified;
    if (s.stores)
        notices.append({s.kind == RowChange::Kind::Insert ? StoredKind::Insert : StoredKind::Modify,
                        row.values});
}

int SClientDataSet::applyUpdates(int maxErrors)
{
    // Posts a pending edit first, so its row takes part too.
    requireBrowse();
    if (!m_remote || m_provider.isEmpty())
        throw platform::Exception(msg::noRemoteServer(objectName()));
    int errors = 0;
    // Told once the rows and the view agree again, so a listener may read the dataset.
    QList<StoredNotice> stored;
    for (qsizetype i = 0; i < m_rows.size();) {
        Row& row = m_rows[i];
        if (row.status == RowStatus::Unmodified) {
            ++i;
            continue;
        }
        StoredRow s;
        // Each row stands for itself: rows stored before a failure stay stored, and the failed row
        // keeps its status, so a later call tries it again.
        try {
            s = storeRow(row);
            settleRow(row, s, stored);
        } catch (const platform::Exception&) {
            ++errors;
            // A negative maxErrors sets no limit. With 0 the first failure stops the run, and with
            // 1 the second does, which returns 2; the rows after it are left untouched.
            if (maxErrors >= 0 && errors > maxErrors)
                break;
            ++i;
            continue;
        }
        if (s.kind == RowChange::Kind::Delete) {
            // The next row has moved to index i, so i does not advance.
            m_rows.removeAt(i);
            continue;
        }
        ++i;
    }
    rebuildView();
    moveTo(m_cursor);
    for (const auto& [kind, values] : stored)
        notifyStored(kind, values);
    return errors;
}

void SClientDataSet::applyUpdatesAll()
{
    requireBrowse();
    if (!m_remote || m_provider.isEmpty())
        throw platform::Exception(msg::noRemoteServer(objectName()));
    appserver::IAppServer& server = m_remote->AppServer();
    // Nothing of a row changes until the transaction has committed, so a failure leaves every
    // row with the status and values it had.
    QList<std::pair<qsizetype, StoredRow>> results;
    // Inside a transaction of the caller's the changes ride on a savepoint of it instead.
    const bool own = !server.inTransaction();
    const QString mark = QStringLiteral("apply_updates_all");
    if (own)
        server.beginTransaction();
    else
        server.savepoint(mark);
    try {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            // Read through a const reference while results are collected: m_rows keeps its size
            // and order in this loop, so the recorded indexes still fit when the rows are settled.
            const Row& row = m_rows.at(i);
            if (row.status != RowStatus::Unmodified)
                results.append({i, storeRow(row)});
        }
        // The commit is inside the try block, so a commit that fails is rolled back like a failed
        // row.
        if (own)
            server.commitTransaction();
        else
            server.releaseSavepoint(mark);
    } catch (...) {
        // The failure raised is the first one: where the engine has already undone the whole
        // transaction itself (a full disk on SQLite), undoing it again fails as well.
        const std::exception_ptr first = std::current_exception();
        try {
            if (own) {
                server.rollbackTransaction();
            } else {
                server.rollbackToSavepoint(mark);
                // Rolling back to a savepoint undoes the work after it but keeps the savepoint, so
                // it is released as well.
                server.releaseSavepoint(mark);
            }
        } catch (...) { // NOLINT(bugprone-empty-catch): the first failure is raised
        }
        // The caller's own work went with it: the caller must know, not go on as if only these
        // changes had been undone.
        if (!own && !server.inTransaction()) {
            try {
                // Thrown again just to reach its message through std::exception; a failure of
                // another type leaves from here as it is.
                std::rethrow_exception(first);
            } catch (const std::exception& e) {
                throw platform::Exception(msg::transactionUndone(platform::messageOf(e)));
            }
        }
        // The inner handler has ended by now, so this raises the original failure again and not
        // one from the rollback.
        throw;
    }
    QList<StoredNotice> stored;
    QList<qsizetype> deleted;
    for (const auto& [i, s] : results) {
        // Assigned values and statuses reach the rows only here, after the commit or the release
        // of the savepoint.
        settleRow(m_rows[i], s, stored);
        if (s.kind == RowChange::Kind::Delete)
            deleted.append(i);
    }
    // The indexes are in ascending order and are removed from the end. With 2 and 5, removing 5
    // first leaves 2 correct; the other way round, row 5 would have moved to 4.
    for (qsizetype k = deleted.size() - 1; k >= 0; --k)
        m_rows.removeAt(deleted.at(k));
    rebuildView();
    moveTo(m_cursor);
    for (const auto& [kind, values] : stored)
        notifyStored(kind, values);
}

void SClientDataSet::cancelUpdates()
{
    requireActive();
    // Drops a pending edit first, where applyUpdates would post it.
    cancel();
    for (qsizetype i = 0; i < m_rows.size();) {
        Row& row = m_rows[i];
        if (row.status == RowStatus::Inserted) {
            m_rows.removeAt(i);
            continue;
        }
        // Brings back the values last known to be stored; clearing the status also makes deleted
        // rows visible again, unless the filter hides them.
        row.values = row.original;
        row.status = RowStatus::Unmodified;
        ++i;
    }
    rebuildView();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

// ---------------------------------------------------------------------------------------------
// SDCOMConnection

SDCOMConnection::SDCOMConnection(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

SDCOMConnection::~SDCOMConnection()
{
    // Without this the default would go on pointing to a destroyed connection.
    if (SClientDataSet::defaultRemoteServer() == this)
        SClientDataSet::setDefaultRemoteServer(nullptr);
}

appserver::IAppServer& SDCOMConnection::AppServer() const
{
    // Callers get a reference and need no null check of their own; a connection without a server
    // raises here.
    if (!m_server)
        throw platform::Exception(msg::notConnected());
    return *m_server;
}

} // namespace platform::dataset

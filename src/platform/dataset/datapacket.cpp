// The XML data packet of a client dataset: the field list, then the rows.
//
// <DATAPACKET version="1">
//   <FIELDS><FIELD name="TXT_ERRO" type="string" size="1024" label="Error"/></FIELDS>
//   <ROWS><ROW><V f="0">text</V></ROW></ROWS>
// </DATAPACKET>
//
// A value element names its field by position; a missing element is a null value. Numbers are
// written with a point as decimal mark, dates as "yyyy-MM-ddTHH:mm:ss.zzz", bytes in base 64.
//
// Every declared value takes memory when read, null or not, while a null takes no room in the
// text. So a packet holds at most MaxFields fields and at least one byte for each value it
// declares (fields times rows): a reader never holds more values than the packet has bytes, and
// a few bytes cannot ask for millions of values. The writer pads the rest of a row that would
// be shorter than its field count with blanks, so every packet it makes reads back.
#include "clientdataset.h"
#include "exceptions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::dataset {

namespace {

constexpr int MaxFields = 4096;
// The smallest row ("<ROW/>") and the smallest value ("<V f="0"/>") of the text.
constexpr qsizetype EmptyRowBytes = 6;
constexpr qsizetype MinValueBytes = 10;

QString valueText(const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Boolean:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Variant::Type::Integer:
        return QString::number(v.toInt64());
    case Variant::Type::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case Variant::Type::DateTime:
        return v.toDateTime().toQDateTime().toString(Qt::ISODateWithMs);
    case Variant::Type::Bytes:
        return QString::fromLatin1(v.toBytes().toBase64());
    default:
        return v.toString();
    }
}

Variant valueOf(const QString& text, FieldType type)
{
    bool ok = true;
    Variant v;
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        v = static_cast<std::int64_t>(text.toLongLong(&ok));
        break;
    case FieldType::Float:
        v = text.toDouble(&ok);
        break;
    case FieldType::Boolean:
        v = text == QLatin1String("1");
        break;
    case FieldType::DateTime: {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        ok = dt.isValid();
        v = TDateTime::fromQDateTime(dt);
        break;
    }
    case FieldType::Blob:
        v = QByteArray::fromBase64(text.toLatin1());
        break;
    default:
        v = text;
    }
    if (!ok)
        throw platform::Exception(msg::badDataPacket(QStringLiteral("valor '%1'").arg(text)));
    return v;
}

} // namespace

QByteArray SClientDataSet::saveToXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    // Calculated fields are computed again by whoever loads the packet: only data fields travel.
    std::vector<const TField*> saved;
    for (const auto& f : m_fields)
        if (!f->calculated())
            saved.push_back(f.get());
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const TField* f : saved) {
        w.writeStartElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("name"), f->fieldName());
        w.writeAttribute(QStringLiteral("type"), appserver::fieldTypeName(f->dataType()));
        if (f->size() > 0)
            w.writeAttribute(QStringLiteral("size"), QString::number(f->size()));
        if (!f->def().displayLabel.isEmpty())
            w.writeAttribute(QStringLiteral("label"), f->def().displayLabel);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWS"));
    for (const int r : m_view) {
        w.writeStartElement(QStringLiteral("ROW"));
        const Row& row = m_rows.at(r);
        qsizetype written = 0;
        for (std::size_t f = 0; f < saved.size(); ++f) {
            const Variant& v = row.values.at(saved[f]->index());
            if (v.isNull() || v.isEmpty())
                continue;
            w.writeStartElement(QStringLiteral("V"));
            w.writeAttribute(QStringLiteral("f"), QString::number(f));
            w.writeCharacters(valueText(v));
            w.writeEndElement();
            ++written;
        }
        const auto fields = static_cast<qsizetype>(saved.size());
        if (EmptyRowBytes + written * MinValueBytes < fields)
            w.writeCharacters(QString(fields, QLatin1Char(' ')));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void SClientDataSet::loadFromXml(const QByteArray& xml)
{
    // Packets come from other processes and files: bounded in size, and with no document type
    // declaration, so no entity can expand inside them.
    constexpr qsizetype MaxPacket = 64 * 1024 * 1024;
    if (xml.size() > MaxPacket)
        throw platform::Exception(msg::badDataPacket(QStringLiteral("demasiado grande")));
    QXmlStreamReader r(xml);
    QList<FieldDef> defs;
    QList<Row> rows;
    bool sawPacket = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isDTD())
            throw platform::Exception(
                msg::badDataPacket(QStringLiteral("declaración DOCTYPE no permitida")));
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        if (name == QLatin1String("DATAPACKET")) {
            sawPacket = true;
        } else if (name == QLatin1String("FIELDS") || name == QLatin1String("ROWS")) {
            continue;
        } else if (name == QLatin1String("FIELD")) {
            // The rows read so far hold a value for each field declared before them.
            if (!rows.isEmpty())
                throw platform::Exception(msg::packetFieldAfterRows());
            if (defs.size() == MaxFields)
                throw platform::Exception(msg::packetTooManyFields(MaxFields));
            const auto a = r.attributes();
            defs.append({a.value(QLatin1String("name")).toString(),
                         appserver::fieldTypeFromName(a.value(QLatin1String("type")).toString()),
                         a.value(QLatin1String("size")).toInt(),
                         a.value(QLatin1String("label")).toString(), false});
            r.skipCurrentElement();
        } else if (name == QLatin1String("ROW")) {
            if ((rows.size() + 1) * defs.size() > xml.size())
                throw platform::Exception(
                    msg::packetValuesExceedSize(defs.size(), rows.size() + 1, xml.size()));
            Row row;
            row.values = QList<Variant>(defs.size(), Variant::null());
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement() && r.name() == QLatin1String("ROW"))
                    break;
                if (!r.isStartElement())
                    continue;
                if (r.name() != QLatin1String("V")) {
                    r.skipCurrentElement();
                    continue;
                }
                bool ok = false;
                const int f = r.attributes().value(QLatin1String("f")).toInt(&ok);
                const QString text = r.readElementText();
                if (!ok || f < 0 || f >= defs.size())
                    throw platform::Exception(
                        msg::badDataPacket(QStringLiteral("campo %1").arg(f)));
                row.values[f] = valueOf(text, defs.at(f).type);
            }
            row.original = row.values;
            rows.append(std::move(row));
        } else {
            r.skipCurrentElement();
        }
    }
    if (r.hasError() || !sawPacket)
        throw platform::Exception(
            msg::badDataPacket(r.hasError() ? r.errorString() : QStringLiteral("sin DATAPACKET")));
    close();
    m_defs = defs;
    buildFields(fieldDefsFor({}));
    m_rows = std::move(rows);
    m_state = State::Browse;
    rebuildView();
    first();
}

} // namespace platform::dataset

/*
 * Keeps a statement's parameters, each a value together with its type. setValue converts what it
 * is given to the type already declared, while the typed setters replace that type. Lookups by
 * name end in findParam, which gives null for an unknown name where paramByName raises.
 */
#include "params.h"

#include "exceptions.h"

namespace platform::dataset {

namespace msg {

QString paramNotFound(const QString& name)
{
    return QStringLiteral("Parámetro '%1' no encontrado").arg(name);
}

QString paramIndexOutOfRange(qsizetype index)
{
    return QStringLiteral("Índice de parámetro fuera de rango (%1)").arg(index);
}

} // namespace msg

namespace {

// Empty and Null say nothing about a type, so they give Unknown and leave an undeclared parameter
// open to the next value.
FieldType typeOf(const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Boolean:
        return FieldType::Boolean;
    case Variant::Type::Integer:
        return FieldType::Integer;
    case Variant::Type::Float:
        return FieldType::Float;
    case Variant::Type::DateTime:
        return FieldType::DateTime;
    case Variant::Type::String:
        return FieldType::String;
    case Variant::Type::Bytes:
        return FieldType::Blob;
    case Variant::Type::Empty:
    case Variant::Type::Null:
        break;
    }
    return FieldType::Unknown;
}

} // namespace

void TParam::setValue(const Variant& v)
{
    // The first typed value decides for later ones: an undeclared parameter given the integer 5
    // becomes Integer, and a string set afterwards is coerced to Integer.
    if (m_dataType == FieldType::Unknown)
        m_dataType = typeOf(v);
    m_value = v.isEmpty() ? Variant::null() : coerce(v, m_dataType);
}

void TParam::setAsString(const QString& v)
{
    m_dataType = FieldType::String;
    m_value = v;
}

void TParam::setAsSmallInt(int v)
{
    m_dataType = FieldType::SmallInt;
    m_value = v;
}

void TParam::setAsInteger(int v)
{
    m_dataType = FieldType::Integer;
    m_value = v;
}

void TParam::setAsFloat(double v)
{
    m_dataType = FieldType::Float;
    m_value = v;
}

void TParam::setAsDateTime(TDateTime v)
{
    m_dataType = FieldType::DateTime;
    m_value = v;
}

QString TParam::asString() const
{
    return VarToStr(m_value);
}

std::int64_t TParam::asInteger() const
{
    // Null reads as 0; only isNull tells it from a stored zero.
    return isNull() ? 0 : m_value.toInt64();
}

double TParam::asFloat() const
{
    return isNull() ? 0.0 : m_value.toDouble();
}

TDateTime TParam::asDateTime() const
{
    return isNull() ? TDateTime() : m_value.toDateTime();
}

TParam& TParams::operator[](qsizetype index)
{
    if (index < 0 || index >= m_items.size())
        throw platform::Exception(msg::paramIndexOutOfRange(index));
    return m_items[index];
}

const TParam& TParams::operator[](qsizetype index) const
{
    if (index < 0 || index >= m_items.size())
        throw platform::Exception(msg::paramIndexOutOfRange(index));
    return m_items[index];
}

TParam* TParams::findParam(const QString& name)
{
    // Names are nearly always spelled as the statement spells them: an exact match first.
    for (TParam& p : m_items)
        if (p.name() == name)
            return &p;
    // With "Id" and "ID" both in the list, "ID" was found above, while "id" gets here and takes
    // whichever comes first.
    for (TParam& p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const TParam* TParams::findParam(const QString& name) const
{
    return const_cast<TParams*>(this)->findParam(name);
}

TParam& TParams::paramByName(const QString& name)
{
    if (TParam* p = findParam(name))
        return *p;
    throw platform::Exception(msg::paramNotFound(name));
}

const TParam& TParams::paramByName(const QString& name) const
{
    return const_cast<TParams*>(this)->paramByName(name);
}

void TParams::syncNames(const QStringList& names)
{
    // Built aside because findParam must still search the old list. A parameter carried over keeps
    // its old spelling as well.
    QList<TParam> next;
    next.reserve(names.size());
    for (const QString& n : names) {
        if (const TParam* old = findParam(n))
            next.append(*old);
        else
            next.append(TParam(n));
    }
    m_items = std::move(next);
}

TParam& TParams::add(const QString& name, FieldType type)
{
    if (TParam* p = findParam(name)) {
        // The value already held stays as it is, not converted to the new type.
        p->setDataType(type);
        return *p;
    }
    // Appending may move the items, so references and pointers obtained earlier must not be used
    // afterwards.
    m_items.append(TParam(name, type));
    return m_items.back();
}

} // namespace platform::dataset

#include "variant.h"

#include "exceptions.h"
#include "format.h"
#include "messages.h"

#include <cmath>
#include <limits>

namespace platform {

Variant Variant::null()
{
    Variant v;
    v.m_value = NullTag{};
    return v;
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Float:
    case Type::DateTime:
        return true;
    default:
        return false;
    }
}

QString Variant::typeName() const
{
    switch (type()) {
    case Type::Empty:
        return QStringLiteral("Empty");
    case Type::Null:
        return QStringLiteral("Null");
    case Type::Boolean:
        return QStringLiteral("Boolean");
    case Type::Integer:
        return QStringLiteral("Int64");
    case Type::Float:
        return QStringLiteral("Double");
    case Type::DateTime:
        return QStringLiteral("Date");
    case Type::String:
        return QStringLiteral("String");
    case Type::Bytes:
        return QStringLiteral("Bytes");
    }
    return {};
}

QByteArray Variant::toBytes() const
{
    switch (type()) {
    case Type::Empty:
        return {};
    case Type::Bytes:
        return std::get<QByteArray>(m_value);
    case Type::Null:
        // castError is declared noreturn, so this case cannot run on into the next; the same holds
        // for the other cases that end in it.
        castError(QStringLiteral("Bytes"));
    default:
        return toString().toUtf8();
    }
}

void Variant::castError(const QString& to) const
{
    throw EVariantTypeCastError(msg::variantCast(typeName(), to));
}

bool Variant::toBool(const FormatSettings& fs) const
{
    switch (type()) {
    case Type::Empty:
        return false;
    case Type::Boolean:
        return std::get<bool>(m_value);
    case Type::String: {
        const QString s = std::get<QString>(m_value).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // Any other text counts as a number: "0" is false and "2" is true.
        Extended x = 0;
        if (!TryStrToFloat(s, x, fs))
            castError(QStringLiteral("Boolean"));
        return x != 0;
    }
    case Type::Null:
        castError(QStringLiteral("Boolean"));
    default:
        return toDouble(fs) != 0.0;
    }
}

double Variant::toDouble(const FormatSettings& fs) const
{
    switch (type()) {
    case Type::Empty:
        return 0.0;
    case Type::Null:
        castError(QStringLiteral("Double"));
    case Type::Boolean:
        // The platform's true is all bits set: -1 as a number.
        return std::get<bool>(m_value) ? -1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_value));
    case Type::Float:
        return std::get<double>(m_value);
    case Type::DateTime:
        return std::get<TDateTime>(m_value).value();
    case Type::Bytes:
        castError(QStringLiteral("Double"));
    case Type::String: {
        Extended x = 0;
        // The range is tested before the cast below, so a number too large for a double raises
        // instead of being narrowed.
        if (!TryStrToFloat(std::get<QString>(m_value), x, fs) ||
            std::fabs(x) > static_cast<Extended>(std::numeric_limits<double>::max()))
            castError(QStringLiteral("Double"));
        return static_cast<double>(x);
    }
    }
    return 0.0;
}

std::int64_t Variant::toInt64(const FormatSettings& fs) const
{
    if (type() == Type::Integer)
        return std::get<std::int64_t>(m_value);
    if (type() == Type::String) {
        qint64 i = 0;
        if (TryStrToInt64(std::get<QString>(m_value), i))
            return i;
    }
    const double d = toDouble(fs);
    // Whole numbers of the range only; the platform rounds halves to even.
    if (!(std::fabs(d) < 9.2e18))
        castError(QStringLiteral("Int64"));
    // 2.5 gives 2 and 3.5 gives 4. The test above is written as a negation so that NaN, for which
    // the comparison is false, raises too.
    return static_cast<std::int64_t>(roundHalfEven(static_cast<Extended>(d)));
}

TDateTime Variant::toDateTime(const FormatSettings& fs) const
{
    switch (type()) {
    case Type::DateTime:
        return std::get<TDateTime>(m_value);
    case Type::String: {
        TDateTime t;
        if (!TryStrToDateTime(std::get<QString>(m_value), t, fs))
            castError(QStringLiteral("Date"));
        return t;
    }
    case Type::Null:
        castError(QStringLiteral("Date"));
    default: {
        // Empty arrives here as day 0, true as day -1, and integers and floats as a count of days.
        const TDateTime t(toDouble(fs));
        if (!t.inRange())
            castError(QStringLiteral("Date"));
        return t;
    }
    }
}

QString Variant::toString(const FormatSettings& fs) const
{
    switch (type()) {
    case Type::Empty:
        return {};
    case Type::Null:
        castError(QStringLiteral("String"));
    case Type::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer:
        return QString::number(std::get<std::int64_t>(m_value));
    case Type::Float:
        return FloatToStr(std::get<double>(m_value), fs);
    case Type::DateTime:
        return DateTimeToStr(std::get<TDateTime>(m_value), fs);
    case Type::String:
        return std::get<QString>(m_value);
    case Type::Bytes:
        return QString::fromUtf8(std::get<QByteArray>(m_value));
    }
    return {};
}

QString VarToStr(const Variant& v, const FormatSettings& fs)
{
    return v.isNull() ? QString() : v.toString(fs);
}

std::partial_ordering VarCompare(const Variant& a, const Variant& b, const FormatSettings& fs)
{
    using T = Variant::Type;
    if (a.isNull() || b.isNull())
        return std::partial_ordering::unordered;
    const bool aText = a.type() == T::String || a.isEmpty();
    const bool bText = b.type() == T::String || b.isEmpty();
    if (aText && bText) {
        const int c = a.toString(fs).compare(b.toString(fs));
        return c < 0 ? std::partial_ordering::less
                     : (c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent);
    }
    return a.toDouble(fs) <=> b.toDouble(fs);
}

} // namespace platform

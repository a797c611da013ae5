#pragma once

#include "formatsettings.h"
#include "tdatetime.h"

#include <QByteArray>
#include <QString>

#include <compare>
#include <cstdint>
#include <variant>

namespace platform {

// A value of one of the suite's dynamic types. Empty (never assigned) and Null (known to be
// missing, as a database null) are distinct from each other and from 0 and "". Conversions follow
// the platform's rules: Empty reads as 0, "" or day 0; Null converts to nothing and raises
// EVariantTypeCastError; texts are read with the regional settings given.
class Variant
{
public:
    enum class Type
    {
        Empty,
        Null,
        Boolean,
        Integer,
        Float,
        DateTime,
        String,
        Bytes, // binary data: pictures, stored documents
    };

    Variant() = default;
    static Variant null();
    Variant(bool v) : m_value(v) {}
    Variant(int v) : m_value(static_cast<std::int64_t>(v)) {}
    Variant(std::int64_t v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(TDateTime v) : m_value(v) {}
    Variant(const QString& v) : m_value(v) {}
    Variant(const QByteArray& v) : m_value(v) {}
    Variant(const char*) = delete; // say QStringLiteral so the encoding is never a guess

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNumeric() const; // boolean, integer, float or date-time
    QString typeName() const;

    bool toBool(const FormatSettings& fs = FormatSettings::spanish()) const;
    std::int64_t toInt64(const FormatSettings& fs = FormatSettings::spanish()) const;
    double toDouble(const FormatSettings& fs = FormatSettings::spanish()) const;
    TDateTime toDateTime(const FormatSettings& fs = FormatSettings::spanish()) const;
    QString toString(const FormatSettings& fs = FormatSettings::spanish()) const;
    QByteArray toBytes() const; // bytes as they are, texts as UTF-8

    // Same type and same value (no conversion): Empty == Empty, Null == Null, 1 != 1.0.
    friend bool operator==(const Variant& a, const Variant& b) { return a.m_value == b.m_value; }

private:
    struct NullTag
    {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    [[noreturn]] void castError(const QString& to) const;

    std::variant<std::monostate, NullTag, bool, std::int64_t, double, TDateTime, QString,
                 QByteArray>
        m_value;
};

// The text of a variant, with Null read as "".
QString VarToStr(const Variant& v, const FormatSettings& fs = FormatSettings::spanish());

// The platform's ordering of two variants: texts by code point, a text against a number as the
// number it reads as (EVariantTypeCastError when it reads as none), numbers by value. Anything
// against Null is unordered.
std::partial_ordering VarCompare(const Variant& a, const Variant& b,
                                 const FormatSettings& fs = FormatSettings::spanish());

} // namespace platform

/*
 * Converts variants to a declared field type and maps the types to and from lower-case names. Both
 * name lookups scan the same table, so a name given by one is read back by the other as the same
 * type.
 */
#include "fieldtype.h"

#include <array>
#include <limits>

namespace platform::appserver {

Variant coerce(const Variant& value, FieldType type)
{
    // Tested before the switch, so a missing value stays missing instead of reaching a conversion.
    if (value.isEmpty() || value.isNull())
        return value;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return value.toString();
    // The three integer types share one 64-bit conversion with no narrowing: 70000 declared
    // SmallInt stays 70000.
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return value.toInt64();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob:
    case FieldType::Unknown:
        return value;
    }
    return value;
}

namespace {

constexpr std::array<std::pair<FieldType, const char*>, 10> Names = {{
    {FieldType::Unknown, "unknown"},
    {FieldType::String, "string"},
    {FieldType::SmallInt, "smallint"},
    {FieldType::Integer, "integer"},
    {FieldType::LargeInt, "largeint"},
    {FieldType::Float, "float"},
    {FieldType::DateTime, "datetime"},
    {FieldType::Memo, "memo"},
    {FieldType::Blob, "blob"},
    {FieldType::Boolean, "boolean"},
}};

} // namespace

QString fieldTypeName(FieldType type)
{
    for (const auto& [t, n] : Names)
        if (t == type)
            return QString::fromLatin1(n);
    return QStringLiteral("unknown");
}

FieldType fieldTypeFromName(const QString& name)
{
    // Letter case is ignored but blanks count: "SMALLINT" is found, while " smallint" gives
    // Unknown.
    for (const auto& [t, n] : Names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return t;
    return FieldType::Unknown;
}

} // namespace platform::appserver

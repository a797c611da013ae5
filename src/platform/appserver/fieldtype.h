#pragma once

#include "variant.h"

#include <QString>

namespace platform::appserver {

// Declared types of dataset fields and parameters.
enum class FieldType
{
    Unknown,
    String,
    SmallInt,
    Integer,
    LargeInt,
    Float,
    DateTime,
    Memo,
    Blob,
    Boolean,
};

// The value converted to the declared type (texts read with the suite's settings). Empty and Null
// pass unchanged. Conversion failures raise EVariantTypeCastError.
Variant coerce(const Variant& value, FieldType type);

QString fieldTypeName(FieldType type);
FieldType fieldTypeFromName(const QString& name); // Unknown for a name it does not know

} // namespace platform::appserver

namespace platform::dataset {
using appserver::coerce;
using appserver::FieldType;
} // namespace platform::dataset

#pragma once

#include "fieldtype.h"
#include "variant.h"

#include <QList>
#include <QString>

namespace platform::dataset {

// One named parameter of a statement: its declared type and its value (Null until set).
class TParam
{
public:
    enum class ParamType
    {
        Input,
        Output,
        InputOutput,
        Result,
    };

    TParam(QString name, FieldType dataType = FieldType::Unknown)
        : m_name(std::move(name)), m_dataType(dataType)
    {}

    const QString& name() const { return m_name; }
    FieldType dataType() const { return m_dataType; }
    void setDataType(FieldType t) { m_dataType = t; }
    ParamType paramType() const { return m_paramType; }
    void setParamType(ParamType t) { m_paramType = t; }

    const Variant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull() || m_value.isEmpty(); }
    // A value converted to the declared type; with no declared type the value's own type
    // becomes the declared one.
    void setValue(const Variant& v);
    void clear() { m_value = Variant::null(); }

    void setAsString(const QString& v);
    void setAsSmallInt(int v);
    void setAsInteger(int v);
    void setAsFloat(double v);
    void setAsDateTime(TDateTime v);

    QString asString() const;
    std::int64_t asInteger() const;
    double asFloat() const;
    TDateTime asDateTime() const;

private:
    QString m_name;
    FieldType m_dataType;
    ParamType m_paramType = ParamType::Input;
    Variant m_value = Variant::null();
};

// The parameters of a statement, in order of first appearance; names match without regard to
// letter case.
class TParams
{
public:
    qsizetype count() const { return m_items.size(); }
    TParam& operator[](qsizetype index);
    const TParam& operator[](qsizetype index) const;
    TParam* findParam(const QString& name);
    const TParam* findParam(const QString& name) const;
    // Raises "Parámetro '<name>' no encontrado" when absent.
    TParam& paramByName(const QString& name);
    const TParam& paramByName(const QString& name) const;

    // Makes the list match the names of a statement: known names keep type and value, new ones
    // are added with no value, names no longer used are dropped.
    void syncNames(const QStringList& names);
    TParam& add(const QString& name, FieldType type);
    void clear() { m_items.clear(); }
    const QList<TParam>& items() const { return m_items; }

private:
    QList<TParam> m_items;
};

namespace msg {
QString paramNotFound(const QString& name);
QString paramIndexOutOfRange(qsizetype index);
} // namespace msg

} // namespace platform::dataset

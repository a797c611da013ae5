#pragma once

#include "clientdataset.h"
#include "datasetsupport.h"
#include "exceptions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace officetest {

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

inline FieldDef field(const QString& name, FieldType type, const QString& label = {})
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.displayLabel = label;
    return f;
}

// An in-memory dataset of the fields and rows given (a value per field, in order), on its
// first record.
inline std::unique_ptr<SClientDataSet> makeDataset(const QList<FieldDef>& fields,
                                                   const QList<QList<Variant>>& rows)
{
    return testsupport::makeDataset(QStringLiteral("CdsExportar"), fields, rows);
}

// Records N = 1 and 2 with a calculated field, CALC, that fails on the second: an export stops
// half way with "sin nivel".
inline std::unique_ptr<SClientDataSet> failingDataset()
{
    FieldDef calc = field(QStringLiteral("CALC"), FieldType::Integer);
    calc.kind = platform::dataset::FieldKind::Calculated;
    auto ds = makeDataset({field(QStringLiteral("N"), FieldType::Integer), calc}, {{1}, {2}});
    ds->onCalcFields = [](SClientDataSet& d) {
        if (d.field(0).asInteger() == 2)
            throw platform::Exception(QStringLiteral("sin nivel"));
        d.field(1).setValue(10);
    };
    ds->first();
    return ds;
}

inline QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

inline void writeBytes(const QString& file, const QByteArray& data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

// The names in a folder, hidden ones included.
inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace officetest

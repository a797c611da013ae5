#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {

// A statement text with its named parameters (":name") found and replaced by positional
// placeholders. String literals, quoted identifiers and comments are skipped, and "::" (a type
// cast) is not a parameter. Comments are dropped from the text so that nothing inside them can be
// taken for a placeholder later.
struct ParsedStatement
{
    QString text;                   // the statement with "?" in place of each parameter
    QStringList names;              // distinct parameter names in order of first appearance
    QList<int> placeholders;        // for each "?" in text, its index in names
    bool severalStatements = false; // a ";" outside literals is followed by more than blanks
};

ParsedStatement parseStatement(const QString& sql);

} // namespace platform::db

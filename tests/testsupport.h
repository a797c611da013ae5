#pragma once

#include <QString>

#include <ostream>

// Failed comparisons of texts print the text itself, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

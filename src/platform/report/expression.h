#pragma once

#include "formatsettings.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform::report {

// One bracketed value of a template text: "[Source.FIELD]", "[SUM(Source.FIELD)]", "[NAME]" (a
// report variable) or one of the system values "[PAGE#]", "[TotalPages#]", "[DATE]", "[TIME]",
// "[LINE#]" (names are matched in either case).
struct Expression
{
    enum class Kind
    {
        Field,
        Sum,
        Variable,
        Page,
        TotalPages,
        Date,
        Time,
        Line,
    };

    Kind kind = Kind::Variable;
    QString source; // Field and Sum
    QString name;   // the field of Field and Sum, the variable's name
    QString text;   // as written between the brackets

    // Raises platform::Exception when the text names nothing a template can ask for.
    static Expression parse(const QString& text);

    friend bool operator==(const Expression&, const Expression&) = default;
};

// A template text cut into literal runs and expressions. "[[" stands for a literal "[";
// a "]" outside an expression is literal.
struct TextSegment
{
    QString literal;
    std::optional<Expression> expression;

    friend bool operator==(const TextSegment&, const TextSegment&) = default;
};
// Raises platform::Exception for a "[" without its "]" or a bracket that holds no expression.
QList<TextSegment> parseText(const QString& text);

// The condition of a highlight: a small expression language over the values of the band.
//
//   odd, even              the band's line counter [LINE#] is odd / even
//   [ ... ]                any expression of the template texts (fields, variables, counters)
//   12, 1,5, 'text'        numbers (point or comma as decimal mark) and quoted texts
//   + - * / mod            arithmetic; "mod" is the remainder of whole numbers
//   = <> < > <= >=         comparisons (texts against texts, otherwise as numbers)
//   not, and, or, ( )      logic, in rising order of binding: or, and, not, comparison
//
// Keywords are matched in either case. A value alone is true when it is a non-zero number or a
// non-empty text. Null fields read as empty.
class Condition
{
public:
    using Resolver = std::function<Variant(const Expression&)>;

    Condition() = default;
    // Raises platform::Exception with the reason; an empty or blank text gives an empty
    // condition.
    static Condition parse(const QString& text);

    bool isEmpty() const { return m_root == nullptr; }
    const QString& text() const { return m_text; }
    // An empty condition is false. Comparing texts with numbers that they do not read as raises
    // EVariantTypeCastError.
    bool evaluate(const Resolver& resolve,
                  const FormatSettings& fs = FormatSettings::spanish()) const;
    // The expressions the condition reads, in order.
    QList<Expression> expressions() const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_text;
};

} // namespace platform::report

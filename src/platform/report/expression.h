#pragma once

#include "formatsettings.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform::report {

class Condition;

// One bracketed value of a template text: "[Source.FIELD]", "[SUM(Source.FIELD)]", "[NAME]" (a
// report variable), one of the system values "[PAGE#]", "[TotalPages#]", "[DATE]", "[TIME]",
// "[LINE#]" (names are matched in either case), or a formula over them (see Condition).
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
        Formula,
    };

    Kind kind = Kind::Variable;
    QString source;                           // Field and Sum
    QString name;                             // the field of Field and Sum, the variable's name
    QString text;                             // as written between the brackets
    std::shared_ptr<const Condition> formula; // Formula: the parsed tree

    // One of the single values above. Raises platform::Exception when the text names nothing a
    // template can ask for.
    static Expression parse(const QString& text);
    // What a bracket holds: a single value as parse() reads it, otherwise a formula. Raises
    // platform::Exception when it is neither.
    static Expression parseBracket(const QString& text);

    // The formula is read from the text, so the text stands for it.
    friend bool operator==(const Expression& a, const Expression& b)
    {
        return a.kind == b.kind && a.source == b.source && a.name == b.name && a.text == b.text;
    }
};

// A template text cut into literal runs and expressions. "[[" stands for a literal "[";
// a "]" outside an expression is literal; inside a bracket a quoted text may hold "]".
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
//
// A formula (the content of a bracket that is no single value) is the same language, extended:
//
//   Source.FIELD, NAME     references without brackets, and the system values (PAGE#, DATE, ...)
//   SUM(Source.FIELD)      the sum, as in a bracket
//   Nombre(a, b, ...)      a function of the report; inside the parentheses a comma always
//                          separates arguments (write decimals there with a point)
//   a & b                  the two values as texts, joined; binds looser than + and -, tighter
//                          than the comparisons
class Condition
{
public:
    using Resolver = std::function<Variant(const Expression&)>;
    // Answers a function call; names as written.
    using Caller = std::function<Variant(const QString& name, const QList<Variant>& args)>;

    Condition() = default;
    // Raises platform::Exception with the reason; an empty or blank text gives an empty
    // condition.
    static Condition parse(const QString& text);
    // Raises platform::Exception with the reason, also for an empty text.
    static Condition parseFormula(const QString& text);

    bool isEmpty() const { return m_root == nullptr; }
    const QString& text() const { return m_text; }
    // An empty condition is false. Comparing texts with numbers that they do not read as raises
    // EVariantTypeCastError.
    // Without a caller, a function call raises platform::Exception.
    bool evaluate(const Resolver& resolve, const FormatSettings& fs = FormatSettings::spanish(),
                  const Caller& call = {}) const;
    // The value itself; empty for an empty condition.
    Variant value(const Resolver& resolve, const FormatSettings& fs = FormatSettings::spanish(),
                  const Caller& call = {}) const;
    // The expressions the condition reads, in order.
    QList<Expression> expressions() const;
    // The functions it calls, also inside the formulas it reads, in order, as written.
    QStringList functions() const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_text;
};

} // namespace platform::report

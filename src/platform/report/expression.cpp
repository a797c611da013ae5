/*
 * Parses the texts of a report and works out the expressions in them. parseText cuts a text into
 * literals and bracketed expressions; each bracket is read as a single value if it can be,
 * otherwise as a formula. ConditionParser reads formulas and conditions with one grammar into a
 * tree of constant nodes: a condition writes its references in brackets, a formula writes them
 * bare and may call functions. evaluateNode walks the finished tree, getting single values from
 * the Resolver and function results from the Caller it is handed. Syntax errors come up while
 * parsing; zero divisors and functions without a Caller only while evaluating.
 */
#include "expression.h"

#include "exceptions.h"
#include "messages.h"
#include "reportmessages.h"

#include <cmath>
#include <cstdint>

namespace platform::report {

namespace {

// Letters and digits are Unicode ones, so "AÑO_1" passes. Rejecting the empty string is what makes
// parse refuse "Source." and ".FIELD".
bool isIdentifier(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}

// The "]" closing a bracket whose content starts at from, past any quoted text; -1 when none.
qsizetype closingBracket(const QString& text, qsizetype from)
{
    // A "]" between quotes does not count: in "['a]b' & X]" the bracket after X is the closing
    // one. A quote left open hides every later "]", so the result is -1.
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted; // a doubled quote inside a text toggles twice
        else if (c == QLatin1Char(']') && !quoted)
            return i;
    }
    return -1;
}

} // namespace

// Reads one single value: a system value, SUM(Source.FIELD), Source.FIELD or a variable. Names of
// system values and SUM are matched without regard to case, and they come first, so a variable
// called "date" cannot be reached. Throws on anything else, which parseBracket uses as its signal
// to try a formula.
Expression Expression::parse(const QString& text)
{
    Expression e;
    // The text is kept as written, blanks included; only the matching below works on the trimmed
    // copy.
    e.text = text;
    const QString t = text.trimmed();
    const QString upper = t.toUpper();
    if (upper == QLatin1String("PAGE#")) {
        e.kind = Kind::Page;
        return e;
    }
    if (upper == QLatin1String("TOTALPAGES#")) {
        e.kind = Kind::TotalPages;
        return e;
    }
    if (upper == QLatin1String("DATE")) {
        e.kind = Kind::Date;
        return e;
    }
    if (upper == QLatin1String("TIME")) {
        e.kind = Kind::Time;
        return e;
    }
    if (upper == QLatin1String("LINE#")) {
        e.kind = Kind::Line;
        return e;
    }
    QString reference = t;
    e.kind = Kind::Field;
    if (upper.startsWith(QLatin1String("SUM(")) && upper.endsWith(QLatin1Char(')'))) {
        // Drops the four characters of "SUM(" and the final ")": "SUM(V.TOTAL)" has 12 characters,
        // so 7 are taken from position 4, "V.TOTAL".
        reference = t.mid(4, t.size() - 5).trimmed();
        e.kind = Kind::Sum;
    }
    // Splits at the first dot. In "A.B.C" the name becomes "B.C", which is no identifier, so a
    // second dot is an error.
    const qsizetype dot = reference.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        e.source = reference.left(dot).trimmed();
        e.name = reference.mid(dot + 1).trimmed();
        if (!isIdentifier(e.source) || !isIdentifier(e.name))
            throw Exception(msg::badExpression(text));
        return e;
    }
    // Without a dot only a variable is possible. SUM needs a source and a field, so "SUM(TOTAL)"
    // and "SUM()" both end here; parseSumCall counts on that.
    if (e.kind == Kind::Sum || !isIdentifier(reference))
        throw Exception(msg::badExpression(text));
    e.kind = Kind::Variable;
    e.name = reference;
    return e;
}

// The single value must be tried first, so that a plain "[V.TOTAL]" stays a field instead of
// becoming a formula with one reference. "SUM(V.A) + SUM(V.B)" looks like one SUM at both ends,
// but what lies between is no valid name, so parse throws and the text is read as a formula. An
// error in the formula reaches the caller.
Expression Expression::parseBracket(const QString& text)
{
    try {
        return parse(text);
    } catch (const Exception&) {
        // Not a single value: read it as a formula, whose reason is the one worth showing.
    }
    Expression e;
    e.kind = Kind::Formula;
    e.text = text;
    // Held through a shared pointer to a constant, so copies of the expression use the same parsed
    // tree.
    e.formula = std::make_shared<const Condition>(Condition::parseFormula(text));
    return e;
}

// "Total: [V.IMPORTE] EUR" gives three segments: the literal "Total: ", the field and the literal
// " EUR". A "]" outside an expression is ordinary text, and an empty text gives an empty list.
QList<TextSegment> parseText(const QString& text)
{
    QList<TextSegment> out;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // "[[" stands for one literal "[", so "[[x]" comes out as "[x]". This has to be tested
        // before looking for a closing bracket, or the second "[" would be taken as the start of
        // an expression's content.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        const qsizetype close = closingBracket(text, i + 1);
        if (close < 0)
            throw Exception(msg::unclosedExpression(text));
        // The literal collected so far goes out before the expression to keep the order of the
        // text; when it is empty, as between "[A][B]", no segment is made.
        if (!literal.isEmpty()) {
            out.append({literal, std::nullopt});
            literal.clear();
        }
        // The content without its brackets: in "ab[X]" i is 2 and close is 4, so one character is
        // taken from position 3.
        out.append({QString(), Expression::parseBracket(text.mid(i + 1, close - i - 1))});
        i = close + 1;
    }
    if (!literal.isEmpty())
        out.append({literal, std::nullopt});
    return out;
}

// ---------------------------------------------------------------------------------------------
// Conditions

struct Condition::Node
{
    enum class Op
    {
        Literal,
        Ref,
        Not,
        Negate,
        And,
        Or,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessEqual,
        GreaterEqual,
        Add,
        Subtract,
        Multiply,
        Divide,
        Modulo,
        Concat,
        Call,
    };

    Op op = Op::Literal;
    // Set for Literal only.
    Variant value;
    // Set for Ref only; its formula is not null when a condition's brackets hold more than a
    // single value.
    Expression ref;
    // The left or only operand. Null in Literal, Ref and Call nodes, which ends the walks of
    // collect and collectCalls.
    std::shared_ptr<const Node> a;
    // The right operand; null for Not and Negate too. evaluateNode follows it unchecked, so every
    // two-sided operator must have one.
    std::shared_ptr<const Node> b;
    QString name;                            // Call
    QList<std::shared_ptr<const Node>> args; // Call
};

namespace {

using NodePtr = std::shared_ptr<const Condition::Node>;
using Op = Condition::Node::Op;

// The operator is not set here because a new node is already a Literal.
NodePtr literal(Variant v)
{
    auto n = std::make_shared<Condition::Node>();
    n->value = std::move(v);
    return n;
}

NodePtr reference(Expression e)
{
    auto n = std::make_shared<Condition::Node>();
    n->op = Op::Ref;
    n->ref = std::move(e);
    return n;
}

NodePtr combine(Op op, NodePtr a, NodePtr b = nullptr)
{
    auto n = std::make_shared<Condition::Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
}

// The line counter's parity: "odd" is ([LINE#] mod 2) <> 0.
NodePtr parity(bool odd)
{
    Expression line;
    line.kind = Expression::Kind::Line;
    line.text = QStringLiteral("LINE#");
    return combine(odd ? Op::NotEqual : Op::Equal,
                   combine(Op::Modulo, reference(line), literal(Variant(2))), literal(Variant(0)));
}

struct Token
{
    enum class Type
    {
        End,
        Number,
        Text,
        Ref,
        Word,
        Symbol,
    };
    Type type = Type::End;
    // The token as it stands in the source, quotes or brackets included; error messages quote it.
    QString text;
    // Filled for Number and Text: the number read, or the text without its outer quotes and with
    // doubled quotes made single.
    Variant value;
    Expression ref;
};

// Reads a condition or, with formula set, a formula (bare references, calls).
class ConditionParser
{
public:
    ConditionParser(const QString& text, bool formula) : m_text(text), m_formula(formula)
    {
        // Loads the first token. The parse methods for the operators expect their first token in
        // m_token on entry and leave the first one they did not use there on return.
        advance();
    }

    NodePtr parseAll()
    {
        NodePtr n = parseOr();
        // parseOr stops at the first token it cannot use. Without this check "1 2" would be
        // accepted as 1 and the rest dropped.
        if (m_token.type != Token::Type::End)
            fail(QStringLiteral("sobra '%1'").arg(m_token.text));
        return n;
    }

private:
    // Never returns, which is why callers such as parsePrimary have no break or return after it.
    [[noreturn]] void fail(const QString& reason) const
    {
        throw Exception(m_formula ? msg::badFormula(m_text, reason)
                                  : msg::badCondition(m_text, reason));
    }

    bool isWord(const char* word) const
    {
        return m_token.type == Token::Type::Word &&
               m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const
    {
        return m_token.type == Token::Type::Symbol && m_token.text == QLatin1String(symbol);
    }

    // Reads the next token into m_token and leaves m_pos just behind it. At the end of the text
    // the token is End, however often this is called.
    void advance()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
        m_token = Token();
        if (m_pos >= m_text.size())
            return;
        const qsizetype start = m_pos;
        const QChar c = m_text.at(m_pos);
        if (c.isDigit()) {
            while (m_pos < m_text.size() && m_text.at(m_pos).isDigit())
                ++m_pos;
            // Inside a call's parentheses a comma separates arguments.
            const bool decimalComma = m_callDepth == 0;
            // A mark belongs to the number only if a digit follows it. Outside a call "3,5" is
            // 3.5; inside one, "f(3,5)" passes 3 and 5. There are no thousands marks: "1.234" is a
            // little over one.
            if (m_pos + 1 < m_text.size() &&
                (m_text.at(m_pos) == QLatin1Char('.') ||
                 (decimalComma && m_text.at(m_pos) == QLatin1Char(','))) &&
                m_text.at(m_pos + 1).isDigit()) {
                ++m_pos;
                while (m_pos < m_text.size() && m_text.at(m_pos).isDigit())
                    ++m_pos;
            }
            m_token.type = Token::Type::Number;
            m_token.text = m_text.mid(start, m_pos - start);
            QString number = m_token.text;
            number.replace(QLatin1Char(','), QLatin1Char('.'));
            m_token.value = Variant(number.toDouble());
            return;
        }
        if (c == QLatin1Char('\'')) {
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("texto sin cerrar"));
                const QChar q = m_text.at(m_pos++);
                if (q == QLatin1Char('\'')) {
                    // Two quotes in a row are one quote within the text: 'it''s' gives it's. A
                    // single one ends the text.
                    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                        s += q;
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                s += q;
            }
            m_token.type = Token::Type::Text;
            m_token.text = m_text.mid(start, m_pos - start);
            m_token.value = Variant(s);
            return;
        }
        // Only conditions take brackets; in a formula "[" falls through to the unknown-symbol
        // error at the end.
        if (c == QLatin1Char('[') && !m_formula) {
            const qsizetype close = closingBracket(m_text, m_pos + 1);
            if (close < 0)
                fail(QStringLiteral("falta ']'"));
            m_token.type = Token::Type::Ref;
            m_token.text = m_text.mid(start, close + 1 - start);
            // The content may itself be a formula, as in "[V.A * 2] > 10"; it gets a parser of its
            // own, and evaluateNode works it out as a nested formula.
            m_token.ref = Expression::parseBracket(m_text.mid(m_pos + 1, close - m_pos - 1));
            m_pos = close + 1;
            return;
        }
        if (c.isLetter()) {
            // A word runs on through "Source.FIELD" and the "#" of the system values.
            const auto wordChar = [&](qsizetype at) {
                return at < m_text.size() &&
                       (m_text.at(at).isLetterOrNumber() || m_text.at(at) == QLatin1Char('_'));
            };
            // A dot is taken only when a word character follows, so "V.TOTAL" is one word while
            // "V." stops before its dot.
            while (wordChar(m_pos) || (m_pos < m_text.size() &&
                                       m_text.at(m_pos) == QLatin1Char('.') && wordChar(m_pos + 1)))
                ++m_pos;
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('#'))
                ++m_pos;
            m_token.type = Token::Type::Word;
            m_token.text = m_text.mid(start, m_pos - start);
            return;
        }
        // Tried before the single characters; otherwise "<=" would be read as "<" and the
        // comparison would then fail to find a value at "=".
        static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                          QStringLiteral(">=")};
        for (const QString& s : twoChar)
            if (QStringView(m_text).mid(m_pos).startsWith(s)) {
                m_pos += 2;
                m_token.type = Token::Type::Symbol;
                m_token.text = s;
                return;
            }
        if (QStringLiteral("=<>+-*/()&,").contains(c)) {
            ++m_pos;
            m_token.type = Token::Type::Symbol;
            m_token.text = c;
            return;
        }
        fail(QStringLiteral("símbolo no reconocido '%1'").arg(c));
    }

    // The loosest level. From here each method calls the next tighter one: or, and, not,
    // comparison, &, sum, product, sign, single value. So "a or b and c" means a or (b and c). A
    // new operator belongs at the level that gives it its binding.
    NodePtr parseOr()
    {
        NodePtr n = parseAnd();
        while (isWord("or")) {
            advance();
            n = combine(Op::Or, n, parseAnd());
        }
        return n;
    }

    NodePtr parseAnd()
    {
        NodePtr n = parseNot();
        while (isWord("and")) {
            advance();
            n = combine(Op::And, n, parseNot());
        }
        return n;
    }

    // Takes in a whole comparison: "not 1 = 2" is not (1 = 2), which is true. Calling itself lets
    // "not not x" through.
    NodePtr parseNot()
    {
        if (isWord("not")) {
            advance();
            return combine(Op::Not, parseNot());
        }
        return parseComparison();
    }

    // Takes at most one comparison. In "1 < 2 < 3" the second "<" is left over and parseAll
    // reports it; parentheses are needed to compare a result.
    NodePtr parseComparison()
    {
        NodePtr n = parseConcat();
        static const struct
        {
            const char* symbol;
            Op op;
        } ops[] = {{"=", Op::Equal},   {"<>", Op::NotEqual},  {"<", Op::Less},
                   {">", Op::Greater}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}};
        for (const auto& o : ops)
            if (isSymbol(o.symbol)) {
                advance();
                return combine(o.op, n, parseConcat());
            }
        return n;
    }

    // Binds looser than + and -, so "'N' & 1 + 2" joins N with the sum 3.
    NodePtr parseConcat()
    {
        NodePtr n = parseSum();
        while (isSymbol("&")) {
            advance();
            n = combine(Op::Concat, n, parseSum());
        }
        return n;
    }

    // The loop groups from the left: "10 - 4 - 3" is (10 - 4) - 3, which is 3.
    NodePtr parseSum()
    {
        NodePtr n = parseProduct();
        for (;;) {
            if (isSymbol("+")) {
                advance();
                n = combine(Op::Add, n, parseProduct());
            } else if (isSymbol("-")) {
                advance();
                n = combine(Op::Subtract, n, parseProduct());
            } else {
                return n;
            }
        }
    }

    // The word mod ranks with * and / and groups from the left: "7 mod 4 * 2" is (7 mod 4) * 2,
    // which is 6.
    NodePtr parseProduct()
    {
        NodePtr n = parseUnary();
        for (;;) {
            if (isSymbol("*")) {
                advance();
                n = combine(Op::Multiply, n, parseUnary());
            } else if (isSymbol("/")) {
                advance();
                n = combine(Op::Divide, n, parseUnary());
            } else if (isWord("mod")) {
                advance();
                n = combine(Op::Modulo, n, parseUnary());
            } else {
                return n;
            }
        }
    }

    // Products read both their operands through here, so "2 * -3" needs no parentheses.
    NodePtr parseUnary()
    {
        if (isSymbol("-")) {
            advance();
            return combine(Op::Negate, parseUnary());
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        NodePtr n;
        switch (m_token.type) {
        case Token::Type::Number:
        case Token::Type::Text:
            n = literal(m_token.value);
            break;
        case Token::Type::Ref:
            n = reference(m_token.ref);
            break;
        case Token::Type::Word:
            // odd and even come before the other words, so they work in conditions and formulas
            // alike and hide a variable of that name. Any other word is an error in a condition,
            // where references need brackets; in a formula it is a call if a parenthesis follows
            // and a reference if not.
            if (isWord("odd"))
                n = parity(true);
            else if (isWord("even"))
                n = parity(false);
            else if (!m_formula || isWord("and") || isWord("or") || isWord("not") || isWord("mod"))
                fail(QStringLiteral("palabra desconocida '%1'").arg(m_token.text));
            else if (nextIsParenthesis())
                n = m_token.text.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0
                        ? parseSumCall()
                        : parseCall();
            else
                n = reference(bareReference(m_token.text));
            break;
        case Token::Type::Symbol:
            if (isSymbol("(")) {
                advance();
                n = parseOr();
                if (!isSymbol(")"))
                    fail(QStringLiteral("falta ')'"));
                break;
            }
            fail(QStringLiteral("se esperaba un valor antes de '%1'").arg(m_token.text));
        case Token::Type::End:
            fail(QStringLiteral("se esperaba un valor al final"));
        }
        // Steps past the last token of the value. For parentheses and calls that is the ")", so
        // those branches must leave it as the current token.
        advance();
        return n;
    }

    // Looks ahead from m_pos, already past the current word, without moving it, so the word stays
    // the current token. Blanks may stand before the parenthesis.
    bool nextIsParenthesis() const
    {
        qsizetype at = m_pos;
        while (at < m_text.size() && m_text.at(at).isSpace())
            ++at;
        return at < m_text.size() && m_text.at(at) == QLatin1Char('(');
    }

    // Turns parse's error into one that shows the whole formula along with the word at fault.
    Expression bareReference(const QString& word) const
    {
        try {
            return Expression::parse(word);
        } catch (const Exception&) {
            fail(QStringLiteral("referencia no válida '%1'").arg(word));
        }
    }

    // At the name; leaves the closing parenthesis as the current token.
    NodePtr parseCall()
    {
        auto n = std::make_shared<Condition::Node>();
        n->op = Op::Call;
        n->name = m_token.text;
        ++m_callDepth; // before the arguments are read
        advance();     // "("
        advance();
        // "f()" is a call without arguments. After a comma a value must follow, so "f(1,)" fails
        // in parsePrimary.
        if (!isSymbol(")")) {
            n->args.append(parseOr());
            while (isSymbol(",")) {
                advance();
                n->args.append(parseOr());
            }
            if (!isSymbol(")"))
                fail(QStringLiteral("falta ')' en la llamada a '%1'").arg(n->name));
        }
        // Lowered before parsePrimary reads on past the ")", so that in "f(1) + 2,5" the comma is
        // a decimal mark again. In a nested call the outer level still counts.
        --m_callDepth;
        return n;
    }

    // SUM keeps its meaning: the sum of one field, never a function of the report.
    NodePtr parseSumCall()
    {
        advance(); // "("
        advance();
        // Anything but a word becomes an empty name, which parse refuses, so "SUM()" and "SUM(3)"
        // get the message below.
        const QString field = m_token.type == Token::Type::Word ? m_token.text : QString();
        Expression e;
        try {
            e = Expression::parse(QStringLiteral("SUM(%1)").arg(field));
        } catch (const Exception&) {
            fail(QStringLiteral("SUM necesita un campo: SUM(Fuente.CAMPO)"));
        }
        // The field must be followed at once by ")": "SUM(V.A * 2)" is refused.
        advance();
        if (!isSymbol(")"))
            fail(QStringLiteral("SUM necesita un campo: SUM(Fuente.CAMPO)"));
        // The result is a reference of kind Sum, so its value comes from the resolver and
        // functions() does not list it.
        return reference(e);
    }

    QString m_text;
    bool m_formula = false;
    // How many calls the parser is inside; above 0 a comma separates arguments instead of marking
    // decimals.
    int m_callDepth = 0;
    // The first character not yet read, just behind m_token.
    qsizetype m_pos = 0;
    Token m_token;
};

// Decides what counts as true for conditions, and, or and not. A text is true when it is not
// empty, so even '0' is true; numbers and dates are true when they are not zero.
bool truthy(const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return false;
    case Variant::Type::Boolean:
        return v.toBool();
    case Variant::Type::Integer:
    case Variant::Type::Float:
    case Variant::Type::DateTime:
        return v.toDouble() != 0.0;
    case Variant::Type::String:
        return !v.toString().isEmpty();
    case Variant::Type::Bytes:
        return !v.toBytes().isEmpty();
    }
    return false;
}

// Works out a node by working out its operands first, handing the same resolver, settings and
// caller all the way down. Arithmetic is done in doubles.
Variant evaluateNode(const Condition::Node& n, const Condition::Resolver& resolve,
                     const FormatSettings& fs, const Condition::Caller& call)
{
    const auto arg = [&](const NodePtr& p) { return evaluateNode(*p, resolve, fs, call); };
    switch (n.op) {
    case Op::Literal:
        return n.value;
    case Op::Ref: {
        // A formula in brackets inside a condition is worked out here; the resolver sees
        // single values only.
        if (n.ref.formula != nullptr)
            return n.ref.formula->value(resolve, fs, call);
        // A null from the resolver goes on as a default Variant, so operators do not meet Null
        // from a reference.
        Variant v = resolve(n.ref);
        return v.isNull() ? Variant() : v;
    }
    case Op::Not:
        return Variant(!truthy(arg(n.a)));
    case Op::Negate:
        return Variant(-arg(n.a).toDouble(fs));
    case Op::And:
        // The right side is worked out only when the left is true, so "[V.N] <> 0 and 10 / [V.N] >
        // 1" does not reach the division when N is 0. Or likewise skips its right side when the
        // left is true.
        return Variant(truthy(arg(n.a)) && truthy(arg(n.b)));
    case Op::Or:
        return Variant(truthy(arg(n.a)) || truthy(arg(n.b)));
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::Greater:
    case Op::LessEqual:
    case Op::GreaterEqual: {
        // Values that cannot be ordered make every comparison false except <>, which is true.
        const std::partial_ordering c = VarCompare(arg(n.a), arg(n.b), fs);
        switch (n.op) {
        case Op::Equal:
            return Variant(c == 0);
        case Op::NotEqual:
            return Variant(c != 0);
        case Op::Less:
            return Variant(c < 0);
        case Op::Greater:
            return Variant(c > 0);
        case Op::LessEqual:
            return Variant(c <= 0);
        default:
            return Variant(c >= 0);
        }
    }
    case Op::Add:
        return Variant(arg(n.a).toDouble(fs) + arg(n.b).toDouble(fs));
    case Op::Subtract:
        return Variant(arg(n.a).toDouble(fs) - arg(n.b).toDouble(fs));
    case Op::Multiply:
        return Variant(arg(n.a).toDouble(fs) * arg(n.b).toDouble(fs));
    case Op::Divide: {
        // The divisor is checked by hand because a floating-point division by zero would give
        // infinity or NaN instead of an exception.
        const double d = arg(n.b).toDouble(fs);
        if (d == 0.0)
            throw EZeroDivide(platform::msg::zeroDivide());
        return Variant(arg(n.a).toDouble(fs) / d);
    }
    case Op::Modulo: {
        // Both sides lose their decimals towards zero and the result has the sign of the left one:
        // 7.9 mod 2 is 1, -7 mod 2 is -1. A divisor such as 0.5 becomes 0 and throws.
        const auto a = static_cast<std::int64_t>(std::trunc(arg(n.a).toDouble(fs)));
        const auto b = static_cast<std::int64_t>(std::trunc(arg(n.b).toDouble(fs)));
        if (b == 0)
            throw EZeroDivide(platform::msg::zeroDivide());
        return Variant(a % b);
    }
    case Op::Concat:
        return Variant(VarToStr(arg(n.a), fs) + VarToStr(arg(n.b), fs));
    case Op::Call: {
        // The arguments are worked out from left to right before the caller is tested. The parser
        // accepts any function name, so a missing caller shows only here; functions() gives the
        // names beforehand.
        QList<Variant> args;
        args.reserve(n.args.size());
        for (const NodePtr& p : n.args)
            args.append(arg(p));
        if (!call)
            throw Exception(msg::unregisteredFunction(n.name));
        return call(n.name, args);
    }
    }
    return {};
}

// Lists references in the order they are written, repeats included. A bracketed formula inside a
// condition counts as one entry; its own references are not opened up.
void collect(const Condition::Node* n, QList<Expression>& out)
{
    if (n == nullptr)
        return;
    if (n->op == Op::Ref)
        out.append(n->ref);
    collect(n->a.get(), out);
    collect(n->b.get(), out);
    for (const NodePtr& p : n->args)
        collect(p.get(), out);
}

void collectCalls(const Condition::Node* n, QStringList& out)
{
    if (n == nullptr)
        return;
    if (n->op == Op::Call)
        out.append(n->name);
    // Unlike collect, this goes into bracketed formulas, because evaluateNode runs them with the
    // same caller and their functions are needed too.
    if (n->op == Op::Ref && n->ref.formula != nullptr)
        out += n->ref.formula->functions();
    collectCalls(n->a.get(), out);
    collectCalls(n->b.get(), out);
    for (const NodePtr& p : n->args)
        collectCalls(p.get(), out);
}

} // namespace

// A blank text leaves the root null instead of failing; evaluate then gives false and value a
// default Variant.
Condition Condition::parse(const QString& text)
{
    Condition c;
    c.m_text = text;
    if (!text.trimmed().isEmpty())
        c.m_root = ConditionParser(text, false).parseAll();
    return c;
}

// Has no exception for blank text: the parser finds no value and throws.
Condition Condition::parseFormula(const QString& text)
{
    Condition c;
    c.m_text = text;
    c.m_root = ConditionParser(text, true).parseAll();
    return c;
}

bool Condition::evaluate(const Resolver& resolve, const FormatSettings& fs,
                         const Caller& call) const
{
    return m_root != nullptr && truthy(evaluateNode(*m_root, resolve, fs, call));
}

Variant Condition::value(const Resolver& resolve, const FormatSettings& fs,
                         const Caller& call) const
{
    return m_root == nullptr ? Variant() : evaluateNode(*m_root, resolve, fs, call);
}

// A function called twice is listed twice, so "f(1) + f(2)" gives f, f.
QStringList Condition::functions() const
{
    QStringList out;
    collectCalls(m_root.get(), out);
    return out;
}

QList<Expression> Condition::expressions() const
{
    QList<Expression> out;
    collect(m_root.get(), out);
    return out;
}

} // namespace platform::report

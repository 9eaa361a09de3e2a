/*
 * Turns a filter text into a tree of conditions, then either writes that tree as an SQL condition
 * with bound values or evaluates it on one row. Parser works by recursive descent with one token
 * of look-ahead; it resolves field names and fits literals to their fields as it goes, so a bad
 * filter fails before any data is read. The tree keeps plain pointers to field definitions, which
 * must outlive the Filter. nodeSql and evalNode walk the same tree and share two rules: an unset
 * text field counts as empty and an unset Boolean as false.
 */
#include "filter.h"

#include "collation.h"
#include "errors.h"
#include "stmt.h"
#include "storage.h"

namespace vel::data {

// The literal is read only when field is null. The definition is borrowed from the lookup, not
// owned.
struct Operand {
    const FieldDef* field = nullptr;
    QVariant literal;  // stored form once paired with a field
};

// Or and And use both a and b, Not uses only a, and Cmp uses op, lhs and rhs and has no children.
struct FilterNode {
    enum Kind { Or, And, Not, Cmp } kind = Cmp;
    std::unique_ptr<FilterNode> a, b;
    QString op;
    Operand lhs, rhs;
};

namespace {

struct Token {
    enum Type { End, Ident, String, Number, Op, LParen, RParen } type = End;
    QString text;
};

// tok_ holds the next token not yet used: the parse methods below parseAll start on the first
// token of their part and leave tok_ on the first one after it.
class Parser {
public:
    // The lookup is kept by reference, so it must live as long as the parser. advance() loads the
    // first token, which parseAll expects to find.
    Parser(const QString& text, const Filter::FieldLookup& lookup) : s_(text), lookup_(lookup) { advance(); }

    std::unique_ptr<FilterNode> parseAll()
    {
        auto n = parseOr();
        // Without this check "a=1 b=2" would pass as a=1, because parseOr simply stops at a token
        // it cannot continue with.
        if (tok_.type != Token::End) fail(QStringLiteral("text în plus după „%1”").arg(tok_.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw DataError(QStringLiteral("Filtrul „%1” nu este corect: %2.").arg(s_, why));
    }

    // A quoted name is never a keyword, so a field called "and" can be written as [and].
    bool isKeyword(const char* kw) const
    {
        return tok_.type == Token::Ident && tok_.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0 &&
               !quotedIdent_;
    }

    void advance()
    {
        quotedIdent_ = false;
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
        if (i_ >= s_.size()) {
            tok_ = {Token::End, QString()};
            return;
        }
        const QChar c = s_[i_];
        if (c == QLatin1Char('(')) { ++i_; tok_ = {Token::LParen, QStringLiteral("(")}; return; }
        if (c == QLatin1Char(')')) { ++i_; tok_ = {Token::RParen, QStringLiteral(")")}; return; }
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i_;
            for (;;) {
                if (i_ >= s_.size()) fail(QStringLiteral("ghilimele neînchise"));
                if (s_[i_] == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one: 'O''Brien' yields O'Brien. A single quote
                    // ends the string.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) { v += QLatin1Char('\''); i_ += 2; continue; }
                    ++i_;
                    break;
                }
                v += s_[i_++];
            }
            tok_ = {Token::String, v};
            return;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            // Quoted names have no escape: the first closing mark ends them, so a name that holds
            // a double quote has to be written in brackets.
            const int end = s_.indexOf(close, i_ + 1);
            if (end < 0) fail(QStringLiteral("nume de câmp neînchis"));
            tok_ = {Token::Ident, s_.mid(i_ + 1, end - i_ - 1)};
            quotedIdent_ = true;
            i_ = end + 1;
            return;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++i_;
            // At most one more character joins the operator, giving <=, >=, <> or ==;
            // parseComparison later turns == into =.
            if (i_ < s_.size() && (s_[i_] == QLatin1Char('=') || (c == QLatin1Char('<') && s_[i_] == QLatin1Char('>')))) op += s_[i_++];
            tok_ = {Token::Op, op};
            return;
        }
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            int j = i_ + 1;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == QLatin1Char('.'))) ++j;
            tok_ = {Token::Number, s_.mid(i_, j - i_)};
            i_ = j;
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i_ + 1;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_'))) ++j;
            tok_ = {Token::Ident, s_.mid(i_, j - i_)};
            i_ = j;
            return;
        }
        fail(QStringLiteral("caracterul „%1” nu este permis").arg(c));
    }

    // Taking each side from parseAnd makes "and" bind tighter: a=1 or b=2 and c=3 becomes Or(a=1,
    // And(b=2, c=3)). The loop makes chains lean left, so a or b or c is Or(Or(a, b), c).
    std::unique_ptr<FilterNode> parseOr()
    {
        auto left = parseAnd();
        while (isKeyword("or")) {
            advance();
            auto n = std::make_unique<FilterNode>();
            n->kind = FilterNode::Or;
            n->a = std::move(left);
            n->b = parseAnd();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<FilterNode> parseAnd()
    {
        auto left = parseNot();
        while (isKeyword("and")) {
            advance();
            auto n = std::make_unique<FilterNode>();
            n->kind = FilterNode::And;
            n->a = std::move(left);
            n->b = parseNot();
            left = std::move(n);
        }
        return left;
    }

    // "not" covers just the next comparison or group: not a=1 and b=2 is And(Not(a=1), b=2).
    // Parentheses group conditions, not operands, so (a) = 1 is refused for its missing operator.
    std::unique_ptr<FilterNode> parseNot()
    {
        if (isKeyword("not")) {
            advance();
            auto n = std::make_unique<FilterNode>();
            n->kind = FilterNode::Not;
            n->a = parseNot();
            return n;
        }
        if (tok_.type == Token::LParen) {
            advance();
            auto n = parseOr();
            if (tok_.type != Token::RParen) fail(QStringLiteral("lipseşte „)”"));
            advance();
            return n;
        }
        return parseComparison();
    }

    Operand parseOperand()
    {
        Operand o;
        switch (tok_.type) {
        case Token::String: o.literal = tok_.text; break;
        case Token::Number: {
            bool ok = false;
            const double d = tok_.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("număr greşit „%1”").arg(tok_.text));
            o.literal = d;
            break;
        }
        case Token::Ident:
            // Unquoted true and false are literals; a field of that name has to be quoted.
            if (!quotedIdent_ && (isKeyword("true") || isKeyword("false"))) {
                o.literal = isKeyword("true");
                break;
            }
            o.field = lookup_(tok_.text);
            if (!o.field) fail(QStringLiteral("câmpul „%1” nu există").arg(tok_.text));
            break;
        default: fail(QStringLiteral("se aştepta un câmp sau o valoare"));
        }
        advance();
        return o;
    }

    // A literal compared with a field takes the field's stored form, so that
    // '05.06.2021' meets a date and 1 meets a boolean.
    void pair(Operand& field, Operand& lit)
    {
        // parseComparison calls this both ways round, so 1 = f is treated like f = 1. Two fields
        // or two literals are left as they are, hence at most one of the two calls changes
        // anything.
        if (!field.field || lit.field) return;
        if (field.field->type == FieldType::String || field.field->type == FieldType::Memo) {
            // Against a text field a number becomes text through formatNumber, since the
            // comparison will be made on text.
            lit.literal = lit.literal.typeId() == QMetaType::Double ? QVariant(formatNumber(lit.literal.toDouble()))
                                                                    : QVariant(lit.literal.toString());
            return;
        }
        try {
            FieldDef wide = *field.field;
            lit.literal = toStored(wide, lit.literal);
        } catch (const DataError&) {
            // toStored threw before the assignment took place, so the literal still holds what was
            // written in the filter and can be shown in the message.
            fail(QStringLiteral("„%1” nu se poate compara cu câmpul „%2”").arg(lit.literal.toString(), field.field->name));
        }
    }

    std::unique_ptr<FilterNode> parseComparison()
    {
        auto n = std::make_unique<FilterNode>();
        n->lhs = parseOperand();
        if (tok_.type != Token::Op) fail(QStringLiteral("lipseşte operatorul de comparaţie"));
        n->op = tok_.text == QLatin1String("==") ? QStringLiteral("=") : tok_.text;
        advance();
        n->rhs = parseOperand();
        pair(n->lhs, n->rhs);
        pair(n->rhs, n->lhs);
        return n;
    }

    QString s_;
    const Filter::FieldLookup& lookup_;
    int i_ = 0;
    Token tok_;
    bool quotedIdent_ = false;
};

QString operandSql(const Operand& o, QVariantList& args)
{
    if (o.field) {
        // In SQL a comparison with NULL is neither true nor false. With the COALESCE, nume <> 'x'
        // also keeps the rows whose nume is NULL, as evalNode does.
        if (o.field->isText()) return QStringLiteral("COALESCE(%1,'')").arg(quoteIdent(o.field->name));
        // A Boolean without a value reads as false, in a filter too.
        if (o.field->type == FieldType::Boolean) {
            // A field can add a value of its own: f = true on a Boolean gives (COALESCE("f",?) =
            // ?) with two values, the stored false and then the stored true.
            args << toStored(*o.field, QVariant(false));
            return QStringLiteral("COALESCE(%1,?)").arg(quoteIdent(o.field->name));
        }
        return quoteIdent(o.field->name);
    }
    args << (o.literal.isNull() ? QVariant(QString()) : o.literal);
    return QStringLiteral("?");
}

QString nodeSql(const FilterNode& n, QVariantList& args)
{
    switch (n.kind) {
    // Operands are rendered one after the other: the "?" must meet their values in order.
    case FilterNode::Or:
    case FilterNode::And: {
        const QString a = nodeSql(*n.a, args);
        const QString b = nodeSql(*n.b, args);
        // All parts go in through one arg() call, so a "%2" inside a field name in a is not taken
        // for a placeholder.
        return QStringLiteral("(%1 %2 %3)").arg(a, n.kind == FilterNode::Or ? QStringLiteral("OR") : QStringLiteral("AND"), b);
    }
    case FilterNode::Not: return QStringLiteral("(NOT %1)").arg(nodeSql(*n.a, args));
    case FilterNode::Cmp: {
        const QString l = operandSql(n.lhs, args);
        const QString r = operandSql(n.rhs, args);
        const bool text = (n.lhs.field && n.lhs.field->isText()) || (n.rhs.field && n.rhs.field->isText());
        // Sort3='a1' on a text field becomes (COALESCE("Sort3",'') = ? COLLATE RO) with a1 in
        // args. The operator is written directly because advance() can yield only a fixed set of
        // spellings.
        return QStringLiteral("(%1 %2 %3%4)").arg(l, n.op, r, text ? QStringLiteral(" COLLATE RO") : QString());
    }
    }
    return QString();
}

// Returns a negative, zero or positive order. When *comparable comes back false the 0 means
// nothing and must not be read as equal. Text is handled first, so a null there compares as an
// empty string.
int compareValues(const QVariant& a, const QVariant& b, bool text, bool* comparable)
{
    *comparable = true;
    if (text) return compareRo(a.toString(), b.toString());
    if (a.isNull() || b.isNull()) {
        *comparable = false;
        return 0;
    }
    // Reached by values stored as text in fields that are not text, such as dates: they compare
    // character by character, without the Romanian order. The rest compares as double.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return QString::compare(a.toString(), b.toString());
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

bool evalNode(const FilterNode& n, const std::function<QVariant(const FieldDef&)>& value)
{
    switch (n.kind) {
    case FilterNode::Or: return evalNode(*n.a, value) || evalNode(*n.b, value);
    case FilterNode::And: return evalNode(*n.a, value) && evalNode(*n.b, value);
    case FilterNode::Not: return !evalNode(*n.a, value);
    case FilterNode::Cmp: {
        const bool text = (n.lhs.field && n.lhs.field->isText()) || (n.rhs.field && n.rhs.field->isText());
        auto operand = [&](const Operand& o) {
            if (!o.field) return o.literal;
            const QVariant v = value(*o.field);
            return v.isNull() && o.field->type == FieldType::Boolean ? toStored(*o.field, QVariant(false)) : v;
        };
        const QVariant l = operand(n.lhs);
        const QVariant r = operand(n.rhs);
        bool ok = true;
        const int c = compareValues(l, r, text, &ok);
        // A null outside text makes the comparison false for each operator, <> included.
        if (!ok) return false;
        // These are the six spellings the parser can leave in op. A new operator has to be added
        // both in advance() and here, since an unknown one evaluates to false.
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        if (n.op == QLatin1String(">=")) return c >= 0;
        return false;
    }
    }
    return false;
}

}  // namespace

// Defaulted here and not in the header because unique_ptr needs the complete FilterNode to destroy
// it.
Filter::Filter() = default;
Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;

Filter Filter::parse(const QString& text, const FieldLookup& lookup)
{
    Filter f;
    // A blank text leaves root_ null, which toSql writes as 1=1 and matches() accepts for every
    // row.
    if (text.trimmed().isEmpty()) return f;
    Parser p(text, lookup);
    f.root_ = p.parseAll();
    return f;
}

QString Filter::toSql(QVariantList& args) const { return root_ ? nodeSql(*root_, args) : QStringLiteral("1=1"); }

bool Filter::matches(const std::function<QVariant(const FieldDef&)>& value) const
{
    return !root_ || evalNode(*root_, value);
}

}  // namespace vel::data

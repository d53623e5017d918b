/*
 * Reads a file of rules into lists by method name, writes rules back as text and compares them
 * with the service tables. The parser accepts one rule at a position and calls itself for nested
 * alternatives; parse then insists that nothing is left over. Overloads have no name of their own:
 * the file and the tables are matched by the order in which a method's name recurs. Two rules
 * count as equal when their texts are equal.
 */
#include "ReviewedRules.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

using sarvik::common::MethodRule;
using sarvik::common::ServiceMethodTable;

namespace {

QString methodName(const ServiceMethodTable& table, const sarvik::common::MethodEntry& entry)
{
    return table.serviceName + QLatin1String("::") + entry.methodName;
}

// One rule from pos on; pos ends after it.
std::optional<MethodRule> parseAt(const QString& text, int& pos)
{
    static const QRegularExpression word(QStringLiteral("@([a-z]+)"));
    static const QRegularExpression privilege(QStringLiteral("\\(([A-Za-z0-9_]+),([0-9]+)\\)"));
    // Each match has to start exactly at pos. Unanchored, the search would skip over junk, and
    // "x@none" would pass as "@none".
    constexpr auto anchored = QRegularExpression::AnchoredMatchOption;
    const auto head = word.match(text, pos, QRegularExpression::NormalMatch, anchored);
    if (!head.hasMatch())
        return std::nullopt;
    pos = head.capturedEnd();
    const QString kind = head.captured(1);
    static const QMap<QString, MethodRule::Kind> plain{{QStringLiteral("none"), MethodRule::Kind::None},
                                                       {QStringLiteral("session"), MethodRule::Kind::Session},
                                                       {QStringLiteral("custom"), MethodRule::Kind::Custom}};
    // Text behind a plain word is left to the caller: "@none(x)" stops at 5 of 8 characters, and
    // parse turns it down.
    if (plain.contains(kind))
        return MethodRule{plain.value(kind), {}, 0, {}};
    if (kind == QLatin1String("page") || kind == QLatin1String("special")) {
        const auto named = privilege.match(text, pos, QRegularExpression::NormalMatch, anchored);
        if (!named.hasMatch())
            return std::nullopt;
        // For "@page(IUsersPage,1)" pos was 5 after the word and is 19 now, the length of the
        // text.
        pos = named.capturedEnd();
        return MethodRule{kind == QLatin1String("page") ? MethodRule::Kind::Page : MethodRule::Kind::Special,
                          named.captured(1),
                          named.captured(2).toInt(),
                          {}};
    }
    if (kind != QLatin1String("any") || !text.midRef(pos).startsWith(QLatin1Char('(')))
        return std::nullopt;
    MethodRule any{MethodRule::Kind::Any, {}, 0, {}};
    // The body runs at least once, so "@any()" fails for want of an alternative. In
    // "@any(@none,@session)" pos goes from 4 to 5, to 10 after the first rule, to 11 past the
    // comma and to 19 at the closing bracket.
    do {
        ++pos; // past "(" or ","
        const auto alternative = parseAt(text, pos);
        if (!alternative)
            return std::nullopt;
        any.anyOf << *alternative;
    } while (pos < text.size() && text.at(pos) == QLatin1Char(','));
    if (pos >= text.size() || text.at(pos) != QLatin1Char(')'))
        return std::nullopt;
    ++pos;
    return any;
}

} // namespace

ReviewedRules ReviewedRules::read(const QString& path, QString* error)
{
    ReviewedRules rules;
    rules._path = QFileInfo(path).fileName();
    QFile file(path);
    // The error is written on failure and left untouched on success, so the caller should pass in
    // an empty string.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        // Blank and comment lines are counted too, which keeps the number in the message equal to
        // the line in the file.
        ++number;
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // Several spaces may align the columns, but a rule must not contain one: "@any(@none,
        // @session)" gives three parts and is rejected.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto rule = parts.size() == 2 ? parse(parts.at(1)) : std::nullopt;
        if (!rule || !parts.at(0).contains(QLatin1String("::"))) {
            *error = QStringLiteral("%1:%2: not \"<Service>::<method> <rule>\": %3").arg(path).arg(number).arg(line);
            // What was read so far is dropped as well, so a caller never works with half a file.
            return {};
        }
        // A repeated name is no error: its second line becomes overload 1.
        rules._rules[parts.at(0)] << *rule;
    }
    return rules;
}

std::optional<MethodRule> ReviewedRules::ruleOf(const QString& method, int overload) const
{
    // An unknown method gives an empty list and with it no rule, the same answer as an overload
    // beyond the last.
    const auto rules = _rules.value(method);
    return overload < rules.size() ? std::make_optional(rules.at(overload)) : std::nullopt;
}

QStringList ReviewedRules::differences(const QList<ServiceMethodTable>& tables) const
{
    QStringList out;
    QMap<QString, int> described;
    for (const ServiceMethodTable& table : tables) {
        for (const auto& entry : table.methods) {
            const QString method = methodName(table, entry);
            // The count before the increment is the overload's index, 0 and then 1 for a method
            // described twice. After the loops it is the number of overloads, which the check of
            // the file's surplus lines needs.
            const int overload = described[method]++;
            const QString rule = textOf(entry.rule);
            const auto reviewed = ruleOf(method, overload);
            if (!reviewed)
                out << QStringLiteral("%1 %2: not in %3. Review the rule, then add this line to %3 deliberately.")
                           .arg(method, rule, _path);
            else if (textOf(*reviewed) != rule)
                out << QStringLiteral("%1: the description says %2, %3 says %4. Review the rule; change %3 only "
                                      "deliberately.")
                           .arg(method, rule, _path, textOf(*reviewed));
        }
    }
    // The other direction: three lines in the file against two described overloads are reported
    // here. Too few lines were already found above. A method in no table counts as described 0
    // times.
    for (auto it = _rules.cbegin(); it != _rules.cend(); ++it) {
        if (it.value().size() > described.value(it.key()))
            out << QStringLiteral("%1: in %2 %3 times, described %4 times; remove what no description has.")
                       .arg(it.key(), _path)
                       .arg(it.value().size())
                       .arg(described.value(it.key()));
    }
    return out;
}

// Levels are written as numbers, so "@page(IUsersPage,01)" in the file equals a described level of
// 1.
QString ReviewedRules::textOf(const MethodRule& rule)
{
    switch (rule.kind) {
    case MethodRule::Kind::None:
        return QStringLiteral("@none");
    case MethodRule::Kind::Session:
        return QStringLiteral("@session");
    case MethodRule::Kind::Custom:
        return QStringLiteral("@custom");
    case MethodRule::Kind::Page:
    case MethodRule::Kind::Special:
        return QStringLiteral("@%1(%2,%3)")
            .arg(rule.kind == MethodRule::Kind::Page ? QStringLiteral("page") : QStringLiteral("special"), rule.name)
            .arg(rule.level);
    case MethodRule::Kind::Any: {
        QStringList alternatives;
        // The order is kept, so the same alternatives in another order show up as a difference.
        for (const MethodRule& alternative : rule.anyOf)
            alternatives << textOf(alternative);
        return QStringLiteral("@any(%1)").arg(alternatives.join(QLatin1Char(',')));
    }
    }
    return QString();
}

std::optional<MethodRule> ReviewedRules::parse(const QString& text)
{
    int pos = 0;
    const auto rule = parseAt(text, pos);
    return rule && pos == text.size() ? rule : std::nullopt;
}

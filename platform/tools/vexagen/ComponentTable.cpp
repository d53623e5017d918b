/*
 * Turns the text of a component table into a list of rows and checks them against one another.
 * parseText() walks the lines once and hands them to parseComponent(), parseBase() or parseLine(),
 * which fill the row last appended or the list of hand-written bases. check() runs after the last
 * line, because duplicates and bases can be judged only when all rows are known. Problems are
 * collected through error() and reading goes on, so rows may be incomplete and the error list has
 * to be looked at before they are used.
 */
#include "ComponentTable.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace vexagen {

namespace {

// The accepted kinds. Each has its branch in kindBase(), and a new one needs a branch too, or its
// rows would start with an empty base.
const QStringList kinds{QStringLiteral("page"), QStringLiteral("tab"), QStringLiteral("dialog"),
                        QStringLiteral("dock")};

bool isName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("^I[A-Za-z0-9_]+$"));
    return name.match(text).hasMatch();
}

// "sarvik::db class User;" or ":: class QWidget;"
bool splitDeclaration(const QString& rest, QPair<QString, QString>* declaration)
{
    // The first space ends the namespace, so the declaration may contain spaces itself. A leading
    // space gives position 0 and is refused as a missing namespace.
    const int space = rest.indexOf(QLatin1Char(' '));
    if (space <= 0 || rest.mid(space + 1).trimmed().isEmpty())
        return false;
    *declaration = {rest.left(space), rest.mid(space + 1).trimmed()};
    return true;
}

} // namespace

// Scans the text once with a stack of open brackets; a comma separates types only while the stack
// is empty. "QMap<int, QString>, bool" has two elements, since its first comma lies inside the
// angle brackets. The problem text is set only when the result is false.
bool isTypeList(const QString& text, QString* problem)
{
    if (text.trimmed().isEmpty())
        return true;
    QList<QChar> open;
    QString element;
    const auto endElement = [&]() {
        if (element.trimmed().isEmpty()) {
            *problem = QStringLiteral("empty type in '%1'").arg(text);
            return false;
        }
        element.clear();
        return true;
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('(')) {
            open << c;
        } else if (c == QLatin1Char('>') || c == QLatin1Char(')')) {
            const QChar expected = c == QLatin1Char('>') ? QLatin1Char('<') : QLatin1Char('(');
            // takeLast() removes the bracket being closed, so ">>" closes two levels and "<(>"
            // fails because "(" is the innermost one open.
            if (open.isEmpty() || open.takeLast() != expected) {
                *problem = QStringLiteral("unbalanced '%1' in '%2'").arg(c).arg(text);
                return false;
            }
        } else if (c == QLatin1Char(',') && open.isEmpty()) {
            if (!endElement())
                return false;
            // Skips the append below; otherwise the comma would become part of the next element
            // and hide that it is empty.
            continue;
        } else if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            *problem = QStringLiteral("unexpected '%1' in '%2'").arg(c).arg(text);
            return false;
        }
        element += c;
    }
    if (!open.isEmpty()) {
        *problem = QStringLiteral("unclosed '%1' in '%2'").arg(open.last()).arg(text);
        return false;
    }
    // No comma follows the last element, so it is checked here; "int," fails at this point.
    return endElement();
}

QString ComponentTable::kindBase(const QString& kind)
{
    if (kind == QLatin1String("page"))
        return QStringLiteral("IPageBase");
    if (kind == QLatin1String("tab"))
        return QStringLiteral("ITabBase");
    if (kind == QLatin1String("dialog"))
        return QStringLiteral("IDialogBase");
    if (kind == QLatin1String("dock"))
        return QStringLiteral("IDockableWidgetBase");
    return {};
}

// A name that is not among the rows counts as hand-written, so check() asks only after it has
// found the base.
bool ComponentTable::baseHasMeta(const QString& base) const
{
    for (const Component& c : _components) {
        if (c.name == base)
            return c.meta;
    }
    return true; // the hand-written bases all have one
}

bool ComponentTable::parseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        _errors << path + QStringLiteral(": cannot read: ") + file.errorString();
        return false;
    }
    parseText(QString::fromUtf8(file.readAll()), path);
    // The error list is never cleared, so errors from an earlier call on the same object also give
    // false.
    return _errors.isEmpty();
}

void ComponentTable::parseText(const QString& text, const QString& fileName)
{
    _fileName = fileName;
    const QStringList lines = text.split(QLatin1Char('\n'));
    Component* current = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty()) {
            // A blank line closes the row, while a # line inside a row leaves it open.
            current = nullptr;
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Lines are not trimmed: the keyword must start in the first column, and just one space is
        // cut after it, so deeper indentation of an op or comment line stays in the text.
        const int space = line.indexOf(QLatin1Char(' '));
        const QString keyword = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        if (keyword == QLatin1String("component")) {
            parseComponent(rest, i + 1);
            // Fetched again after each append, since appending may move the rows. It serves only
            // as the sign that a row is open; parseLine() takes the last row itself.
            current = &_components.last();
        } else if (keyword == QLatin1String("base")) {
            parseBase(rest, i + 1);
        } else if (!current) {
            error(i + 1, QStringLiteral("'%1' line outside a component").arg(keyword));
        } else {
            parseLine(keyword, rest, i + 1);
        }
    }
    check();
}

void ComponentTable::parseComponent(const QString& rest, int line)
{
    // The row is appended before its header is checked, so a malformed header still takes the
    // keyword lines below it instead of reporting them as outside a component. check() skips a row
    // without a name.
    _components << Component();
    Component& c = _components.last();
    c.line = line;
    QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return error(line, QStringLiteral("component needs a name and a kind"));
    c.name = words.takeFirst();
    c.kind = words.takeFirst();
    if (!isName(c.name))
        error(line, QStringLiteral("'%1' is no interface name").arg(c.name));
    if (!kinds.contains(c.kind))
        error(line, QStringLiteral("unknown kind '%1' (page, tab, dialog or dock)").arg(c.kind));
    c.base = kindBase(c.kind);
    // The remaining words may come in either order. An interface name replaces the kind's own
    // base; after that the comparison with kindBase() fails, so a second interface name is
    // reported as unexpected.
    for (const QString& word : words) {
        if (word == QLatin1String("meta"))
            c.meta = true;
        else if (isName(word) && c.base == kindBase(c.kind))
            c.base = word;
        else
            error(line, QStringLiteral("unexpected '%1'").arg(word));
    }
}

void ComponentTable::parseBase(const QString& rest, int line)
{
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2 || !isName(words[0]) || !kinds.contains(words[1]))
        return error(line, QStringLiteral("base needs an interface name and a kind"));
    _bases << qMakePair(words[0], words[1]);
}

void ComponentTable::parseLine(const QString& keyword, const QString& rest, int line)
{
    Component& c = _components.last();
    QPair<QString, QString> declaration;
    if (keyword == QLatin1String("comment")) {
        c.comment << rest;
    } else if (keyword == QLatin1String("argcomment")) {
        c.argumentsComment << rest;
    } else if (keyword == QLatin1String("arguments")) {
        QString problem;
        if (c.hasArguments)
            error(line, QStringLiteral("second arguments line"));
        else if (!isTypeList(rest, &problem))
            error(line, QStringLiteral("malformed arguments: %1").arg(problem));
        // Stored even after an error, so that check() does not report a missing arguments line on
        // top of it.
        c.arguments = rest.trimmed();
        c.hasArguments = true;
    } else if (keyword == QLatin1String("include") || keyword == QLatin1String("signalinclude")) {
        // The text is matched untrimmed, so a space after the closing bracket or quote is refused.
        static const QRegularExpression path(QStringLiteral("^(<[^<>]+>|\"[^\"]+\")$"));
        if (!path.match(rest).hasMatch())
            return error(line, QStringLiteral("include needs <path> or \"path\""));
        (keyword == QLatin1String("include") ? c.includes : c.signalIncludes) << rest;
    } else if (keyword == QLatin1String("declare") || keyword == QLatin1String("signaldeclare")) {
        if (!splitDeclaration(rest, &declaration))
            return error(line, QStringLiteral("declare needs a namespace (:: for none) and a declaration"));
        (keyword == QLatin1String("declare") ? c.declarations : c.signalDeclarations) << declaration;
    } else if (keyword == QLatin1String("before")) {
        c.before << rest;
    } else if (keyword == QLatin1String("part")) {
        if (!c.part.isEmpty() || rest.trimmed().isEmpty() || rest.contains(QLatin1Char('/')))
            return error(line, QStringLiteral("one part, a file name beside the interfaces"));
        c.part = rest.trimmed();
    } else if (keyword == QLatin1String("op")) {
        c.body << rest;
    } else if (keyword == QLatin1String("interface")) {
        c.interfaceId = rest.trimmed();
    } else if (keyword == QLatin1String("metacomment")) {
        c.metaComment << rest;
    } else if (keyword == QLatin1String("signal")) {
        // The empty last alternative accepts a signal line with nothing after the keyword and
        // stores it as an empty entry.
        static const QRegularExpression signal(QStringLiteral("^(//.*|[A-Za-z_][A-Za-z0-9_]*\\(.*\\)( const)?|)$"));
        if (!signal.match(rest).hasMatch())
            return error(line, QStringLiteral("signal needs name(parameters) or a // comment"));
        c.signalLines << rest;
    } else {
        error(line, QStringLiteral("unknown keyword '%1'").arg(keyword));
    }
}

void ComponentTable::check()
{
    // Maps a name to the line that listed it. Lines count from 1, which leaves 0 to mark the
    // hand-written bases.
    QMap<QString, int> seen;
    for (const auto& base : _bases)
        seen.insert(base.first, 0);
    for (const Component& c : qAsConst(_components)) {
        if (c.name.isEmpty())
            continue;
        if (seen.contains(c.name)) {
            error(c.line,
                  seen[c.name] ? QStringLiteral("'%1' already listed at line %2").arg(c.name).arg(seen[c.name])
                               : QStringLiteral("'%1' is a hand-written base").arg(c.name));
            // Keeps the first line number, so a third row of the same name also points to the
            // first.
            continue;
        }
        seen.insert(c.name, c.line);
    }
    for (const Component& c : qAsConst(_components)) {
        if (c.name.isEmpty() || !kinds.contains(c.kind))
            continue;
        // Only a page may go without an arguments line; the other kinds have to write one, even if
        // it is empty.
        if (!c.hasArguments && c.kind != QLatin1String("page"))
            error(c.line, QStringLiteral("'%1' has no arguments line").arg(c.name));
        if (!c.meta && (!c.signalLines.isEmpty() || !c.metaComment.isEmpty()))
            error(c.line, QStringLiteral("'%1' has signals but no meta").arg(c.name));
        if (c.base == kindBase(c.kind))
            continue;
        // Hand-written bases are searched first, then all rows, so a row may derive from one that
        // stands further down.
        const auto base = std::find_if(_bases.begin(), _bases.end(), [&](const auto& b) { return b.first == c.base; });
        const auto row = std::find_if(_components.begin(), _components.end(),
                                      [&](const Component& other) { return other.name == c.base; });
        const QString baseKind = base != _bases.end() ? base->second : row != _components.end() ? row->kind : QString();
        if (baseKind.isEmpty())
            error(c.line, QStringLiteral("unknown base '%1'").arg(c.base));
        else if (baseKind != c.kind)
            error(c.line, QStringLiteral("base '%1' is a %2, not a %3").arg(c.base, baseKind, c.kind));
        else if (c.meta && !baseHasMeta(c.base))
            error(c.line, QStringLiteral("base '%1' has no meta to derive from").arg(c.base));
    }
}

void ComponentTable::error(int line, const QString& message)
{
    _errors << QStringLiteral("%1:%2: %3").arg(_fileName).arg(line).arg(message);
}

} // namespace vexagen

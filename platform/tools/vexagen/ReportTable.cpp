#include "ReportTable.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace vexagen {

namespace {

bool isIdentifier(const QString& text)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(text).hasMatch();
}

// "Class::member"
bool splitMember(const QString& text, QString* className, QString* member)
{
    const QStringList parts = text.split(QStringLiteral("::"));
    if (parts.size() != 2 || !isIdentifier(parts[0]) || !isIdentifier(parts[1]))
        return false;
    *className = parts[0];
    *member = parts[1];
    return true;
}

const QStringList singleDeliveries{QStringLiteral("single-page"), QStringLiteral("documents")};

} // namespace

const QStringList& ReportTable::deliveries()
{
    static const QStringList all{QStringLiteral("direct"), QStringLiteral("direct-true"), QStringLiteral("single-page"),
                                 QStringLiteral("documents")};
    return all;
}

const ParamProviderKind* ReportTable::provider(const QString& className) const
{
    const auto found = std::find_if(_providers.begin(), _providers.end(),
                                    [&](const ParamProviderKind& p) { return p.className == className; });
    return found == _providers.end() ? nullptr : &*found;
}

bool ReportTable::parseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        _errors << path + QStringLiteral(": cannot read: ") + file.errorString();
        return false;
    }
    parseText(QString::fromUtf8(file.readAll()), path);
    return _errors.isEmpty();
}

void ReportTable::parseText(const QString& text, const QString& fileName)
{
    _fileName = fileName;
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool inRow = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty()) {
            inRow = false;
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const int space = line.indexOf(QLatin1Char(' '));
        const QString keyword = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (keyword == QLatin1String("report")) {
            _rows << ReportRow();
            _rows.last().name = rest;
            _rows.last().line = i + 1;
            if (!isIdentifier(rest))
                error(i + 1, QStringLiteral("'%1' is no class name").arg(rest));
            inRow = true;
        } else if (keyword == QLatin1String("provider")) {
            parseProvider(rest, i + 1);
        } else if (!inRow) {
            error(i + 1, QStringLiteral("'%1' line outside a report").arg(keyword));
        } else {
            parseLine(keyword, rest, i + 1);
        }
    }
    check();
}

void ReportTable::parseProvider(const QString& rest, int line)
{
    static const QRegularExpression form(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*) +([A-Za-z_][A-Za-z0-9_]*)?\\((.*)\\)$"));
    const auto match = form.match(rest);
    if (!match.hasMatch())
        return error(line, QStringLiteral("provider needs a class and (arguments) or member(arguments)"));
    _providers << ParamProviderKind{match.captured(1), match.captured(2), match.captured(3).trimmed(), line};
}

void ReportTable::setOnce(QString& field, const QString& keyword, const QString& value, int line)
{
    if (!field.isEmpty())
        return error(line, QStringLiteral("second %1 line").arg(keyword));
    if (value.isEmpty())
        return error(line, QStringLiteral("%1 needs a value").arg(keyword));
    field = value;
}

void ReportTable::parseLine(const QString& keyword, const QString& rest, int line)
{
    ReportRow& row = _rows.last();
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (keyword == QLatin1String("comment")) {
        row.comment << rest;
    } else if (keyword == QLatin1String("name")) {
        setOnce(row.displayName, keyword, rest, line);
    } else if (keyword == QLatin1String("icon")) {
        setOnce(row.icon, keyword, rest, line);
    } else if (keyword == QLatin1String("type") || keyword == QLatin1String("filter")
               || keyword == QLatin1String("span") || keyword == QLatin1String("level")) {
        if (!isIdentifier(rest))
            return error(line, QStringLiteral("%1 needs an enumerator").arg(keyword));
        QString& field = keyword == QLatin1String("type") ? row.type
            : keyword == QLatin1String("filter")          ? row.filter
            : keyword == QLatin1String("span")            ? row.span
                                                          : row.level;
        setOnce(field, keyword, rest, line);
    } else if (keyword == QLatin1String("file") || keyword == QLatin1String("single")) {
        if (words.size() != 2 || !words[0].startsWith(QLatin1Char('.')) || !isIdentifier(words[1]))
            return error(line, QStringLiteral("%1 needs .extension and a file type").arg(keyword));
        const bool single = keyword == QLatin1String("single");
        setOnce(single ? row.singleExtension : row.fileExtension, keyword, words[0], line);
        (single ? row.singleType : row.fileType) = words[1];
    } else if (keyword == QLatin1String("batchonly")) {
        row.batchOnly = true;
    } else if (keyword == QLatin1String("save")) {
        if (!deliveries().contains(rest))
            return error(
                line, QStringLiteral("unknown delivery '%1' (%2)").arg(rest, deliveries().join(QStringLiteral(", "))));
        setOnce(row.save, keyword, rest, line);
    } else if (keyword == QLatin1String("param")) {
        parseParam(row, rest, line);
    } else if (keyword == QLatin1String("wire")) {
        parseWire(row, rest, line);
    } else {
        error(line, QStringLiteral("unknown keyword '%1'").arg(keyword));
    }
}

// "<Class> [if|unless <Context> [else <Class>]] [first]"
void ReportTable::parseParam(ReportRow& row, const QString& rest, int line)
{
    QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ReportParam param;
    param.line = line;
    if (!words.isEmpty() && words.last() == QLatin1String("first")) {
        param.first = true;
        words.removeLast();
    }
    // A refused line still counts as the row's param, so that only its own
    // fault is reported.
    const auto refuse = [&](const QString& message) {
        error(line, message);
        if (!param.className.isEmpty())
            row.params << param;
    };
    const auto malformed = [&] {
        refuse(QStringLiteral("param needs <Class> [if|unless <Context> [else <Class>]] [first]"));
    };
    if (words.isEmpty() || !isIdentifier(words[0]))
        return malformed();
    param.className = words[0];
    if (words.size() > 1) {
        if ((words[1] != QLatin1String("if") && words[1] != QLatin1String("unless")) || words.size() < 3
            || !isIdentifier(words[2]))
            return malformed();
        param.negated = words[1] == QLatin1String("unless");
        param.context = words[2];
        if (words.size() == 5 && words[3] == QLatin1String("else") && isIdentifier(words[4]))
            param.otherClass = words[4];
        else if (words.size() != 3)
            return malformed();
    }
    if (param.first && !param.context.isEmpty())
        return refuse(QStringLiteral("only an unconditional param comes first"));
    row.params << param;
}

// "<Class>::<signal> <Class>::<slot> <getter>"
void ReportTable::parseWire(ReportRow& row, const QString& rest, int line)
{
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ReportWire wire;
    wire.line = line;
    if (words.size() != 3 || !splitMember(words[0], &wire.fromClass, &wire.signal)
        || !splitMember(words[1], &wire.toClass, &wire.slot) || !isIdentifier(words[2]))
        return error(line, QStringLiteral("wire needs <Class>::<signal> <Class>::<slot> <getter>"));
    wire.getter = words[2];
    row.wires << wire;
}

void ReportTable::check()
{
    QMap<QString, int> seen;
    for (const ParamProviderKind& p : qAsConst(_providers)) {
        if (seen.contains(p.className))
            error(p.line,
                  QStringLiteral("provider '%1' already listed at line %2").arg(p.className).arg(seen[p.className]));
        seen.insert(p.className, p.line);
    }
    seen.clear();
    for (const ReportRow& row : qAsConst(_rows)) {
        if (seen.contains(row.name))
            error(row.line, QStringLiteral("'%1' already listed at line %2").arg(row.name).arg(seen[row.name]));
        seen.insert(row.name, row.line);
        checkRow(row);
    }
}

void ReportTable::checkRow(const ReportRow& row)
{
    const std::pair<const QString*, const char*> required[] = {
        {&row.type, "type"}, {&row.displayName, "name"}, {&row.filter, "filter"}};
    for (const auto& [field, keyword] : required) {
        if (field->isEmpty())
            error(row.line, QStringLiteral("'%1' has no %2 line").arg(row.name, QLatin1String(keyword)));
    }
    if (row.params.isEmpty())
        error(row.line, QStringLiteral("'%1' has no param line").arg(row.name));
    const bool single = !row.singleExtension.isEmpty();
    if (single && !row.fileExtension.isEmpty())
        error(row.line, QStringLiteral("'%1' has both a file and a single line").arg(row.name));
    if (single != singleDeliveries.contains(row.save))
        error(row.line,
              QStringLiteral("'%1': a single line goes with save %2")
                  .arg(row.name, singleDeliveries.join(QStringLiteral(" or "))));
    QSet<QString> listed;
    QSet<QString> plain;
    for (const ReportParam& param : row.params) {
        for (const QString& className : {param.className, param.otherClass}) {
            if (className.isEmpty())
                continue;
            const ParamProviderKind* kind = provider(className);
            if (!kind)
                error(param.line, QStringLiteral("no provider line for '%1'").arg(className));
            else if (!single && kind->arguments.contains(QLatin1String("singleDocument")))
                error(param.line,
                      QStringLiteral("'%1' needs a single line: '%2' sets singleDocument").arg(row.name, className));
            if (listed.contains(className))
                error(param.line, QStringLiteral("'%1' listed twice").arg(className));
            listed << className;
        }
        if (param.context.isEmpty())
            plain << param.className;
    }
    for (const ReportWire& wire : row.wires) {
        for (const QString& className : {wire.fromClass, wire.toClass}) {
            if (!plain.contains(className))
                error(wire.line, QStringLiteral("wire names '%1', no unconditional param of the row").arg(className));
        }
        if (wire.fromClass == wire.toClass)
            error(wire.line, QStringLiteral("wire from '%1' to itself").arg(wire.fromClass));
    }
}

void ReportTable::error(int line, const QString& message)
{
    _errors << QStringLiteral("%1:%2: %3").arg(_fileName).arg(line).arg(message);
}

} // namespace vexagen

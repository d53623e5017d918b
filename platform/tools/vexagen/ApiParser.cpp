/*
 * Reads service descriptions line by line into ApiService models and gathers errors in _errors
 * instead of stopping at the first. parseText() strips comments and hands each declaration to
 * parseLine(), which picks a parser by keyword; signals and methods join the service _current
 * points at, and one that fails is left out while the next line goes on. resolve() belongs after
 * the last file, since it sorts the services, fills in missing tag suffixes and checks types
 * against the catalog. Its result also covers the errors from parsing, so the models are complete
 * only when it returns true.
 */
#include "ApiParser.h"

#include "TypeCatalog.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace vexagen {

namespace {

const QRegularExpression& identifier()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_]\\w*$"));
    return re;
}

bool isIdentifier(const QString& text)
{
    return identifier().match(text).hasMatch();
}

// Splits at commas outside <> and ().
QStringList splitTopLevel(const QString& text)
{
    // "QHash<int, QString> map, int id" gives two parts, as the first comma stands at depth 1.
    // Empty text gives no parts, but "int id," gives a second, empty one, so that the caller
    // reports the trailing comma instead of passing over it.
    QStringList parts;
    QString current;
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char('>') || c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            parts << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty() || !parts.isEmpty())
        parts << current.trimmed();
    return parts;
}

// Names, "<", ">" and ","; ">>" closes two lists.
QStringList typeTokens(const QString& text, QString* error)
{
    static const QRegularExpression token(
        QStringLiteral("\\s*([A-Za-z_]\\w*(?:\\s*::\\s*[A-Za-z_]\\w*)*|<|>|,|\\S)"));
    QStringList tokens;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        QString t = it.next().captured(1);
        // The last alternative of the pattern, \S, catches a stray character as a token of its own
        // so that it can be reported here: "const QString& name" fails on "&". The "_" is let
        // through because a lone underscore is a valid name.
        if (t.size() == 1 && !t.at(0).isLetter() && !QStringLiteral("<>,_").contains(t)) {
            *error = QStringLiteral("unexpected '%1' in '%2'").arg(t, text.trimmed());
            return {};
        }
        // A name may be written with spaces around "::"; "std :: shared_ptr" becomes
        // "std::shared_ptr", the form that later comparisons expect.
        tokens << t.remove(QRegularExpression(QStringLiteral("\\s+")));
    }
    return tokens;
}

// Recursive reader over the tokens of one type. It stops behind the type and leaves the rest, so
// that parseParams() can take the parameter's name next and parseType() can insist on the end. The
// caller passes in a fresh ApiType, because arguments are appended to it.
class TypeReader
{
public:
    explicit TypeReader(const QStringList& tokens) : _tokens(tokens) {}

    bool read(ApiType* type, QString* error)
    {
        if (!isName(peek())) {
            *error = peek().isEmpty() ? QStringLiteral("type expected") : QStringLiteral("type expected, found '%1'").arg(peek());
            return false;
        }
        type->name = take();
        static const QStringList sized{QStringLiteral("char"), QStringLiteral("short"), QStringLiteral("int"),
                                       QStringLiteral("long")};
        // Joins "unsigned int" into one name. In "unsigned count" the second word is not a sized
        // type, so it stays behind as the parameter's name.
        if ((type->name == QLatin1String("unsigned") || type->name == QLatin1String("signed")) && sized.contains(peek()))
            type->name += QLatin1Char(' ') + take();
        if (peek() != QLatin1String("<"))
            return true;
        // For "QHash<int, QList<int>>" the first round takes "<" and reads int, the second takes
        // "," and reads QList, whose own call takes the first ">". The second ">" is then left for
        // QHash.
        do {
            take(); // "<" or ","
            ApiType arg;
            if (!read(&arg, error))
                return false;
            type->args << arg;
        } while (peek() == QLatin1String(","));
        if (take() != QLatin1String(">")) {
            *error = QStringLiteral("'>' expected after the arguments of '%1'").arg(type->name);
            return false;
        }
        return true;
    }

    // Past the end, peek() and take() give an empty string, which is neither a name nor a bracket;
    // running out of tokens thus ends in an ordinary error message.
    QString peek() const { return _pos < _tokens.size() ? _tokens.at(_pos) : QString(); }
    QString take() { return _pos < _tokens.size() ? _tokens.at(_pos++) : QString(); }
    bool atEnd() const { return _pos >= _tokens.size(); }

private:
    static bool isName(const QString& t) { return !t.isEmpty() && (t.at(0).isLetter() || t.at(0) == QLatin1Char('_')); }

    QStringList _tokens;
    int _pos = 0;
};

QString upperFirst(const QString& name)
{
    return name.left(1).toUpper() + name.mid(1);
}

bool isCallerContext(const ApiType& type)
{
    return type.name == QLatin1String("CallerContext") && type.args.isEmpty();
}

// The types of the parameters, optionally without the caller contexts.
QString typeKey(const QList<ApiParam>& params, bool withContext)
{
    // For (CallerContext c, int id) the key is "CallerContext,int" with the context and "int"
    // without it. Parameter names play no part.
    QStringList types;
    for (const ApiParam& param : params) {
        if (withContext || !isCallerContext(param.type))
            types << param.type.text();
    }
    return types.join(QLatin1Char(','));
}

} // namespace

// False means only that the file could not be read. Errors in its text still give true and show up
// in the result of resolve().
bool ApiParser::parseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        _errors << path + QStringLiteral(": cannot read: ") + file.errorString();
        return false;
    }
    parseText(QString::fromUtf8(file.readAll()), path);
    return true;
}

void ApiParser::parseText(const QString& text, const QString& fileName)
{
    // Cleared for each file, so that declarations cannot fall into the service of the file before.
    // The name expected on the service line is the file name without its last suffix: "Doors.api"
    // expects "Doors".
    _current = nullptr;
    _expectedName = QFileInfo(fileName).completeBaseName();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The comment lines above the current run of declarations; a blank line
    // ends them, a comment line after a declaration starts new ones.
    QString above;
    bool afterDeclaration = false;
    for (int i = 0; i < lines.size(); ++i) {
        // Everything from the first "#" on is comment. simplified() leaves single spaces between
        // words, on which the splitting by section() in parseLine() relies.
        const QString line = lines.at(i).section(QLatin1Char('#'), 0, 0).simplified();
        const QString comment = lines.at(i).section(QLatin1Char('#'), 1).simplified();
        // Two comment lines "# a" and "# b" join to "a b", which then serves each declaration
        // below them that has no comment of its own. After a declaration the next comment line
        // replaces the text instead of extending it. A "#" with nothing behind it acts like a
        // blank line.
        if (line.isEmpty()) {
            if (comment.isEmpty())
                above.clear();
            else
                above = above.isEmpty() || afterDeclaration ? comment : above + QLatin1Char(' ') + comment;
            afterDeclaration = false;
            continue;
        }
        parseLine(line, comment.isEmpty() ? above : comment, SourcePos{fileName, i + 1});
        afterDeclaration = true;
    }
    // Also reached when a service line was there but its name was not an identifier, since
    // parseService() then leaves _current null.
    if (!_current)
        error(SourcePos{fileName, lines.size()}, QStringLiteral("no service line"));
}

// An error here costs only this line. Before the service line every other keyword is refused, so
// the signal and method parsers can use _current without a null check.
void ApiParser::parseLine(const QString& line, const QString& comment, const SourcePos& pos)
{
    const QString keyword = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
    if (keyword == QLatin1String("service"))
        return parseService(rest, pos);
    if (!_current)
        return error(pos, QStringLiteral("'%1' line before the service line").arg(keyword));
    if (keyword == QLatin1String("signal"))
        return parseSignal(rest, pos);
    if (keyword == QLatin1String("task"))
        return parseMethod(ApiMethod::Kind::Task, rest, comment, pos);
    if (keyword == QLatin1String("sync"))
        return parseMethod(ApiMethod::Kind::Sync, rest, comment, pos);
    if (keyword == QLatin1String("refused")) {
        // A second word "task" makes the difference: "refused task stop() -> int" still has a
        // result and a tag, while "refused stop()" has neither.
        if (rest.section(QLatin1Char(' '), 0, 0) == QLatin1String("task"))
            return parseMethod(ApiMethod::Kind::RefusedTask, rest.section(QLatin1Char(' '), 1).trimmed(), comment,
                               pos);
        return parseMethod(ApiMethod::Kind::Refused, rest, comment, pos);
    }
    error(pos, QStringLiteral("unknown keyword '%1'").arg(keyword));
}

void ApiParser::parseService(const QString& rest, const SourcePos& pos)
{
    if (_current)
        return error(pos, QStringLiteral("second service line in one file"));
    const QStringList tokens = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ApiService service;
    service.pos = pos;
    service.name = tokens.value(0);
    if (!isIdentifier(service.name))
        return error(pos, QStringLiteral("service name expected"));
    // A wrong file name or an unknown option is reported but does not end the parsing, so the rest
    // of the file is still checked against this service.
    if (service.name != _expectedName)
        error(pos, QStringLiteral("service '%1' stands in a file named after '%2'").arg(service.name, _expectedName));
    service.interfaceName = QLatin1Char('I') + service.name;
    for (const QString& option : tokens.mid(1)) {
        if (option == QLatin1String("plain"))
            service.plain = true;
        else if (option.startsWith(QLatin1String("interface=")) && isIdentifier(option.mid(10)))
            service.interfaceName = option.mid(10);
        else
            error(pos, QStringLiteral("unknown service option '%1'").arg(option));
    }
    _services << service;
    // Points into the list itself, so another append to _services could leave it dangling. That
    // holds because a file gets no second service and parseText() resets the pointer before the
    // next one.
    _current = &_services.last();
}

void ApiParser::parseSignal(const QString& rest, const SourcePos& pos)
{
    static const QRegularExpression shape(QStringLiteral("^(\\w+)\\s*\\((.*)\\)$"));
    const auto match = shape.match(rest);
    if (!match.hasMatch())
        return error(pos, QStringLiteral("signal expected as name(parameters)"));
    ApiSignal signal;
    signal.name = match.captured(1);
    signal.pos = pos;
    // parseParams() has already reported the reason when it fails, so the signal is simply not
    // added.
    if (parseParams(match.captured(2), &signal.params, pos))
        _current->signalList << signal;
}

void ApiParser::parseMethod(ApiMethod::Kind kind, const QString& rest, const QString& comment, const SourcePos& pos)
{
    ApiMethod method;
    method.kind = kind;
    method.comment = comment;
    method.pos = pos;
    const int open = rest.indexOf(QLatin1Char('('));
    // The first ")" ends the parameters, as types contain no parentheses. Those of an
    // authorization rule come later and stay in the tail.
    const int close = rest.indexOf(QLatin1Char(')'), open);
    method.name = rest.left(open).trimmed();
    if (open < 0 || close < 0 || !isIdentifier(method.name))
        return error(pos, QStringLiteral("method expected as name(parameters)"));
    // Both parsers report their own errors, and the method joins the service only at the end,
    // after all checks have passed. A plain service must have no rule; any other service needs one
    // on each method.
    if (!parseParams(rest.mid(open + 1, close - open - 1), &method.params, pos)
        || !parseTail(rest.mid(close + 1).trimmed(), &method, pos))
        return;
    if (_current->plain && method.hasAuth)
        return error(pos, QStringLiteral("a plain service has no authorization rules"));
    if (!_current->plain && !method.hasAuth)
        return error(pos, QStringLiteral("authorization rule expected (@none, @session, …)"));
    if (!_current->plain && !checkReason(method, pos))
        return;
    _current->methods << method;
}

// A method open to every operator or to anybody says why; a rule nobody
// decided on is not a rule.
bool ApiParser::checkReason(const ApiMethod& method, const SourcePos& pos)
{
    // Tested first and for every kind of rule, so that such a comment is refused even on a @page
    // method; the second test concerns only @none and @session.
    if (method.comment.contains(QLatin1String("auth assumed"), Qt::CaseInsensitive)) {
        error(pos, QStringLiteral("'auth assumed' is no reason; give the method its rule"));
        return false;
    }
    const bool open = method.auth.kind == ApiAuth::Kind::None || method.auth.kind == ApiAuth::Kind::Session;
    if (open && method.comment.isEmpty()) {
        error(pos, QStringLiteral("@none and @session say why in a comment (# …)"));
        return false;
    }
    return true;
}

// What follows the parameters: [-> <result>] [tag=<Suffix>] [<auth>].
bool ApiParser::parseTail(QString tail, ApiMethod* method, const SourcePos& pos)
{
    // Works from the right end, cutting off one piece at a time. From "-> QList<int> tag=Ids
    // @page(IDoorPage, 1)" the rule goes first, then "tag=Ids", and "-> QList<int>" remains for
    // parseType(). The order in the file is therefore fixed: a tag behind the rule would be read
    // as part of the rule. Spaces inside the rule are dropped before it is parsed.
    const int at = tail.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        method->hasAuth = parseAuth(tail.mid(at).remove(QLatin1Char(' ')), &method->auth, pos);
        if (!method->hasAuth)
            return false;
        tail = tail.left(at).trimmed();
    }
    static const QRegularExpression tag(QStringLiteral("(?:^|\\s)tag=(\\S*)$"));
    if (const auto match = tag.match(tail); match.hasMatch()) {
        method->tagSuffix = match.captured(1);
        if (!isIdentifier(method->tagSuffix) || !method->isTask()) {
            error(pos, QStringLiteral("tag= needs a task and a name, found 'tag=%1'").arg(method->tagSuffix));
            return false;
        }
        tail = tail.left(match.capturedStart()).trimmed();
    }
    // An empty message stands for success through all the branches below; parseType() fills it
    // only when it fails.
    QString message;
    if (method->kind == ApiMethod::Kind::Refused) {
        method->result.name = QStringLiteral("void");
        if (!tail.isEmpty())
            message = tail.startsWith(QLatin1String("->")) ? QStringLiteral("a refused method has no result; use 'refused task'")
                                                           : QStringLiteral("unexpected '%1'").arg(tail);
    } else if (!tail.startsWith(QLatin1String("->"))) {
        message = tail.isEmpty() ? QStringLiteral("result expected as '-> <type>'") : QStringLiteral("unexpected '%1'").arg(tail);
    } else {
        parseType(tail.mid(2), &method->result, &message);
    }
    if (!message.isEmpty())
        error(pos, message);
    return message.isEmpty();
}

bool ApiParser::parseParams(const QString& text, QList<ApiParam>* params, const SourcePos& pos)
{
    // Parameters are added one by one, so after a failure the list may hold the first few. Callers
    // discard the whole signal or method in that case.
    for (const QString& part : splitTopLevel(text)) {
        QString message;
        const QStringList tokens = typeTokens(part, &message);
        TypeReader reader(tokens);
        ApiParam param;
        if (message.isEmpty() && reader.read(&param.type, &message)) {
            // For a type without a name take() gives an empty string, which is no identifier; for
            // "int a b" the leftover "b" keeps atEnd() false. Both end in the same message.
            param.name = reader.take();
            if (!isIdentifier(param.name) || !reader.atEnd())
                message = QStringLiteral("parameter expected as '<type> <name>', found '%1'").arg(part);
        }
        if (!message.isEmpty()) {
            error(pos, message);
            return false;
        }
        const bool taken = std::any_of(params->cbegin(), params->cend(),
                                       [&](const ApiParam& other) { return other.name == param.name; });
        if (taken) {
            error(pos, QStringLiteral("parameter '%1' declared twice").arg(param.name));
            return false;
        }
        *params << param;
    }
    return true;
}

bool ApiParser::parseAuth(const QString& text, ApiAuth* auth, const SourcePos& pos)
{
    static const QRegularExpression shape(QStringLiteral("^@(\\w+)(?:\\((.*)\\))?$"));
    const auto match = shape.match(text);
    const QString kind = match.captured(1);
    const QStringList args = match.captured(2).isEmpty() ? QStringList() : splitTopLevel(match.captured(2));
    const auto fail = [&](const QString& message) {
        error(pos, message);
        return false;
    };
    if (!match.hasMatch())
        return fail(QStringLiteral("authorization rule expected, found '%1'").arg(text));
    static const QHash<QString, ApiAuth::Kind> simple{{QStringLiteral("none"), ApiAuth::Kind::None},
                                                      {QStringLiteral("session"), ApiAuth::Kind::Session},
                                                      {QStringLiteral("custom"), ApiAuth::Kind::Custom}};
    if (simple.contains(kind)) {
        auth->kind = simple.value(kind);
        // isNull() tells "@none" from "@none()": without parentheses the group did not take part
        // in the match, while empty parentheses capture an empty string that is not null and are
        // refused.
        return match.captured(2).isNull() || fail(QStringLiteral("@%1 takes no arguments").arg(kind));
    }
    if (kind == QLatin1String("page") || kind == QLatin1String("special")) {
        auth->kind = kind == QLatin1String("page") ? ApiAuth::Kind::Page : ApiAuth::Kind::Special;
        auth->name = args.value(0);
        // A missing or non-numeric level becomes 0 and is turned down by the check for 1 or 2 that
        // follows.
        auth->level = args.value(1).toInt();
        if (args.size() != 2 || !isIdentifier(auth->name) || (auth->level != 1 && auth->level != 2))
            return fail(QStringLiteral("@%1 expects (<name>,<level 1 or 2>), found '%2'").arg(kind, text));
        // The key is the interface's bare name, which may carry a suffix (IMonitoringPageVexa).
        static const QRegularExpression pageName(QStringLiteral("^I\\w+Page\\w*$"));
        if (auth->kind == ApiAuth::Kind::Page && !pageName.match(auth->name).hasMatch())
            return fail(QStringLiteral("@page names a page interface I…Page, found '%1'").arg(auth->name));
        return true;
    }
    if (kind == QLatin1String("any")) {
        auth->kind = ApiAuth::Kind::Any;
        if (args.size() < 2)
            return fail(QStringLiteral("@any needs at least two rules"));
        // Each argument is a full rule with its own "@" and is parsed by the same method, as in
        // "@any(@page(IDoorPage,1),@special(Audit,2))"; splitTopLevel() keeps the inner commas out
        // of the split. A failed inner rule has already been reported, hence the bare return.
        for (const QString& arg : args) {
            ApiAuth inner;
            if (!parseAuth(arg, &inner, pos))
                return false;
            if (inner.kind == ApiAuth::Kind::Custom)
                return fail(QStringLiteral("@custom cannot stand inside @any"));
            auth->anyOf << inner;
        }
        return true;
    }
    return fail(QStringLiteral("unknown authorization rule '@%1'").arg(kind));
}

// The error string must be empty on entry, because after typeTokens() a non-empty one is taken as
// failure. Nothing may follow the type, so "int x" is refused here though it would do as a
// parameter.
bool ApiParser::parseType(const QString& text, ApiType* type, QString* error)
{
    const QStringList tokens = typeTokens(text, error);
    if (!error->isEmpty())
        return false;
    TypeReader reader(tokens);
    if (!reader.read(type, error))
        return false;
    if (!reader.atEnd()) {
        *error = QStringLiteral("unexpected '%1' after type '%2'").arg(reader.peek(), type->text());
        return false;
    }
    return true;
}

bool ApiParser::resolve(const TypeCatalog& types)
{
    // Sorting makes the order of the services independent of the order in which files were parsed,
    // and brings equal names side by side so that comparing neighbours finds them. It also moves
    // the objects, so _current no longer points reliably at the service parsed last.
    std::sort(_services.begin(), _services.end(),
              [](const ApiService& a, const ApiService& b) { return a.name < b.name; });
    for (int i = 0; i < _services.size(); ++i) {
        if (i > 0 && _services.at(i).name == _services.at(i - 1).name)
            error(_services.at(i).pos, QStringLiteral("service '%1' declared twice").arg(_services.at(i).name));
        resolveService(_services[i], types);
    }
    return _errors.isEmpty();
}

void ApiParser::resolveService(ApiService& service, const TypeCatalog& types)
{
    // The first pass counts how often each name occurs, because the first overload must already
    // know whether it needs a number. One "open" becomes "Open"; two become "Open1" and "Open2".
    // An overload with an explicit tag keeps it but still uses up its number, so the second "open"
    // stays "Open2".
    QHash<QString, int> uses, seen;
    for (const ApiMethod& method : qAsConst(service.methods))
        ++uses[method.name];
    for (ApiMethod& method : service.methods) {
        const int number = ++seen[method.name];
        if (method.tagSuffix.isEmpty())
            method.tagSuffix = upperFirst(method.name) + (uses.value(method.name) > 1 ? QString::number(number) : QString());
        for (const ApiParam& param : qAsConst(method.params))
            checkType(param.type, types, method.pos, false, false);
        // Only the result may be void at the top level; parameters of methods and signals may not.
        checkType(method.result, types, method.pos, false, true);
    }
    QSet<QString> signalNames;
    for (const ApiSignal& signal : qAsConst(service.signalList)) {
        if (signalNames.contains(signal.name))
            error(signal.pos, QStringLiteral("signal '%1' declared twice").arg(signal.name));
        signalNames.insert(signal.name);
        for (const ApiParam& param : signal.params)
            checkType(param.type, types, signal.pos, false, false);
    }
    // Comes last because the check for equal tags needs the suffixes filled in above.
    checkMethods(service);
}

void ApiParser::checkMethods(const ApiService& service)
{
    QHash<QString, SourcePos> tags, overloads, checks;
    // Remembers the first place of each key and reports later ones against it. The callers have
    // already replaced %1 in the message, so arg() here fills %2, the lowest marker left, with
    // that first position.
    const auto claim = [this](QHash<QString, SourcePos>& taken, const QString& key, const SourcePos& pos,
                              const QString& message) {
        if (taken.contains(key))
            error(pos, message.arg(taken.value(key).text()));
        else
            taken.insert(key, pos);
    };
    // Explicit and derived tags share this check: a method with tag=Open2 collides with the second
    // overload of "open". Methods without a slot are not asked.
    for (const ApiMethod* method : service.slotMethods())
        claim(tags, method->tagSuffix, method->pos,
              QStringLiteral("tag '%1' already used at %2").arg(service.tagName(*method)));
    for (const ApiMethod& method : service.methods) {
        claim(overloads, method.name + typeKey(method.params, true), method.pos,
              QStringLiteral("method '%1' with these parameters already declared at %2").arg(method.name));
        // Plain services carry no authorization rules, so the two checks below do not concern
        // them.
        if (service.plain)
            continue;
        // Authorizator checks drop the caller context, so they may collide.
        claim(checks, method.name + typeKey(method.params, false), method.pos,
              QStringLiteral("the check of '%1' would take the same arguments as the one at %2").arg(method.name));
        if (std::any_of(method.params.cbegin(), method.params.cend(),
                        [](const ApiParam& p) { return p.name == QLatin1String("caller"); }))
            error(method.pos, QStringLiteral("'caller' names the authorizator's own context; rename the parameter"));
    }
}

void ApiParser::checkType(const ApiType& type, const TypeCatalog& types, const SourcePos& pos, bool inPointer,
                          bool mayBeVoid)
{
    // Walks the type from the outside in and ends at the first error on each branch. An unknown
    // name has no catalog entry to check against, so it must be ruled out first.
    QString message;
    const auto info = types.find(type.name, &message);
    if (!info)
        return error(pos, message);
    if (type.isVoid() && !mayBeVoid)
        return error(pos, QStringLiteral("'void' stands only as a result or a callback value"));
    if (info->arity != type.args.size())
        return error(pos, QStringLiteral("'%1' takes %2 template argument(s), found %3")
                              .arg(type.name)
                              .arg(info->arity)
                              .arg(type.args.size()));
    if (info->entity && !inPointer)
        return error(pos, QStringLiteral("'%1' is an entity and cannot be copied; hold it by std::shared_ptr").arg(type.name));
    const bool pointer = type.name == QLatin1String("std::shared_ptr");
    // inPointer holds for the direct argument of std::shared_ptr alone. If Door is an entity,
    // QList<std::shared_ptr<Door>> passes, but in std::shared_ptr<QList<Door>> the list stands
    // between them and Door is refused. Void is allowed as an argument only where the catalog does
    // not mark the outer type as a container.
    for (const ApiType& arg : type.args)
        checkType(arg, types, pos, pointer, !info->container);
}

void ApiParser::error(const SourcePos& pos, const QString& message)
{
    _errors << pos.text() + QStringLiteral(": ") + message;
}

} // namespace vexagen

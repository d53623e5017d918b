#include "SchemaParser.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace vexagen {

namespace {

const QStringList& scalarTypes()
{
    static const QStringList types{QStringLiteral("bool"),       QStringLiteral("int"),       QStringLiteral("qint64"),
                                   QStringLiteral("quint64"),    QStringLiteral("double"),    QStringLiteral("QString"),
                                   QStringLiteral("QByteArray"), QStringLiteral("QDateTime"), QStringLiteral("QDate"),
                                   QStringLiteral("QTime"),      QStringLiteral("QUuid")};
    return types;
}

bool startsWithKey(const QString& token, const char* key, QString* value)
{
    const QString prefix = QLatin1String(key) + QLatin1Char('=');
    if (!token.startsWith(prefix))
        return false;
    *value = token.mid(prefix.size());
    return true;
}

} // namespace

bool SchemaParser::parseFile(const QString& path, const QString& domain)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        _errors << path + QStringLiteral(": cannot read: ") + file.errorString();
        return false;
    }
    parseText(QString::fromUtf8(file.readAll()), path, domain);
    return true;
}

void SchemaParser::parseText(const QString& text, const QString& fileName, const QString& domain)
{
    _domain = domain;
    _block = Block::None;
    if (!_schema.domains.contains(domain))
        _schema.domains << domain;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const SourcePos pos{fileName, i + 1};
        QString tokenError;
        const QStringList tokens = tokenize(line, &tokenError);
        if (!tokenError.isEmpty()) {
            error(pos, tokenError);
            continue;
        }
        if (tokens.isEmpty())
            continue;
        parseLine(tokens, line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t')), pos);
    }
}

QStringList SchemaParser::tokenize(const QString& line, QString* error)
{
    QStringList tokens;
    QString current;
    bool inQuote = false;
    bool hasToken = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuote) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                current += c;
                current += line.at(++i);
                continue;
            }
            if (c == QLatin1Char('"'))
                inQuote = false;
            current += c;
            continue;
        }
        if (c == QLatin1Char('#'))
            break;
        if (c.isSpace()) {
            if (hasToken)
                tokens << current;
            current.clear();
            hasToken = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            inQuote = true;
        current += c;
        hasToken = true;
    }
    if (inQuote) {
        *error = QStringLiteral("unterminated quoted text");
        return {};
    }
    if (hasToken)
        tokens << current;
    return tokens;
}

QString SchemaParser::unquote(const QString& token)
{
    if (token.size() < 2 || !token.startsWith(QLatin1Char('"')) || !token.endsWith(QLatin1Char('"')))
        return token;
    QString out;
    for (int i = 1; i < token.size() - 1; ++i) {
        if (token.at(i) == QLatin1Char('\\') && i + 1 < token.size() - 1)
            ++i;
        out += token.at(i);
    }
    return out;
}

void SchemaParser::error(const SourcePos& pos, const QString& message)
{
    _errors << pos.text() + QStringLiteral(": ") + message;
}

bool SchemaParser::checkIdentifier(const QString& name, const SourcePos& pos)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (identifier.match(name).hasMatch())
        return true;
    error(pos, QStringLiteral("invalid name '%1'").arg(name));
    return false;
}

bool SchemaParser::parseInt(const QString& token, qint64& value, const SourcePos& pos, const QString& what)
{
    bool ok = false;
    value = token.toLongLong(&ok, 0);
    if (!ok)
        error(pos, QStringLiteral("%1 expected, found '%2'").arg(what, token));
    return ok;
}

void SchemaParser::parseLine(const QStringList& tokens, bool indented, const SourcePos& pos)
{
    if (indented) {
        switch (_block) {
        case Block::None:
            error(pos, QStringLiteral("member line outside a block"));
            return;
        case Block::Enum:
            parseEnumValue(tokens, pos);
            return;
        default:
            parseMember(tokens, pos);
            return;
        }
    }
    _block = Block::None;
    const QString& keyword = tokens.first();
    if (keyword == QLatin1String("model"))
        parseModel(tokens, pos);
    else if (keyword == QLatin1String("entity"))
        parseEntity(tokens, pos);
    else if (keyword == QLatin1String("relation"))
        parseRelation(tokens, pos);
    else if (keyword == QLatin1String("complex"))
        parseComplex(tokens, pos);
    else if (keyword == QLatin1String("enum"))
        parseEnum(tokens, pos);
    else
        error(pos, QStringLiteral("unknown keyword '%1'").arg(keyword));
}

void SchemaParser::parseModel(const QStringList& tokens, const SourcePos& pos)
{
    qint64 version = 0;
    if (tokens.size() != 3 || tokens.at(1) != QLatin1String("version")) {
        error(pos, QStringLiteral("expected 'model version <n>'"));
        return;
    }
    if (!parseInt(tokens.at(2), version, pos, QStringLiteral("model version")))
        return;
    if (++_modelLines > 1)
        error(pos, QStringLiteral("model version declared more than once"));
    _schema.modelVersion = int(version);
}

void SchemaParser::parseEntity(const QStringList& tokens, const SourcePos& pos)
{
    EntityDef entity;
    entity.pos = pos;
    entity.domain = _domain;
    qint64 number = 0;
    if (tokens.size() < 3) {
        error(pos, QStringLiteral("expected 'entity <Name> <number>'"));
        return;
    }
    if (!checkIdentifier(tokens.at(1), pos)
        || !parseInt(tokens.at(2), number, pos, QStringLiteral("entity type number")))
        return;
    entity.name = tokens.at(1);
    entity.number = int(number);
    for (int i = 3; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        if (t == QLatin1String("historic")) {
            entity.historic = true;
        } else if (t == QLatin1String(":") && i + 1 < tokens.size()) {
            entity.parent = tokens.at(++i);
        } else {
            error(pos, QStringLiteral("unexpected '%1' in entity line").arg(t));
            return;
        }
    }
    _schema.entities << entity;
    _block = Block::Entity;
}

bool SchemaParser::parseRole(const QString& token, RoleDef& role, const SourcePos& pos)
{
    static const QRegularExpression re(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\[(1|\\*)(?::([A-Za-z_][A-Za-z0-9_]*))?\\]$"));
    const auto match = re.match(token);
    if (!match.hasMatch()) {
        error(pos, QStringLiteral("invalid relation side '%1'").arg(token));
        return false;
    }
    role.entity = match.captured(1);
    role.role = match.captured(2);
    role.many = match.captured(3) == QLatin1String("*");
    role.singular = match.captured(4);
    if (role.singular.isEmpty())
        role.singular =
            role.many && role.role.endsWith(QLatin1Char('s')) ? role.role.left(role.role.size() - 1) : role.role;
    return true;
}

void SchemaParser::parseRelation(const QStringList& tokens, const SourcePos& pos)
{
    RelationDef relation;
    relation.pos = pos;
    relation.domain = _domain;
    qint64 number = 0;
    if (tokens.size() < 3) {
        error(pos, QStringLiteral("expected 'relation <Name> <number> first=... second=...'"));
        return;
    }
    if (!checkIdentifier(tokens.at(1), pos)
        || !parseInt(tokens.at(2), number, pos, QStringLiteral("relation type number")))
        return;
    relation.name = tokens.at(1);
    relation.number = int(number);
    relation.handle = 1000 + relation.number;
    bool hasFirst = false;
    bool hasSecond = false;
    for (int i = 3; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        QString value;
        qint64 handle = 0;
        if (t == QLatin1String("historic")) {
            relation.historic = true;
        } else if (startsWithKey(t, "handle", &value)) {
            if (!parseInt(value, handle, pos, QStringLiteral("handle number")))
                return;
            relation.handle = int(handle);
        } else if (startsWithKey(t, "first", &value)) {
            if (!parseRole(value, relation.first, pos))
                return;
            hasFirst = true;
        } else if (startsWithKey(t, "second", &value)) {
            if (!parseRole(value, relation.second, pos))
                return;
            hasSecond = true;
        } else {
            error(pos, QStringLiteral("unexpected '%1' in relation line").arg(t));
            return;
        }
    }
    if (!hasFirst || !hasSecond) {
        error(pos, QStringLiteral("relation needs first= and second="));
        return;
    }
    if (relation.handle <= 0) {
        error(pos, QStringLiteral("handle must be positive"));
        return;
    }
    _schema.relations << relation;
    _block = Block::Relation;
}

void SchemaParser::parseComplex(const QStringList& tokens, const SourcePos& pos)
{
    if (tokens.size() != 2) {
        error(pos, QStringLiteral("expected 'complex <Name>'"));
        return;
    }
    if (!checkIdentifier(tokens.at(1), pos))
        return;
    ComplexDef complex;
    complex.name = tokens.at(1);
    complex.pos = pos;
    complex.domain = _domain;
    _schema.complexes << complex;
    _block = Block::Complex;
}

void SchemaParser::parseEnum(const QStringList& tokens, const SourcePos& pos)
{
    qint64 number = 0;
    if (tokens.size() < 3 || tokens.size() > 4) {
        error(pos, QStringLiteral("expected 'enum <Name> <number> [flags]'"));
        return;
    }
    if (!checkIdentifier(tokens.at(1), pos) || !parseInt(tokens.at(2), number, pos, QStringLiteral("enum type number")))
        return;
    EnumDef def;
    def.name = tokens.at(1);
    def.number = int(number);
    def.pos = pos;
    def.domain = _domain;
    if (tokens.size() == 4) {
        if (tokens.at(3) != QLatin1String("flags")) {
            error(pos, QStringLiteral("unexpected '%1' in enum line").arg(tokens.at(3)));
            return;
        }
        def.flags = true;
    }
    _schema.enums << def;
    _block = Block::Enum;
}

bool SchemaParser::parseType(const QString& token, TypeRef& type, const SourcePos& pos)
{
    QString name = token;
    type.optional = name.endsWith(QLatin1Char('?'));
    if (type.optional)
        name.chop(1);
    if (name.startsWith(QLatin1String("enum:"))) {
        type.kind = TypeRef::Kind::Enum;
        type.name = name.mid(5);
    } else if (name.startsWith(QLatin1String("complex:"))) {
        type.kind = TypeRef::Kind::Complex;
        type.name = name.mid(8);
    } else {
        type.kind = TypeRef::Kind::Scalar;
        type.name = name;
        if (!scalarTypes().contains(name)) {
            error(pos, QStringLiteral("unknown type '%1'").arg(token));
            return false;
        }
    }
    return type.kind == TypeRef::Kind::Scalar || checkIdentifier(type.name, pos);
}

bool SchemaParser::parseField(const QStringList& tokens, int first, FieldDef& field, const SourcePos& pos)
{
    if (tokens.size() < first + 2) {
        error(pos, QStringLiteral("expected '%1 <Name> <Type>'").arg(tokens.first()));
        return false;
    }
    if (!checkIdentifier(tokens.at(first), pos) || !parseType(tokens.at(first + 1), field.type, pos))
        return false;
    field.name = tokens.at(first);
    field.pos = pos;
    for (int i = first + 2; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        QString value;
        if (startsWithKey(t, "default", &value)) {
            field.defaultIsText = value.startsWith(QLatin1Char('"'));
            field.defaultLiteral = unquote(value);
        } else if (startsWithKey(t, "column", &value)) {
            field.column = value;
        } else if (startsWithKey(t, "json", &value)) {
            field.json = value;
        } else {
            error(pos, QStringLiteral("unexpected '%1' in field line").arg(t));
            return false;
        }
        if (value.isEmpty()) {
            error(pos, QStringLiteral("empty value in '%1'").arg(t));
            return false;
        }
    }
    return true;
}

void SchemaParser::parseMember(const QStringList& tokens, const SourcePos& pos)
{
    const QString& keyword = tokens.first();
    FieldDef field;
    if (_block == Block::Complex) {
        const bool isList = keyword == QLatin1String("list");
        if (!isList && keyword != QLatin1String("member")) {
            error(pos, QStringLiteral("expected 'member' or 'list', found '%1'").arg(keyword));
            return;
        }
        if (!parseField(tokens, 1, field, pos))
            return;
        field.isList = isList;
        if (isList && field.type.optional) {
            error(pos, QStringLiteral("a list cannot be optional"));
            return;
        }
        _schema.complexes.last().members << field;
        return;
    }
    if (keyword != QLatin1String("field")) {
        error(pos, QStringLiteral("expected 'field', found '%1'").arg(keyword));
        return;
    }
    if (!parseField(tokens, 1, field, pos))
        return;
    if (_block == Block::Entity)
        _schema.entities.last().fields << field;
    else
        _schema.relations.last().fields << field;
}

void SchemaParser::parseEnumValue(const QStringList& tokens, const SourcePos& pos)
{
    if (tokens.size() < 2) {
        error(pos, QStringLiteral("expected '<ValueName> <number>'"));
        return;
    }
    EnumValueDef value;
    value.pos = pos;
    if (!checkIdentifier(tokens.at(0), pos) || !parseInt(tokens.at(1), value.value, pos, QStringLiteral("enum value")))
        return;
    value.name = tokens.at(0);
    for (int i = 2; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        QString def;
        if (t.startsWith(QLatin1Char('"')) && value.description.isEmpty()) {
            value.description = unquote(t);
        } else if (startsWithKey(t, "default", &def)) {
            const int colon = def.indexOf(QLatin1Char(':'));
            TypeRef type;
            if (colon <= 0 || !parseType(def.left(colon), type, pos)) {
                error(pos, QStringLiteral("expected default=<type>:<literal>"));
                return;
            }
            value.defaultType = def.left(colon);
            value.defaultLiteral = unquote(def.mid(colon + 1));
        } else {
            error(pos, QStringLiteral("unexpected '%1' in enum value line").arg(t));
            return;
        }
    }
    _schema.enums.last().values << value;
}

bool SchemaParser::resolve()
{
    checkDuplicates();
    checkEntities();
    checkRelations();
    for (const auto& complex : _schema.complexes) {
        checkFieldTypes(complex.members, complex.name);
        checkFieldDefaults(complex.members);
    }
    return _errors.isEmpty();
}

void SchemaParser::checkDuplicates()
{
    QHash<QString, SourcePos> names;
    const auto declare = [&](const QString& name, const SourcePos& pos) {
        if (names.contains(name))
            error(pos, QStringLiteral("'%1' already declared at %2").arg(name, names.value(name).text()));
        else
            names.insert(name, pos);
    };
    for (const auto& e : _schema.entities)
        declare(e.name, e.pos);
    for (const auto& r : _schema.relations)
        declare(r.name, r.pos);
    for (const auto& c : _schema.complexes)
        declare(c.name, c.pos);
    for (const auto& e : _schema.enums)
        declare(e.name, e.pos);

    const auto numbers = [this](const QString& kind, const auto& list) {
        QHash<int, QString> seen;
        for (const auto& item : list) {
            if (seen.contains(item.number))
                error(item.pos,
                      QStringLiteral("%1 number %2 already used by '%3'")
                          .arg(kind)
                          .arg(item.number)
                          .arg(seen.value(item.number)));
            else
                seen.insert(item.number, item.name);
        }
    };
    numbers(QStringLiteral("entity type"), _schema.entities);
    numbers(QStringLiteral("relation type"), _schema.relations);
    numbers(QStringLiteral("enum type"), _schema.enums);

    QHash<int, QString> handles;
    for (const auto& r : _schema.relations) {
        if (handles.contains(r.handle))
            error(r.pos, QStringLiteral("handle %1 already used by '%2'").arg(r.handle).arg(handles.value(r.handle)));
        else
            handles.insert(r.handle, r.name);
    }
    for (const auto& e : _schema.enums) {
        QSet<QString> valueNames;
        for (const auto& v : e.values) {
            if (valueNames.contains(v.name))
                error(v.pos, QStringLiteral("value '%1' already declared in enum '%2'").arg(v.name, e.name));
            valueNames.insert(v.name);
        }
    }
}

void SchemaParser::checkFieldTypes(const QList<FieldDef>& fields, const QString& owner)
{
    QSet<QString> seen;
    for (const auto& f : fields) {
        if (seen.contains(f.name))
            error(f.pos, QStringLiteral("field '%1' declared twice in '%2'").arg(f.name, owner));
        seen.insert(f.name);
        const bool known = f.type.kind == TypeRef::Kind::Scalar
            || (f.type.kind == TypeRef::Kind::Enum
                && std::any_of(_schema.enums.begin(), _schema.enums.end(),
                               [&](const EnumDef& e) { return e.name == f.type.name; }))
            || (f.type.kind == TypeRef::Kind::Complex
                && std::any_of(_schema.complexes.begin(), _schema.complexes.end(),
                               [&](const ComplexDef& c) { return c.name == f.type.name; }));
        if (!known)
            error(f.pos,
                  QStringLiteral("unknown %1 '%2'")
                      .arg(f.type.kind == TypeRef::Kind::Enum ? QStringLiteral("enum") : QStringLiteral("complex"),
                           f.type.name));
    }
}

void SchemaParser::checkFieldDefaults(const QList<FieldDef>& fields)
{
    for (const auto& f : fields) {
        if (f.defaultLiteral.isEmpty() || f.type.kind != TypeRef::Kind::Enum)
            continue;
        const auto it = std::find_if(_schema.enums.begin(), _schema.enums.end(),
                                     [&](const EnumDef& e) { return e.name == f.type.name; });
        if (it == _schema.enums.end())
            continue;
        bool isNumber = false;
        f.defaultLiteral.toLongLong(&isNumber);
        const bool named = std::any_of(it->values.begin(), it->values.end(),
                                       [&](const EnumValueDef& v) { return v.name == f.defaultLiteral; });
        if (!isNumber && !named)
            error(f.pos, QStringLiteral("unknown value '%1' of enum '%2'").arg(f.defaultLiteral, f.type.name));
    }
}

void SchemaParser::checkEntities()
{
    QHash<QString, const EntityDef*> byName;
    for (const auto& e : _schema.entities)
        byName.insert(e.name, &e);
    for (const auto& e : _schema.entities) {
        QList<FieldDef> all = e.fields;
        QSet<QString> chain{e.name};
        for (QString parent = e.parent; !parent.isEmpty();) {
            const EntityDef* p = byName.value(parent);
            if (!p) {
                error(e.pos, QStringLiteral("unknown parent entity '%1'").arg(parent));
                break;
            }
            if (chain.contains(parent)) {
                error(e.pos, QStringLiteral("inheritance cycle through '%1'").arg(parent));
                break;
            }
            chain.insert(parent);
            all = p->fields + all;
            if (e.historic && !p->historic)
                error(e.pos, QStringLiteral("historic entity '%1' derives from non-historic '%2'").arg(e.name, parent));
            parent = p->parent;
        }
        for (const auto& f : e.fields) {
            if (f.name == QLatin1String("Id") || f.name == QLatin1String("HistoricValidFrom")
                || f.name == QLatin1String("HistoricValidTo"))
                error(f.pos, QStringLiteral("field '%1' comes from the base class").arg(f.name));
        }
        checkFieldTypes(all, e.name);
        checkFieldDefaults(e.fields);
    }
}

void SchemaParser::checkRelations()
{
    QSet<QString> entities;
    for (const auto& e : _schema.entities)
        entities.insert(e.name);
    QHash<QString, QString> accessors; // "<Entity>.<Role>" -> relation
    for (const auto& r : _schema.relations) {
        for (const RoleDef* side : {&r.first, &r.second}) {
            if (!entities.contains(side->entity)) {
                error(r.pos, QStringLiteral("unknown entity '%1' in relation '%2'").arg(side->entity, r.name));
                continue;
            }
            const QString key = side->entity + QLatin1Char('.') + side->role;
            if (accessors.contains(key))
                error(r.pos, QStringLiteral("role '%1' already used by relation '%2'").arg(key, accessors.value(key)));
            accessors.insert(key, r.name);
        }
        if (r.first.role == r.second.role)
            error(r.pos, QStringLiteral("both sides of '%1' use the role '%2'").arg(r.name, r.first.role));
        for (const auto& f : r.fields) {
            if (f.name == QLatin1String("HistoricValidFrom") || f.name == QLatin1String("HistoricValidTo"))
                error(f.pos, QStringLiteral("field '%1' comes from the base class").arg(f.name));
        }
        checkFieldTypes(r.fields, r.name);
        checkFieldDefaults(r.fields);
    }
}

} // namespace vexagen

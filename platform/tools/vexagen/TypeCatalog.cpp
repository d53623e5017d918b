/*
 * Builds a table from the short type names of the descriptions to what generated code needs to
 * write them: spelling, include, forward declaration and template arity. The constructor enters
 * the built-in names, addSchema the model's names, and addHeaderRoot what a text scan of the
 * headers finds; all of them end in add, which files an entry by name and then by rank. Conflicts
 * are recorded there but reported only by find, so a clash over a name nobody looks up does no
 * harm. Fill the catalog before the first find, since a later entry can change an answer.
 */
#include "TypeCatalog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vexagen {

namespace {

// Indexed by Rank, so the order has to follow that enum.
const char* const kRankNames[] = {"built-in", "sarvik::common", "sarvik::db", "qorb::common"};

// Counts the commas outside angle brackets, plus one unless the text is blank. "typename T,
// typename C = QMap<int, T>" gives 2: the comma inside QMap sits at depth 1 and is passed over.
int templateArity(const QString& parameters)
{
    int depth = 0;
    int count = parameters.trimmed().isEmpty() ? 0 : 1;
    for (const QChar c : parameters) {
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            ++count;
    }
    return count;
}

} // namespace

TypeCatalog::TypeCatalog()
{
    // Language types need no header, hence the empty include, which also makes find refuse a name
    // such as "int::x".
    for (const char* name : {"void", "bool", "char", "short", "int", "long", "float", "double", "unsigned char",
                             "unsigned short", "unsigned int", "unsigned long"})
        addBuiltin(QLatin1String(name), QString());
    for (const char* name : {"qint8", "qint16", "qint32", "qint64", "quint8", "quint16", "quint32", "quint64", "qreal",
                             "uint", "ushort", "uchar", "qlonglong", "qulonglong"})
        addBuiltin(QLatin1String(name), QStringLiteral("QtGlobal"));
    for (const char* name : {"QString", "QStringList", "QByteArray", "QDateTime", "QDate", "QTime", "QUuid", "QVariant",
                             "QHostAddress", "QImage", "QPixmap", "QUrl", "QJsonObject", "QJsonArray"})
        addBuiltin(QLatin1String(name), QLatin1String(name));
    // A nonzero arity also makes addBuiltin mark the type as a container; QStringList above has
    // arity 0 and is not one.
    for (const char* name : {"QList", "QVector", "QSet"})
        addBuiltin(QLatin1String(name), QLatin1String(name), 1);
    for (const char* name : {"QMap", "QHash", "QPair"})
        addBuiltin(QLatin1String(name), QLatin1String(name), 2);
    // Stored under the full name, because find does not split names that begin with "std::".
    addBuiltin(QStringLiteral("std::shared_ptr"), QStringLiteral("memory"), 1);
    addBuiltin(QStringLiteral("std::optional"), QStringLiteral("optional"), 1);
}

void TypeCatalog::addBuiltin(const QString& name, const QString& include, int arity)
{
    TypeInfo info;
    info.qualified = name;
    info.include = include;
    info.systemInclude = true;
    info.arity = arity;
    info.container = arity > 0;
    add(name, Builtin, info);
}

void TypeCatalog::add(const QString& name, Rank rank, const TypeInfo& info)
{
    // Two includes for one name within a rank make the name ambiguous for good, whichever entry is
    // stored last. The same include again just replaces the entry, so two roots may hold the same
    // relative header path.
    auto& byRank = _types[name];
    if (byRank.contains(rank) && byRank.value(rank).include != info.include)
        _duplicates.insert(name);
    byRank.insert(rank, info);
}

void TypeCatalog::addSchema(const Schema& schema)
{
    // The name X becomes sarvik::db::X in sarvik/db/X.h. Only entities and relations get a forward
    // declaration; code using an enumeration or complex type from here has to include its header.
    const auto addDb = [this](const QString& name, bool entity, bool enumeration) {
        TypeInfo info;
        info.qualified = QStringLiteral("sarvik::db::") + name;
        info.include = QStringLiteral("sarvik/db/") + name + QStringLiteral(".h");
        info.nameSpace = QStringLiteral("sarvik::db");
        if (entity)
            info.declaration = QStringLiteral("class ") + name + QLatin1Char(';');
        info.entity = entity;
        info.enumeration = enumeration;
        add(name, Db, info);
    };
    for (const EntityDef& def : schema.entities)
        addDb(def.name, true, false);
    for (const RelationDef& def : schema.relations)
        addDb(def.name, true, false);
    for (const EnumDef& def : schema.enums)
        addDb(def.name, false, true);
    for (const ComplexDef& def : schema.complexes)
        addDb(def.name, false, false);
    // Written by the model generator beside the schema's own types.
    for (const char* name : {"EntityType", "RelationType", "HandleType", "EnumType"})
        addDb(QLatin1String(name), false, true);
}

void TypeCatalog::addHeaderRoot(const QString& root)
{
    // Subfolders are not searched, so dto needs its own row. It shares namespace and rank with
    // sarvik/common: an X.h in both folders gives X two includes, and find then refuses it.
    const struct
    {
        const char* dir;
        const char* nameSpace;
        Rank rank;
    } folders[] = {{"sarvik/common", "sarvik::common", Common},
                   {"sarvik/common/dto", "sarvik::common", Common},
                   {"sarvik/db", "sarvik::db", Db},
                   {"qorb/common", "qorb::common", Qorb}};
    // A folder that does not exist lists no headers, so a root need not contain all of them.
    for (const auto& folder : folders) {
        const QDir dir(QDir(root).filePath(QLatin1String(folder.dir)));
        const auto headers = dir.entryInfoList({QStringLiteral("*.h")}, QDir::Files, QDir::Name);
        for (const QFileInfo& header : headers) {
            scanHeader(header.absoluteFilePath(), QLatin1String(folder.nameSpace), folder.rank,
                       QLatin1String(folder.dir) + QLatin1Char('/') + header.fileName());
        }
    }
}

// Works on the raw text with patterns, without preprocessing. A header that cannot be opened adds
// no entry, and the problem shows up as an unknown type once a description uses the name.
void TypeCatalog::scanHeader(const QString& path, const QString& nameSpace, Rank rank, const QString& include)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    const QString name = QFileInfo(path).completeBaseName();
    TypeInfo info;
    info.qualified = nameSpace + QStringLiteral("::") + name;
    info.include = include;
    info.nameSpace = nameSpace;
    // Takes every word of the header, comments and keywords included. A hit in members therefore
    // shows that a name is mentioned, not that it is a nested type.
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        info.members.insert(it.next().captured());

    const QString escaped = QRegularExpression::escape(name);
    // The name must be followed by a brace or a single colon, which skips forward declarations
    // ("class X;") and nested definitions ("struct X::Y {"). The template part allows one level of
    // inner angle brackets.
    const QRegularExpression definition(
        QStringLiteral("(?:template\\s*<([^<>]*(?:<[^<>]*>[^<>]*)*)>\\s*)?\\b(class|struct)\\s+(?:\\w+_EXPORT\\s+)?")
        + escaped + QStringLiteral("\\b(?:\\s+final)?\\s*(?::(?!:)|\\{)"));
    const QRegularExpression enumeration(QStringLiteral("\\benum\\s+(?:class\\s+)?") + escaped + QStringLiteral("\\b"));
    const QRegularExpression alias(QStringLiteral("template\\s*<([^<>]*)>\\s*using\\s+") + escaped
                                   + QStringLiteral("\\b"));
    const auto found = definition.match(text);
    if (found.hasMatch()) {
        const QString parameters = found.captured(1);
        info.arity = templateArity(parameters);
        // Default template arguments may not be repeated in a declaration.
        if (!parameters.contains(QLatin1Char('='))) {
            // For "template <typename T> class X {" this yields "class X;" with "template
            // <typename T>" put on the line before it.
            info.declaration = found.captured(2) + QLatin1Char(' ') + name + QLatin1Char(';');
            if (info.arity > 0)
                info.declaration.prepend(QStringLiteral("template <") + parameters.trimmed() + QStringLiteral(">\n"));
        }
    } else if (const auto aliased = alias.match(text); aliased.hasMatch()) {
        // An alias template cannot be forward declared, so only its arity is kept and users need
        // the include.
        info.arity = templateArity(aliased.captured(1));
    } else {
        info.enumeration = enumeration.match(text).hasMatch();
    }
    add(name, rank, info);
}

std::optional<TypeInfo> TypeCatalog::find(const QString& name, QString* error) const
{
    // Splits at the first "::" only. In "A::B::C" the member would be "B::C", which never matches
    // the single words in members, so nesting goes one level deep.
    const int scope = name.startsWith(QLatin1String("std::")) ? -1 : name.indexOf(QStringLiteral("::"));
    if (scope > 0) {
        auto outer = find(name.left(scope), error);
        if (!outer)
            return std::nullopt;
        const QString member = name.mid(scope + 2);
        // Members are known only for scanned headers; types from addBuiltin or addSchema alone
        // have none to offer.
        if (outer->include.isEmpty() || outer->systemInclude || !outer->members.contains(member)) {
            *error = QStringLiteral("unknown type '%1'").arg(name);
            return std::nullopt;
        }
        // A nested type comes with its outer type's header, but it cannot be declared outside that
        // type, so the forward declaration is dropped.
        TypeInfo nested = *outer;
        nested.qualified += QStringLiteral("::") + member;
        nested.declaration.clear();
        nested.arity = 0;
        nested.entity = false;
        return nested;
    }
    const auto found = _types.constFind(name);
    if (found == _types.constEnd()) {
        *error = QStringLiteral("unknown type '%1'").arg(name);
        return std::nullopt;
    }
    // On failure the reason is written through error without a check, so callers must pass a valid
    // pointer.
    if (_duplicates.contains(name)) {
        *error = QStringLiteral("'%1' has more than one header").arg(name);
        return std::nullopt;
    }
    const auto& byRank = found.value();
    // Rank order does not settle this pair: a name in both namespaces is an error, even if a
    // built-in has it too.
    if (byRank.contains(Common) && byRank.contains(Db)) {
        *error = QStringLiteral("'%1' is declared in both %2 and %3")
                     .arg(name, QLatin1String(kRankNames[Common]), QLatin1String(kRankNames[Db]));
        return std::nullopt;
    }
    // QMap keeps its keys sorted, so this is the lowest rank: a built-in hides a sarvik type, and
    // either hides a qorb::common one.
    return byRank.first();
}

} // namespace vexagen

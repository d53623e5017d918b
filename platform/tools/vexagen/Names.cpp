/*
 * Derives the spellings used in generated code from schema names and types: keys, columns,
 * readable words, C++ types and literals. The functions keep no state between calls, so equal
 * input gives equal text wherever a name is needed. jsonKey() and column() prefer a spelling given
 * in the field and fall back to lowerFirst() and snakeCase().
 */
#include "Names.h"

#include <QHash>

namespace vexagen {

QString Names::lowerFirst(const QString& name)
{
    if (name.isEmpty())
        return name;
    // A leading acronym is lowered as a whole: "ACUType" -> "acuType".
    int upper = 0;
    while (upper < name.size() && name.at(upper).isUpper())
        ++upper;
    // The last capital of a run starts the next word if a lower-case letter follows. "ACUType" has
    // a run of 4, cut to 3. "ID" is lowered completely, and in "Name" the run of 1 stays as it is.
    if (upper > 1 && upper < name.size() && name.at(upper).isLower())
        --upper;
    if (upper == 0)
        return name;
    return name.left(upper).toLower() + name.mid(upper);
}

QString Names::snakeCase(const QString& name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isUpper()) {
            // An underscore goes before a capital that follows a lower-case letter or digit, or
            // that ends an acronym. "User2Name" becomes "user2_name" and "ACUType" becomes
            // "acu_type", since only its T has a lower-case letter after it.
            const bool prevLower = i > 0 && (name.at(i - 1).isLower() || name.at(i - 1).isDigit());
            const bool acronymEnd =
                i > 0 && name.at(i - 1).isUpper() && i + 1 < name.size() && name.at(i + 1).isLower();
            if ((prevLower || acronymEnd) && !out.endsWith(QLatin1Char('_')))
                out += QLatin1Char('_');
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

QString Names::words(const QString& name)
{
    const QStringList parts = snakeCase(name).split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // Keep acronyms as written in the name.
    QStringList original;
    int pos = 0;
    for (const QString& part : parts) {
        while (pos < name.size() && name.at(pos) == QLatin1Char('_'))
            ++pos;
        // snakeCase() only inserts underscores and changes case, so a part has the same length as
        // its piece of the name. This lets pos follow the original: "ACUType" yields the pieces
        // "ACU" and "Type" and the text "ACU type".
        const QString piece = name.mid(pos, part.size());
        pos += part.size();
        const bool acronym = piece.size() > 1 && piece.toUpper() == piece && piece.at(0).isLetter();
        original << (acronym ? piece : part);
    }
    QString text = original.join(QLatin1Char(' '));
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString Names::jsonKey(const FieldDef& field)
{
    return field.json.isEmpty() ? lowerFirst(field.name) : field.json;
}

QString Names::column(const FieldDef& field)
{
    return field.column.isEmpty() ? snakeCase(field.name) : field.column;
}

QString Names::cppValueType(const TypeRef& type)
{
    // Qualified: a field constant may carry the same name as its type.
    if (type.kind != TypeRef::Kind::Scalar)
        return QStringLiteral("sarvik::db::") + type.name;
    return type.name;
}

QString Names::cppGetterType(const FieldDef& field)
{
    const QString value = cppValueType(field.type);
    // The list test comes first, so a list is never wrapped in an optional. A complex value gets
    // its holder whether or not it is optional.
    if (field.isList)
        return QStringLiteral("ObservedList<%1>").arg(value);
    if (field.type.kind == TypeRef::Kind::Complex)
        return QStringLiteral("ComplexTypeObserverHolder<%1>").arg(value);
    return field.type.optional ? QStringLiteral("std::optional<%1>").arg(value) : value;
}

QString Names::cppSetterParam(const FieldDef& field)
{
    const QString value = cppValueType(field.type);
    if (field.isList)
        return QStringLiteral("const QList<%1>&").arg(value);
    // A complex value is passed as an optional even if the field is not marked optional.
    if (field.type.optional || field.type.kind == TypeRef::Kind::Complex)
        return QStringLiteral("const std::optional<%1>&").arg(value);
    return QStringLiteral("const %1&").arg(value);
}

QString Names::valueKind(const TypeRef& type)
{
    if (type.kind == TypeRef::Kind::Enum)
        return QStringLiteral("ValueKind::Enum");
    if (type.kind == TypeRef::Kind::Complex)
        return QStringLiteral("ValueKind::Complex");
    static const QHash<QString, QString> kinds{{QStringLiteral("bool"), QStringLiteral("Bool")},
                                               {QStringLiteral("int"), QStringLiteral("Int")},
                                               {QStringLiteral("qint64"), QStringLiteral("Int64")},
                                               {QStringLiteral("quint64"), QStringLiteral("UInt64")},
                                               {QStringLiteral("double"), QStringLiteral("Double")},
                                               {QStringLiteral("QString"), QStringLiteral("String")},
                                               {QStringLiteral("QByteArray"), QStringLiteral("Bytes")},
                                               {QStringLiteral("QDateTime"), QStringLiteral("DateTime")},
                                               {QStringLiteral("QDate"), QStringLiteral("Date")},
                                               {QStringLiteral("QTime"), QStringLiteral("Time")},
                                               {QStringLiteral("QUuid"), QStringLiteral("Uuid")}};
    // A scalar that is not in the table would leave nothing after the colons, so a new scalar type
    // needs its entry above.
    return QStringLiteral("ValueKind::") + kinds.value(type.name);
}

QString Names::cppString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // The backslash is escaped as well as the quote, or it would combine with the next
        // character in the generated literal.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

QString Names::handleName(const QString& relation, const QString& role)
{
    return relation + QLatin1Char('_') + role + QStringLiteral("Handle");
}

} // namespace vexagen

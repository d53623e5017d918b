/*
 * Collects any number of schema files into one Schema, in two passes. Each parseFile or parseText
 * call works on the same members, under the domain its caller gives; resolve then looks at the
 * collected whole, because a reference may name something in a file read later. Problems gather in
 * errors(), so a caller can ignore the returned flags and look there once at the end, as main
 * does.
 */
#pragma once

#include "Schema.h"

#include <QHash>

namespace vexagen {

// Reads schema files line by line into a Schema. Errors carry "file:line: "
// and never stop the reading, so one run reports every broken line.
class SchemaParser
{
public:
    bool parseFile(const QString& path, const QString& domain);
    void parseText(const QString& text, const QString& fileName, const QString& domain);
    // Checks names and references once every file is read.
    bool resolve();

    // Both accessors return references to members: they stay valid only while the parser lives,
    // and later parse calls can change what they show.
    const Schema& schema() const { return _schema; }
    const QStringList& errors() const { return _errors; }

    static QStringList tokenize(const QString& line, QString* error);
    static QString unquote(const QString& token);

private:
    // Kept in _block between calls of parseLine, which is handed one line at a time.
    enum class Block { None, Entity, Relation, Complex, Enum };

    void parseLine(const QStringList& tokens, bool indented, const SourcePos& pos);
    void parseModel(const QStringList& tokens, const SourcePos& pos);
    void parseEntity(const QStringList& tokens, const SourcePos& pos);
    void parseRelation(const QStringList& tokens, const SourcePos& pos);
    void parseComplex(const QStringList& tokens, const SourcePos& pos);
    void parseEnum(const QStringList& tokens, const SourcePos& pos);
    void parseMember(const QStringList& tokens, const SourcePos& pos);
    void parseEnumValue(const QStringList& tokens, const SourcePos& pos);
    bool parseField(const QStringList& tokens, int first, FieldDef& field, const SourcePos& pos);
    bool parseType(const QString& token, TypeRef& type, const SourcePos& pos);
    bool parseRole(const QString& token, RoleDef& role, const SourcePos& pos);
    bool parseInt(const QString& token, qint64& value, const SourcePos& pos, const QString& what);
    bool checkIdentifier(const QString& name, const SourcePos& pos);
    void error(const SourcePos& pos, const QString& message);

    void checkDuplicates();
    void checkFieldTypes(const QList<FieldDef>& fields, const QString& owner);
    void checkEntities();
    void checkRelations();
    void checkFieldDefaults(const QList<FieldDef>& fields);

    Schema _schema;
    QStringList _errors;
    Block _block = Block::None;
    QString _domain;
    int _modelLines = 0;
};

} // namespace vexagen

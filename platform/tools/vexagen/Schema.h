#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vexagen {

// Where a declaration came from, for error messages.
struct SourcePos
{
    QString file;
    int line = 0;

    QString text() const { return file + QLatin1Char(':') + QString::number(line); }
};

struct TypeRef
{
    enum class Kind { Scalar, Enum, Complex };
    Kind kind = Kind::Scalar;
    QString name; // Qt scalar name, enum name or complex name
    bool optional = false;
};

struct FieldDef
{
    QString name;
    TypeRef type;
    QString defaultLiteral; // raw literal, quotes removed for texts
    bool defaultIsText = false;
    QString column;
    QString json;
    bool isList = false; // complex "list" members
    SourcePos pos;
};

struct EntityDef
{
    QString name;
    int number = 0;
    bool historic = false;
    QString parent;
    QList<FieldDef> fields;
    QString domain;
    SourcePos pos;
};

struct RoleDef
{
    QString entity;
    QString role;
    bool many = false;
    QString singular;
};

struct RelationDef
{
    QString name;
    int number = 0;
    bool historic = false;
    int handle = 0;
    RoleDef first;
    RoleDef second;
    QList<FieldDef> fields;
    QString domain;
    SourcePos pos;
};

struct ComplexDef
{
    QString name;
    QList<FieldDef> members;
    QString domain;
    SourcePos pos;
};

struct EnumValueDef
{
    QString name;
    qint64 value = 0;
    QString description;
    QString defaultType;
    QString defaultLiteral;
    SourcePos pos;
};

struct EnumDef
{
    QString name;
    int number = 0;
    bool flags = false;
    QList<EnumValueDef> values;
    QString domain;
    SourcePos pos;
};

struct Schema
{
    int modelVersion = 0;
    QList<EntityDef> entities;
    QList<RelationDef> relations;
    QList<ComplexDef> complexes;
    QList<EnumDef> enums;
    QStringList domains; // every schema file's domain, in file order
};

} // namespace vexagen

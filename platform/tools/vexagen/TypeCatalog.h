#pragma once

#include "Schema.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <optional>

namespace vexagen {

// How generated code spells, includes and declares one type.
struct TypeInfo
{
    QString qualified; // C++ name
    QString include; // header, empty when none is needed
    bool systemInclude = false;
    QString nameSpace; // where a forward declaration goes
    QString declaration; // forward declaration, empty when it cannot be declared
    int arity = 0; // template parameters
    bool entity = false; // entities and relations are never copied
    bool enumeration = false;
    bool container = false; // Qt and standard templates
    QSet<QString> members; // names the header mentions, for nested names
};

// The names the description files may use unqualified: Qt and built-in
// types, sarvik::common types (DTOs, callbacks, data sets), the entity
// model's sarvik::db types and qorb::common ones, looked up in that order.
class TypeCatalog
{
public:
    TypeCatalog();

    // Entities, relations, enumerations and complex types of the model.
    void addSchema(const Schema& schema);
    // Hand-written headers below <root>/sarvik/common[/dto], sarvik/db and
    // qorb/common; a header X.h declares the type X.
    void addHeaderRoot(const QString& root);

    // The type a name stands for ("A::B" names a member of A); empty with a
    // reason when there is none or more than one.
    std::optional<TypeInfo> find(const QString& name, QString* error) const;

private:
    enum Rank { Builtin, Common, Db, Qorb };

    void add(const QString& name, Rank rank, const TypeInfo& info);
    void addBuiltin(const QString& name, const QString& include, int arity = 0);
    void scanHeader(const QString& path, const QString& nameSpace, Rank rank, const QString& include);

    QHash<QString, QMap<int, TypeInfo>> _types;
    QSet<QString> _duplicates;
};

} // namespace vexagen

#pragma once

#include "vexa_entity_export.h"

#include <QString>

namespace qorb::db {
class RelationDescriptor;
}

namespace sarvik::common {

// A field of an entity or relation class as a literal: predicates name
// fields with these, and the store maps them to columns.
class VEXA_ENTITY_EXPORT Field
{
public:
    enum class Kind {
        Entity, // a field of the entity the predicate is about
        Relation, // a field of the relation record reached through a handle
        RelatedEntity, // a field of the entity on the other end of a handle
    };

    // Owner -1 marks the fields every class has (id, validity).
    constexpr Field(int ownerType, int index, const char* name, Kind kind = Kind::Entity, int handle = 0)
        : _ownerType(ownerType), _index(index), _name(name), _kind(kind), _handle(handle)
    {
    }

    constexpr int getOwnerType() const { return _ownerType; }
    constexpr int getIndex() const { return _index; }
    constexpr const char* getName() const { return _name; }
    constexpr Kind getKind() const { return _kind; }
    // The handle through which a relation or related-entity field is reached.
    constexpr int getHandle() const { return _handle; }
    QString getFieldName() const { return QString::fromLatin1(_name); }
    bool isId() const { return _index == -1; }

    // Fields of a relation and of its related entity, by handle and field
    // name ("historicValidTo"). Unknown names throw std::invalid_argument.
    static Field RelationField(const qorb::db::RelationDescriptor& relation, const QString& handleName,
                               const QString& fieldName);
    static Field RelatedEntityField(const qorb::db::RelationDescriptor& relation, const QString& handleName,
                                    const QString& fieldName);

    bool operator==(const Field& other) const;
    bool operator!=(const Field& other) const { return !(*this == other); }

private:
    int _ownerType;
    int _index;
    const char* _name;
    Kind _kind;
    int _handle;
};

} // namespace sarvik::common

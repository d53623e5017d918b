/*
 * Builds Field values for relations and related entities from names looked up in a relation's
 * descriptor, and compares fields. Both builders resolve the handle first, so an unknown handle is
 * reported even if the field name is wrong too.
 */
#include "sarvik/common/Field.h"

#include "qorb/db/EntityDescriptor.h"
#include "qorb/db/RelationDescriptor.h"

#include <cstring>
#include <stdexcept>

namespace sarvik::common {

namespace {

// Being noreturn, it lets callers use the looked-up pointer right after their null check.
[[noreturn]] void unknownField(const QString& owner, const QString& fieldName)
{
    throw std::invalid_argument(QStringLiteral("Unknown field '%1' of %2").arg(fieldName, owner).toStdString());
}

int requireHandle(const qorb::db::RelationDescriptor& relation, const QString& handleName)
{
    // A handle of 0 stands for no match, the same value a Field has when it needs no handle.
    const int handle = relation.handleByName(handleName);
    if (handle == 0)
        throw std::invalid_argument(
            QStringLiteral("Unknown handle '%1' of %2").arg(handleName, relation.getName()).toStdString());
    return handle;
}

} // namespace

Field Field::RelationField(const qorb::db::RelationDescriptor& relation, const QString& handleName,
                           const QString& fieldName)
{
    const int handle = requireHandle(relation, handleName);
    const auto* field = relation.fieldByName(fieldName);
    if (!field)
        unknownField(relation.getName(), fieldName);
    // Field stores the key's pointer, not its characters, so the descriptor's text must outlive
    // the Field.
    return Field(field->getOwnerType(), field->getIndex(), field->key(), Kind::Relation, handle);
}

Field Field::RelatedEntityField(const qorb::db::RelationDescriptor& relation, const QString& handleName,
                                const QString& fieldName)
{
    const int handle = requireHandle(relation, handleName);
    const auto* entity = relation.relatedEntityDescriptorByHandleTypeName(handleName);
    if (!entity)
        unknownField(relation.getName(), fieldName);
    // The id is answered before the descriptor is searched. Both spellings give the name "id" with
    // index -1, which is what isId() tests.
    if (fieldName == QLatin1String("id") || fieldName == QLatin1String("Id"))
        return Field(-1, -1, "id", Kind::RelatedEntity, handle);
    const auto* field = entity->fieldByName(fieldName);
    if (!field)
        unknownField(entity->getName(), fieldName);
    return Field(field->getOwnerType(), field->getIndex(), field->key(), Kind::RelatedEntity, handle);
}

bool Field::operator==(const Field& other) const
{
    // Names are compared as text, because equal names may be stored at different addresses.
    return _ownerType == other._ownerType && _index == other._index && _kind == other._kind && _handle == other._handle
        && std::strcmp(_name, other._name) == 0;
}

} // namespace sarvik::common

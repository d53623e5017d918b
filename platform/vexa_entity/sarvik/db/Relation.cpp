/*
 * Answers field reads of relation records by the field's owner type and compares records by type
 * and fields.
 */
#include "sarvik/db/Relation.h"

#include "sarvik/db/IHistoric.h"

namespace sarvik::db {

Relation::Relation(const FieldTable& table) : EntityFieldStore(table) {}

Relation::Relation(const Relation& other) = default;

Relation::~Relation() = default;

Relation& Relation::operator=(const Relation& other) = default;

QVariant Relation::getFieldValue(const common::Field& field) const
{
    // With a negative owner type the field is answered only if this object is also an IHistoric;
    // otherwise the type numbers must match.
    const bool own = field.getOwnerType() < 0 ? dynamic_cast<const IHistoric*>(this) != nullptr
                                              : field.getOwnerType() == static_cast<int>(getType());
    return own ? EntityFieldStore::getFieldValue(field) : QVariant();
}

bool Relation::operator==(const Relation& other) const
{
    return getType() == other.getType() && fieldsEqual(other);
}

} // namespace sarvik::db

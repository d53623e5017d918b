/*
 * Implements copying, comparing and hashing of a relation record keyed by two ids. Plain copies
 * share the relation object, while clone duplicates it; both give the copy its own chain of old
 * records.
 */
#include "sarvik/common/RelationWithKeys.h"

#include "sarvik/db/Relation.h"

#include <QHash>

namespace sarvik::common {

RelationWithKeys::RelationWithKeys() = default;

RelationWithKeys::RelationWithKeys(std::shared_ptr<db::Relation> relation, int firstId, int secondId)
    : relation(std::move(relation)), firstId(firstId), secondId(secondId)
{
}

// The old record is copied recursively, since a unique_ptr cannot be shared.
RelationWithKeys::RelationWithKeys(const RelationWithKeys& other)
    : ICloneable<RelationWithKeys>(), relation(other.relation), firstId(other.firstId), secondId(other.secondId),
      oldRelation(other.oldRelation ? std::make_unique<RelationWithKeys>(*other.oldRelation) : nullptr)
{
}

RelationWithKeys& RelationWithKeys::operator=(const RelationWithKeys& other)
{
    if (this != &other) {
        relation = other.relation;
        firstId = other.firstId;
        secondId = other.secondId;
        oldRelation = other.oldRelation ? std::make_unique<RelationWithKeys>(*other.oldRelation) : nullptr;
    }
    return *this;
}

RelationWithKeys::~RelationWithKeys() = default;

std::shared_ptr<RelationWithKeys> RelationWithKeys::clone() const
{
    auto copy = std::make_shared<RelationWithKeys>(relation ? relation->clone() : nullptr, firstId, secondId);
    if (oldRelation)
        copy->oldRelation.reset(new RelationWithKeys(*oldRelation->clone()));
    return copy;
}

// The copy is complete before the previous old record is released, so passing *this or the current
// old record works.
void RelationWithKeys::setOldRelation(const RelationWithKeys& old)
{
    oldRelation = std::make_unique<RelationWithKeys>(old);
}

// The old record takes no part in equality. If just one side has a relation, the two differ.
bool RelationWithKeys::operator==(const RelationWithKeys& other) const
{
    if (firstId != other.firstId || secondId != other.secondId)
        return false;
    if (!relation || !other.relation)
        return relation == other.relation;
    return *relation == *other.relation;
}

// Uses only the ids, which equal values share; records with the same ids but different relations
// collide and are told apart by operator==.
uint qHash(const RelationWithKeys& value, uint seed)
{
    // Combined the boost way so swapped ids hash differently.
    uint h = ::qHash(value.firstId, seed);
    h ^= ::qHash(value.secondId, seed) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

} // namespace sarvik::common

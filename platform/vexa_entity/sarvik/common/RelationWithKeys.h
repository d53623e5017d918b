#pragma once

#include "sarvik/common/ICloneable.h"

#include "vexa_entity_export.h"

#include <QtGlobal>

#include <memory>

namespace sarvik::db {
class Relation;
}

namespace sarvik::common {

// A relation record with the ids of its two entities (first: the leading side).
class VEXA_ENTITY_EXPORT RelationWithKeys : public ICloneable<RelationWithKeys>
{
public:
    RelationWithKeys();
    RelationWithKeys(std::shared_ptr<db::Relation> relation, int firstId, int secondId);
    RelationWithKeys(const RelationWithKeys& other);
    RelationWithKeys& operator=(const RelationWithKeys& other);
    ~RelationWithKeys() override;

    std::shared_ptr<RelationWithKeys> clone() const override;

    // Keeps its own copy of the record it replaces.
    void setOldRelation(const RelationWithKeys& old);
    const RelationWithKeys* getOldRelation() const { return oldRelation.get(); }

    // Same ids and equal relation values (or both without a relation).
    bool operator==(const RelationWithKeys& other) const;
    bool operator!=(const RelationWithKeys& other) const { return !(*this == other); }

    std::shared_ptr<db::Relation> relation;
    int firstId = 0;
    int secondId = 0;
    std::unique_ptr<RelationWithKeys> oldRelation;
};

VEXA_ENTITY_EXPORT uint qHash(const RelationWithKeys& value, uint seed = 0);

} // namespace sarvik::common

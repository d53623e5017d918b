#pragma once

#include "sarvik/common/RelationChange.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSet>

#include <memory>
#include <tuple>

namespace sarvik::db {
enum class EntityType : int;
}

namespace sarvik::common {

class DataSet;

// A change notification of the filter cache: changed data, ids of deleted entities by type and
// relation changes by kind.
struct FilterEntityChanges
{
    std::shared_ptr<DataSet> dataset_;
    QMap<db::EntityType, QSet<int>> deletedEntities_;
    QMap<RelationChange, QList<RelationWithKeys>> relationChanges_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const FilterEntityChanges& other) const
    {
        return std::tie(dataset_, deletedEntities_, relationChanges_)
            == std::tie(other.dataset_, other.deletedEntities_, other.relationChanges_);
    }
    bool operator!=(const FilterEntityChanges& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FilterEntityChanges)

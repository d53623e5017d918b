#include "sarvik/backend/records/BulkDataReader.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/EntityLoader.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace sarvik::backend {

using db::EntityType;
using db::RelationType;

namespace {

// The entity type of a relation's first or second side; -1 for an unknown
// relation.
int sideOf(RelationType type, bool first)
{
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    const auto* relation = model->relationByTypeId(int(type));
    const auto* side =
        relation ? model->entityByName(first ? relation->entity1Name() : relation->entity2Name()) : nullptr;
    return side ? side->getTypeId() : -1;
}

// The entity types a relation side may hold: the side's own and the derived ones.
QList<int> sideTypes(RelationType type, bool first)
{
    const int base = sideOf(type, first);
    if (base < 0)
        return {};
    QList<int> types{base};
    // Whichever way the map is keyed: the side's type and those derived from it.
    const auto inheritance = common::DataSet::getInheritanceMap();
    for (auto it = inheritance.begin(); it != inheritance.end(); ++it) {
        if (int(it.key()) == base)
            types << int(it.value());
        else if (int(it.value()) == base)
            types << int(it.key());
    }
    return types;
}

// The ids read of one type, asked once per row of a relation scan: a bit
// per id where they are dense enough, a hash otherwise.
class ReadIds
{
public:
    explicit ReadIds(const QList<int>& ids) : count(ids.size())
    {
        const int largest = ids.isEmpty() ? 0 : *std::max_element(ids.begin(), ids.end());
        dense = largest <= 16 * ids.size() + 4096;
        if (dense)
            bits.resize(size_t(largest) + 1);
        for (const int id : ids) {
            if (dense && id >= 0)
                bits[size_t(id)] = true;
            else
                sparse.insert(id);
        }
    }
    bool contains(int id) const
    {
        if (dense && id >= 0)
            return size_t(id) < bits.size() && bits[size_t(id)];
        return sparse.contains(id);
    }
    int size() const { return count; }

private:
    int count = 0;
    bool dense = false;
    std::vector<bool> bits;
    QSet<int> sparse; // negative ids or all of them
};

// The records of a relation whose two ends were read: one scan of the
// relation table alone, the ends looked up here instead of joined, which
// for large tables costs a fraction of the joined read.
QSet<common::RelationWithKeys> recordsBetween(StoreEntityService& store, RelationType type, const ReadIds& firstIds,
                                              const ReadIds& secondIds, common::EntityQueryMethod method)
{
    const auto* table = store.mapping().relationTable(int(type));
    if (!table)
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("Unknown relation type %1").arg(int(type)));
    const QSqlDatabase db = store.connections().database();
    const QString alias = QStringLiteral("r");
    QString sql = QStringLiteral("SELECT %1 FROM %2 %3")
                      .arg(EntityLoader::relationEndColumns(db, *table, alias),
                           db.driver()->escapeIdentifier(table->name, QSqlDriver::TableName), alias);
    if (method == common::EntityQueryMethod::Current && table->historic)
        sql += QStringLiteral(" WHERE %1.%2 IS NULL")
                   .arg(alias,
                        db.driver()->escapeIdentifier(table->columns.at(table->slotAt(1)->column).name,
                                                      QSqlDriver::FieldName));
    QSqlQuery query = SqlRunner::run(db, sql);
    QSet<common::RelationWithKeys> records;
    // A guess: as a rule no more records than entities on the larger side.
    records.reserve(qMax(firstIds.size(), secondIds.size()));
    while (query.next()) {
        auto row = store.loader().readRelationEnds(query, 0, *table);
        if (row.relation && firstIds.contains(row.firstId) && secondIds.contains(row.secondId))
            records << common::RelationWithKeys(std::move(row.relation), row.firstId, row.secondId);
    }
    return records;
}

// A clone of a just loaded entity: one that nobody else holds is only
// unbound from the store, which spares a copy of every record of a large read.
std::shared_ptr<db::Entity> detachedOne(std::shared_ptr<db::Entity> loaded)
{
    if (loaded.use_count() != 1)
        return loaded->clone();
    loaded->clearService();
    return loaded;
}

} // namespace

common::DataSet::EntitySet BulkDataReader::detached(QList<std::shared_ptr<db::Entity>> loaded)
{
    common::DataSet::EntitySet clones;
    clones.reserve(loaded.size());
    for (auto& entity : loaded) {
        if (entity)
            clones << detachedOne(std::move(entity));
    }
    loaded.clear();
    return clones;
}

QSet<common::RelationWithKeys> BulkDataReader::relationsBetween(StoreEntityService& store, RelationType type,
                                                                const QList<int>& firstIds, const QList<int>& secondIds,
                                                                common::EntityQueryMethod method)
{
    return recordsBetween(store, type, ReadIds(firstIds), ReadIds(secondIds), method);
}

const BulkDataReader::Selection& BulkDataReader::filterData()
{
    static const Selection selection{
        {EntityType::User, EntityType::Department, EntityType::AccessGroup, EntityType::Reader, EntityType::Door,
         EntityType::AccessZone, EntityType::GuestType, EntityType::TicketRule, EntityType::VisitorCompany,
         EntityType::ActivityCode, EntityType::WorktimeTerminal},
        {RelationType::DepartmentUserRelation, RelationType::DepartmentParentRelation,
         RelationType::DepartmentSubDepartmentsRelation, RelationType::AccessGroupUserRelation,
         RelationType::DoorReaderRelation, RelationType::ZoneDoorRelation, RelationType::GuestTypeUsersRelation,
         RelationType::GuestTypeTicketRulesRelation, RelationType::TicketRuleUsersRelation,
         RelationType::VisitorCompanyUserRelation},
        common::EntityQueryMethod::All};
    return selection;
}

std::shared_ptr<common::DataSet> BulkDataReader::read(StoreEntityService& store, const Selection& selection,
                                                      const Progress& progress)
{
    auto data = std::make_shared<common::DataSet>();
    const int steps = selection.entities.size() + selection.relations.size();
    int done = 0;
    const auto stepDone = [&] { return !progress || progress(++done * 100 / steps); };
    QHash<int, QList<int>> idsByType;
    QHash<int, ReadIds> idSets;
    for (const auto type : selection.entities) {
        common::DataSet::EntitySet clones;
        QList<int>& ids = idsByType[int(type)];
        const auto narrowed = selection.fieldsOnly.constFind(type);
        auto loaded = narrowed == selection.fieldsOnly.constEnd()
            ? store.getAll(type, selection.method)
            : store.getAllWithFields(type, selection.method, narrowed.value());
        ids.reserve(loaded.size());
        clones.reserve(loaded.size());
        for (auto& entity : loaded) {
            ids << entity->getId();
            clones << detachedOne(std::move(entity));
        }
        idSets.insert(int(type), ReadIds(ids));
        data->addEntities(clones);
        if (!stepDone())
            return data;
    }
    for (const auto type : selection.relations) {
        // With both sides read, the records between what was read;
        // otherwise by the first side's owners, as read or else all of them.
        const int first = sideOf(type, true);
        const int second = sideOf(type, false);
        if (idSets.contains(first) && idSets.contains(second)) {
            data->addRelations(
                common::DataSet::RelationMap{{type,
                                              recordsBetween(store, type, idSets.find(first).value(),
                                                             idSets.find(second).value(), selection.method)}});
        } else {
            const QList<int> owners = idsByType.contains(first)
                ? idsByType.value(first)
                : store.getIds(EntityType(first), common::ConstantPredicate::All, selection.method);
            data->addRelations(relationsOf(store, type, owners, selection.method));
        }
        if (!stepDone())
            return data;
    }
    return data;
}

QSet<common::RelationWithKeys> BulkDataReader::relationsOf(StoreEntityService& store, RelationType type,
                                                           const QList<int>& firstIds, common::EntityQueryMethod method)
{
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(type));
    QSet<common::RelationWithKeys> records;
    if (!relation || firstIds.isEmpty())
        return records;
    const auto related = store.getRelationsOf(db::HandleType(relation->handle1()), firstIds,
                                              common::RelationQueryMethod(int(method)), method);
    for (auto it = related.begin(); it != related.end(); ++it) {
        for (const auto& pair : it.value()) {
            if (pair.first)
                records << common::RelationWithKeys(pair.second ? pair.second : db::createRelation(type), it.key(),
                                                    pair.first->getId());
        }
    }
    return records;
}

void BulkDataReader::dropDanglingRelations(common::DataSet& data, const QList<RelationType>& types)
{
    QHash<int, QSet<int>> idsByType;
    const auto idsOf = [&](int type) -> const QSet<int>& {
        auto found = idsByType.find(type);
        if (found == idsByType.end()) {
            QSet<int> ids;
            for (const auto& entity : data.getEntities().value(EntityType(type)))
                ids << entity->getId();
            found = idsByType.insert(type, ids);
        }
        return found.value();
    };
    const auto present = [&](const QList<int>& sides, int id) {
        return std::any_of(sides.begin(), sides.end(), [&](int type) { return idsOf(type).contains(id); });
    };
    for (const auto type : types) {
        const QList<int> firsts = sideTypes(type, true);
        const QList<int> seconds = sideTypes(type, false);
        common::DataSet::RelationSet dangling;
        for (const auto& link : data.getRelations().value(type)) {
            if (!present(firsts, link.firstId) || !present(seconds, link.secondId))
                dangling << link;
        }
        if (!dangling.isEmpty())
            data.removeRelations(dangling);
    }
}

} // namespace sarvik::backend

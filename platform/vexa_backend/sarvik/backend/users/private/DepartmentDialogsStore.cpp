#include "sarvik/backend/users/private/DepartmentDialogsStore.h"
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/DepartmentUserRelation.h"

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

std::shared_ptr<DataSet> readCurrent(StoreEntityService& store, RelationType members)
{
    const BulkDataReader::Selection selection{
        {EntityType::User, EntityType::Department},
        {RelationType::DepartmentParentRelation, RelationType::DepartmentSubDepartmentsRelation, members},
        EntityQueryMethod::Current};
    return BulkDataReader::read(store, selection);
}

// Only records of the one relation type.
void requireOnly(const DataSet& changes, RelationType allowed, const QString& refusal)
{
    requireOnlyKinds(changes, {}, {allowed}, refusal);
}

bool isDepartmentRemoval(const DataSet& changes, const RelationWithKeys& link)
{
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(DataSet::deletedTag) && it.value().contains(link))
            return true;
    }
    return false;
}

void requireCurrent(StoreEntityService& store, EntityType type, const QSet<int>& ids, const QString& refusal)
{
    if (!ids.isEmpty() && store.getManyById(type, ids.values(), EntityQueryMethod::Current).size() != ids.size())
        throw APIException(APIException::ResourceNotAvailable, refusal);
}

} // namespace

DepartmentDialogsStore::DepartmentDialogsStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> DepartmentDialogsStore::readForDepartmentDialog() const
{
    return readCurrent(*_store, RelationType::DepartmentUserRelation);
}

std::shared_ptr<DataSet> DepartmentDialogsStore::readForResponsibleUsers() const
{
    return readCurrent(*_store, RelationType::DepartmentResponsibleUserRelation);
}

void DepartmentDialogsStore::saveResponsibleUsers(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnly(*changes, RelationType::DepartmentResponsibleUserRelation,
                QStringLiteral("Only responsible users of departments can be saved here."));
    QSet<int> users;
    QSet<int> departments;
    for (const auto& link : changes->getRelations().value(RelationType::DepartmentResponsibleUserRelation)) {
        if (!isDepartmentRemoval(*changes, link)) {
            users << link.firstId;
            departments << link.secondId;
        }
    }
    Transaction transaction(_store->transactions());
    requireCurrent(*_store, EntityType::User, users, QStringLiteral("The user no longer exists."));
    requireCurrent(*_store, EntityType::Department, departments, QStringLiteral("The department no longer exists."));
    _store->persistDataSet(changes);
    transaction.commit();
}

std::shared_ptr<DataSet> DepartmentDialogsStore::readHistory() const
{
    auto data = std::make_shared<DataSet>();
    const auto users = _store->getAll(EntityType::User, EntityQueryMethod::Current);
    const auto departments = _store->getAll(EntityType::Department, EntityQueryMethod::All);
    data->addEntities(DataSet::EntitySet(users.begin(), users.end()));
    data->addEntities(DataSet::EntitySet(departments.begin(), departments.end()));
    QList<int> userIds;
    for (const auto& user : users)
        userIds << user->getId();
    QList<int> departmentIds;
    for (const auto& department : departments)
        departmentIds << department->getId();
    data->addRelations(
        BulkDataReader::relationsOf(*_store, RelationType::DepartmentUserRelation, userIds, EntityQueryMethod::All));
    data->addRelations(BulkDataReader::relationsOf(*_store, RelationType::DepartmentParentRelation, departmentIds,
                                                   EntityQueryMethod::All));
    return data;
}

void DepartmentDialogsStore::saveHistory(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    const QString refusal = QStringLiteral("Only the dates of recorded department assignments can be saved here.");
    requireOnly(*changes, RelationType::DepartmentUserRelation, refusal);
    const auto records = changes->getRelations().value(RelationType::DepartmentUserRelation);
    for (const auto& record : records) {
        const auto* old = record.getOldRelation();
        if (!old || !old->relation || old->firstId != record.firstId || old->secondId != record.secondId
            || isDepartmentRemoval(*changes, record))
            throw APIException(APIException::InvalidData, refusal);
    }

    Transaction transaction(_store->transactions());
    auto written = std::make_shared<DataSet>();
    for (const auto& record : records) {
        const auto stored =
            _store->getRelationsOf(db::HandleType::DepartmentUserRelation_DepartmentHandle, {record.firstId},
                                   common::RelationQueryMethod::All, EntityQueryMethod::All);
        std::shared_ptr<db::Relation> match;
        for (const auto& pair : stored.value(record.firstId)) {
            if (pair.first && pair.first->getId() == record.secondId && pair.second
                && *pair.second == *record.getOldRelation()->relation)
                match = pair.second;
        }
        if (!match)
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("The department assignment no longer exists."));
        const auto wanted = std::dynamic_pointer_cast<db::DepartmentUserRelation>(record.relation);
        auto bounds = std::static_pointer_cast<db::DepartmentUserRelation>(match->clone());
        if (!wanted)
            throw APIException(APIException::InvalidData, refusal);
        bounds->setValidFrom(wanted->getValidFrom());
        bounds->setValidTo(wanted->getValidTo());
        RelationWithKeys change(bounds, record.firstId, record.secondId);
        change.setOldRelation(RelationWithKeys(match, record.firstId, record.secondId));
        written->addRelations({change}, DataSet::updatedTag + db::DepartmentUserRelation::typeName);
    }
    if (!written->getRelations().isEmpty())
        _store->persistDataSet(written);
    transaction.commit();
}

} // namespace sarvik::backend

/*
 * Loads the data for administering departments and saves changes to the links between operators
 * and departments. read fetches a fixed selection of current records and sanitises it for the
 * reader. save first refuses sets with other kinds of records, then takes a lock and checks the
 * saver's rights against the stored links before persisting. The lock, the check and the writing
 * share one transaction, so a refusal leaves nothing stored.
 */
#include "sarvik/backend/settings/private/OperatorWorktimeAdministration.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentAdministratorsRelationAccessLevel.h"

namespace sarvik::backend {

using common::APIException;
using db::EntityType;
using db::RelationType;

namespace {

// Built once, on the first call, and shared by later reads.
const BulkDataReader::Selection& tabData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::Administrator, EntityType::Department, EntityType::AdminGroup, EntityType::AdminPrivilege},
        {RelationType::AdminGroupRelation, RelationType::AdminGroupsPrivilegesRelation,
         RelationType::DepartmentAdministratorsRelation, RelationType::DepartmentParentRelation,
         RelationType::DepartmentSubDepartmentsRelation},
        common::EntityQueryMethod::Current};
    return selection;
}

// Serialises the saves, so that two savers never interleave their checks.
const QString SaveLock = QStringLiteral("operators:departments");

} // namespace

std::shared_ptr<common::DataSet> OperatorWorktimeAdministration::read(StoreEntityService& store,
                                                                      const std::shared_ptr<db::Administrator>& reader)
{
    auto data = BulkDataReader::read(store, tabData());
    // The read set holds clones of its own.
    APIDataSanitizer::sanitizeDataSet(*data, reader);
    return data;
}

void OperatorWorktimeAdministration::save(StoreEntityService& store, const std::shared_ptr<db::Administrator>& saver,
                                          const common::PrivilegeSet& privileges,
                                          const std::shared_ptr<common::DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    // The empty list means that no entities are accepted, only the one kind of relation. This
    // needs nothing from the store, so it comes before the transaction and the lock.
    requireOnlyKinds(*changes, {}, {RelationType::DepartmentAdministratorsRelation},
                     QStringLiteral("Only the departments operators administer can be saved here."));
    Transaction transaction(store.transactions());
    // Must come before the saver's links are read, so that a save that waited checks against the
    // links as the previous one left them.
    store.keepLockedInTransaction(SaveLock);
    // A saver with every privilege skips both checks below, including the one on changing one's
    // own departments.
    if (!privileges.hasAllPrivileges_) {
        // Comes from the store, not from the given changes, so a set cannot supply the rights it
        // needs.
        QHash<int, int> held; // the saver's departments and levels
        for (const auto& link : store.getRelationRecords(RelationType::DepartmentAdministratorsRelation,
                                                         common::EntityQueryMethod::Current)) {
            const auto relation = std::static_pointer_cast<db::DepartmentAdministratorsRelation>(link.relation);
            if (link.firstId == saver->getId())
                held.insert(link.secondId, int(relation->getAccessLevel()));
        }
        const int modify = int(db::DepartmentAdministratorsRelationAccessLevel::Modify);
        for (const auto& link : changes->getRelations().value(RelationType::DepartmentAdministratorsRelation)) {
            if (link.firstId == saver->getId())
                throw APIException(APIException::InvalidOperation,
                                   QStringLiteral("Nobody can change the departments they administer themselves."));
            // Levels are compared by their numeric value, so one above Modify would pass too. A
            // department the saver does not administer reads as 0. A single refused link rejects
            // the whole set.
            if (held.value(link.secondId) < modify)
                throw APIException(APIException::InvalidOperation,
                                   QStringLiteral("Only departments administered with the Modify level can be "
                                                  "given to others."));
        }
    }
    store.persistDataSet(changes);
    transaction.commit();
}

} // namespace sarvik::backend

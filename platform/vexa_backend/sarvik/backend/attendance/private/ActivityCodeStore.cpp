/*
 * Reads and saves activity codes with their assignments to readers and zones. Reading takes a
 * fixed selection of current records and sanitizes it for the one who asks. Saving first checks
 * the shape of the change set without the store, then takes a lock within a transaction, checks
 * each created or updated code against the stored ones and persists in that same transaction. A
 * refusal is an APIException thrown before anything is persisted.
 */
#include "sarvik/backend/attendance/private/ActivityCodeStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ActivityCode.h"

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using db::EntityType;
using db::RelationType;

namespace {

// The ids the dialog knows its built-in codes by.
constexpr int WorktimeCode = 1;
constexpr int LeaveCode = 2;

// Wider than what save accepts: zones, doors and readers, with the links between them, are read
// along but cannot be changed here. The static is built at the first call and shared afterwards.
const BulkDataReader::Selection& dialogData()
{
    static const BulkDataReader::Selection selection{{EntityType::ActivityCode, EntityType::ActivityCodeAssignment,
                                                      EntityType::AccessZone, EntityType::Reader, EntityType::Door},
                                                     {RelationType::ActivityCodeAssignmentCodeRelation,
                                                      RelationType::ActivityCodeAssignmentReaderRelation,
                                                      RelationType::ActivityCodeAssignmentZoneRelation,
                                                      RelationType::DoorReaderRelation, RelationType::ZoneDoorRelation},
                                                     common::EntityQueryMethod::Current};
    return selection;
}

// For codes that break a rule, as InvalidOperation; a change set that is itself malformed gets
// InvalidData.
void refuseCode(const QString& text)
{
    throw APIException(APIException::InvalidOperation, text);
}

QList<std::shared_ptr<db::ActivityCode>> codesTagged(const DataSet& changes, const QString& tag)
{
    QList<std::shared_ptr<db::ActivityCode>> codes;
    // The key is tag and type name joined, and value gives an empty list when the set has nothing
    // under it.
    for (const auto& entity : changes.getTaggedEntities().value(tag + db::ActivityCode::typeName))
        codes << std::static_pointer_cast<db::ActivityCode>(entity);
    return codes;
}

// A set holding code 7 is refused when 5 is being saved. A set with no code at all passes, so
// assignments can be saved alone.
void requireOneCode(const DataSet& changes, int activityCodeId)
{
    for (const auto& code : changes.getEntitiesOfType<db::ActivityCode>()) {
        if (code->getId() != activityCodeId)
            throw APIException(APIException::InvalidData,
                               QStringLiteral("The changes hold another activity code than the one saved."));
    }
    // Removals are looked up by their tag, as save runs requireValid only for created and updated
    // codes.
    for (const auto& code : codesTagged(changes, DataSet::deletedTag)) {
        if (code->getId() == WorktimeCode || code->getId() == LeaveCode)
            refuseCode(QStringLiteral("The built-in activity codes cannot be removed."));
    }
}

// Goes by the entity id and not by the number from getCode. Codes with another id pass both tests.
void requireBuiltInUse(const db::ActivityCode& code)
{
    if (code.getId() == WorktimeCode && !code.getIsWorktime())
        refuseCode(QStringLiteral("This built in activity code is used as default worktime, so it has to count as "
                                  "worktime."));
    if (code.getId() == LeaveCode && (code.getIsWorktime() || code.getIsAttendance()))
        refuseCode(QStringLiteral("This built in activity code is used as default leave, so it can not count as "
                                  "worktime, and must always count as exit."));
}

// Against the stored codes but itself.
void requireUnique(StoreEntityService& store, const db::ActivityCode& code)
{
    for (const auto& entity : store.getAll(EntityType::ActivityCode, common::EntityQueryMethod::Current)) {
        const auto other = std::static_pointer_cast<db::ActivityCode>(entity);
        // Without this an update that leaves its number or name unchanged would clash with its own
        // stored record.
        if (other->getId() == code.getId())
            continue;
        if (other->getCode() == code.getCode())
            refuseCode(QStringLiteral("Activity code already exists."));
        if (other->getName() == code.getName())
            refuseCode(QStringLiteral("The name has already been taken"));
        // An empty payroll code means none, so many codes may share it.
        if (!code.getPayrollCode().isEmpty() && other->getPayrollCode() == code.getPayrollCode())
            refuseCode(QStringLiteral("The payroll code has already been taken."));
    }
}

// The plain range checks come first, and the store is read only for a code that passes them.
// Relies on the caller holding CodeSaveLock, as the uniqueness check is only good while no other
// save can slip in.
void requireValid(StoreEntityService& store, const db::ActivityCode& code)
{
    // simplified trims the ends and folds inner white space, so a name of blanks counts 0 and is
    // refused, while "Day   off" counts 7.
    const int nameLength = code.getName().simplified().size();
    if (nameLength < 1 || nameLength > 50)
        refuseCode(QStringLiteral("Activity codes must have a 1-50 characters long name."));
    if (code.getCode() < 1 || code.getCode() > 99)
        refuseCode(QStringLiteral("The code must be between 01 and 99"));
    requireBuiltInUse(code);
    requireUnique(store, code);
}

// Serialises the code saves, so that two never pass the uniqueness check together.
const QString CodeSaveLock = QStringLiteral("activitycodes:save");

} // namespace

std::shared_ptr<DataSet> ActivityCodeStore::read(StoreEntityService& store,
                                                 const std::shared_ptr<db::Administrator>& reader)
{
    auto data = BulkDataReader::read(store, dialogData());
    // Works on the set in place, after the full read, so nothing is returned before it has been
    // cut down for the reader.
    APIDataSanitizer::sanitizeDataSet(*data, reader);
    return data;
}

void ActivityCodeStore::save(StoreEntityService& store, int activityCodeId, const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    // These checks need only the change set, so a wrong one is turned away before a transaction is
    // opened or the lock taken.
    requireOnlyKinds(*changes, {EntityType::ActivityCode, EntityType::ActivityCodeAssignment},
                     {RelationType::ActivityCodeAssignmentCodeRelation,
                      RelationType::ActivityCodeAssignmentReaderRelation,
                      RelationType::ActivityCodeAssignmentZoneRelation},
                     QStringLiteral("Only activity code changes can be saved here."));
    requireOneCode(*changes, activityCodeId);
    Transaction transaction(store.transactions());
    // Taken before the codes are checked and needed until the commit. Otherwise two saves could
    // both find number 12 free and both store it.
    store.keepLockedInTransaction(CodeSaveLock);
    // Deleted codes are left out, since a code on its way out need not be valid or unique.
    for (const QString& tag : {DataSet::createdTag, DataSet::updatedTag}) {
        for (const auto& code : codesTagged(*changes, tag))
            requireValid(store, *code);
    }
    // Reached only when each code has passed; a refusal leaves the method before both this and the
    // commit.
    store.persistDataSet(changes);
    transaction.commit();
}

} // namespace sarvik::backend

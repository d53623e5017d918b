/*
 * Carries one PersistRun through all steps of a save. persist() fills it from the caller's data
 * set, updateField() with a single field change, and both hand it to write(), which runs the steps
 * in a fixed order inside a transaction and leaves the outcome to a callback after commit. The
 * steps share the run's connection, statements and id maps.
 */
#include "sarvik/backend/store/persist/DataSetPersister.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/persist/private/CardIssuers.h"
#include "sarvik/backend/store/persist/private/EntityInserts.h"
#include "sarvik/backend/store/persist/private/EntityRemovals.h"
#include "sarvik/backend/store/persist/private/EntityUpdates.h"
#include "sarvik/backend/store/persist/private/FieldUpdates.h"
#include "sarvik/backend/store/persist/private/LockedEntityCheck.h"
#include "sarvik/backend/store/persist/private/PersistOutcome.h"
#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/persist/private/RelationChanges.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"

namespace sarvik::backend {

// Kept by reference, so the parts must outlive the persister.
DataSetPersister::DataSetPersister(const StoreParts& parts) : _parts(parts) {}

DataSetPersister::~DataSetPersister() = default;

QMap<db::EntityType, QMap<int, int>> DataSetPersister::persist(const std::shared_ptr<common::DataSet>& dataSet)
{
    return persist(dataSet, Options());
}

QMap<db::EntityType, QMap<int, int>> DataSetPersister::persist(const std::shared_ptr<common::DataSet>& dataSet,
                                                               const Options& options)
{
    if (!dataSet)
        return {};
    auto run = std::make_shared<PersistRun>(_parts, options, *dataSet);
    // The handlers run before write() opens its transaction.
    dataSet->invokePersistingHandlers(run->aboutToBeStored());
    write(run, dataSet);
    return run->idMap;
}

QList<int> DataSetPersister::updateField(db::EntityType type, const common::Field& field,
                                         const QMap<int, QVariant>& values)
{
    // Stays empty: the change travels in run->fieldChanges, so write() can serve both ways of
    // saving.
    const auto dataSet = std::make_shared<common::DataSet>();
    auto run = std::make_shared<PersistRun>(_parts, Options(), *dataSet);
    const auto* cls = run->mapping.entityClass(int(type));
    const auto* slot = cls && StoreMapping::owns(*cls, field) ? run->mapping.fieldSlot(*cls, field) : nullptr;
    if (!slot || slot->ownerType < 0)
        throw common::APIException(
            common::APIException::InvalidData,
            QStringLiteral("Entities of type %1 have no field %2 to set alone").arg(int(type)).arg(field.getIndex()));
    // Comes after the field check, so an unsuitable field throws even when there are no values.
    if (values.isEmpty())
        return {};
    run->fieldChanges << PersistRun::FieldChange{type, cls, slot, values};
    write(run, dataSet);
    return run->fieldChangedIds.value(type);
}

void DataSetPersister::write(const std::shared_ptr<PersistRun>& run, const std::shared_ptr<common::DataSet>& dataSet)
{
    Transaction transaction(_parts.transactions);
    run->db = _parts.connections.database();
    // Comes before the first write, so a refused save has changed nothing.
    LockedEntityCheck(*run).require();
    CardIssuers(*run).addIssuerLinks();
    // Inserts precede the relations because these need the stored ids of new entities.
    EntityInserts(*run).write();
    EntityUpdates(*run).write();
    FieldUpdates(*run).write();
    EntityRemovals(*run).write();
    RelationChanges(*run).write();
    run->addBatches(run->finalIds(run->inserts), {EntitySignalHub::Persisted});
    run->addBatches(run->updatedIds(), {EntitySignalHub::Updated});
    run->logChanges();
    run->releaseStatements();
    const auto tag = _parts.signalTag();
    // Registered before commit() so that the commit can trigger it. It may run after this method
    // has returned, when an outer transaction is open, so it holds the run and the data set by
    // shared pointer, and the signal tag is taken now.
    _parts.transactions.afterCommit([run, dataSet, tag] { PersistOutcome(*run).apply(*dataSet, tag); });
    transaction.commit();
}

} // namespace sarvik::backend

/*
 * Saves a data set in one transaction, with a shared PersistRun carrying the connection, the
 * inserts and updates and the id map from step to step. Entities are written before relations, so
 * that a relation can take the ids its new entities just got. What follows a save waits for the
 * commit.
 */
#include "sarvik/backend/DataSetPersister.h"

#include "sarvik/backend/CardIssuers.h"
#include "sarvik/backend/EntityInserts.h"
#include "sarvik/backend/EntityRemovals.h"
#include "sarvik/backend/EntityUpdates.h"
#include "sarvik/backend/LockedEntityCheck.h"
#include "sarvik/backend/PersistOutcome.h"
#include "sarvik/backend/PersistRun.h"
#include "sarvik/backend/RelationChanges.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/Transaction.h"
#include "sarvik/common/DataSet.h"

namespace sarvik::backend {

DataSetPersister::DataSetPersister(StoreEntityService& store) : _store(store) {}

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
    auto run = std::make_shared<PersistRun>(_store, options, *dataSet);
    dataSet->invokePersistingHandlers(run->aboutToBeStored());

    // The persisting handlers have run by now, before the transaction opens.
    Transaction transaction(_store.transactions());
    run->db = _store.connections().database();
    LockedEntityCheck(*run).require();
    CardIssuers(*run).addIssuerLinks();
    EntityInserts(*run).write();
    EntityUpdates(*run).write();
    EntityRemovals(*run).write();
    RelationChanges(*run).write();
    run->addBatches(run->finalIds(run->inserts), {EntitySignalHub::Persisted});
    run->addBatches(run->finalIds(run->updates), {EntitySignalHub::Updated});
    run->logChanges();
    run->releaseStatements();
    // Read on the calling thread, because tags are kept per thread. The handler shares ownership
    // of run and dataSet, since an outer transaction may commit after this call has returned.
    const auto tag = _store.currentSignalTag();
    _store.transactions().afterCommit([run, dataSet, tag] { PersistOutcome(*run).apply(*dataSet, tag); });
    transaction.commit();
    return run->idMap;
}

} // namespace sarvik::backend

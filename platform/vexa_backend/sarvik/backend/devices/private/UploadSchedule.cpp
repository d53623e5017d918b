/*
 * Keeps one planned upload, a time and an operator id, in two settings rows and lets a caller take
 * it. Nothing is remembered between calls: reading, writing and claiming each go to those rows. A
 * caller reads the plan and later hands that same plan to the claim, which compares it with the
 * rows as they are then and clears them before reporting success.
 */
#include "sarvik/backend/devices/private/UploadSchedule.h"

#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/SettingsData.h"

namespace sarvik::backend {

using db::SettingsDataKey;

namespace {

constexpr qint64 claimLockKey = 0x7665786155706c64; // "vexaUpld"

std::optional<UploadSchedule::Planned> readStored(StoreEntityService& store)
{
    const QVariantList keys{int(SettingsDataKey::ScheduledUploadTime), int(SettingsDataKey::ScheduledUploadOperator)};
    const auto rows = store.getMany(db::EntityType::SettingsData,
                                    common::Predicate(common::Predicate::InList, db::SettingsData::Key, keys),
                                    common::EntityQueryMethod::Current);
    UploadSchedule::Planned planned;
    for (const auto& entity : rows) {
        const auto row = std::static_pointer_cast<db::SettingsData>(entity);
        const QString value = row->getValue().value_or(QString());
        if (row->getKey() == SettingsDataKey::ScheduledUploadTime)
            planned.when = QDateTime::fromString(value, Qt::ISODateWithMs).toUTC();
        else
            planned.operatorId = value.toInt();
    }
    // The time alone decides whether there is a plan: a missing row or a text that is no ISO date
    // leaves it invalid, and an operator without a time counts as none.
    if (!planned.when.isValid())
        return std::nullopt;
    return planned;
}

} // namespace

UploadSchedule::UploadSchedule(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::optional<UploadSchedule::Planned> UploadSchedule::read() const
{
    return readStored(*_store);
}

void UploadSchedule::write(const std::optional<Planned>& planned)
{
    // Writing touches the two keys only, never the cache the store keeps.
    SettingsValueStore(_store, nullptr)
        .write({{SettingsDataKey::ScheduledUploadTime, planned ? QVariant(planned->when.toUTC()) : QVariant()},
                {SettingsDataKey::ScheduledUploadOperator, planned ? QVariant(planned->operatorId) : QVariant()}});
}

bool UploadSchedule::claim(const Planned& planned)
{
    Transaction transaction(_store->transactions());
    QSqlDatabase db = _store->connections().database();
    SqlRunner::lockAcrossWorkstations(db, claimLockKey);
    // Read only after the lock is requested, so that the comparison sees what an earlier claim
    // left: cleared rows, or a plan moved to another time, give false and stay as they are.
    const auto stored = readStored(*_store);
    if (!stored || stored->when != planned.when)
        return false;
    write(std::nullopt);
    transaction.commit();
    return true;
}

} // namespace sarvik::backend

/*
 * Loads and stores the settings an operator keeps for themselves. A read gathers the linked
 * records through one lookup helper and hands out clones, putting in an unsaved preferences record
 * when none is stored. The three writing methods all go through one template, which finds or
 * creates the record under a per-operator lock, lets a callback alter it and persists it inside a
 * transaction. Nothing but the store pointer is kept between calls, so each call looks at the
 * store afresh.
 */
#include "sarvik/backend/settings/private/OperatorPreferences.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AdminPreferences.h"
#include "sarvik/db/AdminPreferencesAdminRelation.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/DashboardSettingsAdminRelation.h"
#include "sarvik/db/ViewPreference.h"
#include "sarvik/db/ViewPreferenceAdminRelation.h"

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using db::HandleType;

OperatorPreferences::OperatorPreferences(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

// The store is asked about one operator, so the answer is taken from under that id; an operator
// without links gives an empty list.
QList<std::shared_ptr<db::Entity>> OperatorPreferences::recordsOf(HandleType handle, int adminId) const
{
    QList<std::shared_ptr<db::Entity>> records;
    for (const auto& pair :
         _store->getRelationsOf(handle, {adminId}, RelationQueryMethod::Current, EntityQueryMethod::Current)
             .value(adminId)) {
        if (pair.first)
            records << pair.first;
    }
    // Keeps the choice of a record repeatable: if an operator had records 31 and 12, both reading
    // and changing would settle on 12.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return records;
}

OperatorPreferences::Snapshot OperatorPreferences::read(int adminId, int defaultCardDisplayFormat) const
{
    Snapshot snapshot;
    const auto preferences = recordsOf(HandleType::AdminPreferencesAdminRelation_AdminPreferencesHandle, adminId);
    if (preferences.isEmpty()) {
        auto fresh = std::make_shared<db::AdminPreferences>();
        fresh->setCardDisplayFormat(defaultCardDisplayFormat);
        // Without this the default format would count as a change on a record nobody has edited
        // yet.
        fresh->clearDirty();
        snapshot.first.first = fresh;
    } else {
        // The caller may alter the clone freely; the record that came from the store stays as it
        // was.
        snapshot.first.first = std::static_pointer_cast<db::AdminPreferences>(preferences.first()->clone());
    }
    const auto dashboards = recordsOf(HandleType::DashboardSettingsAdminRelation_DashboardSettingsHandle, adminId);
    if (!dashboards.isEmpty())
        snapshot.first.second = std::static_pointer_cast<db::DashboardSettings>(dashboards.first()->clone());
    for (const auto& view : recordsOf(HandleType::ViewPreferenceAdminRelation_ViewPreferencesHandle, adminId))
        snapshot.second << std::static_pointer_cast<db::ViewPreference>(view->clone());
    return snapshot;
}

template <typename T, typename Link>
void OperatorPreferences::change(HandleType handle, int adminId, const std::function<bool(const T&)>& wanted,
                                 const std::function<void(T&)>& apply)
{
    // The transaction has to be open before the lock is taken, and the lock has to be held before
    // the lookup below. The key holds only the operator id, so for operator 7 a dashboard change
    // and a view preference change wait for each other, while operator 8 uses another key.
    Transaction transaction(_store->transactions());
    // Two calls at once must not both make the operator's first record.
    _store->keepLockedInTransaction(QStringLiteral("operator-preferences:%1").arg(adminId));
    std::shared_ptr<T> record;
    // Takes the first match in id order; when nothing matches, record stays null and the creating
    // branch runs.
    for (const auto& entity : recordsOf(handle, adminId)) {
        const auto candidate = std::static_pointer_cast<T>(entity);
        if (wanted(*candidate)) {
            record = candidate;
            break;
        }
    }
    auto set = std::make_shared<common::DataSet>();
    if (record) {
        apply(*record);
        // The callback left the record as it was, so there is nothing to persist and the call ends
        // before the commit.
        if (!record->hasDirtyFields())
            return;
        set->addEntities({record}, common::DataSet::updatedTag + T::typeName);
    } else {
        // The new record already has its id here, before it is persisted, which is what lets the
        // link below refer to it. Record and link go into the same set, since a record without its
        // link would not be found by recordsOf next time.
        record = std::static_pointer_cast<T>(_store->create(T::type));
        apply(*record);
        set->addEntities({record}, common::DataSet::createdTag + T::typeName);
        set->addRelations({common::RelationWithKeys(std::make_shared<Link>(), record->getId(), adminId)},
                          common::DataSet::createdTag);
    }
    _store->persistDataSet(set);
    transaction.commit();
}

// Accepts whichever record comes first, as an operator has one at most. The callback runs inside
// the transaction with the lock held, so it should be short.
void OperatorPreferences::edit(int adminId, const std::function<void(db::AdminPreferences&)>& apply)
{
    change<db::AdminPreferences, db::AdminPreferencesAdminRelation>(
        HandleType::AdminPreferencesAdminRelation_AdminPreferencesHandle, adminId,
        [](const db::AdminPreferences&) { return true; }, apply);
}

void OperatorPreferences::setViewPreference(int adminId, const QString& view, db::ViewPreferencePreferenceType type,
                                            const QString& preference)
{
    // The lambdas capture by reference, which holds because change runs them before it returns.
    change<db::ViewPreference, db::ViewPreferenceAdminRelation>(
        HandleType::ViewPreferenceAdminRelation_ViewPreferencesHandle, adminId,
        [&](const db::ViewPreference& stored) {
            return stored.getView() == view && stored.getPreferenceType() == type;
        },
        [&](db::ViewPreference& record) {
            // The view and the kind matter for a new record, which starts without them; on a
            // stored match they already have these values.
            record.setView(view);
            record.setPreferenceType(type);
            record.setPreference(preference);
        });
}

void OperatorPreferences::setDashboard(int adminId, const db::DashboardSettings& settings)
{
    change<db::DashboardSettings, db::DashboardSettingsAdminRelation>(
        HandleType::DashboardSettingsAdminRelation_DashboardSettingsHandle, adminId,
        [](const db::DashboardSettings&) { return true; },
        [&](db::DashboardSettings& record) { record.importFieldsFrom(settings, true); });
}

} // namespace sarvik::backend

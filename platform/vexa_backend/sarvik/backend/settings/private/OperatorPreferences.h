#pragma once

#include "sarvik/db/HandleType.h"
#include "sarvik/db/ViewPreferencePreferenceType.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

namespace sarvik::db {
class AdminPreferences;
class DashboardSettings;
class Entity;
class Relation;
class ViewPreference;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// An operator's own preferences: the preferences record, the dashboard
// settings and the view preferences, each linked to its operator. Records
// are made at the first change; an operator has at most one of the first
// two and one view preference per view and kind.
class OperatorPreferences
{
public:
    using Snapshot = QPair<QPair<std::shared_ptr<db::AdminPreferences>, std::shared_ptr<db::DashboardSettings>>,
                           QList<std::shared_ptr<db::ViewPreference>>>;

    explicit OperatorPreferences(std::shared_ptr<StoreEntityService> store);

    // Clones. Without a stored preferences record: a new, unsaved one whose
    // card display format is the given default; without dashboard settings:
    // null.
    Snapshot read(int adminId, int defaultCardDisplayFormat) const;
    // Each one transaction.
    void edit(int adminId, const std::function<void(db::AdminPreferences&)>& apply);
    void setViewPreference(int adminId, const QString& view, db::ViewPreferencePreferenceType type,
                           const QString& preference);
    void setDashboard(int adminId, const db::DashboardSettings& settings);

private:
    // The operator's records through the handle, attached, oldest first.
    QList<std::shared_ptr<db::Entity>> recordsOf(db::HandleType handle, int adminId) const;
    // Runs change on the operator's record (a new one when it has none),
    // then stores it with its link to the operator.
    template <typename T, typename Link>
    void change(db::HandleType handle, int adminId, const std::function<bool(const T&)>& wanted,
                const std::function<void(T&)>& apply);

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend

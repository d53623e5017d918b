#pragma once

#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace sarvik::db {
class SavedFilter;
}

namespace sarvik::client {

class EntityManager;

namespace core {
class EntitySelector;
class IAdminPreferenceCache;
class IAuthContext;
} // namespace core

namespace Ui {
class SavedFilterSettingsWidget;
}

// The shared settings of one saved filter inside a report or export
// dialog: its name, its pin on the dashboard, whether it is private, and
// the operator groups that may use it. Edits go straight into the filter in
// the caller's entity manager; saving it and pinning it are the caller's,
// told by the signals. A filter of another operator keeps its privacy, and
// without full access to the event list nothing of it is edited here; such
// an operator's own filters are private. Main thread only.
class SavedFilterSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    SavedFilterSettingsWidget(std::shared_ptr<EntityManager> entityManager,
                              std::shared_ptr<core::IAuthContext> authContext,
                              std::shared_ptr<core::IAdminPreferenceCache> preferences,
                              sarvik::db::SavedFilterFilterType filterType, QWidget* parent = nullptr);
    ~SavedFilterSettingsWidget() override;

    // Controls disabled for one filter stay disabled for the next.
    void setSavedFilter(std::shared_ptr<sarvik::db::SavedFilter> filter);
    std::shared_ptr<sarvik::db::SavedFilter> getSavedFilter() const;
    // For the caller's validation rules on the name.
    QLineEdit* getReportNameLineEdit() const;
    void setPinned(bool pinned);

Q_SIGNALS:
    void pinnedStatusChanged(bool isPinned);
    // Both follow every finished edit of the name, also when it is unchanged.
    void beforeNameChanged(QString oldName, QString newName);
    void nameChanged(QString oldName, QString newName);

private:
    void onNameEdited();
    void updateAdminGroups();
    void onPrivateToggled(bool isPrivate);
    void updateFromSavedFilter();
    void showEmptyState();
    bool mayShare() const;
    void showPrivacy(bool isPrivate);

    Ui::SavedFilterSettingsWidget* ui;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> preferences;
    // The type of the filters edited here.
    sarvik::db::SavedFilterFilterType filterType;
    core::EntitySelector* groupSelector = nullptr;
    // A foreign filter seen without full access to the event list: from
    // then on the groups are not edited here.
    bool groupsLocked = false;
    sarvik::db::CheckedItemArray savedGroupChecks{0};
    std::shared_ptr<sarvik::db::SavedFilter> savedFilter;
};

} // namespace sarvik::client

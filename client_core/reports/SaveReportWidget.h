#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/CheckedItemArray.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace sarvik::db {
class AdminGroup;
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class EntitySelector;
class IAdminPreferenceCache;
class IAuthContext;
} // namespace core

namespace Ui {
class SaveReportWidget;
}

// Name, pin, privacy and operator groups of the saved report the report
// dialog edits. Edits go straight into the shown report.
class PORVANE_CLIENT_CORE_EXPORT SaveReportWidget : public QWidget
{
    Q_OBJECT

public:
    SaveReportWidget(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<core::IAuthContext> authContext,
                     std::shared_ptr<core::IAdminPreferenceCache> preferences, QWidget* parent = nullptr);
    ~SaveReportWidget() override;

    void setSavedFilter(std::shared_ptr<db::SavedFilter> filter);
    QLineEdit* nameEdit() const;
    bool isPrivateChecked() const;
    bool isPinChecked() const;
    void setPinVisible(bool visible);
    QList<std::shared_ptr<db::AdminGroup>> getSelectedAdminGroups() const;
    // The checked groups, or every group when none is checked.
    QList<std::shared_ptr<db::AdminGroup>> getAffectedAdminGroups() const;

    // Full access to the reports: every department and the reports page at
    // full level, as the backend asks of one who shares or edits others' reports.
    static bool hasFullAccess(core::IAuthContext& authContext);

Q_SIGNALS:
    void operatorPopup(bool isVisible);
    void reportUpdated();

private:
    void onNameChanged(const QString& name);
    void onPrivateToggled(bool checked);
    void onGroupsChecked();
    void updateSelectorState(bool isPrivate);

    Ui::SaveReportWidget* ui;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> preferences;
    core::CheckableEntityModel* groupModel = nullptr;
    core::EntitySelector* operatorGroupSelector = nullptr;
    db::CheckedItemArray checkedGroupsBeforePrivate{0};
    std::shared_ptr<db::SavedFilter> savedFilter;
    // Set while a report is shown, so that filling the form edits nothing.
    bool showing = false;
};

} // namespace sarvik::client

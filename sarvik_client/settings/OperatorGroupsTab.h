#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IOperatorGroupsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QHash>
#include <QItemSelection>
#include <QList>
#include <QMap>

#include <memory>
#include <optional>

class QCheckBox;

namespace sarvik::common {
class IEntitySignalService;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class AdminGroup;
class AdminPrivilege;
} // namespace sarvik::db

namespace sarvik::client {

class EditorComponent;
class PrivilegeCategoryWidget;
class PrivilegeWidget;
class SmartToolBar;

namespace core {
class EntityModel;
}

namespace Ui {
class OperatorGroupsTab;
}

// The operator groups and, for the selected one, a level per menu page and
// the extra permissions, edited in the tab's store and saved as one data
// set. Nobody edits his own group or one holding more than he holds, and
// nobody grants more than he holds; the backend checks the same again.
class OperatorGroupsTab
    : public TabBase,
      public common::ITypedTabBase<common::IOperatorGroupsTab, common::details::IOperatorGroupsTabMeta>
{
    Q_OBJECT

public:
    // A page of the matrix: its shown name, its privilege key and its level texts.
    struct MatrixPage
    {
        QString name;
        QString key;
        QHash<int, QString> levelNames;
    };
    struct MatrixCategory
    {
        QString name;
        QList<MatrixPage> pages;
    };

    OperatorGroupsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::ISettingsAPIService> settingsApi,
                      std::shared_ptr<common::IEntitySignalService> entitySignals, common::ITabPageBase* tabPage);
    ~OperatorGroupsTab() override;

    // The main menus that carry privileges, each with its pages but the
    // always available ones; menus left without pages are left out.
    static QList<MatrixCategory> matrixCategories();

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QString getName() const override;
    QLabel* getValidationLabel() override;
    void enableEdit(bool enabled) override;

    // True when every group's name is long enough to be kept.
    bool groupNamesLongEnough() const;

private:
    void buildMatrix();
    void initToolBar();
    void addValidationRules();
    void findOwnGroup();
    void refillGroups();
    void selectGroup(const std::shared_ptr<db::AdminGroup>& group);
    void onSelectionChanged(const QItemSelection& selected);
    void showGroup();
    void showNoGroup();
    void addExtraPermissions(bool locked);
    void onExtraPermissionToggled(const QString& key, bool checked);
    void onCellClicked(int row, int column);
    void setMatrixEnabled(bool enabled);
    void onEditingStarted();
    void onEditingFinished();
    void newGroup();
    void renameGroup();
    void deleteGroup();

    std::optional<QString> editReason();
    bool isOwnGroup(const std::shared_ptr<db::AdminGroup>& group) const;
    bool holdsMore(const std::shared_ptr<db::AdminGroup>& group);
    db::AdminPrivilegeAccessLevel ownLevel(const QString& key) const;
    bool hasFullAccess() const;
    std::shared_ptr<db::AdminPrivilege> findRecord(const std::shared_ptr<db::AdminGroup>& group,
                                                   const QString& key) const;
    // The group's record, made at no access when it has none.
    std::shared_ptr<db::AdminPrivilege> recordOf(const std::shared_ptr<db::AdminGroup>& group, const QString& key);
    std::shared_ptr<db::AdminPrivilege> shownRecord(const std::shared_ptr<db::AdminGroup>& group, const QString& key,
                                                    bool locked);
    std::shared_ptr<db::AdminGroup> selectedGroup() const;

    Ui::OperatorGroupsTab* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsApi;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    const QList<MatrixCategory> categories;
    std::shared_ptr<db::AdminGroup> currentGroup;
    core::EntityModel* groupModel = nullptr;
    std::shared_ptr<db::AdminGroup> ownGroup;
    QMap<QString, PrivilegeWidget*> rowWidgets;
    QMap<QString, PrivilegeCategoryWidget*> categoryWidgets;
    QMap<QString, QCheckBox*> extraChecks;
    SmartToolBar* toolBar = nullptr;
    EditorComponent* editorComponent = nullptr;
    bool editAllowed = true;
};

} // namespace sarvik::client

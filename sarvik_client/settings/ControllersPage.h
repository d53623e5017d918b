#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/ControllerQuery.h"

#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class QSortFilterProxyModel;

namespace sarvik::common {
class IControllerEditorDialog;
class IEntitySignalService;
class ISettingsAPIService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class ControllersPageModel;
class OperationsDelegate;
class PlaceholderTutorial;
class SmartToolBar;

namespace Ui {
class ControllersPage;
}

// Every controller of the installation with its network identity, versions
// and live communication state, and the operations on them. The page never
// edits controllers itself: dialogs and the backend do, and the page
// reloads when controllers change anywhere.
class ControllersPage : public PageBase, public common::ITypedPageBase<common::IControllersPage>
{
    Q_OBJECT

public:
    ControllersPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IEntitySignalService> entitySignals,
                    std::shared_ptr<common::ISettingsAPIService> settings,
                    std::shared_ptr<common::IUploadAPIService> upload, const QMap<QString, QVariant>& args);
    ~ControllersPage() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    db::SavedPage serializeImpl() override;

public Q_SLOTS:
    void newController();
    void replaceController();
    void removeController();
    void discovery();
    void resetAndUploadController();
    void rebootController();
    void upgradeFirmware();
    void testCommunication();
    void onSelectionChanged(const QItemSelection& oldSel, const QItemSelection& newSel);
    void on_tableView_doubleClicked(const QModelIndex& index);
    void onNewControllerDialogInitialized(common::IControllerEditorDialog* dialog);
    void editControllerWizard();
    void onControllersChanged(const QList<int>& ids);
    void openDatasheet();

protected:
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    using Row = db::ControllerQuery::getProjectionForControllersPageRow;

    void initTable(const db::SavedPage& savedPage);
    void addRoleProviders();
    TaskPtr refreshStatus();
    bool hasFullAccess() const;
    TaskPtr withPasswordVerdicts(const TaskPtr& pageData);

    QList<int> selectedIds() const;
    std::optional<Row> controller(int id) const;
    QList<Row> selectedControllers() const;
    void selectControllers(const QList<int>& ids);

    std::optional<QString> oneSelectedState() const;
    std::optional<QString> anySelectedState() const;
    std::optional<QString> deleteState() const;
    std::optional<QString> firmwareState() const;

    void openEditor(const QMap<QString, QVariant>& args, const QString& title);
    void showDatasheet();

    // Whether the operator agrees to lose the controllers' events not stored yet (count by id).
    bool agreesToLose(const QMap<int, int>& undelivered);
    void removeControllers(const QList<int>& ids);
    void resetAndUpload(const QMap<int, QString>& serials, bool force);
    void monitorInitialization(const QMap<int, QString>& serials);
    void monitorFirmwareUpgrade(const QMap<int, QString>& serials);
    // The serial text shown in front of a list of controllers in a question.
    static QString listed(const QList<Row>& controllers);
    static QMap<int, QString> serialMap(const QList<Row>& controllers);

    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    const std::shared_ptr<common::ISettingsAPIService> settings;
    const std::shared_ptr<common::IUploadAPIService> upload;
    Ui::ControllersPage* ui;
    std::shared_ptr<ControllersPageModel> model;
    std::shared_ptr<QSortFilterProxyModel> proxy;
    std::shared_ptr<OperationsDelegate> operations;
    SmartToolBar* smartToolBar = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    // Controllers reporting a password other than the system password.
    QSet<int> otherPassword;
    // A controller changed since the last reload began: the next reload is a full one.
    bool controllersChanged = false;
    bool uploading = false;
};

} // namespace sarvik::client

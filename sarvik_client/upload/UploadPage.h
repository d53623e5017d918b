#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/IUploadDialog.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/PendingChangeDataChangeType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"

#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QToolButton;

namespace sarvik::common {
class IEntitySignalService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
}

namespace sarvik::client {

class SmartToolBar;

namespace core {
class EntityModel;
}

namespace Ui {
class UploadPage;
}

// The controllers with their communication status and, for the selected
// ones, what waits to be uploaded to them by category; from here the
// operator uploads the selection or everything and follows the uploads.
// A controller of the page data without pending-change data is under
// upload and shows only a note.
class UploadPage : public PageBase, public common::ITypedPageBase<common::IUploadPage>
{
    Q_OBJECT

public:
    using Change = QPair<db::PendingChangeDataChangeType, db::PendingChangeDataChangedParameter>;
    using KeyChanges = QMap<QString, QList<Change>>;
    using ControllerChanges = QMap<db::EntityType, KeyChanges>;
    using PendingMap = QMap<std::shared_ptr<db::ACU>, ControllerChanges>;
    using Exclusion = std::function<bool(const Change&)>;

    UploadPage(std::shared_ptr<core::SessionServiceBundle> bundle,
               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
               std::shared_ptr<common::IEntitySignalService> entitySignalService,
               std::shared_ptr<common::IUploadAPIService> uploadService, const QMap<QString, QVariant>& args);
    ~UploadPage() override;

    // IPageBase
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void updateToolBar() override;
    db::SavedPage serializeImpl() override;

    // The keys (ascending) whose changes pass the filters, with the changes
    // kept. With a limit, at most that many keys; without one, and with
    // skipShown, all but the first five passing keys.
    static KeyChanges filterPendingChanges(const KeyChanges& changes,
                                           const std::optional<QList<db::PendingChangeDataChangeType>>& types,
                                           const std::optional<QList<db::PendingChangeDataChangedParameter>>& params,
                                           const Exclusion& exclusion, int limit, bool skipShown);

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private Q_SLOTS:
    void onSelectionChanged(const QItemSelection& oldSel, const QItemSelection& newSel);
    void onUploadDialogOpened(common::IUploadDialog* dialog);

private:
    // A list category cut at its limit: its kind picks the builder that
    // shows the rest.
    enum MoreKind : int {
        UsersToUpload = 0,
        UsersToRemove = 1,
        CardsToUpload = 2,
        CardsToInvalidate = 3,
        CardsToRemove = 4,
    };
    struct MoreItem
    {
        MoreKind kind;
        int categoryNumber;
    };
    struct ListCategory;

    // Data
    void onPendingChangesArrived(const PendingMap& changes);
    void refillControllers(const QList<int>& selectedIds);
    void onControllerUploaded(int acuId);
    void checkUploadState();
    TaskPtr refreshStatus();

    // Tool bar and uploads
    std::optional<QString> uploadState() const;
    std::optional<QString> uploadAllState();
    void uploadAcus(bool all);
    void startUpload(const QList<int>& acuIds);
    void showUploadRefusal(const std::exception_ptr& error);
    void openUploadDialog(const common::IUploadDialog::Request& request);

    // Tree
    void initTreeDelegate();
    void updatePendingChangeTree(QList<int> added, QList<int> removed);
    const ControllerChanges* changesOf(const std::shared_ptr<db::ACU>& acu) const;
    int takeNumber();
    QModelIndex addItem(const QString& text, const QModelIndex& parent);
    void setItemText(const QModelIndex& index, const QString& text);
    void addUserCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu, int limit);
    void addCardCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu, int limit);
    static const ListCategory& listCategory(MoreKind kind);
    void addListCategory(MoreKind kind, const std::shared_ptr<db::ACU>& acu, const QModelIndex& categoryItem,
                         int limit);
    void addAccessGroupCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu);
    void addProfileCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu, db::EntityType type,
                              const QString& toUpload, const QString& toRemove);
    void addControllerSettings(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu);
    void addConfigurationItem(const QModelIndex& row, const ControllerChanges& changes, db::EntityType type,
                              const QString& title);
    void addNothingToUpload(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu);
    void onMoreClicked(const QModelIndex& index);
    void forgetRemovedMoreItems();
    QString labelsOf(const QList<Change>& changes, const QMap<int, const char*>& labels) const;
    QString formattedCard(const QString& number) const;
    QString cardWithOwner(const QString& key) const;

    Ui::UploadPage* ui;
    const std::shared_ptr<common::IEntitySignalService> entitySignalService;
    const std::shared_ptr<common::IUploadAPIService> uploadService;
    PendingMap pendingChanges;
    core::EntityModel* controllerModel = nullptr;
    core::EntityModel* changeTreeModel = nullptr;
    QList<int> selectedAcuIds;
    QList<int> uploadingAcuIds;
    QMap<int, int> uploadNoteItems;
    QToolButton* uploadAllButton = nullptr;
    SmartToolBar* smartToolBar = nullptr;
    std::atomic_bool reloadRunning{false};
    bool uploadRunning = false;
    int nextAuxNumber = 1;
    // By the number of the "%1 more" row: what it reveals, and where.
    QMap<int, MoreItem> moreItems;
};

} // namespace sarvik::client

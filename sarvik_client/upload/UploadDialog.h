#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/IUploadDialog.h"
#include "sarvik/db/UploadLogMethod.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

class QAbstractButton;
class QPushButton;

namespace sarvik::common {
class DataSet;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
}

namespace sarvik::client {

namespace core {
class ACUUploadStatusColumn;
class EntityModel;
} // namespace core

namespace Ui {
class UploadDialog;
}

// "Monitor uploads": one row per controller taking part in an upload, with
// its live status, its warnings and, for an operator who may change the
// upload page, a cancel button while its upload runs. Follows the upload
// service's signals by itself; edits nothing.
class UploadDialog : public DialogBase,
                     public common::ITypedDialogBase<common::IUploadDialog, common::details::IUploadDialogMeta>
{
    Q_OBJECT

public:
    UploadDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                 std::shared_ptr<common::IUploadAPIService> uploadService,
                 const common::IUploadDialog::Request& request);
    ~UploadDialog() override;

protected:
    void initModels() override;
    void initUi() override;
    TaskPtr loadData() override;

private Q_SLOTS:
    void onSuccess(int acuId, int uploadTranId, const QStringList& warnings);
    void onProgress(int acuId, int uploadTranId, const sarvik::common::ACUUploadStatus& status);
    void onFailure(int acuId, int uploadTranId, const QString& reason, const QStringList& warnings);
    void buttonPressed(QAbstractButton* btn);
    void uploadStarted(sarvik::db::UploadLogMethod method, int uploadLogId);
    void uploadFinished(sarvik::db::UploadLogMethod method, int uploadLogId, bool hasFailure);
    void uploadQueued(sarvik::db::UploadLogMethod method, const QList<int>& acuIds);
    void disableButtons(int acuId);
    void disableButtons();
    void cancelSpecific(const QModelIndex& index);
    void cancelAll();

private:
    void installRowWidgets();
    void connectSignals();
    void connectProgressSignals();
    void refreshUploads(const QList<int>& queuedIds);
    void takeFreshControllers(const std::shared_ptr<common::DataSet>& data);
    // queuedEvents: each queued controller's event count when the refresh
    // began; one that has told more since keeps its newer text.
    void takeNewStatuses(const QMap<int, common::ACUUploadStatus>& fresh, const QList<int>& queuedIds,
                         const QHash<int, int>& queuedEvents);
    // Adds the controllers that have no row yet: one row each.
    void addRows(const QList<std::shared_ptr<db::ACU>>& controllers);
    void setStatusText(int acuId, const QString& text);
    void refreshRow(int acuId);
    // The controller of the row, else the one the entity manager holds.
    std::shared_ptr<db::ACU> controllerOf(int acuId) const;
    std::shared_ptr<db::ACU> cachedController(int acuId);
    QList<std::shared_ptr<db::ACU>> managedControllers(const QList<int>& ids) const;
    bool hasRunningUpload() const;
    bool mayCancel() const;
    bool isEnded(int acuId);
    bool confirmCancel(const QString& title);
    QPushButton* cancelAllButton() const;
    // The backend's English reason of a failed call, translated.
    static QString failureReason(const TaskPtr& task);
    static QString localized(const QString& text, const char* context);

    std::shared_ptr<common::IUploadAPIService> uploadService;
    Ui::UploadDialog* ui;
    core::EntityModel* model = nullptr;
    core::ACUUploadStatusColumn* statusColumn = nullptr;
    QMap<int, common::ACUUploadStatus> statuses;
    QSet<int> finishedIds;
    bool progressConnected = false;
    bool refreshOnUnknownProgress = false;
    std::unordered_map<int, std::shared_ptr<db::ACU>> acuCache;
    std::optional<QUuid> requestId;
    QList<int> requestAcuIds;
    // Controllers whose cancel this dialog sent, until their upload ends:
    // the backend ends them as failed, and they say "Upload canceled", not
    // "Failed: ..."; their steps told meanwhile are not shown.
    QSet<int> cancelingIds;
    // Progress, success and failure events told per controller.
    QHash<int, int> eventCounts;
    // The controller object of each row, by id.
    QMap<int, std::shared_ptr<db::ACU>> rowControllers;
};

} // namespace sarvik::client

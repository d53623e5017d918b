/*
 * Shows controllers with the state of their uploads and lets the operator cancel one or all of
 * them. loadData fetches controllers and statuses, initModels turns them into rows, and initUi
 * attaches the delegates and the upload service's signals. From then on those signals rewrite the
 * row texts, and a queue signal triggers a fresh load. The slots and the cancel callbacks share
 * state keyed by controller id: statuses says what has ended, cancelingIds what has been asked to
 * stop, finishedIds which final texts must stand, and eventCounts how many signals a controller
 * has sent.
 */
#include "upload/UploadDialog.h"

#include "ui_UploadDialog.h"

#include "upload/UploadErrorText.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CustomRoles.h"
#include "models/EntityModel.h"
#include "models/columns/ACUUploadStatusColumn.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/DeviceTypeColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/SizeableTableView.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/ACU.h"
#include "setup/EntityTable.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <algorithm>

namespace sarvik::client {

namespace {

// These are positions in the column list built in initModels (name 0, type 1, serial 2, status 3);
// a reordering there must be repeated here.
constexpr int TypeColumn = 1;
constexpr int StatusColumn = 3;
// Both strings are translation contexts, so changing one loses the translations filed under it.
constexpr char UploadContext[] = "Upload";
constexpr char UploadErrorContext[] = "Upload error";

// Only the operator's own uploads are followed here.
bool isFollowed(db::UploadLogMethod method)
{
    return method == db::UploadLogMethod::Normal;
}

QString finishedText()
{
    return QCoreApplication::translate(UploadContext, "Upload finished");
}

QString failedText(const QString& reason)
{
    return QCoreApplication::translate(UploadContext, "Failed: %1").arg(reason, 0, QLatin1Char(' '));
}

} // namespace

// The request pairs an id with controller ids. The ids count only when the id is set: initModels
// ignores them otherwise.
UploadDialog::UploadDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::IUploadAPIService> uploadService,
                           const common::IUploadDialog::Request& request)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), uploadService(std::move(uploadService)),
      ui(new Ui::UploadDialog), requestId(request.first), requestAcuIds(request.second)
{
    // The member has to be named through this, because the parameter of the same name has already
    // been moved from.
    Q_ASSERT(this->uploadService);
    signalObject();
}

UploadDialog::~UploadDialog()
{
    delete ui;
}

// The text itself is the translation key. Without a translation Qt returns it unchanged, so an
// unknown message still reaches the row through the Localizer.
QString UploadDialog::localized(const QString& text, const char* context)
{
    const QString translated = QCoreApplication::translate(context, text.toUtf8().constData());
    return common::Localizer::localize(translated, QString::fromLatin1(context), {});
}

QString UploadDialog::failureReason(const TaskPtr& task)
{
    return uploadErrorText(task->getStoredException());
}

DialogBase::TaskPtr UploadDialog::loadData()
{
    // The two callbacks fill entityManager and statuses, and initModels reads both: a status whose
    // controller is not in entityManager gets no row.
    const auto data = uploadService->getDataForUploadDialog();
    data->onFinished(this, [this](std::shared_ptr<common::DataSet> set) { entityManager->loadData(set); });
    const auto status = uploadService->getUploadStatus({});
    status->onFinished(this, [this](QMap<int, common::ACUUploadStatus> loaded) { statuses = loaded; });
    return getTaskService()->createSequence({data, status});
}

// The result can be shorter than ids, since an id that entityManager does not hold yields nothing.
// Callers must not pair the two lists by position.
QList<std::shared_ptr<db::ACU>> UploadDialog::managedControllers(const QList<int>& ids) const
{
    QVariantList values;
    for (int id : ids)
        values << id;
    return entityManager->getMany<db::ACU>(common::Predicate(common::Predicate::InList, db::ACU::Id, values), Current);
}

void UploadDialog::initModels()
{
    const auto withStatus = managedControllers(statuses.keys());
    statusColumn = new core::ACUUploadStatusColumn(withStatus, this);
    for (const auto& acu : withStatus) {
        // The index operator adds no entry here, since withStatus was looked up from the keys of
        // this very map.
        const auto& status = statuses[acu->getId()];
        // A failure reads as the live one would have.
        statusColumn->setStatusMessage(acu->getId(),
                                       status.hasFailure_ ? failedText(localized(status.message_, UploadErrorContext))
                                                          : localized(status.message_, UploadContext));
    }
    model = new core::EntityModel(
        entityManager,
        {new core::DefaultColumn(tr("Name"), core::DefaultColumn::Plain, this),
         new core::DeviceTypeColumn(tr("Type"), this),
         new core::EntityFieldColumn(tr("Serial"), db::ACU::Serial, core::AbstractFieldColumn::StringDisplay(), this),
         statusColumn},
        this);
    if (requestId) {
        // One that ended before the dialog loaded hears no more: it keeps
        // how it ended.
        for (int id : requestAcuIds) {
            // value() hands back a default status for a controller that has none and, unlike
            // isEnded, stores nothing.
            if (!statuses.value(id).isEnded_)
                statusColumn->setStatusMessage(id, tr("Upload in queue, waiting..."));
        }
        // The request's controllers go in ahead of the rest, and addRows drops repeats: with a
        // request for 7 and 9 and statuses for 5 and 7, it adds 7 and 9 first, then only 5.
        addRows(managedControllers(requestAcuIds));
    }
    addRows(withStatus);
}

// rowControllers is the record of what has a row. Checking it here lets callers pass overlapping
// lists, or the same list twice, without doubling a row; null entries are skipped.
void UploadDialog::addRows(const QList<std::shared_ptr<db::ACU>>& controllers)
{
    QList<std::shared_ptr<db::ACU>> added;
    for (const auto& acu : controllers) {
        if (!acu || rowControllers.contains(acu->getId()))
            continue;
        rowControllers.insert(acu->getId(), acu);
        added << acu;
    }
    model->addEntities(added);
}

bool UploadDialog::mayCancel() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

QPushButton* UploadDialog::cancelAllButton() const
{
    return ui->buttonBox->button(QDialogButtonBox::Cancel);
}

void UploadDialog::initUi()
{
    ui->setupUi(this);
    if (!mayCancel())
        cancelAllButton()->hide();
    cancelAllButton()->setText(tr("Cancel all"));
    ui->tableView->setTableName(QStringLiteral("UploadDialog"), {1.0f, 1.0f, 1.0f, 1.0f, 0.3f}, true);
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Close), "highlight", QStringLiteral("default"),
                               true);
    mainWindow->registerSizeableTable(ui->tableView);
    installRowWidgets();
    connectSignals();
    // Hiding comes after installRowWidgets has given the table its model. The hidden column keeps
    // its index, so StatusColumn still points at the status.
    ui->tableView->hideColumn(TypeColumn);
}

void UploadDialog::installRowWidgets()
{
    auto* cancelButton = new core::ButtonDelegateWidget(uihelper::Delete, core::ButtonDelegateWidget::Push, this);
    cancelButton->setTooltip(tr("Cancel upload"));
    // The privilege is read once, but the rule asks for the ended state each time it runs, so the
    // button goes away when the row is refreshed after its upload ended.
    const bool allowed = mayCancel();
    cancelButton->setVisibilityRule([this, allowed](const QModelIndex& index) {
        const auto acu = std::dynamic_pointer_cast<db::ACU>(model->getEntity(index));
        return allowed && acu && !isEnded(acu->getId());
    });
    connect(cancelButton, &core::ButtonDelegateWidget::clicked, this, &UploadDialog::cancelSpecific);

    auto* warningIcon =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24, this);
    warningIcon->setTooltipRole(WarningTextRole);
    // The icon depends only on the warning text held by the status column, so setWarnings with an
    // empty list is what takes it away.
    warningIcon->setVisibilityRule([this](const QModelIndex& index) {
        return !statusColumn->data(model->getEntity(index), WarningTextRole).toString().isEmpty();
    });

    auto* stacker = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {warningIcon, cancelButton}}},
        this);
    uihelper::initEntityTable(model, ui->tableView, {{StatusColumn, stacker}}, true);
}

void UploadDialog::connectSignals()
{
    // The per-controller signals are connected now only if something is already running; otherwise
    // uploadStarted connects them. The three signals below stay connected, as they are what tells
    // the dialog of later uploads.
    if (hasRunningUpload())
        connectProgressSignals();
    const auto* meta = uploadService->getMeta();
    using Meta = common::details::IUploadAPIServiceMeta;
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &UploadDialog::buttonPressed);
    connect(meta, &Meta::uploadStarted, this, &UploadDialog::uploadStarted);
    connect(meta, &Meta::uploadFinished, this, &UploadDialog::uploadFinished);
    connect(meta, &Meta::uploadQueued, this, &UploadDialog::uploadQueued);
}

void UploadDialog::connectProgressSignals()
{
    // A second connect would make Qt call each slot twice per signal and so count every event
    // double in eventCounts.
    if (progressConnected)
        return;
    const auto* meta = uploadService->getMeta();
    using Meta = common::details::IUploadAPIServiceMeta;
    connect(meta, &Meta::uploadSuccess, this, &UploadDialog::onSuccess);
    connect(meta, &Meta::uploadProgress, this, &UploadDialog::onProgress);
    connect(meta, &Meta::uploadFailure, this, &UploadDialog::onFailure);
    progressConnected = true;
}

bool UploadDialog::hasRunningUpload() const
{
    // With no statuses at all the answer is false.
    return std::any_of(statuses.cbegin(), statuses.cend(),
                       [](const common::ACUUploadStatus& status) { return !status.isEnded_; });
}

// A controller without a status counts as running, and gets one.
bool UploadDialog::isEnded(int acuId)
{
    // The entry that the index operator stores is seen by hasRunningUpload from then on.
    return statuses[acuId].isEnded_;
}

void UploadDialog::uploadStarted(db::UploadLogMethod method, int)
{
    if (!isFollowed(method))
        return;
    // Arms a single refresh: the first progress of a controller without a status fetches the
    // statuses anew and clears the flag.
    refreshOnUnknownProgress = true;
    connectProgressSignals();
}

void UploadDialog::uploadFinished(db::UploadLogMethod method, int, bool)
{
    // Another request's rows may still run: they are followed to their end.
    if (!isFollowed(method) || hasRunningUpload())
        return;
    const auto* meta = uploadService->getMeta();
    using Meta = common::details::IUploadAPIServiceMeta;
    // These must mirror the connects in connectProgressSignals. Clearing the flag afterwards is
    // what allows the next uploadStarted to connect again.
    disconnect(meta, &Meta::uploadSuccess, this, &UploadDialog::onSuccess);
    disconnect(meta, &Meta::uploadProgress, this, &UploadDialog::onProgress);
    disconnect(meta, &Meta::uploadFailure, this, &UploadDialog::onFailure);
    progressConnected = false;
}

void UploadDialog::uploadQueued(db::UploadLogMethod method, const QList<int>& acuIds)
{
    if (isFollowed(method))
        refreshUploads(acuIds);
}

void UploadDialog::refreshUploads(const QList<int>& queuedIds)
{
    const auto data = uploadService->getDataForUploadDialog();
    data->onFinished(this, [this](std::shared_ptr<common::DataSet> set) { takeFreshControllers(set); });
    // Remembers how many signals each queued controller had sent before the request went out. If
    // controller 7 stood at 2 and is at 3 when the answer comes, its upload has already spoken and
    // takeNewStatuses leaves its text alone.
    QHash<int, int> queuedEvents;
    for (int id : queuedIds)
        queuedEvents.insert(id, eventCounts.value(id));
    const auto status = uploadService->getUploadStatus({});
    status->onFinished(this, [this, queuedIds, queuedEvents](QMap<int, common::ACUUploadStatus> fresh) {
        takeNewStatuses(fresh, queuedIds, queuedEvents);
    });
    // Without an overlay: the rows keep following while it runs.
    const TaskPtr refresh = getTaskService()->createSequence({data, status});
    addManagedTaskBase(refresh, true, qorb::common::WaitOnExit);
    refresh->runUnmanaged();
}

// Only controllers the dialog knows are renewed; new ones are not taken in.
void UploadDialog::takeFreshControllers(const std::shared_ptr<common::DataSet>& data)
{
    QMap<int, std::shared_ptr<db::ACU>> fresh;
    for (const auto& acu : data->getEntitiesOfType<db::ACU>())
        fresh.insert(acu->getId(), acu);
    // The loop runs over the held controllers, not the fetched ones, so an id found only in the
    // fetched data is passed over and managedControllers will not find it.
    for (const auto& held : entityManager->getAll<db::ACU>(Current)) {
        if (fresh.contains(held->getId()))
            entityManager->add(int(db::ACU::type), fresh.value(held->getId()));
    }
}

void UploadDialog::takeNewStatuses(const QMap<int, common::ACUUploadStatus>& fresh, const QList<int>& queuedIds,
                                   const QHash<int, int>& queuedEvents)
{
    QList<int> newIds;
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        // A status already held is kept as it is; the fetched map only adds ids that were unknown.
        if (statuses.contains(it.key()))
            continue;
        statuses.insert(it.key(), it.value());
        newIds << it.key();
    }
    // Rows are added before the texts are set and refreshed, since refreshRow does nothing for an
    // id without a row.
    addRows(managedControllers(queuedIds));
    addRows(managedControllers(newIds));
    for (int id : queuedIds) {
        // Queued again: a cancel sent before is over.
        cancelingIds.remove(id);
        // A controller that told of its upload meanwhile is past the queue.
        if (eventCounts.value(id) != queuedEvents.value(id))
            continue;
        // The warnings of an earlier run are cleared along with its text, or their icon would stay
        // beside the queue message.
        statusColumn->setStatusMessage(id, tr("Upload in queue, waiting..."));
        statusColumn->setWarnings(id, {});
    }
    for (int id : queuedIds + newIds)
        refreshRow(id);
}

std::shared_ptr<db::ACU> UploadDialog::controllerOf(int acuId) const
{
    // The object shown in the row is preferred over the one in entityManager, which
    // takeFreshControllers may have replaced. The result is null when neither knows the id.
    const auto row = rowControllers.value(acuId);
    return row ? row : entityManager->getById<db::ACU>(acuId, Current);
}

std::shared_ptr<db::ACU> UploadDialog::cachedController(int acuId)
{
    const auto found = acuCache.find(acuId);
    if (found != acuCache.end())
        return found->second;
    const auto acu = controllerOf(acuId);
    // Only hits are remembered, so an id unknown now is looked up again at its next progress. A
    // cached object is not renewed by a refresh; onProgress uses it just to test that the
    // controller is known.
    if (acu)
        acuCache.emplace(acuId, acu);
    return acu;
}

void UploadDialog::setStatusText(int acuId, const QString& text)
{
    // Changes only the text held by the column. Callers follow it with refreshRow, directly or
    // through disableButtons, to update the model's row.
    statusColumn->setStatusMessage(acuId, text);
}

void UploadDialog::refreshRow(int acuId)
{
    if (const auto acu = rowControllers.value(acuId))
        model->updateEntity(acu);
}

void UploadDialog::onProgress(int acuId, int, const common::ACUUploadStatus& status)
{
    // Counted before any early return, so that even a progress whose text is dropped marks the
    // controller as past the queue.
    ++eventCounts[acuId];
    if (refreshOnUnknownProgress && !statuses.contains(acuId)) {
        // Cleared before the refresh starts, so further progress arriving meanwhile does not start
        // another. The empty list means no row is set back to the queue text.
        refreshOnUnknownProgress = false;
        refreshUploads({});
    }
    // The last steps of an upload this dialog cancels, told after the
    // cancel, would hide what the cancel said.
    if (cancelingIds.contains(acuId))
        return;
    // A progress that has not ended belongs to a running upload and reopens the row. One that has
    // ended, arriving after onFailure, finds the id still in finishedIds and is dropped, so the
    // "Failed: ..." text stands.
    if (!status.isEnded_)
        finishedIds.remove(acuId);
    if (finishedIds.contains(acuId) || !cachedController(acuId))
        return;
    setStatusText(acuId, localized(status.message_, UploadContext));
    refreshRow(acuId);
}

void UploadDialog::onSuccess(int acuId, int, const QStringList& warnings)
{
    ++eventCounts[acuId];
    // Ended before the cancel reached it: it was uploaded all the same.
    cancelingIds.remove(acuId);
    if (!controllerOf(acuId))
        return;
    setStatusText(acuId, finishedText());
    statusColumn->setWarnings(acuId, warnings);
    // Comes before refreshRow, because the cancel button's visibility rule reads the ended state
    // set here.
    disableButtons(acuId);
    refreshRow(acuId);
}

void UploadDialog::onFailure(int acuId, int, const QString& reason, const QStringList& warnings)
{
    ++eventCounts[acuId];
    // remove() tells whether the id was marked, which separates a failure caused by a cancel from
    // a real one. It runs before the lookup below, so the mark is used up even for an unknown
    // controller.
    const bool canceled = cancelingIds.remove(acuId);
    if (!controllerOf(acuId))
        return;
    setStatusText(acuId,
                  canceled ? tr("Upload canceled")
                           : failedText(QCoreApplication::translate(UploadErrorContext, reason.toUtf8().constData())));
    statusColumn->setWarnings(acuId, warnings);
    disableButtons(acuId);
    refreshRow(acuId);
}

void UploadDialog::disableButtons(int acuId)
{
    // Both records are needed: isEnded_ drives the cancel button and hasRunningUpload, while
    // finishedIds guards the final text against late progress. When the last running upload ends,
    // "Cancel all" is disabled too.
    statuses[acuId].isEnded_ = true;
    finishedIds.insert(acuId);
    if (!hasRunningUpload())
        cancelAllButton()->setEnabled(false);
}

void UploadDialog::disableButtons()
{
    // Goes through all held controllers, not just the rows, so none of them counts as running
    // afterwards; refreshRow ignores those without a row.
    for (const auto& acu : entityManager->getAll<db::ACU>(Current)) {
        statuses[acu->getId()].isEnded_ = true;
        refreshRow(acu->getId());
    }
    cancelAllButton()->setEnabled(false);
}

void UploadDialog::buttonPressed(QAbstractButton* btn)
{
    // cancelAll goes first, so its question is answered and its task started before reject closes
    // the dialog.
    if (btn == cancelAllButton())
        cancelAll();
    reject();
}

bool UploadDialog::confirmCancel(const QString& title)
{
    // No is the default button, and any answer other than Yes counts as a refusal.
    return ModalMessageBox::exec({QMessageBox::Warning, this, title,
                                  tr("Upload cancellation may cause inconsistency in data. Are you sure you want to "
                                     "cancel the process?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
}

// Rows say "Cancelling..." until the backend answers; only a cancel that
// went through says "Upload canceled", and only on uploads still running.
void UploadDialog::cancelAll()
{
    if (!confirmCancel(tr("Upload in progress")))
        return;
    // Collected after the question, so it lists what still runs once the operator has answered.
    // The callbacks get a copy and touch only the rows marked here.
    QList<int> running;
    for (auto it = rowControllers.cbegin(); it != rowControllers.cend(); ++it) {
        if (isEnded(it.key()))
            continue;
        running << it.key();
        cancelingIds.insert(it.key());
        setStatusText(it.key(), tr("Cancelling..."));
        refreshRow(it.key());
    }
    // Sent with an empty id list, where cancelSpecific names one controller. The rows are marked
    // beforehand, so a failure signal that arrives before the answer already reads as a cancel.
    const TaskPtr task = uploadService->cancelUpload({}, authContext->getCallerContext());
    task->onFinished(this, [this, running](TaskPtr) {
        for (int id : running) {
            // One that ended meanwhile says how it ended.
            if (!cancelingIds.contains(id))
                continue;
            setStatusText(id, tr("Upload canceled"));
            finishedIds.insert(id);
        }
        // Refreshes the rows as well, which is why the loop above sets texts without calling
        // refreshRow.
        disableButtons();
    });
    task->onFailed(this, [this, running](TaskPtr failed) {
        const QString reason = failureReason(failed);
        for (int id : running) {
            // While the mark stands onProgress drops every text; taking it away lets the row
            // follow its upload again.
            cancelingIds.remove(id);
            setStatusText(id, tr("Cancel failed: %1").arg(reason));
            refreshRow(id);
        }
        // The dialog closes after Cancel all: the box must outlive it.
        AsyncMessageBox::warning(nullptr, tr("Cannot cancel the uploads"), reason);
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// One row cancels its own controller's upload, never the rest of its request.
void UploadDialog::cancelSpecific(const QModelIndex& index)
{
    const auto acu = std::dynamic_pointer_cast<db::ACU>(model->getEntity(index));
    if (!acu)
        return;
    const int id = acu->getId();
    // Looks without storing, unlike isEnded. A controller that has no status passes and can be
    // canceled.
    if (statuses.contains(id) && statuses.value(id).isEnded_)
        return;
    if (!confirmCancel(tr("Cancel upload")))
        return;
    cancelingIds.insert(id);
    setStatusText(id, tr("Cancelling..."));
    refreshRow(id);
    const TaskPtr task = uploadService->cancelUpload({id}, authContext->getCallerContext());
    task->onFinished(this, [this, id](TaskPtr) {
        // One that ended meanwhile says how it ended.
        if (!cancelingIds.contains(id))
            return;
        // The id stays in cancelingIds on purpose of the later signals: a failure that follows
        // still reads "Upload canceled" and marks the row as ended, and late progress is still
        // ignored.
        setStatusText(id, tr("Upload canceled"));
        finishedIds.insert(id);
        refreshRow(id);
    });
    task->onFailed(this, [this, id](TaskPtr failed) {
        // As in cancelAll, dropping the mark makes a later failure read as a failure and not as a
        // cancel.
        cancelingIds.remove(id);
        setStatusText(id, tr("Cancel failed: %1").arg(failureReason(failed)));
        refreshRow(id);
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

} // namespace sarvik::client

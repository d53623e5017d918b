#include "upload/UploadTransactionDialog.h"

#include "ui_UploadTransactionDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "setup/tablehelper.h"
#include "models/UploadTransactionModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/SizeableTableView.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/UploadTransaction.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>

namespace sarvik::client {

UploadTransactionDialog::UploadTransactionDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<common::IUploadAPIService> uploadService,
                                                 int transactionId)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::UploadTransactionDialog()),
      transactionId(transactionId), uploadService(std::move(uploadService))
{
    // The parameter of the same name was moved from in the initializer list and is null here, so
    // the check has to name the member through this.
    Q_ASSERT(this->uploadService);
    signalObject();
}

UploadTransactionDialog::~UploadTransactionDialog()
{
    delete ui;
}

DialogBase::TaskPtr UploadTransactionDialog::loadData()
{
    const auto task = uploadService->getDataForViewUploadChangesDialog(transactionId, authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // The entity manager must hold the data before it is copied to the snapshot and before the
        // transaction is looked up in it.
        entityManager->loadData(data);
        snapshotEntityManager->copyData(entityManager, false);
        const auto found = entityManager->getAll<db::UploadTransaction>(common::EntityQueryMethod::All);
        // An empty result leaves the transaction null, which initUi and headerText both handle.
        transaction = found.isEmpty() ? nullptr : found.first();
    });
    return task;
}

void UploadTransactionDialog::initUi()
{
    ui->setupUi(this);
    // Without its transaction the table is empty: no change names a new one.
    const auto shown = transaction ? transaction : std::make_shared<db::UploadTransaction>();
    model = std::make_unique<UploadTransactionModel>(entityManager, shown, settingsCache, authContext);
    proxy = new QSortFilterProxyModel(this);
    uihelper::initializeTable(ui->tableView, proxy, model.get(), false);
    ui->tableView->setTableName(QStringLiteral("UploadTransactionDialog"), {1.0f, 1.0f, 1.0f, 0.7f, 0.7f});
    mainWindow->registerSizeableTable(ui->tableView);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);

    const QString header = headerText();
    ui->headerLabel->setText(header);
    // A log whose transaction or controller is gone has nothing to head.
    if (header.isEmpty())
        AsyncMessageBox::warning(this, tr("Upload transaction details"),
                                 tr("The upload transaction or its controller could not be found."));
}

QString UploadTransactionDialog::statusText() const
{
    const QString format = common::DateTimeFormats::defaultDateTimeFormat;
    const QDateTime started = transaction->getStarted();
    const QDateTime finished = transaction->getFinished();
    // The transaction must not be null here; headerText checks that before it calls this. A
    // transaction without a start time ends the text at once, and its finish time and message are
    // not looked at.
    if (started.isNull())
        return tr("Not yet started") + QLatin1Char('\n');
    QString text = tr("Started at %1").arg(started.toString(format)) + QLatin1Char('\n');
    if (finished.isNull())
        return text + tr("Not yet finished") + QLatin1Char('\n');
    text += tr("Finished at %1").arg(finished.toString(format)) + QLatin1Char('\n');
    const QString message = transaction->getMessage();
    // An empty message on a finished transaction means success. Otherwise the message itself is
    // the translation key in the "Upload error" context, and Qt returns it unchanged when there is
    // no translation.
    const QString status = message.isEmpty()
        ? tr("Successful")
        : QCoreApplication::translate("Upload error", message.toUtf8().constData());
    return text + tr("Status: %1").arg(status);
}

QString UploadTransactionDialog::headerText() const
{
    if (!transaction)
        return {};
    const auto controllers = transaction->getAllAcu(common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    // Both an empty list and a null first entry count as a missing controller, and the empty text
    // makes initUi warn.
    if (controllers.isEmpty() || !controllers.first())
        return {};
    const auto acu = controllers.first();
    return tr("Controller: %1 (%2)").arg(acu->getName(), acu->getSerial()) + QLatin1Char('\n') + statusText();
}

} // namespace sarvik::client

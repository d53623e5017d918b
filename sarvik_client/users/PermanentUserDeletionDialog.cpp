#include "users/PermanentUserDeletionDialog.h"

#include "ui_PermanentUserDeletionDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/UserDepartmentNameColumn.h"
#include "delegates/CheckBoxDelegateWidget.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "session/ITaskRegistry.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/User.h"
#include "setup/EntityTable.h"

#include <QItemSelection>
#include <QPushButton>
#include <QToolButton>

#include <set>

namespace sarvik::client {

namespace {

constexpr int UserIdColumn = 0;
constexpr int NameColumn = 1;
// Below the other tasks of the registry: a deletion may wait.
constexpr qorb::common::AsyncTask::Priority DeletionPriority = -10;

} // namespace

PermanentUserDeletionDialog::PermanentUserDeletionDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                         std::shared_ptr<common::IUsersAPIService> usersService,
                                                         std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                                         const QMap<QString, QVariant>& args)
    : DialogBase(std::move(bundle), std::move(taskService), args, nullptr), usersService(std::move(usersService)),
      taskRegistry(std::move(taskRegistry)), ui(new Ui::PermanentUserDeletionDialog),
      guestMode(args.value(QStringLiteral("guestMode")).toBool())
{
    Q_ASSERT(this->usersService && this->taskRegistry);
    signalObject();
}

PermanentUserDeletionDialog::~PermanentUserDeletionDialog()
{
    delete ui;
}

void PermanentUserDeletionDialog::addLocks()
{
    lockManager.addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, common::ResourceLockType::Write}});
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr PermanentUserDeletionDialog::loadData()
{
    const auto task = usersService->getDataForPermanentUserDeletionDialog(guestMode);
    task->onFinished(this, [this](QPair<std::shared_ptr<common::DataSet>, QMap<int, bool>> result) {
        entityManager->loadData(result.first);
        deletableUsers = result.second;
    });
    return task;
}

void PermanentUserDeletionDialog::initModels()
{
    using Field = core::AbstractFieldColumn;
    usersModel = new core::CheckableEntityModel(
        entityManager,
        {new core::EntityFieldColumn(tr("User ID"), db::User::UserId, Field::NumericDisplay(), this),
         new core::EntityFieldColumn(tr("Name"), db::User::DisplayName,
                                     Field::LocalizedStringDisplay(QStringLiteral("Display name")), this),
         new core::EntityFieldColumn(tr("Marked for deletion"), db::User::HistoricValidTo, Field::DateTimeDisplay(),
                                     this),
         new core::UserDepartmentNameColumn(this),
         new core::RelatedEntityFieldColumn(tr("Access group"), db::AccessGroup::Name, Field::StringDisplay(),
                                            &db::User::getAccessGroup<0>, tr("None"), this)},
        this);
    // Users marked as deleted have ended: the query must take every user.
    usersModel->addEntities(entityManager->getAll<db::User>(common::EntityQueryMethod::All));
}

void PermanentUserDeletionDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    if (QPushButton* button = deleteButton()) {
        button->setText(tr("Delete"));
        uihelper::setStyleProperty(button, "evacuation", QStringLiteral("red"), true);
    }
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);
    if (guestMode)
        ui->headerLabel->setText(tr("Permanent visitor deletion"));

    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    setUpTable();
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PermanentUserDeletionDialog::onSelectionChanged);
    toolBar->addToolButton(
        uihelper::SelectAll, tr("Select all"), [this] { ui->tableView->selectAll(); },
        [] { return std::optional<QString>(); });
    toolBar->addToolButton(
        uihelper::SelectNone, tr("Select none"), [this] { ui->tableView->clearSelection(); },
        [] { return std::optional<QString>(); });
    toolBar->getToolButton(uihelper::SelectNone)->setEnabled(false);
    // The base enables Save once the lock is granted, whatever is selected by then.
    connect(&lockManager, &LockManager::lockAquired, this, &PermanentUserDeletionDialog::updateDeleteButton);
}

// Delete needs the lock and a selected user, whichever comes last.
void PermanentUserDeletionDialog::updateDeleteButton()
{
    if (QPushButton* button = deleteButton())
        button->setEnabled(lockManager.isLocked() && ui->tableView->selectionModel()->hasSelection());
}

// The check box and the pending-uploads marker live in the cells'
// persistent editors.
void PermanentUserDeletionDialog::setUpTable()
{
    using core::WidgetStackerDelegate;
    auto* checkBox = new core::CheckBoxDelegateWidget(core::CheckBoxDelegateWidget::IgnoreMouse,
                                                      core::CheckBoxDelegateWidget::Small, this);
    auto* pending =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24, this);
    pending->setTooltip(tr("There are still pending uploads"));
    pending->setVisibilityRule([this](const QModelIndex& index) { return hasPendingUploads(index); });
    const QMap<int, core::BasicDelegate*> delegates{
        {UserIdColumn,
         new WidgetStackerDelegate({{WidgetStackerDelegate::Left, {checkBox}}, {WidgetStackerDelegate::Right, {}}},
                                   this)},
        {NameColumn,
         new WidgetStackerDelegate({{WidgetStackerDelegate::Left, {}}, {WidgetStackerDelegate::Right, {pending}}},
                                   this)}};
    uihelper::initEntityTable(usersModel, ui->tableView, delegates, true);
    ui->tableView->setSelectionMode(QAbstractItemView::MultiSelection);
}

bool PermanentUserDeletionDialog::isDeletable(const QModelIndex& index) const
{
    const auto user = std::dynamic_pointer_cast<db::User>(usersModel->getEntity(index));
    return user && deletableUsers.contains(user->getId()) && !deletableUsers.value(user->getId());
}

bool PermanentUserDeletionDialog::hasPendingUploads(const QModelIndex& index) const
{
    const auto user = std::dynamic_pointer_cast<db::User>(usersModel->getEntity(index));
    return user && deletableUsers.value(user->getId(), false);
}

// Users that may not be deleted never stay selected; the check marks follow
// the selection.
void PermanentUserDeletionDialog::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    for (const QModelIndex& index : selected.indexes()) {
        if (index.column() != UserIdColumn)
            continue;
        if (isDeletable(index))
            usersModel->setChecked(index, true);
        else
            selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    for (const QModelIndex& index : deselected.indexes()) {
        if (index.column() == UserIdColumn)
            usersModel->setChecked(index, false);
    }
    const int count = selection->selectedRows(UserIdColumn).size();
    updateDeleteButton();
    toolBar->getToolButton(uihelper::SelectAll)->setEnabled(count < usersModel->rowCount());
    toolBar->getToolButton(uihelper::SelectNone)->setEnabled(count > 0);
}

bool PermanentUserDeletionDialog::accepting()
{
    if (ui->tableView->selectionModel()->selectedIndexes().isEmpty())
        return DialogBase::accepting();
    return confirmDeletion() && DialogBase::accepting();
}

bool PermanentUserDeletionDialog::confirmDeletion()
{
    const QString subject = guestMode ? tr("visitors") : tr("users");
    const QString text =
        tr("This operation will irreversibly delete the selected %1' %2. Are you sure you want to continue?")
            .arg(subject, tr("personal and movement data"));
    ModalMessageBox::Request request{
        QMessageBox::Warning, nullptr, windowTitle(), text, QMessageBox::Yes | QMessageBox::Cancel,
        QMessageBox::Cancel};
    request.confirmationCheckBox = tr("I want to permanently delete personal and movement data");
    return ModalMessageBox::exec(request) == QMessageBox::Yes;
}

QList<int> PermanentUserDeletionDialog::selectedUserIds() const
{
    std::set<int> ids;
    for (const QModelIndex& index : ui->tableView->selectionModel()->selectedIndexes()) {
        if (const auto user = std::dynamic_pointer_cast<db::User>(usersModel->getEntity(index)))
            ids.insert(user->getId());
    }
    return QList<int>(ids.begin(), ids.end());
}

DialogBase::TaskPtr PermanentUserDeletionDialog::persist()
{
    const auto task =
        usersService->saveDataForPermanentUserDeletionDialog(selectedUserIds(), authContext->getCallerContext());
    const QString name =
        guestMode ? tr("Permanently delete selected visitors.") : tr("Permanently delete selected users.");
    const QString success =
        guestMode ? tr("The visitor deletion was successfull!") : tr("The user deletion was successfull!");
    const QString progress =
        guestMode ? tr("The selected visitors are being deleted.") : tr("The selected users are being deleted.");
    taskRegistry->addTask(task, name, success, tr("The task did not finish properly, please try again!"), progress, {},
                          true, false, DeletionPriority);
    return task;
}

QLabel* PermanentUserDeletionDialog::getValidationLabel()
{
    return ui->validationLabel;
}

QPushButton* PermanentUserDeletionDialog::deleteButton() const
{
    return ui->buttonBox->button(QDialogButtonBox::Save);
}

} // namespace sarvik::client

/*
 * Shows a user's department relations as dated rows and lets one start day at a time be moved,
 * carrying the neighbouring rows along. loadData fills entityManager; choosing a user makes
 * loadUserHistory build rows, a map whose ascending keys follow the history, and rebuildTable
 * copies it into the model. A picked day waits in pendingEdit until confirmEdit has
 * applyPendingEdit work it into rows and writeRowsToUser put the changed rows into the user's
 * relations. persist then sends the changes to the service. Saving the dialog or switching users
 * during an edit asks first what to do with it.
 */
#include "users/DepartmentHistoryDialog.h"

#include "ui_DepartmentHistoryDialog.h"

#include "users/UsersEditAccess.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "models/columns/DefaultColumn.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/DatePickerDelegate.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/UserSelector.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "setup/EntityTable.h"

#include <QDateEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

// The column numbers follow the list in initModels and the page numbers the form's stacked widget,
// so a column inserted there would shift the date picker and the buttons.
constexpr int FromColumn = 2;
constexpr int OperationsColumn = 4;
constexpr int DetailPage = 0;
constexpr int PlaceholderPage = 1;

} // namespace

DepartmentHistoryDialog::DepartmentHistoryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<common::IUsersAPIService> usersService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::DepartmentHistoryDialog()),
      usersService(std::move(usersService)), canEdit(UsersEditAccess::mayEdit(authContext))
{
    // The parameter of the same name has been moved from by now, so the check has to name the
    // member.
    Q_ASSERT(this->usersService);
    struckOutFont.setStrikeOut(true);
    if (!UsersEditAccess::mayView(authContext))
        setUnauthorized();
}

DepartmentHistoryDialog::~DepartmentHistoryDialog()
{
    delete ui;
}

// Works before and after initUi: until the selector exists the id is kept in requestedUserId, and
// initUi hands it over. A null user leaves the present choice alone.
void DepartmentHistoryDialog::setUser(const std::shared_ptr<db::User>& user)
{
    if (!user)
        return;
    if (userSelector)
        userSelector->setSelectedUser(user->getId());
    else
        requestedUserId = user->getId();
}

DialogBase::TaskPtr DepartmentHistoryDialog::loadData()
{
    const auto task = usersService->getDataForDepartmentHistoryDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void DepartmentHistoryDialog::initModels()
{
    const auto column = [this](const QString& header) {
        return new core::DefaultColumn(header, core::DefaultColumn::Plain, this);
    };
    model = new core::EntityModel(entityManager,
                                  QList<core::EntityModelColumn*>{column(tr("Department")), column(tr("Assigned")),
                                                                  column(tr("Operative from")),
                                                                  column(tr("Operative to")), column(tr("Operations"))},
                                  this);
    // History order whatever the column.
    model->setCustomOrderer([](core::EntityModelItem* first, core::EntityModelItem* second) {
        // The number is the row's key in rows, passed to addAuxItem by rebuildTable, so ascending
        // order means oldest first.
        const int a = first->auxData();
        const int b = second->auxData();
        return a < b ? -1 : (a > b ? 1 : 0);
    });
}

void DepartmentHistoryDialog::initUi()
{
    ui->setupUi(this);
    initTable();

    userSelector = new UserSelector(entityManager, this, false, false, nullptr, common::allAdminAccessLevels);
    connect(userSelector, &UserSelector::userSelected, this, [this] { onUserSelected(); });
    connect(userSelector, &UserSelector::selectionCleared, this, [this] { onSelectionCleared(); });
    ui->userSelectorWrapper->layout()->addWidget(userSelector);

    ui->dialogTitle->setText(tr("Edit history of departments"));
    uihelper::setStyleProperty(ui->dialogTitle, "dialog-header", QStringLiteral("h1"), true);
    ui->detailsTitle->setText(tr("History"));
    uihelper::setStyleProperty(ui->detailsTitle, "dialog-header", QStringLiteral("h3"), true);
    ui->placeholderImage->setPixmap(QPixmap(QStringLiteral(":/images/datahandling/big_warning.png")));
    uihelper::setStyleProperty(ui->placeholderText, "type", QStringLiteral("placeholder-text"), true);
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save)) {
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
        if (!canEdit)
            save->setText(tr("Ok"));
    }

    // The stored request is emptied as it is used, so it is applied once.
    if (requestedUserId)
        userSelector->setSelectedUser(*std::exchange(requestedUserId, std::nullopt));
    // Returns without doing anything if no user is selected.
    onUserSelected();
}

void DepartmentHistoryDialog::initTable()
{
    auto* edit = new core::ButtonDelegateWidget(uihelper::Edit, core::ButtonDelegateWidget::Push, this);
    auto* confirm = new core::ButtonDelegateWidget(uihelper::Confirm, core::ButtonDelegateWidget::Push, this);
    auto* revert = new core::ButtonDelegateWidget(uihelper::Revert, core::ButtonDelegateWidget::Push, this);
    edit->setTooltip(tr("Edit"));
    confirm->setTooltip(tr("Confirm"));
    revert->setTooltip(tr("Revert"));
    // The edit button disappears from the whole table while one row is edited, and that row alone
    // offers confirm and revert. A double click can still move the edit to another row, which
    // startEdit handles.
    edit->setVisibilityRule([this](const QModelIndex&) { return !editing && canEdit; });
    const auto onEditedRow = [this](const QModelIndex& index) { return editing && isEditedRow(index); };
    confirm->setVisibilityRule(onEditedRow);
    revert->setVisibilityRule(onEditedRow);
    connect(edit, &core::ButtonDelegateWidget::clicked, this, [this](const QModelIndex& index) { startEdit(index); });
    connect(confirm, &core::ButtonDelegateWidget::clicked, this,
            [this](const QModelIndex& index) { confirmEdit(index); });
    connect(revert, &core::ButtonDelegateWidget::clicked, this,
            [this](const QModelIndex& index) { revertEdit(index); });
    connect(ui->details, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { startEdit(index); });

    auto* operations = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {edit, confirm, revert}}}, this);
    auto* fromPicker = new core::DatePickerDelegate(
        [this](QDate& day, const QModelIndex& index) { onDateSelected(day, index); }, this);
    uihelper::initEntityTable(model, ui->details, {{FromColumn, fromPicker}, {OperationsColumn, operations}}, false);
    ui->details->setSelectionMode(QAbstractItemView::NoSelection);
    QTableView* view = ui->details;
    // The operation buttons live in a persistent editor, so one is requested for each row the
    // model reports, including the rows that rebuildTable adds again.
    connect(model, &core::EntityModel::rowAccessed, view, [this, view](QModelIndex parent, int row) {
        uihelper::details::openPersistentEditorLater(view, model->index(row, OperationsColumn, parent));
    });
}

// An operator who may only look holds no lock, so that he keeps nobody out.
void DepartmentHistoryDialog::addLocks()
{
    if (!canEdit)
        return;
    // Users need the write lock because the changed periods are relations replaced on the user;
    // departments are just read here.
    lockManager.addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, common::ResourceLockType::Write},
         {{common::LockableResource::EntitySetKind, db::EntityType::Department, -1}, common::ResourceLockType::Read}});
}

void DepartmentHistoryDialog::showPlaceholder(const QString& text)
{
    ui->placeholderText->setText(text);
    ui->stackedWidget->setCurrentIndex(PlaceholderPage);
}

void DepartmentHistoryDialog::loadUserHistory(int userId)
{
    // Everything of the previous user goes first, so that the early return for an empty history
    // leaves no old rows behind for a later write.
    model->clearItems();
    rows.clear();
    backupRows.clear();
    const auto user = entityManager->getById<db::User>(userId, common::EntityQueryMethod::Current);
    auto recorded = user ? user->getAllDepartment<1>(common::RelationQueryMethod::All, common::EntityQueryMethod::All)
                         : db::RelationForm<1, db::Department, db::DepartmentUserRelation>::List();
    if (recorded.isEmpty()) {
        showPlaceholder(tr("This user does not have any department assignment data."));
        return;
    }
    // Relations with an equal historic start keep the order in which they came.
    std::stable_sort(recorded.begin(), recorded.end(), [](const auto& a, const auto& b) {
        return a.second->getHistoricValidFrom() < b.second->getHistoricValidFrom();
    });
    const QString outside = tr("Not in a department");
    const auto day = &DepartmentHistoryRow::formatDay;
    // Keys count upwards from 0, and a gap between two periods takes a key of its own. If the
    // first ends on 10 March and the second starts on 15 March, they get 0 and 2 with a filler at
    // 1; if the second starts on 10 March, they get 0 and 1.
    int key = 0;
    for (int i = 0; i < recorded.size(); ++i) {
        const auto& entry = recorded.at(i);
        rows[key] = DepartmentHistoryRow::recorded(entry.first, entry.second);
        const QDate to = entry.second->getValidTo();
        if (i + 1 == recorded.size()) {
            const QDateTime ended = entry.second->getHistoricValidTo();
            // After the last relation a closing row says that the user is in no department,
            // provided that relation has historically ended or the user has no current department.
            if (ended.isValid() || !user->getDepartment())
                rows[key + 1] =
                    DepartmentHistoryRow::filler({outside, day(ended.date()), day(to), QStringLiteral("-")});
            break;
        }
        const QDate nextFrom = recorded.at(i + 1).second->getValidFrom();
        if (nextFrom != to) {
            rows[key + 1] = DepartmentHistoryRow::filler({outside, day(to), day(to), day(nextFrom)});
            key += 2;
        } else {
            key += 1;
        }
    }
    rebuildTable();
}

void DepartmentHistoryDialog::rebuildTable()
{
    model->clearItems();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        model->setAuxItemTooltip(it.key(), it->departmentPath());
        // An emptied period starts and ends on the same day and is struck out. Fonts are set by
        // key, and keys start at 0 again for each user, so the other rows have theirs removed.
        if (it->to().isValid() && it->to() == it->from())
            model->setAuxItemFont(it.key(), struckOutFont);
        else
            model->removeAuxItemFont(it.key());
        model->addAuxItem(it->columnTexts(), it.key());
    }
    model->sort(1, Qt::AscendingOrder);
}

// Gives -1 for an invalid index or an entity item. Keys start at 0, so -1 is never found in rows.
int DepartmentHistoryDialog::keyOf(const QModelIndex& index) const
{
    core::EntityModelItem* item = index.isValid() ? model->item(index) : nullptr;
    return item && !item->isEntity() ? item->auxData() : -1;
}

bool DepartmentHistoryDialog::isEditedRow(const QModelIndex& index) const
{
    return index.isValid() && index.row() == editedRow;
}

void DepartmentHistoryDialog::refreshRowEditors(const QModelIndex& index)
{
    const QModelIndex cell = model->index(index.row(), FromColumn);
    if (editing && isEditedRow(index) && cell.isValid()) {
        ui->details->openPersistentEditor(cell);
        // The picker starts on the row's own day, not on an arbitrary one.
        const QDate from = rows.value(keyOf(cell)).from();
        QWidget* editor = ui->details->indexWidget(cell);
        if (auto* picker = editor ? editor->findChild<QDateEdit*>() : nullptr; picker && from.isValid()) {
            // Setting the date would otherwise signal a change, as if the operator had picked that
            // day.
            const QSignalBlocker quiet(picker);
            picker->setDate(from);
        }
    } else if (cell.isValid()) {
        ui->details->closePersistentEditor(cell);
    }
    // Button visibility depends on editing and editedRow, so a change of either concerns the other
    // rows too, not just the one given.
    for (const int key : rows.keys())
        model->updateAuxItem(key);
}

void DepartmentHistoryDialog::startEdit(const QModelIndex& index)
{
    if (!canEdit) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("No access"),
                               tr("Cannot modify the history of this employee"), QMessageBox::Ok,
                               QMessageBox::NoButton});
        return;
    }
    // The old row's picker must be closed before editedRow moves on, because refreshRowEditors
    // below deals with the new row only.
    if (editing && editedRow != index.row())
        ui->details->closePersistentEditor(model->index(editedRow, FromColumn));
    editing = true;
    editedRow = index.row();
    // applyPendingEdit may change several rows before the operator refuses; this copy is what they
    // are put back to.
    backupRows = rows;
    const auto user = userSelector->getSelectedUser();
    // The id is kept because the selector may already show somebody else when the edit is written.
    editedUserId = user ? user->getId() : -1;
    pendingEdit.reset();
    refreshRowEditors(index);
}

// Just remembers the day, and a later pick replaces an earlier one. Nothing in rows moves until
// the edit is applied, which is why a revert has no rows to restore.
void DepartmentHistoryDialog::onDateSelected(const QDate& day, const QModelIndex& index)
{
    const int key = keyOf(index);
    if (!index.isValid() || !rows.contains(key) || !rows.value(key).isValid() || !userSelector->getSelectedUser())
        return;
    pendingEdit = PendingEdit{key, day};
}

void DepartmentHistoryDialog::confirmEdit(const QModelIndex& index)
{
    editing = false;
    if (applyPendingEdit())
        writeRowsToUser(false);
    else
        rows = backupRows;
    pendingEdit.reset();
    // The row number is taken out before rebuildTable clears the model, since the index does not
    // outlive that. With editing already false, the refresh then closes the picker.
    const int row = index.row();
    rebuildTable();
    refreshRowEditors(model->index(row, 0));
}

void DepartmentHistoryDialog::revertEdit(const QModelIndex& index)
{
    editing = false;
    pendingEdit.reset();
    refreshRowEditors(index);
}

bool DepartmentHistoryDialog::confirmEmptying()
{
    return ModalMessageBox::exec({QMessageBox::Warning, this, tr("Invalidate department assignments"),
                                  tr("This change will overwrite department assignment and will invalidate it in "
                                     "the worktime."),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton})
        != QMessageBox::Cancel;
}

// Moves the start of the pending row to the picked day. The walk goes on
// over the following rows (a later start) or the preceding ones (an earlier
// start) for as long as they lie in the way: each passed period is emptied,
// the one that holds the day is cut there.
bool DepartmentHistoryDialog::applyPendingEdit()
{
    // Having no picked day counts as accepted: the rows are unchanged.
    if (!pendingEdit || !rows.contains(pendingEdit->key))
        return true;
    const int editedKey = pendingEdit->key;
    const QDate day = pendingEdit->day;
    const DepartmentHistoryRow& edited = rows[editedKey];
    if (day == edited.from())
        return true;
    // A row without a start counts as starting before every day.
    const bool later = !edited.from().isValid() || edited.from() < day;
    bool warned = false;
    // True if the row has become empty and the operator refuses that. He is asked once per edit;
    // after his consent, further emptied rows pass without a question.
    const auto emptiedAndRefused = [&](const DepartmentHistoryRow& row) {
        if (warned || !row.to().isValid() || row.to() != row.from())
            return false;
        warned = true;
        return !confirmEmptying();
    };

    const QList<int> keys = rows.keys();
    bool accepted = true;
    // Take A from 1 to 10 January, B from 10 to 20 and C from 20 with no end. Moving B to 25 gives
    // A 1 to 25, B 25 to 25 and C from 25. Moving C to 5 instead gives C from 5, B 5 to 5 and A 1
    // to 5. Both ask once, on account of B.
    for (int i = keys.indexOf(editedKey); i >= 0 && i < keys.size(); i += later ? 1 : -1) {
        const int key = keys.at(i);
        DepartmentHistoryRow row = rows.value(key);
        const bool hasTo = row.to().isValid();
        // Both ends belong to the period here, so a day equal to the end still falls in this row
        // and empties it when moving later. A row without an end covers the day only in that
        // direction.
        const bool covers = (hasTo && row.from() <= day && day <= row.to()) || (later && !hasTo && row.from() <= day);
        const bool affected =
            covers || (later && hasTo && row.to() < day) || (!later && row.from().isValid() && row.from() > day);
        if (!affected)
            break;
        // With a later start the preceding row is stretched up to the new day, so that no gap
        // opens. The walk itself never visits that row.
        if (key == editedKey && later && i > 0)
            rows[keys.at(i - 1)].setTo(day);
        if (covers) {
            if (later)
                row.setFrom(day);
            else
                row.setTo(day);
            rows[key] = row;
            accepted = !emptiedAndRefused(row);
            break;
        }
        // When the edited row starts earlier it keeps its end and simply grows. Other passed rows
        // with an end have both days set to the picked one and so become empty.
        if (!(key == editedKey && !later) && hasTo)
            row.setTo(day);
        row.setFrom(day);
        if (emptiedAndRefused(row)) {
            accepted = false;
            break;
        }
        rows[key] = row;
    }
    markEmptiedRows();
    return accepted;
}

// Only adds the strike-out to what the table shows now; taking it off again is left to
// rebuildTable.
void DepartmentHistoryDialog::markEmptiedRows()
{
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it->to().isValid() && it->to() == it->from())
            model->setAuxItemFont(it.key(), struckOutFont);
    }
}

// Each recorded row goes back to the very relation it was read from, so
// two assignments recorded at the same moment never take each other's days.
void DepartmentHistoryDialog::writeRowsToUser(bool selectedUser)
{
    const auto user = selectedUser ? userSelector->getSelectedUser()
                                   : entityManager->getById<db::User>(editedUserId, common::EntityQueryMethod::Current);
    if (!user)
        return;
    const auto held = user->getAllDepartment<1>(common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    for (auto& row : rows) {
        // Filler rows have no relation to write to, and unchanged rows are skipped so that they do
        // not turn up as changes.
        if (row.isSynthesized() || !row.differsFromRelation())
            continue;
        const auto found = std::find_if(held.cbegin(), held.cend(),
                                        [&row](const auto& entry) { return entry.second == row.relation(); });
        if (found == held.cend())
            continue;
        // A copy is changed and swapped in, so the user sees a replacement instead of a relation
        // altered in place. The row then has to point to the copy, or a second write would not
        // find it among the held relations.
        auto changed = std::make_shared<db::DepartmentUserRelation>(*found->second);
        changed->setValidTo(row.to());
        changed->setValidFrom(row.from());
        user->replaceDepartment(found->first, found->first, found->second, changed);
        row.setRelation(changed);
    }
}

void DepartmentHistoryDialog::onUserSelected()
{
    const auto user = userSelector->getSelectedUser();
    if (!user)
        return;
    if (editing) {
        const auto answer =
            ModalMessageBox::exec({QMessageBox::Question, this, tr("Unsaved changes"),
                                   tr("There are unsaved changes. Would you like to save them before continuing?"),
                                   QMessageBox::Save | QMessageBox::No, QMessageBox::NoButton});
        // The selector already shows the new user, while rows still belong to the edited one,
        // hence false. After a refusal nothing is written, and rows need no restoring because
        // loadUserHistory empties them.
        if (answer == QMessageBox::Save && applyPendingEdit())
            writeRowsToUser(false);
        editing = false;
        pendingEdit.reset();
    }
    // The detail page comes first, since loadUserHistory may replace it with the placeholder.
    ui->stackedWidget->setCurrentIndex(DetailPage);
    loadUserHistory(user->getId());
}

// Clears the table but leaves rows and a running edit alone, so choosing the next user still
// offers to save that edit.
void DepartmentHistoryDialog::onSelectionCleared()
{
    showPlaceholder(tr("No user selected, please select one!"));
    model->clearItems();
}

bool DepartmentHistoryDialog::accepting()
{
    if (editing) {
        const auto answer = ModalMessageBox::exec(
            {QMessageBox::Question, this, tr("Unsaved changes"),
             tr("There are unsaved changes. Would you like to save them before continuing?"),
             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel});
        if (answer == QMessageBox::Cancel)
            return false;
        // Refusing to empty a period drops the edit, but the dialog goes on accepting. Accepted
        // rows are written later, by persist.
        if (answer == QMessageBox::Save && !applyPendingEdit())
            rows = backupRows;
    }
    return DialogBase::accepting();
}

DialogBase::TaskPtr DepartmentHistoryDialog::persist()
{
    if (!canEdit)
        return getTaskService()->createNoOpTask();
    // Must come before the data set is gathered, because it brings in an edit that accepting has
    // applied to rows but not yet to the user.
    writeRowsToUser(true);
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addRelationChangesToDataSet<db::DepartmentUserRelation>(changes);
    return usersService->saveDataForDepartmentHistoryDialog(changes, authContext->getCallerContext());
}

} // namespace sarvik::client

/*
 * Lists the saved filters of one type to open, rename, pin or delete them, or stores the current
 * page's filter under a name, depending on the mode. loadData fills the entity manager, the list
 * model shows its filters, and changes are made on those entities; changesToSave then collects
 * them and save sends them to the settings service. Renames and deletions are sent at once, while
 * a new or overwritten filter waits for persist after accepting. Pins live apart from this in the
 * preference cache, under a key made from the filter, so a rename or deletion has to carry the old
 * key along.
 */
#include "dialogs/ManageFiltersDialog.h"

#include "CoreLogging.h"
#include "ui_ManageFiltersDialog.h"

#include "entitymanager/EntityManagerChangeSets.h"
#include "ui/DashboardShortcutHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/IFieldAccessor.h"
#include "models/columns/EntityFieldColumn.h"
#include "session/IAuthContext.h"
#include "ui/MenuRegistry.h"
#include "text/TypeNameOf.h"
#include "validation/RegexValidationRule.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "session/IAdminPreferenceCache.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

namespace sarvik::client {

namespace {

// The name column's editor reads and writes the saved filter's name.
class SavedFilterNameAccessor : public core::IFieldAccessor
{
public:
    // The unchecked cast relies on initModels registering this accessor for the SavedFilter type
    // alone.
    QVariant getValue(std::shared_ptr<db::Entity> entity) override
    {
        return std::static_pointer_cast<db::SavedFilter>(entity)->getName();
    }
    void setValue(std::shared_ptr<db::Entity> entity, QVariant value) override
    {
        std::static_pointer_cast<db::SavedFilter>(entity)->setName(value.toString());
    }
};

// Takes the filter as it is now. Code that renames or removes a filter must ask for the key first
// to find the existing pin again.
QString keyOf(const std::shared_ptr<db::SavedFilter>& filter)
{
    return DashboardShortcutHelper::createFilterShortcutKey(filter, QString());
}

// The filter's content; null when it holds none.
std::shared_ptr<db::SavedFilterFilter> valueOf(const db::SavedFilter& filter)
{
    return filter.getFilter().get();
}

// Gives none, with a warning in the log, when the page type is not registered in the menu. Both
// callers then stop without changing a pin or the filter to load.
std::optional<common::PageShortcut> shortcutOf(const db::SavedPage& page, const QString& filterName)
{
    auto shortcut = common::PageShortcut::fromState(page, &core::MenuRegistry::getIndexByName);
    if (!shortcut)
        qCWarning(lcPorvaneCore).noquote() << "Saved filter" << filterName << "skipped: no page is registered as"
                                           << page.getPageType().value_or(QString());
    return shortcut;
}

} // namespace

ManageFiltersDialog::ManageFiltersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::ISettingsAPIService> settingsService,
                                         db::SavedFilterFilterType filterType, common::PageShortcut filterToLoad,
                                         QString pageName, common::ManageFilterDialogMode mode)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::ManageFiltersDialog),
      settingsService(std::move(settingsService)), filterType(filterType), filterToLoad(std::move(filterToLoad)),
      pageName(std::move(pageName)), mode(mode)
{
    // Needs this->, since the parameter of the same name has already been moved from.
    Q_ASSERT(this->settingsService);
}

ManageFiltersDialog::~ManageFiltersDialog()
{
    delete ui;
}

bool ManageFiltersDialog::isSave()
{
    return mode == common::ManageFilterDialogMode::Save;
}

// The page given to the constructor, until acceptChosenFilter puts the chosen filter's shortcut in
// its place. With ignoreShortcut set it stays as given.
const common::PageShortcut& ManageFiltersDialog::getFilterToLoad()
{
    return filterToLoad;
}

// The tool bar is built by initToolbar, and not at all in save mode, hence the test. If the flag
// is set earlier, the pin button's check reads it when the bar first updates.
void ManageFiltersDialog::setIgnoreShortcut(bool ignore)
{
    ignoreShortcut = ignore;
    if (toolBar)
        toolBar->updateToolBar();
}

// Set by acceptChosenFilter once the choice has passed its checks, so it means something only
// after the dialog was accepted in open mode.
int ManageFiltersDialog::getFilterIdToLoad()
{
    return filterIdToLoad;
}

QLabel* ManageFiltersDialog::getValidationLabel()
{
    return ui->validationLabel;
}

DialogBase::TaskPtr ManageFiltersDialog::loadData()
{
    const auto load = settingsService->getDataForManageFiltersDialog(filterType, authContext->getCallerContext());
    load->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // Without a data set the entity manager is left as it is.
        if (data)
            entityManager->loadData(data);
    });
    return load;
}

void ManageFiltersDialog::initModels()
{
    auto* name = new core::EntityFieldColumn(tr("Filter Name"), db::SavedFilter::Name,
                                             core::AbstractFieldColumn::StringDisplay(), this);
    filterModel = new core::EntityModel(entityManager, {name}, this);
    // Takes the filters the entity manager holds at this moment, so the loaded data must already
    // be in it.
    filterModel->addEntities(entityManager->getAll<db::SavedFilter>(common::EntityQueryMethod::Current));
    // A name typed into the list goes through the length and duplicate checks of isValidNewName.
    filterModel->setEntityTypeEditable(
        db::EntityType::SavedFilter, std::make_shared<SavedFilterNameAccessor>(), true, 0,
        [this](const QModelIndex&, const QVariant& value) { return isValidNewName(value.toString()); });
    // Every data change of the model is handled as a rename, the name being its one column.
    connect(filterModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { onRenamed(topLeft); });
}

void ManageFiltersDialog::initUi()
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ManageFiltersDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ManageFiltersDialog::reject);
    uihelper::setStyleProperty(ui->existingFiltersLabel, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->nameLabel, "dialog-header", QStringLiteral("h3"), true);
    uihelper::setStyleProperty(ui->newFilterLabel, "dialog-header", QStringLiteral("h2"), true);
    // Has to come before initToolbar, which connects to the selection model that the view gets
    // with its model.
    ui->listView->setModel(filterModel);
    ui->listView->clearSelection();
    // Editing starts through onRenameFilter alone, which notes the old key first. A double click
    // that opened the editor would leave renameKey stale.
    ui->listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->validationLabel->clear();
    if (isSave()) {
        ui->buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        // The button exists only after setStandardButtons, so the order of these two steps
        // matters.
        uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Save), "highlight",
                                   QStringLiteral("default"), true);
        ui->listView->setSelectionMode(QAbstractItemView::NoSelection);
        ui->toolbarWrapper->hide();
    } else {
        ui->buttonBox->setStandardButtons(QDialogButtonBox::Open | QDialogButtonBox::Close);
        uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Open), "highlight",
                                   QStringLiteral("default"), true);
        ui->listView->setSelectionMode(QAbstractItemView::SingleSelection);
        ui->nameLabel->hide();
        ui->filterNameEdit->hide();
        ui->newFilterLabel->hide();
        initToolbar();
    }
    // Added in both modes although open mode hides the field, so acceptChosenFilter has to drop
    // the rule again.
    getValidator()->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->filterNameEdit, common::RegexValidation::REGEX_CUSTOM_3_50, true,
                                              tr("Filter must have a name between 3 and 50 characters."), true, 0));
}

void ManageFiltersDialog::initToolbar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    // Gives the text that says why a button cannot be used, or none when a row is selected.
    const auto selectionReason = [this]() -> std::optional<QString> {
        if (!selectedIndex().isValid())
            return tr("No filter selected");
        return std::nullopt;
    };
    toolBar->addToolButton(
        uihelper::Rename, tr("Rename"), [this] { onRenameFilter(); }, selectionReason);
    toolBar->addToolButton(
        uihelper::Pin, tr("Pin"), [this] { onPinFilter(); },
        [this, selectionReason]() -> std::optional<QString> {
            // Tested before the selection, so this reason is given even while no row is selected.
            if (ignoreShortcut)
                return tr("Pinning is not available for this kind of saved filter");
            return selectionReason();
        });
    toolBar->addToolButton(
        uihelper::Delete, tr("Delete"), [this] { onDeleteFilter(); }, selectionReason);
    toolBar->updateToolBar();
    connect(ui->listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ManageFiltersDialog::onSelectionChanged);
}

// With no filter selected the pin button keeps its last text and icon, and the update of the tool
// bar works out the buttons' state from their checks.
void ManageFiltersDialog::onSelectionChanged()
{
    if (const auto filter = selectedFilter())
        refreshPinButton(DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, keyOf(filter)));
    toolBar->updateToolBar();
}

void ManageFiltersDialog::refreshPinButton(bool pinned)
{
    QToolButton* button = toolBar->getToolButton(uihelper::Pin);
    // The text names what a click will do, not the present state: a pinned filter offers "unpin".
    const QString text = pinned ? tr("unpin") : tr("pin");
    button->defaultAction()->setText(text);
    // The tool bar puts its default tip back whenever it updates.
    toolBar->setDefaultTooltip(uihelper::Pin, text);
    button->setToolTip(text);
    // Relies on the order of the Menu values: unpinned gives Pin itself, pinned gives the value
    // one above it, which must remain the icon for unpinning.
    uihelper::setStyleProperty(button, "category",
                               uihelper::getIconForMenu(uihelper::Menu(uihelper::Pin + int(pinned))), true);
}

// Invalid when no row is selected, and also while the view has no selection model yet.
QModelIndex ManageFiltersDialog::selectedIndex() const
{
    const QItemSelectionModel* selection = ui->listView->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedIndexes() : QModelIndexList();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

// Null both without a selection and when the row's entity is no saved filter, so callers need a
// single test.
std::shared_ptr<db::SavedFilter> ManageFiltersDialog::selectedFilter() const
{
    const QModelIndex index = selectedIndex();
    return index.isValid() ? std::dynamic_pointer_cast<db::SavedFilter>(filterModel->getEntity(index)) : nullptr;
}

// The comparison is exact and case-sensitive: "Late" and "late" count as two names.
std::shared_ptr<db::SavedFilter> ManageFiltersDialog::getExistingFilter(const QString& name)
{
    for (const auto& filter : entityManager->getAll<db::SavedFilter>(common::EntityQueryMethod::Current)) {
        if (filter->getName() == name)
            return filter;
    }
    return nullptr;
}

void ManageFiltersDialog::refuse(const QString& message)
{
    ui->validationLabel->setText(message);
    ui->validationLabel->show();
}

// Both limits are allowed: 3 and 50 characters pass, 2 and 51 are refused. The length is checked
// first, so a name that is too short is not looked up. A refusal leaves its reason in the
// validation label.
bool ManageFiltersDialog::isValidNewName(const QString& name)
{
    if (name.size() < 3 || name.size() > 50) {
        refuse(tr("Filter must have a name between 3 and 50 characters."));
        return false;
    }
    if (getExistingFilter(name)) {
        refuse(tr("Filter with the same name already exists"));
        return false;
    }
    return true;
}

void ManageFiltersDialog::onRenameFilter()
{
    // Persistent, so that it still points to the same row after the selection calls below.
    const QPersistentModelIndex index(selectedIndex());
    if (!index.isValid())
        return;
    ui->listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    const auto filter = std::dynamic_pointer_cast<db::SavedFilter>(filterModel->getEntity(index));
    if (!filter)
        return;
    // Noted before the editor opens: when onRenamed runs, the filter already has its new name and
    // the old key can no longer be made from it.
    renameKey = keyOf(filter);
    ui->listView->edit(index);
}

// A filter without content keeps its new name in the list only.
void ManageFiltersDialog::onRenamed(const QModelIndex& index)
{
    const auto filter = std::dynamic_pointer_cast<db::SavedFilter>(filterModel->getEntity(index));
    if (!filter || !valueOf(*filter))
        return;
    const auto changes = changesToSave();
    // The renamed filter is put in explicitly, on top of what changesToSave has collected.
    changes->addEntities({filter});
    const TaskPtr task = save(changes);
    // Copied for the handler, because another rename may overwrite renameKey before this save has
    // finished.
    const QString oldKey = renameKey;
    task->onFinished(this, [this, filter, oldKey](TaskPtr) {
        // Only a filter that was pinned under its old name is pinned under the new one.
        if (DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, oldKey))
            pin(filter, oldKey);
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

void ManageFiltersDialog::onPinFilter()
{
    const auto filter = selectedFilter();
    if (!filter)
        return;
    const QString key = keyOf(filter);
    if (DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, key))
        DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, key);
    else
        createAndAddShortCut(filter);
    // Asks the cache again and does not assume success: pin gives up when the filter's page type
    // is not registered, and the button must then still offer "pin".
    refreshPinButton(DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, key));
}

// The filter leaves the list, and its pin the dashboard, once the server
// has deleted it; a refused deletion leaves both as they were.
void ManageFiltersDialog::onDeleteFilter()
{
    if (!selectedIndex().isValid())
        return;
    const QMessageBox::StandardButton answer = ModalMessageBox::exec(
        {QMessageBox::Warning, this, tr("Delete Filter?"), tr("Do you really want to delete selected filter?"),
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes});
    // Looked up after the question, since events run while the message box is open and the
    // selection may have changed or gone.
    const auto filter = selectedFilter();
    if (answer == QMessageBox::No || !filter)
        return;
    // Taken before the removal, for the handler that later drops the pin.
    const QString key = keyOf(filter);
    // Must come before changesToSave, which collects the changes the entity manager holds at that
    // point.
    filter->remove();
    const TaskPtr task = save(changesToSave());
    task->onEnded(this, [this, filter, key](TaskPtr, bool succeeded) {
        // Refused: the filter and its links come back from the snapshot.
        if (!succeeded) {
            entityManager->copyData(snapshotEntityManager, false);
            return;
        }
        if (DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, key))
            DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, key);
        // Brings the snapshot up to date, so that a later refused deletion is not restored from a
        // state that still has this filter.
        snapshotEntityManager->copyData(entityManager, false);
        filterModel->removeEntity(filter);
        // Called by hand so that the buttons match the list without the deleted row.
        onSelectionChanged();
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// Old and new key are the same here, so this pins a filter for the first time or rebuilds its pin
// in place.
void ManageFiltersDialog::createAndAddShortCut(std::shared_ptr<db::SavedFilter> filter)
{
    pin(filter, keyOf(filter));
}

// The filter's shortcut, under its key, in place of the one under oldKey.
void ManageFiltersDialog::pin(const std::shared_ptr<db::SavedFilter>& filter, const QString& oldKey)
{
    Q_ASSERT(filter);
    const auto stored = valueOf(*filter);
    // A filter without content is treated as an empty one, which has no stored page type to offer.
    const db::SavedFilterFilter value = stored ? *stored : db::SavedFilterFilter(0);
    db::SavedPage page = uihelper::wrapPageFilter(value);
    page.setPageType(value.getPageType());
    // The tab position is not read from the filter; it comes from the page held in filterToLoad.
    page.setCurrentTab(filterToLoad.savedPage.getCurrentTab());
    page.setTabCount(filterToLoad.savedPage.getTabCount());
    const auto shortcut = shortcutOf(page, filter->getName());
    // Leaves before anything is written, so a pin under oldKey stays as it was.
    if (!shortcut)
        return;
    // For a filter "Late" on the page "Users" the two texts are "Late [filter]" and "[Users] -
    // Late [filter]".
    DashboardShortcutHelper::moveShortcut(
        *adminPreferenceCache, oldKey, keyOf(filter), QStringLiteral("%1 [filter]").arg(filter->getName()),
        QStringLiteral("[%1] - %2 [filter]").arg(pageName, filter->getName()), *shortcut);
}

bool ManageFiltersDialog::accepting()
{
    return isSave() ? acceptNewFilter() : acceptChosenFilter();
}

// Returns false, without a message, when no filter is selected or the selected one has no content.
bool ManageFiltersDialog::acceptChosenFilter()
{
    const auto filter = selectedFilter();
    const auto value = filter ? valueOf(*filter) : nullptr;
    if (!value)
        return false;
    db::SavedPage page(0);
    page.initPageData()->initSavedFilter()->setCustomFilter(*value);
    page.setPageType(value->getPageType().value_or(QString()));
    // With ignoreShortcut set, filterToLoad is left alone and the page type need not be
    // registered; the caller has the filter's id to go by.
    if (!ignoreShortcut) {
        const auto shortcut = shortcutOf(page, filter->getName());
        if (!shortcut)
            return false;
        filterToLoad = *shortcut;
    }
    // Comes after the checks that can fail, so a refused choice leaves the earlier id in place.
    filterIdToLoad = filter->getId();
    // The hidden name field would fail its rule.
    getValidator()->clearValidationRules();
    return DialogBase::accepting();
}

// Changes entities only; persist sends them afterwards. Each false return comes before any entity
// is touched, so the operator can correct the name and try again.
bool ManageFiltersDialog::acceptNewFilter()
{
    if (!getValidator()->validate(false))
        return false;
    const QString name = ui->filterNameEdit->text();
    // The content comes from the page the dialog was opened with; its page type is written
    // separately on the next line, as the name of that type.
    db::SavedFilterFilter value = uihelper::getPageFilter(filterToLoad.savedPage, entityManager);
    value.setPageType(QString::fromStdString(typeNameOf(filterToLoad.pageType)));
    if (const auto existing = getExistingFilter(name)) {
        const QMessageBox::StandardButton answer =
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Filter already exists"), tr("Overwrite filter?"),
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton});
        if (answer != QMessageBox::Ok) {
            refuse(QStringLiteral("Filter with the same name already exists"));
            return false;
        }
        // Replaces the content alone: the filter's name, type and owner stay, and no second filter
        // is created.
        existing->setFilter(value);
        // Same key: the pin is rebuilt in place, in one write of the settings.
        if (DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, keyOf(existing)))
            createAndAddShortCut(existing);
        return DialogBase::accepting();
    }
    // The new filter is linked to the administrator record whose user name is that of the
    // logged-in caller.
    const common::Predicate mine(common::Predicate::Equal, db::Administrator::Username,
                                 authContext->getCallerContext().userName);
    const auto owner = std::static_pointer_cast<db::Administrator>(
        entityManager->getOne(db::EntityType::Administrator, mine, common::EntityQueryMethod::Current));
    // Checked before create, as otherwise a filter without an owner would be left in the entity
    // manager and go out with the next save.
    if (!owner) {
        refuse(tr("The filter cannot be saved: your operator record was not found. Please log in again."));
        return false;
    }
    // Created through the entity manager, which is how changesToSave finds the new filter and its
    // link to the owner.
    const auto filter = std::static_pointer_cast<db::SavedFilter>(entityManager->create(db::EntityType::SavedFilter));
    filter->setName(name);
    filter->setFilterType(filterType);
    filter->setFilter(value);
    filter->setAdmin(owner);
    return DialogBase::accepting();
}

// In open mode nothing is left to send, because renames and deletions were each saved when they
// were made.
DialogBase::TaskPtr ManageFiltersDialog::persist()
{
    if (isSave())
        return save(changesToSave());
    return getTaskService()->createNoOpTask();
}

// Filters and their links to administrators are collected by separate calls. Without the second,
// the owner set by setAdmin would be missing from what is collected here.
std::shared_ptr<common::DataSet> ManageFiltersDialog::changesToSave()
{
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::SavedFilter>(changes);
    entityManager->addRelationChangesToDataSet<db::SavedFilterAdminRelation>(changes);
    return changes;
}

// Renames and deletions are reported here; a failed save of OK by the base.
DialogBase::TaskPtr ManageFiltersDialog::save(const std::shared_ptr<common::DataSet>& changes)
{
    // The task is returned so that callers can add their handlers before they pass it to
    // runManaged.
    const TaskPtr task = settingsService->saveDataForManageFiltersDialog(changes, authContext->getCallerContext());
    if (!isSave())
        reportSaveFailure(task);
    return task;
}

} // namespace sarvik::client

#include "dialogs/DailyActivityExportDialog.h"

#include "CoreLogging.h"
#include "ui_DailyActivityExportDialog.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "ui/DashboardShortcutHelper.h"
#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "selectors/UserSelectorOrder.h"
#include "setup/EntityTable.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"
#include "text/TypeNameOf.h"
#include "validation/CustomValidationRule.h"
#include "widgets/InfoButton.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/ReportTimeSelector.h"
#include "selectors/SavedFilterSettingsWidget.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminGroupRelation.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncFunction.h"
#include "session/IAdminPreferenceCache.h"

#include <QDebug>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPushButton>

namespace sarvik::client::core {

using common::EntityQueryMethod;
using db::SavedFilter;

namespace {

constexpr auto ReportType = db::SavedFilterFilterType::DailyActivityExport;
constexpr int UnsavedRow = 1;
constexpr int PersistentIdWaitMs = 5000;

QString keyOf(const std::shared_ptr<SavedFilter>& filter, const QString& name = QString())
{
    return DashboardShortcutHelper::createFilterShortcutKey(filter, name);
}

std::shared_ptr<SavedFilter> asFilter(const std::shared_ptr<db::Entity>& entity)
{
    return std::dynamic_pointer_cast<SavedFilter>(entity);
}

} // namespace

DailyActivityExportDialog::DailyActivityExportDialog(std::shared_ptr<SessionServiceBundle> bundle,
                                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                                                     std::shared_ptr<ITaskRegistry> taskRegistry,
                                                     std::shared_ptr<IFileDialogHandler> fileDialogHandler,
                                                     const QMap<QString, QVariant>& args)
    : DialogBase(std::move(bundle), std::move(taskService), args, nullptr), ui(new Ui::DailyActivityExportDialog),
      monitorService(std::move(monitorService)), taskRegistry(std::move(taskRegistry)),
      fileDialogHandler(std::move(fileDialogHandler))
{
    Q_ASSERT(this->monitorService && this->taskRegistry && this->fileDialogHandler);
    signalObject(); // made now, owned by the typed interface
}

DailyActivityExportDialog::~DailyActivityExportDialog()
{
    delete ui;
}

QLabel* DailyActivityExportDialog::getValidationLabel()
{
    return ui->validationLabel;
}

DialogBase::TaskPtr DailyActivityExportDialog::loadData()
{
    const auto load = monitorService->getDataForDailyActivitiesDialog(authContext->getCallerContext());
    load->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        if (data)
            entityManager->loadData(data);
        for (const auto& filter : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current)) {
            pinnedFilters[filter] = DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, keyOf(filter));
            filterNames[filter] = filter->getName();
        }
    });
    return load;
}

void DailyActivityExportDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->saveButton, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty({ui->exportHeaderLabel, ui->savedFilterHeader, ui->saveSettingsHeader}, "dialog-header",
                               QStringLiteral("h1"));
    initUnsaved();
    initTimeSelector();
    initUserSelector();
    initSaving();
    initSavedFilters();
    ui->activeTimeOnlyInfoWrapper->layout()->addWidget(new InfoButton(
        tr("<b>Unchecked:</b><br>The resulting report will show the <b>Total time</b><br>between first and last "
           "activity.<br><br><b>Checked:</b><br>The resulting report will show the <b>Active time</b><br>which means "
           "the sum of all time between activities when<br>the start of the period <b>wasn't an Exit event</b>"),
        this));
    settingsWidget->setEnabled(false);
    placeholder = new PlaceholderTutorial(
        this, tr("Select a single saved filter to view the details."), QString(), QList<QWidget*>(),
        [] { return true; }, true);
    ui->placeholderPage->layout()->addWidget(placeholder);
    connect(ui->savedFiltersListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const bool single = ui->savedFiltersListView->selectionModel()->selectedRows(0).size() == 1;
        ui->stackedWidget->setCurrentIndex(single ? 1 : 0);
    });
    ui->stackedWidget->setCurrentIndex(1);
    connect(ui->tabbedDocumentCheckBox, &QCheckBox::toggled, this, [this] { applyFilterParameters(); });
    connect(ui->activeTimeOnlyCheckBox, &QCheckBox::toggled, this, [this] { applyFilterParameters(); });
    connect(ui->exportButton, &QPushButton::clicked, this, [this] { exportReport(); });
    connect(ui->closeButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui->saveButton, &QPushButton::clicked, this, [this] { accept(); });
    // The setting chosen by "id" is selected while the form is built, before
    // the dialog counts as initialised: its parameters go into the form once
    // it does.
    connect(signalObject(), &common::details::IDialogBaseMeta::initializationFinished, this,
            [this] { onSavedFilterSelected(); });
    ui->gridLayout->setColumnStretch(1, 0);
    ui->gridLayout->setHorizontalSpacing(0);
    ui->bottomButtonLayout->setSpacing(6);
    ui->validationLabel->clear();
    ui->savedFilterListWrapper->hide();
    ui->saveButton->hide();
    ui->saveSettingsWrapper->hide();
    setMaximumWidth(400);
    setMaximumWidth(QWIDGETSIZE_MAX);
}

void DailyActivityExportDialog::initUnsaved()
{
    unsavedFilter = std::static_pointer_cast<SavedFilter>(entityManager->create(db::EntityType::SavedFilter));
}

void DailyActivityExportDialog::initTimeSelector()
{
    // The server sets the reference; without it the lists count from their
    // fixed start instead of failing the dialog.
    const auto key = db::SettingsDataKey::ReportReferenceDateTime;
    const QDateTime reference = settingsCache->hasKey(key) ? settingsCache->getValue(key).toDateTime() : QDateTime();
    timeSelector =
        new ReportTimeSelector(reference, common::RelativeDateFilters::Monthly, common::DateFilterRegion::PastOnly,
                               std::nullopt, std::nullopt, nullptr, true);
    ui->timeSelectorWrapper->layout()->addWidget(timeSelector);
    timeSelector->selectRelative();
    connect(timeSelector, &ReportTimeSelector::change, this, [this] { applyFilterParameters(); });
}

void DailyActivityExportDialog::initUserSelector()
{
    userModel = new DepartmentUserSelectorModel(entityManager, DepartmentUserSelectorModel::DepartmentsAndUsers, true,
                                                nullptr, common::allAdminAccessLevels, this);
    userModel->addEntities(entityManager->getAll<db::Department>(EntityQueryMethod::Current));
    userModel->addEntities(entityManager->getAll<db::User>(EntityQueryMethod::Current));
    userSelector = new EntitySelector(userModel, tr("Users"), EntitySelector::WithSelectionList, this);
    userModel->setCustomOrderer(UserSelectorOrder::userSelectorCustomOrderer());
    ui->userSelectorWrapper->layout()->addWidget(userSelector);
    connect(userModel, &CheckableEntityModel::checkedChanged, this, [this] { applyFilterParameters(); });
}

void DailyActivityExportDialog::initSaving()
{
    settingsWidget = new SavedFilterSettingsWidget(entityManager, authContext, adminPreferenceCache, ReportType, this);
    ui->saveSettingsLayout->addWidget(settingsWidget);
    const auto refreshSelected = [this] {
        const QModelIndex index = getSelectedFilterIndex();
        if (index.isValid())
            emit savedFilterModel->dataChanged(index, index);
    };
    connect(settingsWidget, &SavedFilterSettingsWidget::nameChanged, this, refreshSelected);
    connect(settingsWidget, &SavedFilterSettingsWidget::pinnedStatusChanged, this,
            [this, refreshSelected](bool pinned) {
                if (pinned)
                    pinReportClicked(getSelectedFilterIndex());
                else
                    unpinReportClicked(getSelectedFilterIndex());
                refreshSelected();
            });
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        settingsWidget->getReportNameLineEdit(), [this] { return !hasDuplicateNames(); },
        tr("Saved filters with the same name"), true, 0));
}

// The later of two settings of the same name becomes the selection.
bool DailyActivityExportDialog::hasDuplicateNames()
{
    QSet<QString> names;
    for (const auto& filter : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current)) {
        if (names.contains(filter->getName())) {
            selectFilter(filter);
            return true;
        }
        names.insert(filter->getName());
    }
    return false;
}

void DailyActivityExportDialog::initSavedFilters()
{
    listToolBar = SmartToolBar::SmartToolBarFactory(ui->listToolbarWrapper);
    listToolBar->addToolButton(
        uihelper::Add, tr("New"), [this] { createSavedFilter(); }, [] { return std::optional<QString>(); });
    listToolBar->addToolButton(
        uihelper::Delete2, tr("Delete"), [this] { removeSavedFilter(); },
        [this]() -> std::optional<QString> {
            const QModelIndexList rows = ui->savedFiltersListView->selectionModel()
                ? ui->savedFiltersListView->selectionModel()->selectedRows(0)
                : QModelIndexList();
            if (rows.isEmpty())
                return tr("No filter selected");
            const auto only = rows.size() == 1 ? asFilter(savedFilterModel->getEntity(rows.first())) : nullptr;
            if (rows.size() == 1 && (!only || only == unsavedFilter))
                return tr("The unsaved filter cannot be deleted");
            return std::nullopt;
        });
    savedFilterModel = new EntityModel(entityManager, this);
    savedFilterModel->addAuxItem({tr("(Unsaved report)")}, UnsavedRow);
    savedFilterModel->addEntities(entityManager->getAll<SavedFilter>(EntityQueryMethod::Current));
    savedFilterModel->removeEntity(unsavedFilter);
    savedFilterModel->setLargeRows(true);
    ui->savedFiltersListView->setModel(savedFilterModel);
    ui->savedFiltersListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->savedFiltersListView->setEditTriggers(QAbstractItemView::DoubleClicked);
    connect(ui->savedFiltersListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        onSavedFilterSelected();
        listToolBar->updateToolBar();
    });
    if (pageArgs.contains(QStringLiteral("id")))
        selectFilter(entityManager->getById<SavedFilter>(pageArgs.value(QStringLiteral("id")).toInt(),
                                                         EntityQueryMethod::Current));
    initRowButtons();
    listToolBar->updateToolBar();
}

void DailyActivityExportDialog::initRowButtons()
{
    auto* pin = new ButtonDelegateWidget(uihelper::Pin, ButtonDelegateWidget::Push, this);
    pin->setVisibilityRule(
        [this](const QModelIndex& index) { return asFilter(savedFilterModel->getEntity(index)) && !isPinned(index); });
    connect(pin, &ButtonDelegateWidget::clicked, this, [this](const QModelIndex& index) { pinReportClicked(index); });
    auto* unpin = new ButtonDelegateWidget(uihelper::Unpin, ButtonDelegateWidget::Push, this);
    unpin->setVisibilityRule([this](const QModelIndex& index) { return isPinned(index); });
    connect(unpin, &ButtonDelegateWidget::clicked, this,
            [this](const QModelIndex& index) { unpinReportClicked(index); });
    auto* delegate = new WidgetStackerDelegate(
        {{WidgetStackerDelegate::Left, {}}, {WidgetStackerDelegate::Right, {pin, unpin}}}, this);
    delegate->setSizeHint(QSize(200, 42));
    ui->savedFiltersListView->setItemDelegateForColumn(0, delegate);
    connect(savedFilterModel, &EntityModel::rowAccessed, ui->savedFiltersListView, [this](QModelIndex parent, int row) {
        uihelper::details::openPersistentEditorLater(ui->savedFiltersListView, savedFilterModel->index(row, 0, parent));
    });
}

void DailyActivityExportDialog::exportReport()
{
    const common::ExportFormats formats = ImportExportHelper::initDefaultFormats(adminPreferenceCache, settingsCache);
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QStringLiteral("Halvek sp. k.")};
    const auto task = monitorService->exportDailyActivities(formats, timeSelector->startDate(), timeSelector->endDate(),
                                                            checkedUserIds(), theme, authContext->getCallerContext(),
                                                            ui->tabbedDocumentCheckBox->isChecked(),
                                                            ui->activeTimeOnlyCheckBox->isChecked());
    const QString path = fileDialogHandler->getSaveFileName(this, QStringLiteral("xlsx"), QString());
    ImportExportHelper::exportToXlsxInBackground(this, taskRegistry, task, path);
}

// The ticked users, each once (a user may stand in two departments); the
// service takes every id for a user's.
QList<int> DailyActivityExportDialog::checkedUserIds() const
{
    QList<int> ids;
    for (const auto& entity : userModel->getCheckedEntities()) {
        if (entity->getType() == db::EntityType::User && !ids.contains(entity->getId()))
            ids << entity->getId();
    }
    return ids;
}

db::SavedFilterFilter DailyActivityExportDialog::getReportParameters() const
{
    db::SavedFilterFilter parameters(0);
    parameters.setDateSelection(timeSelector->toFilter());
    parameters.initUserSelection()->setSelectedUsers(
        userModel->getCheckedItemsInArray([](EntityModelItem*, EntityModelItem*) { return 0; }));
    const auto general = parameters.initReportGeneral();
    general->setSinglePage(ui->tabbedDocumentCheckBox->isChecked());
    general->setCalculateActiveTime(ui->activeTimeOnlyCheckBox->isChecked());
    return parameters;
}

void DailyActivityExportDialog::restore(const db::SavedFilterFilter& parameters)
{
    const auto selected = getSelectedFilters();
    const auto filter = selected.size() == 1 ? selected.first() : nullptr;
    restoring = true;
    if (const auto dates = parameters.getDateSelection())
        timeSelector->restoreFromFilter(*dates);
    if (const auto users = parameters.getUserSelection()) {
        if (const auto checked = users->getSelectedUsers(); checked && !checked->getItems().isEmpty())
            userModel->setCheckedItemsFromArray(*checked);
    }
    if (const auto general = parameters.getReportGeneral()) {
        if (const auto single = general->getSinglePage())
            ui->tabbedDocumentCheckBox->setChecked(*single);
        if (const auto active = general->getCalculateActiveTime())
            ui->activeTimeOnlyCheckBox->setChecked(*active);
    }
    restoring = false;
    // Another operator's setting is read-only without full access to the event list.
    const auto owner = filter ? filter->getAdmin(EntityQueryMethod::Current) : nullptr;
    const bool readOnly = owner && owner->getUsername() != authContext->getLoggedInAdminName()
        && !authContext->requirePrivilege(common::Privilege::of<common::IEventListPage>(),
                                          db::AdminPrivilegeAccessLevel::FullAccess);
    for (QWidget* input :
         QList<QWidget*>{timeSelector, userSelector, ui->tabbedDocumentCheckBox, ui->activeTimeOnlyCheckBox})
        input->setEnabled(!readOnly);
    settingsWidget->setSavedFilter(filter);
    // The widget shows the stored pin; the dialog's mark is what saving makes of it.
    if (filter)
        settingsWidget->setPinned(isPinned(filter));
}

QList<std::shared_ptr<SavedFilter>> DailyActivityExportDialog::getSelectedFilters() const
{
    QList<std::shared_ptr<SavedFilter>> filters;
    if (!isInitialized() || !ui->savedFiltersListView->selectionModel())
        return filters;
    for (const QModelIndex& index : ui->savedFiltersListView->selectionModel()->selectedRows(0))
        filters << asFilter(savedFilterModel->getEntity(index));
    return filters;
}

QModelIndex DailyActivityExportDialog::getSelectedFilterIndex() const
{
    const QItemSelectionModel* selection = ui->savedFiltersListView->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows(0) : QModelIndexList();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

void DailyActivityExportDialog::selectFilter(const std::shared_ptr<SavedFilter>& filter)
{
    QItemSelectionModel* selection = ui->savedFiltersListView->selectionModel();
    selection->clearSelection();
    QModelIndex index = filter ? savedFilterModel->indexOfEntity(filter) : QModelIndex();
    if (!index.isValid())
        index = savedFilterModel->index(0, 0);
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DailyActivityExportDialog::onSavedFilterSelected()
{
    const auto selected = getSelectedFilters();
    if (selected.size() != 1)
        return;
    const auto filter = selected.first();
    settingsWidget->setEnabled(filter && filter != unsavedFilter);
    if (!filter)
        return;
    if (const auto parameters = filter->getFilter())
        restore(*parameters);
}

void DailyActivityExportDialog::applyFilterParameters()
{
    if (restoring)
        return;
    const auto selected = getSelectedFilters();
    if (selected.size() == 1 && selected.first())
        selected.first()->setFilter(getReportParameters());
}

std::shared_ptr<SavedFilter> DailyActivityExportDialog::createSavedFilter()
{
    const auto filter = std::static_pointer_cast<SavedFilter>(entityManager->create(db::EntityType::SavedFilter));
    filter->setName(tr("New report"));
    filter->setFilterType(ReportType);
    filter->setFilter(getReportParameters());
    const common::Predicate mine(common::Predicate::Equal, db::Administrator::Username,
                                 authContext->getLoggedInAdminName());
    if (const auto owner = std::static_pointer_cast<db::Administrator>(
            entityManager->getOne(db::EntityType::Administrator, mine, EntityQueryMethod::Current)))
        filter->setAdmin(owner);
    savedFilterModel->addEntity(filter);
    selectFilter(filter);
    return filter;
}

void DailyActivityExportDialog::removeSavedFilter()
{
    QList<std::shared_ptr<SavedFilter>> filters = getSelectedFilters();
    filters.removeAll(unsavedFilter);
    filters.removeOne(nullptr);
    filters.removeAll(nullptr);
    if (filters.isEmpty())
        return;
    QStringList names;
    for (const auto& filter : filters)
        names << filter->getName();
    ModalMessageBox::Request question;
    question.icon = QMessageBox::Question;
    question.parent = this;
    question.title = tr("Remove saved filters");
    question.text = tr("Are you sure you want to remove the selected saved filters: %1").arg(names.join(", "));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    question.textFormat = Qt::PlainText;
    if (ModalMessageBox::exec(question) != QMessageBox::Yes)
        return;
    for (const auto& filter : filters) {
        unpinReportClicked(savedFilterModel->indexOfEntity(filter));
        savedFilterModel->removeEntity(filter);
        filter->remove();
    }
    selectFilter(nullptr);
}

bool DailyActivityExportDialog::isPinned(const QModelIndex& index) const
{
    return isPinned(asFilter(savedFilterModel->getEntity(index)));
}

bool DailyActivityExportDialog::isPinned(const std::shared_ptr<SavedFilter>& filter) const
{
    return filter && pinnedFilters.value(filter, false);
}

void DailyActivityExportDialog::pinReportClicked(const QModelIndex& index)
{
    markPinned(index, true);
}

void DailyActivityExportDialog::unpinReportClicked(const QModelIndex& index)
{
    markPinned(index, false);
}

// Only marked: the dashboard changes when the dialog is saved.
void DailyActivityExportDialog::markPinned(const QModelIndex& index, bool pinned)
{
    const auto filter = asFilter(savedFilterModel->getEntity(index));
    if (!filter)
        return;
    pinnedFilters[filter] = pinned;
    emit savedFilterModel->dataChanged(index, index);
    if (settingsWidget->getSavedFilter() == filter)
        settingsWidget->setPinned(pinned);
}

DialogBase::TaskPtr DailyActivityExportDialog::persist()
{
    unsavedFilter->remove();
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<SavedFilter>(changes);
    entityManager->addRelationChangesToDataSet<db::SavedFilterAdminGroupRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::SavedFilterAdminRelation>(changes);
    qCDebug(lcPorvaneCore) << "Daily activity report settings to save:" << *changes;
    // A new setting keeps its temporary id: the stored one comes with the
    // set's persisted handlers, before the save task ends.
    const auto storedIds = std::make_shared<QMap<int, int>>();
    changes->addPersistedHandler([storedIds](common::DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        *storedIds = ids.value(db::EntityType::SavedFilter);
    });
    const TaskPtr task = monitorService->saveDataForDailyActivityExportDialog(changes, authContext->getCallerContext());
    task->onFinished(this, [this, changes, storedIds](TaskPtr) {
        changes->waitForPersistentIds(PersistentIdWaitMs, {}, this);
        rebuildShortcuts(*storedIds);
    });
    return task;
}

// With the stored ids and names: each old pin goes, the marked ones come back.
void DailyActivityExportDialog::rebuildShortcuts(const QMap<int, int>& storedIds)
{
    for (auto it = pinnedFilters.cbegin(); it != pinnedFilters.cend(); ++it) {
        unpinReport(it.key());
        if (it.value())
            pinReport(it.key(), storedIds.value(it.key()->getId(), it.key()->getId()));
    }
}

void DailyActivityExportDialog::unpinReport(const std::shared_ptr<SavedFilter>& filter)
{
    DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, keyOf(filter, filterNames[filter]));
}

void DailyActivityExportDialog::pinReport(const std::shared_ptr<SavedFilter>& filter, int storedId)
{
    const auto parameters = filter->getFilter();
    if (!parameters)
        return;
    db::SavedPage page = uihelper::wrapPageFilter(*parameters);
    page.setPageType(QString::fromStdString(typeNameOf(typeid(common::IEventListPage))));
    page.initPageData()->initSavedFilter()->setLinkedId(storedId);
    DashboardShortcutHelper::addShortcut(*adminPreferenceCache, keyOf(filter), filter->getName(),
                                         tr("Daily Activity Export"),
                                         common::PageShortcut(typeid(common::IEventListPage), page));
}

} // namespace sarvik::client::core

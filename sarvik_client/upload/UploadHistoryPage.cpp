/*
 * Shows the upload history as a paged, sortable table with filters for dates, controllers,
 * operators and upload methods. loadData fetches the entities the filter lists offer, while
 * reloadData fetches rows using the filters, ordering and page held in the widgets and members.
 * Filter edits, page turns, header clicks and the service's upload signals end in revert(), mostly
 * by way of filtersChanged, which the constructor turns into a reload once the page is
 * initialised. The updating flag mutes that path while code changes the controls. resetFilters and
 * serializeImpl read and write the same saved filter and must stay in step.
 */
#include "upload/UploadHistoryPage.h"

#include "helpers/DateRangeControls.h"
#include "ui_UploadHistoryPage.h"

#include "entitymanager/EntityManager.h"
#include "calendar/BasicReportsHelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/ProjectionModel.h"
#include "models/columns/EnumDescription.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/ui/IUploadTransactionDialog.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/UploadLogMethod.h"
#include "sarvik/db/UploadLogStatus.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>

namespace sarvik::client {

using Level = db::AdminPrivilegeAccessLevel;
using Response = common::ProjectionDataResponse<UploadHistoryPage::Row>;

// The member definitions come from FilterBoxBaseImpl.h, and this explicit instantiation emits them
// here for this page.
template class FilterBoxBase<UploadHistoryPage>;

namespace {

// A transaction that has not finished has no valid time, so its cell stays blank.
QVariant timeText(const QVariant& value, const UploadHistoryPage::Row&)
{
    const QDateTime time = value.toDateTime();
    return time.isValid() ? time.toString(common::DateTimeFormats::defaultDateTimeFormat) : QString();
}

// As stored: a transaction's changes hold its outcome once it has ended
// (a successful one has a message too, "Upload finished"); one without
// changes, or still running, goes by its upload's.
db::UploadLogStatus statusOf(const UploadHistoryPage::Row& row)
{
    // Missing counts read as 0, so a row without change figures falls through to the status of its
    // upload.
    const int changes = row.changeCount.value_or(0);
    const bool finished = row.transactionFinished.has_value();
    if (changes > 0 && finished) {
        // Failure is tested first and wins over any number of successes. Of 5 changes in a
        // finished transaction, 1 failed gives Failed, 5 successful gives Successful, and 3
        // successful with none failed gives Canceled.
        if (row.failedChangeCount.value_or(0) > 0)
            return db::UploadLogStatus::Failed;
        if (row.successfulChangeCount.value_or(0) == changes)
            return db::UploadLogStatus::Successful;
        return db::UploadLogStatus::Canceled;
    }
    // A row that carries no upload status either is shown as Planned.
    return db::UploadLogStatus(row.uploadLogStatus.value_or(int(db::UploadLogStatus::Planned)));
}

// The ordering for a header section, by its stem's ascending value.
std::optional<UploadHistoryPage::Ordering> orderingOf(int section, Qt::SortOrder order)
{
    using O = UploadHistoryPage::Ordering;
    // The position in this list is the header section, so it must follow the order in which
    // addColumns adds its columns. The last one, Status, has its text worked out in the client,
    // and the service orders it by the transaction message instead.
    static const QList<O> stems{O::uploadlog_transactions_started_Ascending,
                                O::uploadlog_transactions_finished_Ascending,
                                O::uploadlog_admin_username_Ascending,
                                O::uploadlog_transactions_acu_name_Ascending,
                                O::uploadlog_method_Ascending,
                                O::uploadlog_transactions_message_Ascending};
    // A header without a sort section reports one outside the list. The caller then keeps the
    // ordering it has.
    if (section < 0 || section >= stems.size())
        return std::nullopt;
    // Relies on each Descending enumerator directly following its Ascending one. Section 2 in
    // descending order gives uploadlog_admin_username_Ascending + 1, the operator name descending.
    return O(int(stems[section]) + (order == Qt::AscendingOrder ? 0 : 1));
}

} // namespace

UploadHistoryPage::UploadHistoryPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IUploadAPIService> uploadService,
                                     const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args),
      FilterBoxBase(
          entityManager, db::SavedFilterFilterType::UploadHistory,
          [this] { return common::PageShortcut(typeid(common::IUploadHistoryPage), serializeImpl()); },
          QStringLiteral("Upload history")),
      ui(new Ui::UploadHistoryPage), uploadService(std::move(uploadService))
{
    // The parameter of the same name was moved from in the initialiser list and is empty by now,
    // so the constructor body has to reach the member through this->.
    Q_ASSERT(this->uploadService);
    // A caller without read access does not stop the construction: the page is marked unauthorized
    // and the connections below are still made.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUploadHistoryPage>(), Level::ReadAccess))
        setUnauthorized();
    // Used until a header section is chosen or a saved sorting is restored: newest transactions
    // first.
    ordering = {Ordering::uploadlog_transactions_started_Descending};
    // The filters offer what the first load brought; reloads bring rows only.
    clearEntityManagerOnRevert = false;
    // Signals can arrive while the page is still being built. They are dropped then, since the
    // initializationFinished handler below asks for the first rows anyway.
    const auto reload = [this] {
        if (isInitialized())
            revert();
    };
    auto* meta = this->uploadService->getMeta();
    connect(meta, &common::details::IUploadAPIServiceMeta::uploadStarted, this, reload);
    connect(meta, &common::details::IUploadAPIServiceMeta::uploadFinished, this, reload);
    // Code that sets several controls at once raises updating, so the signals those controls send
    // on the way do not each start a reload.
    connect(this, &UploadHistoryPage::filtersChanged, this, [this, reload] {
        if (!updating)
            reload();
    });
    // The saved filter is set before the page counts as initialised: the
    // first rows follow.
    connect(signalObject(), &common::details::IPageBaseMeta::initializationFinished, this, [this] { revert(); });
}

UploadHistoryPage::~UploadHistoryPage()
{
    delete ui;
}

// Loading

PageBase::TaskPtr UploadHistoryPage::loadData()
{
    // Asks with no filters and an empty page range, because only the data set of the answer is
    // used here. The rows come from reloadData, which passes false as the last argument and reads
    // the rows and the total instead.
    const auto task = uploadService->getDataForUploadHistoryPage(
        QDateTime(), QDateTime(), {}, {}, {}, authContext->getCallerContext(), QPair<int, int>(0, 0),
        {Ordering::uploadlog_transactions_started_Descending}, true);
    task->onFinished(this, [this](const Response& response) {
        entityManager->loadData(response.dataSet_);
        // Must follow loadData: the snapshot is a copy of what the entity manager holds at this
        // moment.
        snapshotEntityManager->copyData(entityManager, false);
    });
    return task;
}

PageBase::TaskPtr UploadHistoryPage::reloadData()
{
    // Without a table model the filter models do not exist either, as initModels creates them
    // together. The caller still gets a task it can wait for.
    if (!tableModel)
        return getTaskService()->createNoOpTask();
    // A bound that is not set stays a null QDateTime. This happens when neither the relative range
    // nor the matching fixed checkbox is ticked.
    QDateTime from, to;
    if (ui->relativeCheckbox->isChecked()) {
        const common::RelativeInterval interval(ui->relativeDateComboBox->currentData(Qt::UserRole).toInt());
        const QTime midnight(0, 0);
        from = QDateTime(interval.getRelativeStartDate(QDate()), midnight, Qt::LocalTime);
        // The end is the midnight after the last day, so that the whole last day is covered: an
        // interval ending on the 31st sends the 1st of the next month at 00:00.
        to = QDateTime(interval.getRelativeEndDate(QDate()).addDays(1), midnight, Qt::LocalTime);
    } else {
        if (ui->enableFrom->isChecked())
            from = ui->eventsFrom->dateTime();
        if (ui->enableTo->isChecked())
            to = ui->eventsTo->dateTime();
    }
    QList<db::UploadLogMethod> methods;
    // Methods are enum values rather than entities, so the model keeps them as auxiliary items
    // holding the int that fillFilterModels stored. Controllers and operators are read as entity
    // ids.
    for (const int method : methodModel->getCheckedAuxItems())
        methods << db::UploadLogMethod(method);
    const auto task = uploadService->getDataForUploadHistoryPage(
        from, to, methods, acuModel->getCheckedEntityIds(), operatorModel->getCheckedEntityIds(),
        authContext->getCallerContext(), QPair<int, int>(pageSize, firstRow), ordering, false);
    // Each reload takes its own ticket, and answers may arrive in another order than the calls. If
    // reload A is followed by B and A answers last, A's ticket is no longer the newest, so neither
    // the pager nor the table takes its data.
    const auto ticket = newestRows.next();
    task->onFinished(this, [this, ticket](const Response& response) {
        // A newer reload was asked for meanwhile: its rows are the ones to show.
        if (!ticket.isNewest())
            return;
        pager->setItemCount(response.totalCount_);
        tableModel->setRows(response.rows_);
    });
    return task;
}

// Models and form

void UploadHistoryPage::addColumns(Model& model)
{
    model.addColumn(
        tr("Transaction started"), [](const Row& row) { return row.getTransactionStarted(); }, timeText);
    model.addColumn(
        tr("Transaction finished"), [](const Row& row) { return row.getTransactionFinished(); }, timeText);
    model.addColumn(tr("Operator"), [](const Row& row) { return row.getAdminUsername(); });
    model.addColumn(
        tr("Controller"), [](const Row& row) { return row.getAcuName(); },
        [](const QVariant& value, const Row&) { return QVariant(controllerText(value.toString())); });
    model.addColumn(
        tr("Method"), [](const Row& row) { return row.getUploadLogMethod(); },
        [](const QVariant& value, const Row&) {
            return QVariant(core::translatedDescription(db::UploadLogMethod(value.toString().toInt()),
                                                        QStringLiteral("Enum: UploadLogMethod")));
        });
    // The cell value is the finish time, but the text ignores it and is worked out from the whole
    // row by statusOf.
    model.addColumn(
        tr("Status"), [](const Row& row) { return row.getTransactionFinished(); },
        [](const QVariant&, const Row& row) {
            return QVariant(core::translatedDescription(statusOf(row), QStringLiteral("Enum: UploadLogStatus")));
        });
}

// Turns a stored name of the form "#name#rest" into a readable one: "#Lobby#7" has its second mark
// at index 6, so characters 1 to 5 are kept and the result is "[Deleted] Lobby". Names without a
// leading mark, without a second one, or with nothing between the two, as in "##7", are returned
// unchanged.
QString UploadHistoryPage::controllerText(const QString& stored)
{
    const int second = stored.startsWith(QLatin1Char('#')) ? stored.indexOf(QLatin1Char('#'), 1) : -1;
    if (second < 2)
        return stored;
    return tr("[Deleted] ") + stored.mid(1, second - 1);
}

void UploadHistoryPage::initModels()
{
    // All three filter models and the table model are created before fillFilterModels, which
    // dereferences the filter models. Other methods test tableModel alone to tell whether this has
    // run.
    acuModel = new core::CheckableEntityModel(entityManager, this);
    operatorModel = new core::CheckableEntityModel(entityManager, this);
    methodModel = new core::CheckableEntityModel(entityManager, this);
    tableModel = new Model(this);
    addColumns(*tableModel);
    fillFilterModels();
}

void UploadHistoryPage::fillFilterModels()
{
    // Clearing checks can make the models report a change, which the selectors pass on as
    // filtersChanged. The flag keeps that from reloading rows, and putting back the earlier value
    // instead of false keeps an outer caller's flag intact.
    const bool wasUpdating = std::exchange(updating, true);
    for (auto* model : {acuModel, operatorModel, methodModel})
        model->clearChecked();
    acuModel->clearItems();
    acuModel->addEntities(entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current));
    operatorModel->clearItems();
    operatorModel->addEntities(entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current));
    methodModel->clearItems();
    for (const db::UploadLogMethod method : db::getAllUploadLogMethodValues())
        methodModel->addAuxItem({core::translatedDescription(method, QStringLiteral("Enum: UploadLogMethod"))},
                                int(method));
    updating = wasUpdating;
}

// The order matters: the controls, selectors and table have to exist before resetFilters fills
// them from the saved page, and the table needs its model and header before the saved sorting can
// be restored.
void UploadHistoryPage::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->transactionHeader, "dialog-header", QStringLiteral("h1"), true);
    initFilterBox();
    uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
    ui->exportButton->hide();
    initDateFilters();
    initSelectors();
    initTable();
    InfoBar::createFor<common::IUploadHistoryPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                   QStringLiteral("default"), 1, 0);
    resetFilters(getPageFilter(savedPage));
    uihelper::restoreSorting(ui->tableView, uihelper::getPageTable(savedPage));
    // The restored indicator is what the first rows are ordered by.
    onTableSectionClicked(ui->tableView->horizontalHeader()->sortIndicatorSection());
}

// Covers the current calendar year, from 1 January 00:00 to 1 January of the next year 00:00. The
// values limit nothing by themselves, since reloadData reads an edit only while its checkbox is
// ticked.
void UploadHistoryPage::setDefaultDates()
{
    const int year = QDate::currentDate().year();
    ui->eventsFrom->setDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    ui->eventsTo->setDateTime(QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
}

// A relative range and fixed bounds exclude each other.
void UploadHistoryPage::initDateFilters()
{
    for (QDateTimeEdit* edit : {ui->eventsFrom, ui->eventsTo}) {
        edit->setDisplayFormat(common::DateTimeFormats::defaultDateTimeFormat);
        edit->setEnabled(false);
    }
    dateRange().fitToWholeDates();
    setDefaultDates();
    // Filled before the combo box is connected below, so adding the entries sends no
    // filtersChanged.
    BasicReportsHelper::addRelativeFilterToComboBox(
        ui->relativeDateComboBox, common::RelativeDateFilters::DailyAndMonthly, common::DateFilterRegion::PastOnly);
    ui->relativeDateComboBox->setEnabled(false);
    connect(ui->relativeCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        if (updating)
            return;
        if (checked) {
            // Unticking the fixed bounds runs their own handlers, which return at once while
            // updating is set. That is why their edits are disabled by hand here, and why the
            // switch sends a single filtersChanged at the end.
            const bool wasUpdating = std::exchange(updating, true);
            ui->enableFrom->setChecked(false);
            ui->enableTo->setChecked(false);
            ui->eventsFrom->setEnabled(false);
            ui->eventsTo->setEnabled(false);
            updating = wasUpdating;
        }
        ui->relativeDateComboBox->setEnabled(checked);
        Q_EMIT filtersChanged();
    });
    connect(ui->relativeDateComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { Q_EMIT filtersChanged(); });
    // Wires one fixed bound. The two are independent of each other, so either or both may be
    // ticked, but ticking one switches the relative range off.
    const auto bound = [this](QCheckBox* box, QDateTimeEdit* edit) {
        connect(box, &QCheckBox::toggled, this, [this, edit](bool checked) {
            if (updating)
                return;
            edit->setEnabled(checked);
            if (checked) {
                const bool wasUpdating = std::exchange(updating, true);
                ui->relativeCheckbox->setChecked(false);
                ui->relativeDateComboBox->setEnabled(false);
                updating = wasUpdating;
            }
            Q_EMIT filtersChanged();
        });
        connect(edit, &QDateTimeEdit::editingFinished, this, [this] {
            // A changed bound can leave fewer rows than the current page starts at, so the pager
            // is pointed back to the first page. The pager is created later, in initTable, and is
            // read through this only when an edit is finished.
            pager->hintCurrentPage(1);
            Q_EMIT filtersChanged();
        });
    };
    bound(ui->enableFrom, ui->eventsFrom);
    bound(ui->enableTo, ui->eventsTo);
}

void UploadHistoryPage::initSelectors()
{
    const auto selector = [this](core::CheckableEntityModel* model, const QString& text, QFrame* wrapper) {
        auto* made = new core::EntitySelector(model, text, core::EntitySelector::NoSelectionList, wrapper);
        wrapper->layout()->addWidget(made);
        made->setAsFilter(true);
        // Connects signal to signal: a changed check takes the same path as the date controls,
        // including the test of updating in the constructor.
        connect(model, &core::CheckableEntityModel::checkedChanged, this, &UploadHistoryPage::filtersChanged);
    };
    selector(acuModel, tr("Controller"), ui->acuSelectorWrapper);
    selector(operatorModel, tr("Operator"), ui->operatorSelectorWrapper);
    selector(methodModel, tr("Upload method"), ui->methodWrapper);
}

void UploadHistoryPage::initTable()
{
    uihelper::initTable(ui->tableView, uihelper::TableGridStyle::NoGrid);
    ui->tableView->setModel(tableModel);
    ui->tableView->setTableName(QStringLiteral("UploadHistoryPage"), {1, 1, 1, 1}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setFocusPolicy(Qt::NoFocus);

    pager = new TablePager(adminPreferenceCache, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->setMinPageSize(10);
    pager->setMaxPageSize(5000);
    pager->setItemText([](int n) { return tr("%n transaction(s)", nullptr, n); });
    pager->connectPreference(QStringLiteral("UploadHistoryPage"));
    ui->pagerWrapper->layout()->addWidget(pager);
    // A direct connection, so pageSize and firstRow are already up to date when the pager's emit
    // returns.
    connect(
        pager, &TablePager::currentPageChanged, this, [this](int first, int) { onPageChanged(first); },
        Qt::DirectConnection);
    // The ordering has to be replaced before revert(), because reloadData sends whatever the
    // member holds.
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        onTableSectionClicked(section);
        revert();
    });
    connect(ui->tableView, &QAbstractItemView::doubleClicked, this, &UploadHistoryPage::showDetails);
}

void UploadHistoryPage::onPageChanged(int first)
{
    // The size in force: a wish the pager does not offer is not what it shows.
    const int size = pager->getLimit().first;
    // A signal that repeats the page and size already shown asks for no rows.
    if (size == pageSize && first == firstRow)
        return;
    // Both members are set before filtersChanged is emitted, since the reload it starts reads
    // them. With 50 rows a page, the third page gives a size of 50 and a first row of 100.
    pageSize = size;
    firstRow = first;
    ui->tableView->scrollToTop();
    Q_EMIT filtersChanged();
}

// The section argument is not used: section and direction are both read from the header's sort
// indicator. This lets initUi call it after restoring a saved sorting, without any click.
void UploadHistoryPage::onTableSectionClicked(int)
{
    const QHeaderView* header = ui->tableView->horizontalHeader();
    if (const auto chosen = orderingOf(header->sortIndicatorSection(), header->sortIndicatorOrder()))
        ordering = {*chosen};
}

QHBoxLayout* UploadHistoryPage::getToolbarLayout()
{
    return ui->horizontalLayout_12;
}

void UploadHistoryPage::initToolBar()
{
    // toolBarWrapper and toolbarWrapper are two different widgets that differ only in one capital
    // letter: the first is hidden, the second holds the tool bar.
    ui->toolBarWrapper->hide();
    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    // The second function gives the reason why the action is unavailable, and nullopt means it can
    // be used. It is evaluated again on each selection change through the connection below.
    toolBar->addToolButton(
        uihelper::ResetAndUpload2, tr("View changes"), [this] { showDetails(); },
        [this]() -> std::optional<QString> {
            if (ui->tableView->selectionModel()->selectedRows(0).isEmpty())
                return tr("No entry selected");
            return std::nullopt;
        });
    toolBar->updateToolBar();
    // Needs the table to have its model already, because QAbstractItemView::setModel installs a
    // new selection model and a connection to the earlier one would no longer follow the table.
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
}

// Details

void UploadHistoryPage::showDetails(const QModelIndex&)
{
    // Goes by the selected row, not by the index passed in, so the tool bar button and a double
    // click share this method. An empty selection, or a row beyond the current rows, opens
    // nothing.
    const QModelIndexList selected = ui->tableView->selectionModel()->selectedRows(0);
    if (selected.isEmpty() || selected.first().row() >= tableModel->rowCount())
        return;
    const int id = tableModel->getRows().at(selected.first().row()).getUploadTransactionId().toString().toInt();
    if (id < 0)
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IUploadTransactionDialog>(
        this, {id}, [this](common::IUploadTransactionDialog* dialog) { transactionDialogInitialized(dialog); },
        "The upload transaction dialog");
}

void UploadHistoryPage::transactionDialogInitialized(common::IUploadTransactionDialog* dialog)
{
    uihelper::runModal(dialog->dialog(), tr("Upload transaction details"));
}

// Filters and saved state

QPushButton* UploadHistoryPage::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* UploadHistoryPage::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* UploadHistoryPage::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* UploadHistoryPage::getHideFiltersButton()
{
    return ui->hideButton;
}

QFrame* UploadHistoryPage::getFilterManagementWrapper()
{
    return ui->filterManagementWrapper;
}

QFrame* UploadHistoryPage::getFilterWrapper()
{
    return ui->filterWrapper;
}

UploadHistoryPage* UploadHistoryPage::getContext()
{
    return this;
}

// Brings the controls back to their defaults first and then applies the saved filter, so parts the
// filter does not hold end up cleared instead of keeping their earlier value.
void UploadHistoryPage::resetFilters(const db::SavedFilterFilter& filter)
{
    if (!tableModel)
        return;
    for (auto* model : {acuModel, methodModel, operatorModel})
        model->clearChecked();
    ui->enableFrom->setChecked(false);
    ui->enableTo->setChecked(false);
    setDefaultDates();
    ui->relativeCheckbox->setChecked(false);
    dateRange().readFrom(filter);
    if (const auto locations = filter.getLocationSelection()) {
        if (const auto acus = locations->getAcus())
            acuModel->setCheckedItemsFromArray(*acus);
        // Upload methods are stored in the generic part of the location selection, which is where
        // serializeImpl puts them.
        if (const auto generic = locations->getGeneric())
            methodModel->setCheckedItemsFromArray(*generic);
    }
    if (const auto admins = filter.getAdminSelection()) {
        if (const auto administrators = admins->getAdministrators())
            operatorModel->setCheckedItemsFromArray(*administrators);
    }
    if (!updating)
        Q_EMIT filtersChanged();
}

// Built anew on each call from pointers to the form's widgets, so it is usable only after setupUi.
// resetFilters and serializeImpl both go through it, which keeps the saved form of the dates the
// same both ways.
core::DateRangeControls UploadHistoryPage::dateRange() const
{
    return {ui->relativeCheckbox, ui->relativeDateComboBox, ui->enableFrom, ui->eventsFrom, ui->enableTo, ui->eventsTo};
}

db::SavedPage UploadHistoryPage::serializeImpl()
{
    // Before initialisation ends the controls do not yet reflect the saved filter, so an empty
    // page is returned instead of their passing state.
    if (!tableModel || !isInitialized())
        return db::SavedPage(0);
    db::SavedFilterFilter filter(0);
    dateRange().writeTo(filter);
    // Compares all items as equal, so the checked items are written without a sort order of their
    // own.
    const auto none = [](core::EntityModelItem*, core::EntityModelItem*) { return 0; };
    db::SavedFilterFilter_LocationSelection locations(0);
    locations.setAcus(acuModel->getCheckedItemsInArray(none));
    locations.setGeneric(methodModel->getCheckedItemsInArray(none));
    filter.setLocationSelection(locations);
    db::SavedFilterFilter_AdminSelection admins(0);
    admins.setAdministrators(operatorModel->getCheckedItemsInArray(none));
    filter.setAdminSelection(admins);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    // Works on a copy of the page data that already holds the filter, adds the sorting and sets it
    // back. Starting from a new SavedComponent instead would drop the filter.
    db::SavedComponent state = *page.getPageData();
    state.setTables({table});
    page.setPageData(state);
    return page;
}

} // namespace sarvik::client

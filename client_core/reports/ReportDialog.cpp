/*
 * Runs a dialog in which a report type is chosen, its parameters are edited, the result is
 * exported and saved reports are maintained. The combo box decides the current provider, which
 * yields the parameters and formats for an export. The same values are written into the selected
 * report's filter by updateReportFilter, and persist later sends the collected entity changes to
 * the service. Selecting a saved report runs the other way, from its filter into the widgets, with
 * the updating flag set so that filling them does not count as an edit. A second entity manager
 * keeps a copy of the loaded state for reverting.
 */
#include "reports/ReportDialog.h"

#include "CoreLogging.h"
#include "ui_ReportDialog.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "reports/AttendanceReportProvider.h"
#include "reports/BalanceReportProvider.h"
#include "reports/CalendarReportProvider.h"
#include "reports/DayOffReportProvider.h"
#include "reports/DayOffSummaryReportProvider.h"
#include "reports/MonthlyDetailsReportProvider.h"
#include "reports/MultipleUserDetailsReportProvider.h"
#include "reports/MultipleUsersDailyActivitiesReportProvider.h"
#include "reports/MultipleUsersSummaryReportProvider.h"
#include "reports/ReportProviderBase.h"
#include "reports/ReportType.h"
#include "reports/SaveReportWidget.h"
#include "reports/UserDailyActivitiesReportProvider.h"
#include "reports/UserMonthlyActivitiesReportProvider.h"
#include "reports/UsersMonthlyActivitiesReportProvider.h"
#include "reports/private/ReportExport.h"
#include "reports/private/ReportParamArea.h"
#include "reports/private/SavedReportChecks.h"
#include "reports/private/SavedReportList.h"
#include "reports/private/SavedReportPins.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"
#include "text/ModalMessageBox.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminGroupRelation.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <stdexcept>

namespace sarvik::client {

using common::EntityQueryMethod;
using db::SavedFilter;

namespace {

constexpr int PersistentIdWaitMs = 5000;

// Gives null for a null entity and for one of another type, so callers have to allow for null;
// persist, for example, strips the nulls from its list.
std::shared_ptr<SavedFilter> asReport(const std::shared_ptr<db::Entity>& entity)
{
    return std::dynamic_pointer_cast<SavedFilter>(entity);
}

QString warningText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// The base class is initialised before the members, so taskService is passed to it by copy and
// moved into the member afterwards. Moving it in the base call would leave the member empty.
ReportDialog::ReportDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                           std::shared_ptr<core::ITaskRegistry> taskRegistry,
                           std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                           common::IReportDialog::Context context, const QMap<QString, QVariant>& args)
    : DialogBase(std::move(bundle), taskService, args, nullptr), ui(new Ui::ReportDialog),
      taskService(std::move(taskService)), attendanceService(std::move(attendanceService)),
      taskRegistry(std::move(taskRegistry)), fileDialogHandler(std::move(fileDialogHandler)), context(context),
      loadedEntityManager(std::make_shared<EntityManager>())
{
    // The parameters of the same names have been moved from by now, so the check has to go through
    // this-> to reach the members.
    Q_ASSERT(this->attendanceService && this->taskRegistry && this->fileDialogHandler);
    loadedEntityManager->setAsOwnerOfEntities(true);
    // The pins work with both entity managers, so loadedEntityManager has to exist before they are
    // made.
    pins = std::make_unique<SavedReportPins>(
        SavedReportPins::Services{entityManager, loadedEntityManager, adminPreferenceCache});
    eventsOnlyExport = args.value(QStringLiteral("EventsOnlyExport"), false).toBool();
    signalObject(); // made now, owned by the typed interface
}

ReportDialog::~ReportDialog()
{
    delete ui;
}

std::shared_ptr<EntityManager> ReportDialog::getEntityManager()
{
    return entityManager;
}

std::shared_ptr<core::IAuthContext> ReportDialog::getAuthContext()
{
    return authContext;
}

std::shared_ptr<core::ISettingsCache> ReportDialog::getSettingsCache()
{
    return settingsCache;
}

QLabel* ReportDialog::getValidationLabel()
{
    return ui->validationLabel;
}

// Assembled anew for each use, so that mainWindow and the services are taken as they are at the
// time of the call.
ReportExport ReportDialog::reportExport()
{
    return ReportExport({this, attendanceService, authContext, fileDialogHandler, taskRegistry, mainWindow,
                         [this](const QString& text) { showProblem(text); }});
}

// The callback runs when a parameter is edited. It does nothing while updating is set, because the
// widgets are then being filled from a saved report rather than changed by the operator.
ReportParamArea ReportDialog::paramArea()
{
    return ReportParamArea({{ui->firstColumn, ui->secondColumn, ui->thirdColumn}, this, [this] {
                                if (!updating)
                                    updateReportFilter();
                            }});
}

// Takes saveReportWidget as it is now, which is null until initSaveReport has run.
SavedReportChecks ReportDialog::savedReportChecks()
{
    return SavedReportChecks({this, entityManager, authContext, saveReportWidget, getValidator()});
}

void ReportDialog::showProblem(const QString& text)
{
    qCWarning(lcPorvaneCore) << "Report dialog:" << text;
    ui->validationLabel->setText(text);
}

// -- loading and set-up --

DialogBase::TaskPtr ReportDialog::loadData()
{
    // The list stays empty unless the dialog is limited to events. In that mode an empty list from
    // the hooks ends in a task that fails, so the service is not asked at all.
    QList<db::SavedFilterFilterType> types;
    if (eventsOnlyExport) {
        types = hookRegistry->getEventsOnlyFilterTypes();
        // A failed load, not a throw out of the opener's slot.
        if (types.isEmpty())
            return taskService->createTask(
                [](std::shared_ptr<qorb::common::AsyncTask>) { throw std::runtime_error("no filtertypes requested"); });
    }
    const auto load = attendanceService->loadSavedReports(authContext->getCallerContext(), types);
    load->onFinished(this, [this](QPair<std::shared_ptr<common::DataSet>, QList<int>> loaded) {
        if (loaded.first) {
            entityManager->loadData(*loaded.first);
            // The second manager loads a clone, so later edits to the working entities do not
            // reach the state that revertSavedFilter restores from.
            loadedEntityManager->loadData(*loaded.first->clone());
        }
        // Kept for the delete command, which tells deleteRefusal whether the selected report is
        // one of these.
        automatedReportIds = loaded.second;
    });
    return load;
}

void ReportDialog::initModels()
{
    DialogBase::initModels();
    // In the saved report editor savedReports stays null, which is why the methods shared by both
    // contexts test it before use.
    if (context != common::IReportDialog::SavedReportEditor)
        savedReports = std::make_unique<SavedReportList>(SavedReportList::Services{this, entityManager, *pins});
}

void ReportDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    initStyles();
    initButtons();
    // Filling the combo box here already triggers onReportTypeSelected. No report is selected yet,
    // so updateReportFilter could not write to one.
    initParams();
    initSavedFilterSelector();
    // Creates saveReportWidget, to which initUpdateConnections connects next, so these two calls
    // must keep their order.
    initSaveReport();
    initUpdateConnections();
    initPinStates();
    if (pageArgs.contains(QStringLiteral("idParam")))
        selectedReport = entityManager->getById<SavedFilter>(pageArgs.value(QStringLiteral("idParam")).toInt(),
                                                             EntityQueryMethod::Current);
    const bool hasInitFilter = pageArgs.contains(QStringLiteral("initFilter"));
    const auto initFilter = pageArgs.value(QStringLiteral("initFilter")).value<db::SavedFilterFilter>();
    // With an initial filter and no report chosen, the values go into the parameter widgets alone
    // and no saved report is touched.
    if (context != common::IReportDialog::SavedReportEditor && !selectedReport && hasInitFilter)
        updateProvidersFromFilter(initFilter);
    if (context == common::IReportDialog::SavedReportEditor) {
        ui->savedReportsLabel->hide();
        ui->savedReportsListView->hide();
        // From here on the editor has a report, either the one found by "idParam" or a new one, so
        // the following lines can use selectedReport without a test.
        if (!selectedReport)
            createSavedFilter();
        if (pageArgs.contains(QStringLiteral("typeParam"))) {
            const auto type = db::SavedFilterFilterType(pageArgs.value(QStringLiteral("typeParam")).toInt());
            selectReportType(ReportType::getReportTypeFromFilterType(type));
            // Set directly as well, because selectReportType leaves the combo box alone when the
            // type is not offered.
            selectedReport->setFilterType(type);
        }
        if (hasInitFilter)
            selectedReport->setFilter(initFilter);
        saveReportWidget->setSavedFilter(selectedReport);
        const auto filter = selectedReport->getFilter();
        updateProvidersFromFilter(filter ? *filter : db::SavedFilterFilter(0));
    }
    // Skipped when just an initial filter was given: selectReport with null picks the first row,
    // and loading that report would replace the values just put into the widgets. With neither
    // argument the first row is selected; with a report found by "idParam", that report is.
    if (selectedReport || !hasInitFilter)
        selectReport(selectedReport);
    if (savedReports)
        savedReports->updateToolBar();
}

void ReportDialog::initStyles()
{
    uihelper::setStyleProperty({ui->reportTypesHeader, ui->saveReportPlaceholder}, "dialog-header",
                               QStringLiteral("h3"));
    uihelper::setStyleProperty(
        {ui->savedReportsLabel, ui->reportParamsHeader, ui->exportFormatsHeader, ui->saveReportHeader}, "dialog-header",
        QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->saveButton, ui->exportButton}, "highlight", QStringLiteral("default"));
}

void ReportDialog::initButtons()
{
    connect(ui->saveButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(ui->exportButton, &QPushButton::clicked, this, [this] { onExportClicked(); });
    connect(ui->cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    ui->exportButton->setVisible(context == common::IReportDialog::BatchExport);
    if (context == common::IReportDialog::SavedReportEditor)
        uihelper::setStyleProperty(ui->saveButton, "style", QStringLiteral("BlueButton"), true);
}

void ReportDialog::initParams()
{
    // Connected before any item is added, so the first item to become current also gets its
    // parameters laid out.
    connect(ui->reportTypesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { onReportTypeSelected(); });
    // Hook providers enter the map before the built-in ones, so a built-in provider of the same
    // type takes the place of a hook's. Neither is in the combo box until updateReportTypes runs
    // at the end of the built-in step.
    hookRegistry->runReportProviderHooks(this);
    addBuiltInReportProviders();
}

// -- report types --

void ReportDialog::addReportProvider(std::shared_ptr<IReportProvider> provider)
{
    if (!provider)
        return;
    if (context == common::IReportDialog::SavedReportEditor && provider->batchExportOnly())
        return;
    if (eventsOnlyExport && !provider->allowedForEventsOnly())
        return;
    // Stored before initialize runs, so a provider that throws there is still offered and its
    // message appears in the validation label.
    providers[provider->reportType()] = provider;
    try {
        provider->initialize();
    } catch (const std::exception& error) {
        showProblem(warningText(error));
    }
    // Before the box is first built, the map entry is enough, as updateReportTypes goes through
    // the whole map. A provider added later has to be appended here or it would not show.
    if (reportTypesBuilt)
        appendReportType(provider);
}

void ReportDialog::addBuiltInReportProviders()
{
    const auto add = [this](auto* made) { addReportProvider(std::shared_ptr<IReportProvider>(made)); };
    const auto args = std::make_tuple(attendanceService, entityManager, authContext, settingsCache, context);
    // The tag carries a class as its type member without an object of that class being made. The
    // lambda reads the type from it and unpacks the shared argument tuple into the constructor, so
    // every provider listed below must accept these five arguments in this order.
    const auto make = [&](auto tag) {
        using T = typename decltype(tag)::type;
        add(std::apply([](const auto&... a) { return new T(a...); }, args));
    };
    make(std::common_type<AttendanceReportProvider>());
    make(std::common_type<MonthlyDetailsReportProvider>());
    make(std::common_type<MultipleUserDetailsReportProvider>());
    make(std::common_type<MultipleUsersSummaryReportProvider>());
    make(std::common_type<DayOffReportProvider>());
    make(std::common_type<BalanceReportProvider>());
    if (context == common::IReportDialog::BatchExport) {
        make(std::common_type<DayOffSummaryReportProvider>());
    } else if (context == common::IReportDialog::SavedReportEditor) {
        make(std::common_type<UsersMonthlyActivitiesReportProvider>());
        make(std::common_type<UserDailyActivitiesReportProvider>());
        make(std::common_type<CalendarReportProvider>());
        make(std::common_type<UserMonthlyActivitiesReportProvider>());
        make(std::common_type<MultipleUsersDailyActivitiesReportProvider>());
    }
    updateReportTypes();
}

void ReportDialog::updateReportTypes()
{
    ui->reportTypesComboBox->clear();
    // QMap iterates in ascending key order, so the box is ordered by the numeric value of the
    // report type and not by name. The first item added becomes current and runs
    // onReportTypeSelected.
    for (const auto& provider : qAsConst(providers)) {
        if (!provider) {
            qCWarning(lcPorvaneCore) << "invalid report provider";
            continue;
        }
        appendReportType(provider);
    }
    reportTypesBuilt = true;
}

// The type's number is stored as item data; getSelectedReportType reads it back and
// selectReportType searches by it, so all three must use the same int conversion.
void ReportDialog::appendReportType(const std::shared_ptr<IReportProvider>& provider)
{
    ui->reportTypesComboBox->addItem(QIcon(), provider->name(), int(provider->reportType()));
}

std::shared_ptr<IReportProvider> ReportDialog::getSelectedReportProvider() const
{
    // Without a current item the data would convert to 0 and be looked up as a type, so this case
    // is answered first. A type missing from the map gives null as well.
    if (ui->reportTypesComboBox->currentIndex() < 0)
        return nullptr;
    return providers.value(getSelectedReportType());
}

common::ReportTypes ReportDialog::getSelectedReportType() const
{
    return common::ReportTypes(ui->reportTypesComboBox->currentData().toInt());
}

// A type that is not offered leaves the selection unchanged. Choosing the type that is already
// current emits no index change either, so onReportTypeSelected does not run then.
void ReportDialog::selectReportType(common::ReportTypes type)
{
    const int index = ui->reportTypesComboBox->findData(int(type));
    if (index >= 0)
        ui->reportTypesComboBox->setCurrentIndex(index);
}

void ReportDialog::onReportTypeSelected()
{
    const auto provider = getSelectedReportProvider();
    if (!provider)
        return;
    IReportProvider::ParamProviders shown;
    try {
        // The paramProviders map belongs to the dialog and is handed to each provider in turn; the
        // returned set holds the editors that this type shows.
        shown = provider->initParamProviders(this, paramProviders);
    } catch (const std::exception& error) {
        showProblem(warningText(error));
        return;
    }
    paramArea().place(shown, paramProviders);
    // Lowering the maximum height makes Qt shrink the dialog, giving up room left over from a type
    // with taller parameters. Raising it again afterwards lets the dialog grow.
    setMaximumHeight(10);
    update();
    setMaximumHeight(65526);
    // A type change made during set-up or while a saved report is being loaded must not be written
    // back as an edit.
    if (!updating && isInitialized())
        updateReportFilter();
}

// -- parameters --

QString ReportDialog::buildRequest(common::WorktimeReportParams& params, common::ExportFormats& formats) const
{
    const auto provider = getSelectedReportProvider();
    // No provider also yields an empty text, with params and formats left as they were passed in.
    // Callers that need real values therefore check for a provider first.
    if (!provider)
        return QString();
    formats = ImportExportHelper::initDefaultFormats(adminPreferenceCache, settingsCache);
    return ReportProviderBase::buildRequest(*provider, params, formats);
}

bool ReportDialog::buildShownRequest(common::WorktimeReportParams& params, common::ExportFormats& formats)
{
    const QString problem = buildRequest(params, formats);
    if (!problem.isEmpty())
        showProblem(problem);
    return problem.isEmpty();
}

// Drops the failure text. Without a selected provider the result is a default-constructed
// parameter set.
common::WorktimeReportParams ReportDialog::buildReportParams() const
{
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    buildRequest(params, formats);
    return params;
}

void ReportDialog::updateProvidersFromFilter(const db::SavedFilterFilter& filter)
{
    // A setting missing from the cache falls back to 0 working days, and below to an empty name
    // format.
    const int workdays = settingsCache->hasKey(db::SettingsDataKey::WorkingDays)
        ? settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt()
        : 0;
    const QString nameFormat = settingsCache->hasKey(db::SettingsDataKey::NameDisplayFormat)
        ? settingsCache->getValue(db::SettingsDataKey::NameDisplayFormat).toString()
        : QString();
    try {
        const auto params = common::WorktimeReportParams::fromFilter(filter, entityManager, workdays, QDateTime());
        const auto formats = common::ExportFormats::initFromSavedFilter(filter, nameFormat);
        // A report type of 0 means the filter names none, so the type now in the combo box is
        // kept. Any other value is selected if the box offers it.
        const common::ReportTypes type =
            int(params.reportType_) == 0 ? getSelectedReportType() : common::ReportTypes(params.reportType_);
        // The type comes first, because changing it lays out that type's parameter editors; the
        // provider then fills them with the values.
        selectReportType(type);
        if (const auto provider = getSelectedReportProvider())
            provider->updateParamProviders(params, formats);
    } catch (const std::exception& error) {
        showProblem(warningText(error));
    }
}

// Copies the current widget values into the selected report. Without a report, a provider or the
// right to edit, it leaves everything as it is, so an operator can change parameters for an export
// while a report they may not edit is selected.
void ReportDialog::updateReportFilter()
{
    const auto provider = getSelectedReportProvider();
    if (!selectedReport || !provider || !canEditReport(selectedReport))
        return;
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    // A failed build is shown and ends here, before the report's type or filter is touched.
    if (!buildShownRequest(params, formats))
        return;
    selectedReport->setFilterType(ReportType::getFilterTypeFromReportType(provider->reportType()));
    // Run before getFilter so that a report without a filter gets one to start from; the test
    // below covers the case that there is still none.
    selectedReport->initFilter();
    const auto stored = selectedReport->getFilter();
    if (!stored) {
        qCDebug(lcPorvaneCore) << "No filter for some reason";
        return;
    }
    // Parameters and formats are both written into one copy, which then replaces the report's
    // filter in a single setFilter call.
    std::optional<db::SavedFilterFilter> copy = *stored;
    params.toFilter(copy);
    formats.toFilter(copy);
    copy->initReportGeneral()->setIsBatchExport(context == common::IReportDialog::BatchExport);
    selectedReport->setFilter(copy);
    if (savedReports) {
        savedReports->refreshRow(selectedReport);
        savedReports->markChanged(selectedReport);
        savedReports->updateToolBar();
    }
}

// -- accepting and exporting --

bool ReportDialog::accepting()
{
    const auto provider = getSelectedReportProvider();
    if (!provider || !provider->isAccepting())
        return false;
    // The editor writes its report before the names are compared, so the uniqueness check sees the
    // edited state. A false from any step refuses the accept, and the later steps are not run.
    if (context == common::IReportDialog::SavedReportEditor && !saveReport())
        return false;
    return savedReportChecks().namesUnique() && DialogBase::accepting();
}

void ReportDialog::onExportClicked()
{
    // Export reads the fields as OK does.
    uihelper::finishFocusedEdit(this);
    // Removes the message of an earlier attempt, so what is shown afterwards belongs to this one.
    ui->validationLabel->clear();
    const auto provider = getSelectedReportProvider();
    if (!provider || !provider->isAccepting())
        return;
    // Such a report opens in a window and needs no target file, so this branch returns before one
    // is asked for.
    if (ReportType::isShownInWindow(provider->reportType())) {
        common::WorktimeReportParams params;
        common::ExportFormats formats;
        if (accepting() && buildShownRequest(params, formats))
            reportExport().openWindow(provider, params, formats);
        return;
    }
    // The target is chosen first and kept in saveFilePath, which exportReport then uses. Declining
    // it ends the export.
    if (getSaveFileName(provider->fileType()))
        exportReport();
}

bool ReportDialog::getSaveFileName(common::FileResult::FileType type)
{
    return reportExport().chooseTarget(type, selectedReport, saveFilePath);
}

bool ReportDialog::openSaveFile()
{
    return reportExport().probeTarget(saveFilePath);
}

bool ReportDialog::exportReport()
{
    const auto provider = getSelectedReportProvider();
    if (!provider || !accepting())
        return false;
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    // The request is built before start is called, so a provider failure is shown and no export
    // begins.
    return buildShownRequest(params, formats) && reportExport().start(provider, params, formats, saveFilePath);
}

// -- saved reports --

void ReportDialog::initSavedFilterSelector()
{
    if (!savedReports)
        return;
    SavedReportList::Commands commands;
    commands.create = [this] { createSavedFilter(); };
    commands.remove = [this] { removeSavedFilter(); };
    // Evaluated on each call, so the answer follows the current selection and the operator's
    // rights to it.
    commands.removeRefusal = [this] {
        const bool automated = selectedReport && automatedReportIds.contains(selectedReport->getId());
        return SavedReportList::deleteRefusal(selectedReport, canEditReport(selectedReport), automated);
    };
    commands.revert = [this] { revertSavedFilter(); };
    commands.revertRefusal = [this] { return savedReports->revertRefusal(selectedReport); };
    commands.selectionChanged = [this] { onSavedFilterSelected(); };
    savedReports->show(ui->savedReportsToolbarFrame, ui->savedReportsListView, commands);
}

void ReportDialog::initSaveReport()
{
    saveReportWidget = new SaveReportWidget(entityManager, authContext, adminPreferenceCache, this);
    ui->saveWidgetWrapper->layout()->addWidget(saveReportWidget);
    saveReportWidget->setPinVisible(context == common::IReportDialog::SavedReportEditor);
    ui->saveWidgetWrapper->hide();
    // The editor has one report throughout, so its edit panel is shown from the start. In the
    // list, onSavedFilterSelected decides what is visible for each selection.
    if (context == common::IReportDialog::SavedReportEditor) {
        canEditSelectedReport = true;
        ui->saveWidgetWrapper->show();
        ui->saveReportPlaceholder->hide();
    }
}

void ReportDialog::initUpdateConnections()
{
    connect(saveReportWidget, &SaveReportWidget::reportUpdated, this, [this] {
        if (!updating && isInitialized() && selectedReport)
            updateReportFilter();
    });
}

void ReportDialog::initPinStates()
{
    pins->load();
}

bool ReportDialog::isPinned(const SavedFilterPtr& report) const
{
    return pins->isPinned(report);
}

// With full access every existing report can be edited. Otherwise it must be private and owned by
// the logged-in operator: a shared report of one's own gives false, and so does a private report
// without an owner.
bool ReportDialog::canEditReport(const SavedFilterPtr& report) const
{
    if (!report)
        return false;
    if (SaveReportWidget::hasFullAccess(*authContext))
        return true;
    const auto owner = report->getAdmin(EntityQueryMethod::Current);
    return report->getIsPrivate() && owner && owner->getUsername() == authContext->getLoggedInAdminName();
}

void ReportDialog::onSavedFilterSelected()
{
    if (!savedReports)
        return;
    core::EntityModel* savedReportsModel = savedReports->model();
    // Setting the report widget, the type and the parameters can each fire the change handlers.
    // Without this flag, merely selecting a report would rewrite its filter and mark it as
    // changed. An exception is caught below, so the flag is still cleared afterwards.
    updating = true;
    try {
        const QModelIndexList rows = ui->savedReportsListView->selectionModel()->selectedRows(0);
        selectedReport = rows.isEmpty() ? nullptr : asReport(savedReportsModel->getEntity(rows.first()));
        saveReportWidget->setSavedFilter(selectedReport);
        canEditSelectedReport = selectedReport && canEditReport(selectedReport);
        // There are three outcomes: an editable report shows the edit panel, no selection shows
        // the placeholder, and a selected report that may not be edited shows neither.
        ui->saveWidgetWrapper->setVisible(selectedReport && canEditSelectedReport);
        ui->saveReportPlaceholder->setVisible(!selectedReport);
        // The decltype expression makes an empty value of getFilter's own return type, so both
        // branches of the conditional match. An empty filter is then replaced by
        // SavedFilterFilter(0).
        const auto filter = selectedReport ? selectedReport->getFilter() : decltype(selectedReport->getFilter())();
        updateProvidersFromFilter(filter ? *filter : db::SavedFilterFilter(0));
    } catch (const std::exception& error) {
        showProblem(warningText(error));
    }
    updating = false;
}

void ReportDialog::selectReport(const SavedFilterPtr& report)
{
    if (context == common::IReportDialog::SavedReportEditor || !savedReports)
        return;
    core::EntityModel* savedReportsModel = savedReports->model();
    QItemSelectionModel* selection = ui->savedReportsListView->selectionModel();
    // Clearing a selection can run onSavedFilterSelected, which assigns selectedReport. As report
    // is a reference, a caller replacing an existing selection should pass its own pointer, as
    // createSavedFilter and removeSavedFilter do.
    selection->clearSelection();
    // Null stands for the first row; in an empty list that index is invalid and nothing gets
    // selected.
    const QModelIndex index = report ? savedReportsModel->indexOfEntity(report) : savedReportsModel->index(0, 0);
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ReportDialog::createSavedFilter()
{
    const auto report = std::static_pointer_cast<SavedFilter>(entityManager->create(db::EntityType::SavedFilter));
    report->setName(tr("New report"));
    const common::Predicate mine(common::Predicate::Equal, db::Administrator::Username,
                                 authContext->getLoggedInAdminName());
    if (const auto owner = entityManager->getOne<db::Administrator>(mine, EntityQueryMethod::Current))
        report->setAdmin(owner);
    selectedReport = report;
    // Must come before updateReportFilter. Without full access canEditReport demands a private
    // report with its owner set, and the new report would otherwise be left without the current
    // parameters.
    if (!SaveReportWidget::hasFullAccess(*authContext))
        report->setIsPrivate(true);
    updateReportFilter();
    // The row has to be in the model before selectReport looks it up. The editor has no list, so
    // nothing is added there.
    if (context == common::IReportDialog::BatchExport)
        savedReports->model()->addEntity(report);
    pins->noteCreated(report);
    selectReport(report);
}

void ReportDialog::removeSavedFilter()
{
    if (!selectedReport)
        return;
    if (ModalMessageBox::ask(this, QMessageBox::Warning, tr("Delete saved report"),
                             tr("Are you sure you want to delete the selected report?"),
                             QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    // Holds the report through the steps below, since taking its row out of the model can change
    // the selection and with it selectedReport.
    const auto removed = selectedReport;
    pins->forget(removed->getId());
    SavedFilterPtr next;
    if (savedReports) {
        core::EntityModel* savedReportsModel = savedReports->model();
        const QModelIndex index = savedReportsModel->indexOfEntity(removed);
        // The row above becomes the next selection: removing row 3 selects row 2. Removing row 0
        // leaves next null, for which selectReport takes the new first row.
        if (index.row() > 0)
            next = asReport(savedReportsModel->getEntity(savedReportsModel->index(index.row() - 1, 0)));
        savedReportsModel->removeEntity(removed);
    }
    removed->remove();
    selectedReport = next;
    selectReport(next);
}

void ReportDialog::revertSavedFilter()
{
    if (!selectedReport)
        return;
    const auto loaded = loadedEntityManager->getById<SavedFilter>(selectedReport->getId(), EntityQueryMethod::Current);
    // A report created in this dialog was never in the loaded copy, so there is nothing to go back
    // to.
    if (!loaded) {
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Missing original state"),
                             tr("The original state for this report cannot be found."), QMessageBox::Ok);
        return;
    }
    selectedReport->setName(loaded->getName());
    selectedReport->setIsPrivate(loaded->getIsPrivate());
    selectedReport->setFilterType(loaded->getFilterType());
    selectedReport->clearAdminGroups();
    for (const auto& group : loaded->getAdminGroups(EntityQueryMethod::Current)) {
        // The loaded groups belong to the other entity manager, so each is looked up by id in the
        // working one. A group not found there is left out.
        if (const auto own = entityManager->getById<db::AdminGroup>(group->getId(), EntityQueryMethod::Current))
            selectedReport->addAdminGroup(own);
    }
    const auto filter = loaded->getFilter();
    selectedReport->setFilter(filter ? std::optional<db::SavedFilterFilter>(*filter) : std::nullopt);
    savedReports->forgetChange(selectedReport);
    pins->revert(selectedReport->getId());
    savedReports->refreshRow(selectedReport);
    savedReports->updateToolBar();
    // Reloads the widgets from the restored values. This runs with updating set, so the change
    // mark cleared above does not come back.
    onSavedFilterSelected();
}

bool ReportDialog::saveReport()
{
    // The name is checked first and the operators second; a failure of either leaves the report's
    // filter and its pin as they were.
    if (!selectedReport || !savedReportChecks().editedNameValid(selectedReport) || !checkOperatorsForSaving())
        return false;
    // The earlier state is null when there is no snapshot manager; storeEdited receives it
    // together with the edited report.
    const auto before = snapshotEntityManager
        ? snapshotEntityManager->getById<SavedFilter>(selectedReport->getId(), EntityQueryMethod::Current)
        : nullptr;
    updateReportFilter();
    pins->storeEdited(before, selectedReport, saveReportWidget->isPinChecked(), getSelectedReportProvider());
    return true;
}

// A private report passes without the visibility check. The pointer is used untested, so a report
// must be selected, as saveReport makes sure.
bool ReportDialog::checkOperatorsForSaving()
{
    return selectedReport->getIsPrivate() || savedReportChecks().othersSeeEnough(buildReportParams());
}

std::shared_ptr<common::DataSet> ReportDialog::createDatasetForSavedReport()
{
    // Brings the last widget values into the report before the changes are collected.
    if (context == common::IReportDialog::SavedReportEditor)
        updateReportFilter();
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<SavedFilter>(changes);
    entityManager->addRelationChangesToDataSet<db::SavedFilterAdminGroupRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::SavedFilterAdminRelation>(changes);
    return changes;
}

DialogBase::TaskPtr ReportDialog::persist()
{
    const auto changes = createDatasetForSavedReport();
    QList<SavedFilterPtr> removed;
    // The deleted reports are gathered before the set is sent, because their pins are dealt with
    // after the task has finished.
    for (const auto& entity : changes->getTaggedEntities().value(common::DataSet::deletedTag + SavedFilter::typeName))
        removed << asReport(entity);
    removed.removeAll(nullptr);
    // A new report's stored id comes with the set's persisted handlers.
    const auto storedIds = std::make_shared<QMap<int, int>>();
    changes->addPersistedHandler([storedIds](common::DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        *storedIds = ids.value(db::EntityType::SavedFilter);
    });
    const TaskPtr task = attendanceService->persistSavedReports(changes, authContext->getCallerContext());
    task->onFinished(this, [this, changes, removed, storedIds](TaskPtr) {
        // The ids may arrive after the task finishes, so this waits up to PersistentIdWaitMs, that
        // is 5 seconds, before the map is read. Capturing changes keeps the data set alive until
        // then.
        changes->waitForPersistentIds(PersistentIdWaitMs, {}, this);
        savePinnedStates(removed, *storedIds);
    });
    return task;
}

void ReportDialog::savePinnedStates(const QList<SavedFilterPtr>& removed, const QMap<int, int>& storedIds)
{
    // In the editor the pin has already been handed over by storeEdited when the report was
    // accepted.
    if (context != common::IReportDialog::SavedReportEditor)
        pins->store(removed, storedIds, providers);
}

} // namespace sarvik::client

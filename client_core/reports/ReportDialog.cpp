#include "reports/ReportDialog.h"

#include "CoreLogging.h"
#include "ui_ReportDialog.h"

#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "reports/AttendanceReportProvider.h"
#include "reports/BalanceReportProvider.h"
#include "reports/CalendarReportProvider.h"
#include "reports/DayOffReportProvider.h"
#include "reports/DayOffSummaryReportProvider.h"
#include "reports/IReportParamProvider.h"
#include "reports/IReportParamProviderMeta.h"
#include "reports/MonthlyDetailsReportProvider.h"
#include "reports/MultipleUserDetailsReportProvider.h"
#include "reports/MultipleUsersDailyActivitiesReportProvider.h"
#include "reports/MultipleUsersSummaryReportProvider.h"
#include "reports/ReportParamProviderBase.h"
#include "reports/SaveReportWidget.h"
#include "reports/UserDailyActivitiesReportProvider.h"
#include "reports/UserMonthlyActivitiesReportProvider.h"
#include "reports/UsersMonthlyActivitiesReportProvider.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"
#include "session/TaskAction.h"
#include "setup/EntityTable.h"
#include "setup/tablehelper.h"
#include "text/ModalMessageBox.h"
#include "ui/DashboardShortcutHelper.h"
#include "ui/PageContainerWidget.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/SmartToolBar.h"
#include "worktime/ReportType.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/WorktimeDataFetcher.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminGroupRelation.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>

#include <stdexcept>

namespace sarvik::client {

using common::EntityQueryMethod;
using db::SavedFilter;

namespace {

constexpr int UnsavedRow = 1;
constexpr int PersistentIdWaitMs = 5000;
constexpr int ExportPriority = -10;
constexpr int ListedNames = 5;

QString keyOf(const std::shared_ptr<SavedFilter>& report)
{
    return DashboardShortcutHelper::createFilterShortcutKey(report, QString());
}

std::shared_ptr<SavedFilter> asReport(const std::shared_ptr<db::Entity>& entity)
{
    return std::dynamic_pointer_cast<SavedFilter>(entity);
}

bool isBatchReport(const std::shared_ptr<SavedFilter>& report)
{
    const auto filter = report->getFilter();
    const auto general = filter ? filter->getReportGeneral() : decltype(filter->getReportGeneral())();
    return general && general->getIsBatchExport().value_or(false);
}

QString warningText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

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
    Q_ASSERT(this->attendanceService && this->taskRegistry && this->fileDialogHandler);
    loadedEntityManager->setAsOwnerOfEntities(true);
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

void ReportDialog::showProblem(const QString& text)
{
    qCWarning(lcPorvaneCore) << "Report dialog:" << text;
    ui->validationLabel->setText(text);
}

// -- loading and set-up --

DialogBase::TaskPtr ReportDialog::loadData()
{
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
            loadedEntityManager->loadData(*loaded.first->clone());
        }
        automatedReportIds = loaded.second;
    });
    return load;
}

void ReportDialog::initModels()
{
    DialogBase::initModels();
    if (context == common::IReportDialog::SavedReportEditor)
        return;
    auto* column = new core::EntityFieldColumn(
        QString(), SavedFilter::Name,
        core::AbstractFieldColumn::CustomDisplay([this](std::shared_ptr<db::Entity> entity, int role) -> QVariant {
            const auto report = asReport(entity);
            if (!report)
                return {};
            if (role == Qt::DisplayRole)
                return report->getName();
            if (role == Qt::DecorationRole) {
                const bool highlighted = report->getId() <= 0 || changedReportIds.contains(report->getId());
                return QIcon(highlighted ? QStringLiteral(":/images/common-icons/blue-type_hover.png")
                                         : QStringLiteral(":/images/common-icons/blue-type.png"));
            }
            return {};
        }),
        this);
    savedReportsModel = new core::EntityModel(entityManager, {column}, this);
    savedReportsModel->addAuxItem({tr("(Unsaved report)")}, UnsavedRow);
    savedReportsModel->setLargeRows(true);
    for (const auto& report : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current)) {
        if (isBatchReport(report))
            savedReportsModel->addEntity(report);
    }
}

void ReportDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    initStyles();
    initButtons();
    initParams();
    initSavedFilterSelector();
    initSaveReport();
    initUpdateConnections();
    initPinStates();
    if (pageArgs.contains(QStringLiteral("idParam")))
        selectedReport = entityManager->getById<SavedFilter>(pageArgs.value(QStringLiteral("idParam")).toInt(),
                                                             EntityQueryMethod::Current);
    const bool hasInitFilter = pageArgs.contains(QStringLiteral("initFilter"));
    const auto initFilter = pageArgs.value(QStringLiteral("initFilter")).value<db::SavedFilterFilter>();
    if (context != common::IReportDialog::SavedReportEditor && !selectedReport && hasInitFilter)
        updateProvidersFromFilter(initFilter);
    if (context == common::IReportDialog::SavedReportEditor) {
        ui->savedReportsLabel->hide();
        ui->savedReportsListView->hide();
        if (!selectedReport)
            createSavedFilter();
        if (pageArgs.contains(QStringLiteral("typeParam"))) {
            const auto type = db::SavedFilterFilterType(pageArgs.value(QStringLiteral("typeParam")).toInt());
            selectReportType(ReportType::getReportTypeFromFilterType(type));
            selectedReport->setFilterType(type);
        }
        if (hasInitFilter)
            selectedReport->setFilter(initFilter);
        saveReportWidget->setSavedFilter(selectedReport);
        const auto filter = selectedReport->getFilter();
        updateProvidersFromFilter(filter ? *filter : db::SavedFilterFilter(0));
    }
    if (selectedReport || !hasInitFilter)
        selectReport(selectedReport);
    if (toolBar)
        toolBar->updateToolBar();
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
    connect(ui->reportTypesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { onReportTypeSelected(); });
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
    providers[provider->reportType()] = provider;
    try {
        provider->initialize();
    } catch (const std::exception& error) {
        showProblem(warningText(error));
    }
    if (reportTypesBuilt)
        appendReportType(provider);
}

void ReportDialog::addBuiltInReportProviders()
{
    const auto add = [this](auto* made) { addReportProvider(std::shared_ptr<IReportProvider>(made)); };
    const auto args = std::make_tuple(attendanceService, entityManager, authContext, settingsCache, context);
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
    for (const auto& provider : qAsConst(providers)) {
        if (!provider) {
            qCWarning(lcPorvaneCore) << "invalid report provider";
            continue;
        }
        appendReportType(provider);
    }
    reportTypesBuilt = true;
}

void ReportDialog::appendReportType(const std::shared_ptr<IReportProvider>& provider)
{
    ui->reportTypesComboBox->addItem(QIcon(), provider->name(), int(provider->reportType()));
}

std::shared_ptr<IReportProvider> ReportDialog::getSelectedReportProvider() const
{
    if (ui->reportTypesComboBox->currentIndex() < 0)
        return nullptr;
    return providers.value(getSelectedReportType());
}

common::ReportTypes ReportDialog::getSelectedReportType() const
{
    return common::ReportTypes(ui->reportTypesComboBox->currentData().toInt());
}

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
        shown = provider->initParamProviders(this, paramProviders);
    } catch (const std::exception& error) {
        showProblem(warningText(error));
        return;
    }
    placeParamProviders(shown);
    setMaximumHeight(10);
    update();
    setMaximumHeight(65526);
    if (!updating && isInitialized())
        updateReportFilter();
}

void ReportDialog::placeParamProviders(const IReportProvider::ParamProviders& shown)
{
    QVBoxLayout* columns[] = {ui->firstColumn, ui->secondColumn, ui->thirdColumn};
    const auto columnOf = [&](IReportParamProvider* provider) {
        return columns[qBound(0, provider->preferredColumn(), 2)];
    };
    for (const auto& entry : shown)
        columnOf(entry.second)->removeWidget(entry.second->asWidget());
    QSet<ReportParamCategories> stale;
    for (auto it = paramProviders.cbegin(); it != paramProviders.cend(); ++it)
        stale << it.key();
    for (const auto& [category, provider] : shown) {
        const bool known = paramProviders.contains(category);
        stale.remove(category);
        QVBoxLayout* column = columnOf(provider);
        column->insertWidget(column->count(), provider->asWidget(), provider->verticalStretch());
        provider->initConnections();
        if (!known) {
            if (auto* base = dynamic_cast<ReportParamProviderBase*>(provider)) {
                connect(base->meta, &IReportParamProviderMeta::filterUpdated, this, [this] {
                    if (!updating)
                        updateReportFilter();
                });
            }
        }
        paramProviders[category] = provider;
    }
    for (const ReportParamCategories category : qAsConst(stale)) {
        IReportParamProvider* provider = paramProviders.take(category);
        if (provider && provider->asWidget())
            provider->asWidget()->deleteLater();
    }
    for (QVBoxLayout* column : columns)
        column->setSpacing(6);
}

// -- parameters --

QString ReportDialog::buildRequest(common::WorktimeReportParams& params, common::ExportFormats& formats) const
{
    const auto provider = getSelectedReportProvider();
    if (!provider)
        return QString();
    formats = ImportExportHelper::initDefaultFormats(adminPreferenceCache, settingsCache);
    try {
        provider->setReportTypeInParams(params);
        provider->buildReportParams(params);
        provider->buildReportFormats(formats);
    } catch (const std::exception& error) {
        return warningText(error);
    }
    return QString();
}

common::WorktimeReportParams ReportDialog::buildReportParams() const
{
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    buildRequest(params, formats);
    return params;
}

void ReportDialog::updateProvidersFromFilter(const db::SavedFilterFilter& filter)
{
    const int workdays = settingsCache->hasKey(db::SettingsDataKey::WorkingDays)
        ? settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt()
        : 0;
    const QString nameFormat = settingsCache->hasKey(db::SettingsDataKey::NameDisplayFormat)
        ? settingsCache->getValue(db::SettingsDataKey::NameDisplayFormat).toString()
        : QString();
    try {
        const auto params = common::WorktimeReportParams::fromFilter(filter, entityManager, workdays, QDateTime());
        const auto formats = common::ExportFormats::initFromSavedFilter(filter, nameFormat);
        const common::ReportTypes type =
            int(params.reportType_) == 0 ? getSelectedReportType() : common::ReportTypes(params.reportType_);
        selectReportType(type);
        if (const auto provider = getSelectedReportProvider())
            provider->updateParamProviders(params, formats);
    } catch (const std::exception& error) {
        showProblem(warningText(error));
    }
}

void ReportDialog::updateReportFilter()
{
    const auto provider = getSelectedReportProvider();
    if (!selectedReport || !provider || !canEditReport(selectedReport))
        return;
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    if (const QString problem = buildRequest(params, formats); !problem.isEmpty()) {
        showProblem(problem);
        return;
    }
    selectedReport->setFilterType(ReportType::getFilterTypeFromReportType(provider->reportType()));
    selectedReport->initFilter();
    const auto stored = selectedReport->getFilter();
    if (!stored) {
        qCDebug(lcPorvaneCore) << "No filter for some reason";
        return;
    }
    std::optional<db::SavedFilterFilter> copy = *stored;
    params.toFilter(copy);
    formats.toFilter(copy);
    copy->initReportGeneral()->setIsBatchExport(context == common::IReportDialog::BatchExport);
    selectedReport->setFilter(copy);
    refreshRow(selectedReport);
    if (selectedReport->getId() > 0)
        changedReportIds << selectedReport->getId();
    if (toolBar)
        toolBar->updateToolBar();
}

void ReportDialog::refreshRow(const SavedFilterPtr& report)
{
    if (!savedReportsModel)
        return;
    const QModelIndex index = savedReportsModel->indexOfEntity(report);
    if (index.isValid())
        emit savedReportsModel->dataChanged(index, index);
}

// -- accepting and exporting --

bool ReportDialog::accepting()
{
    const auto provider = getSelectedReportProvider();
    if (!provider || !provider->isAccepting())
        return false;
    if (context == common::IReportDialog::SavedReportEditor && !saveReport())
        return false;
    const QStringList duplicates = duplicateNames();
    if (duplicates.isEmpty())
        return DialogBase::accepting();
    // The names are typed text in a rich text.
    QStringList lines;
    for (const QString& name : duplicates)
        lines << name.toHtmlEscaped();
    if (lines.size() > ListedNames) {
        lines = lines.mid(0, ListedNames - 1);
        lines << tr("And %1 more...").arg(duplicates.size() - (ListedNames - 1));
    }
    const QString head = duplicates.size() == 1 ? tr("This report name is already in use:")
                                                : tr("These report names are already in use:");
    ModalMessageBox::ask(this, QMessageBox::Warning, tr("Invalid report name"),
                         head + QStringLiteral("<br>") + lines.join(QStringLiteral("<br>")), QMessageBox::Ok);
    return false;
}

QStringList ReportDialog::duplicateNames() const
{
    QSet<QString> seen;
    QSet<QString> twice;
    for (const auto& report : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current)) {
        if (seen.contains(report->getName()))
            twice << report->getName();
        seen << report->getName();
    }
    QStringList names(twice.begin(), twice.end());
    names.sort();
    return names;
}

void ReportDialog::onExportClicked()
{
    ui->validationLabel->clear();
    const auto provider = getSelectedReportProvider();
    if (!provider || !provider->isAccepting())
        return;
    if (ReportType::isShownInWindow(provider->reportType())) {
        openReportWindow();
        return;
    }
    if (getSaveFileName(provider->fileType()))
        exportReport();
}

// The window outlives the dialog: it reads its data through its fetcher, in
// an entity manager of its own.
bool ReportDialog::openReportWindow()
{
    const auto provider = getSelectedReportProvider();
    if (!provider || !accepting())
        return false;
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    if (const QString problem = buildRequest(params, formats); !problem.isEmpty()) {
        showProblem(problem);
        return false;
    }
    const auto fetcher = std::make_shared<common::WorktimeDataFetcher>(attendanceService, params, formats,
                                                                       authContext->getCallerContext());
    auto entities = std::make_shared<EntityManager>();
    entities->setAsOwnerOfEntities(true);
    PageContainerWidget* window = nullptr;
    try {
        window = ReportType(provider->reportType()).createReportWindow(fetcher, entities);
    } catch (const std::exception& error) {
        qCWarning(lcPorvaneCore) << "Report window not opened:" << error.what();
    }
    if (!window) {
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Report"),
                             tr("This report cannot be shown: no report window is installed for it."), QMessageBox::Ok);
        return false;
    }
    window->show();
    return true;
}

bool ReportDialog::getSaveFileName(common::FileResult::FileType type)
{
    const QString proposed = selectedReport ? selectedReport->getName() : QStringLiteral("ReportName");
    saveFilePath = fileDialogHandler->getSaveFileName(type, this, proposed);
    if (saveFilePath.isEmpty())
        return false;
    if (type == common::FileResult::FileType::Folder) {
        QDir().mkpath(saveFilePath);
        return true;
    }
    return openSaveFile();
}

// Only whether the path can be written: an existing file keeps its content
// until the export replaces it, and no empty file is left behind.
bool ReportDialog::openSaveFile()
{
    QFile probe(saveFilePath);
    const bool existed = probe.exists();
    if (probe.open(existed ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly)) {
        probe.close();
        if (!existed)
            probe.remove();
        return true;
    }
    ModalMessageBox::ask(this, QMessageBox::Warning, tr("Error"),
                         tr("Unable to open the selected file. Try another location or file."), QMessageBox::Ok);
    return false;
}

bool ReportDialog::exportReport()
{
    const auto provider = getSelectedReportProvider();
    if (!provider || !accepting())
        return false;
    common::WorktimeReportParams params;
    common::ExportFormats formats;
    if (const QString problem = buildRequest(params, formats); !problem.isEmpty()) {
        showProblem(problem);
        return false;
    }
    IReportProvider::ExportTask task;
    try {
        task = provider->getExportTask(params, formats, authContext);
    } catch (const std::exception& error) {
        showProblem(warningText(error));
        return false;
    }
    if (!task)
        return false;
    const std::weak_ptr<core::IMainWindow> window = mainWindow;
    const auto handler = fileDialogHandler;
    const QString path = saveFilePath;
    task->onFinished(
        [provider, window, handler, params, formats, path](QList<common::FileResult> files) {
            const auto main = window.lock();
            try {
                if (main)
                    provider->save(main, handler, params, formats, files, path);
            } catch (const std::exception& error) {
                qCWarning(lcPorvaneCore) << "Report not saved:" << error.what();
            }
        },
        true);
    task->onFailed(
        [provider, window, path](std::shared_ptr<qorb::common::AsyncTask> failed) {
            if (const auto main = window.lock())
                provider->onFailed(failed, main, path);
        },
        true);
    task->onCanceled([path](std::shared_ptr<qorb::common::AsyncTask>) { ImportExportHelper::removeSavedFile(path); },
                     true);
    taskRegistry->addTask(task, tr("Export: %1").arg(QFileInfo(path).fileName()),
                          tr("Use the folder icon to open the exported file"),
                          tr("The task did not finish properly, please try again!"), tr("Report is being generated."),
                          {core::TaskAction::openFileAction(path), core::TaskAction::openFileLocationAction(path)},
                          true, true, ExportPriority);
    return true;
}

// -- saved reports --

void ReportDialog::initSavedFilterSelector()
{
    if (context == common::IReportDialog::SavedReportEditor)
        return;
    toolBar = SmartToolBar::SmartToolBarFactory(ui->savedReportsToolbarFrame);
    toolBar->addToolButton(
        uihelper::Add, tr("New"), [this] { createSavedFilter(); }, [] { return std::optional<QString>(); });
    toolBar->addToolButton(
        uihelper::Delete2, tr("Delete"), [this] { removeSavedFilter(); }, [this] { return deleteRefusal(); });
    toolBar->addToolButton(
        uihelper::Revert, tr("Revert"), [this] { revertSavedFilter(); }, [this] { return revertRefusal(); });
    ui->savedReportsListView->setModel(savedReportsModel);
    ui->savedReportsListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->savedReportsListView->setEditTriggers(QAbstractItemView::DoubleClicked);
    initRowButtons();
    connect(ui->savedReportsListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        onSavedFilterSelected();
        toolBar->updateToolBar();
    });
}

std::optional<QString> ReportDialog::deleteRefusal() const
{
    if (!selectedReport)
        return tr("The selected report cannot be deleted");
    if (!canEditReport(selectedReport))
        return tr("No full access to the selected report");
    if (automatedReportIds.contains(selectedReport->getId()))
        return tr("The selected report is used in an automated report");
    return std::nullopt;
}

std::optional<QString> ReportDialog::revertRefusal() const
{
    if (!selectedReport)
        return tr("The selected report cannot be reverted");
    if (selectedReport->getId() <= 0)
        return tr("Newly created reports cannot be reverted");
    if (!changedReportIds.contains(selectedReport->getId()))
        return tr("The selected report has no changes");
    return std::nullopt;
}

void ReportDialog::initRowButtons()
{
    auto* pin = new core::ButtonDelegateWidget(uihelper::Pin, core::ButtonDelegateWidget::Push, this);
    pin->setVisibilityRule([this](const QModelIndex& index) {
        const auto report = asReport(savedReportsModel->getEntity(index));
        return report && !isPinned(report);
    });
    connect(pin, &core::ButtonDelegateWidget::clicked, this,
            [this](const QModelIndex& index) { setPinned(index, true); });
    auto* unpin = new core::ButtonDelegateWidget(uihelper::Unpin, core::ButtonDelegateWidget::Push, this);
    unpin->setVisibilityRule([this](const QModelIndex& index) {
        const auto report = asReport(savedReportsModel->getEntity(index));
        return report && isPinned(report);
    });
    connect(unpin, &core::ButtonDelegateWidget::clicked, this,
            [this](const QModelIndex& index) { setPinned(index, false); });
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {pin, unpin}}}, this);
    delegate->setSizeHint(QSize(200, 42));
    ui->savedReportsListView->setItemDelegateForColumn(0, delegate);
    connect(savedReportsModel, &core::EntityModel::rowAccessed, ui->savedReportsListView,
            [this](QModelIndex parent, int row) {
                uihelper::details::openPersistentEditorLater(ui->savedReportsListView,
                                                             savedReportsModel->index(row, 0, parent));
            });
}

// Only marked: the dashboard changes when the dialog is saved.
void ReportDialog::setPinned(const QModelIndex& index, bool pinned)
{
    const auto report = asReport(savedReportsModel->getEntity(index));
    if (!report)
        return;
    pinStates[report->getId()] = pinned;
    if (report->getId() > 0)
        changedReportIds << report->getId();
    emit savedReportsModel->dataChanged(index, index);
    toolBar->updateToolBar();
}

void ReportDialog::initSaveReport()
{
    saveReportWidget = new SaveReportWidget(entityManager, authContext, adminPreferenceCache, this);
    ui->saveWidgetWrapper->layout()->addWidget(saveReportWidget);
    saveReportWidget->setPinVisible(context == common::IReportDialog::SavedReportEditor);
    ui->saveWidgetWrapper->hide();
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
    for (const auto& report : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current))
        loadedPinStates[report->getId()] = isPinned(report);
    pinStates = loadedPinStates;
}

bool ReportDialog::isPinned(const SavedFilterPtr& report) const
{
    if (pinStates.contains(report->getId()))
        return pinStates.value(report->getId());
    return DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, keyOf(report));
}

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
    if (!savedReportsModel)
        return;
    updating = true;
    try {
        const QModelIndexList rows = ui->savedReportsListView->selectionModel()->selectedRows(0);
        selectedReport = rows.isEmpty() ? nullptr : asReport(savedReportsModel->getEntity(rows.first()));
        saveReportWidget->setSavedFilter(selectedReport);
        canEditSelectedReport = selectedReport && canEditReport(selectedReport);
        ui->saveWidgetWrapper->setVisible(selectedReport && canEditSelectedReport);
        ui->saveReportPlaceholder->setVisible(!selectedReport);
        const auto filter = selectedReport ? selectedReport->getFilter() : decltype(selectedReport->getFilter())();
        updateProvidersFromFilter(filter ? *filter : db::SavedFilterFilter(0));
    } catch (const std::exception& error) {
        showProblem(warningText(error));
    }
    updating = false;
}

void ReportDialog::selectReport(const SavedFilterPtr& report)
{
    if (context == common::IReportDialog::SavedReportEditor || !savedReportsModel)
        return;
    QItemSelectionModel* selection = ui->savedReportsListView->selectionModel();
    selection->clearSelection();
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
    if (!SaveReportWidget::hasFullAccess(*authContext))
        report->setIsPrivate(true);
    updateReportFilter();
    if (context == common::IReportDialog::BatchExport)
        savedReportsModel->addEntity(report);
    pinStates[report->getId()] = false;
    creationIds[report] = report->getId();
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
    const auto removed = selectedReport;
    pinStates.remove(removed->getId());
    SavedFilterPtr next;
    if (savedReportsModel) {
        const QModelIndex index = savedReportsModel->indexOfEntity(removed);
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
        if (const auto own = entityManager->getById<db::AdminGroup>(group->getId(), EntityQueryMethod::Current))
            selectedReport->addAdminGroup(own);
    }
    const auto filter = loaded->getFilter();
    selectedReport->setFilter(filter ? std::optional<db::SavedFilterFilter>(*filter) : std::nullopt);
    changedReportIds.remove(selectedReport->getId());
    pinStates[selectedReport->getId()] = loadedPinStates.value(selectedReport->getId(), false);
    refreshRow(selectedReport);
    toolBar->updateToolBar();
    onSavedFilterSelected();
}

bool ReportDialog::saveReport()
{
    if (!selectedReport)
        return false;
    for (const auto& other : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current)) {
        if (other != selectedReport && other->getName() == selectedReport->getName()) {
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("Invalid report name"),
                                 tr("Report name is already being used"), QMessageBox::Ok);
            return false;
        }
    }
    Validator* validator = getValidator();
    validator->clearErrors();
    validator->clearValidationRules();
    validator->addValidationRule(std::make_shared<RegexValidationRule>(
        saveReportWidget->nameEdit(), common::RegexValidation::REGEX_CUSTOM_1_100, false,
        tr("The saved report must have a name between 1 and 100 characters."), false, 0));
    if (!validator->validate(true) || !checkOperatorsForSaving())
        return false;
    const auto before = snapshotEntityManager
        ? snapshotEntityManager->getById<SavedFilter>(selectedReport->getId(), EntityQueryMethod::Current)
        : nullptr;
    const QString oldKey = DashboardShortcutHelper::createFilterShortcutKey(before, QString());
    updateReportFilter();
    DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, oldKey);
    const auto filter = selectedReport->getFilter();
    const auto provider = getSelectedReportProvider();
    if (saveReportWidget->isPinChecked() && filter && provider)
        DashboardShortcutHelper::addShortcut(
            *adminPreferenceCache, keyOf(selectedReport), selectedReport->getName(), provider->name(),
            common::PageShortcut(typeid(common::IBasicReportsPage), uihelper::wrapPageFilter(*filter)));
    return true;
}

namespace {

// The departments an operator administers, as his privileges give them.
common::DepartmentAdministratorAccess accessOf(const std::shared_ptr<db::Administrator>& admin)
{
    common::DepartmentAdministratorAccess access;
    for (const auto& group : admin->getAdminGroups(EntityQueryMethod::Current))
        access.allDepartments_ = access.allDepartments_ || group->getHasAllPrivileges();
    if (access.allDepartments_)
        return access;
    for (const auto& [department, link] : admin->getAdministeredDepartments<1>(EntityQueryMethod::Current))
        access.departments_[department->getId()] = int(link->getAccessLevel());
    return access;
}

} // namespace

bool ReportDialog::checkOperatorsForSaving()
{
    if (selectedReport->getIsPrivate())
        return true;
    const common::DepartmentAdministratorAccess reference = authContext->getDepartmentAccess();
    const common::WorktimeReportParams params = buildReportParams();
    const auto users = params.getUsersOrderedById(entityManager);
    const auto withoutAccess = [&](const common::DepartmentAdministratorAccess& access) {
        return access.getDatesWithoutReadAccessByUsers(users, params.startDate_, params.endDate_,
                                                       common::AdminAccessLevelFlag::BasicReportsPage, false);
    };
    const auto referenceMap = withoutAccess(reference);
    QList<std::shared_ptr<db::Administrator>> others;
    for (const auto& group : saveReportWidget->getAffectedAdminGroups()) {
        for (const auto& admin : group->getAdministrators(EntityQueryMethod::Current)) {
            const auto access = accessOf(admin);
            if (others.contains(admin) || access == reference)
                continue;
            if (withoutAccess(access) != referenceMap)
                others << admin;
        }
    }
    if (others.isEmpty())
        return true;
    const QString name = others.first()->getFullName();
    const bool one = others.size() == 1;
    const QString subject =
        one ? tr("%1 has").arg(name) : tr("%1 and %2 more operators have").arg(name).arg(others.size() - 1);
    const QString they = one ? tr("This operator") : tr("These operators");
    ModalMessageBox::Request question{
        QMessageBox::Question, this, tr("Different access levels"),
        tr("%1 no access to one or more users in the selected time interval. %2  will be able to see the saved "
           "report, but will not be able to see the worktime data in the time intervals without access. Do you "
           "wish to continue?")
            .arg(subject, they),
        QMessageBox::Yes | QMessageBox::No};
    question.textFormat = Qt::PlainText; // an operator's stored name
    return ModalMessageBox::exec(question) == QMessageBox::Yes;
}

std::shared_ptr<common::DataSet> ReportDialog::createDatasetForSavedReport()
{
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
        changes->waitForPersistentIds(PersistentIdWaitMs, {}, this);
        savePinnedStates(removed, *storedIds);
    });
    return task;
}

void ReportDialog::savePinnedStates(const QList<SavedFilterPtr>& removed, const QMap<int, int>& storedIds)
{
    if (context == common::IReportDialog::SavedReportEditor)
        return;
    for (const auto& report : removed) {
        if (const auto loaded = loadedEntityManager->getById<SavedFilter>(report->getId(), EntityQueryMethod::Current))
            DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, keyOf(loaded));
    }
    for (const auto& report : entityManager->getAll<SavedFilter>(EntityQueryMethod::Current)) {
        const int pinId = creationIds.contains(report) ? creationIds.value(report) : report->getId();
        if (const auto loaded = loadedEntityManager->getById<SavedFilter>(pinId, EntityQueryMethod::Current))
            DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, keyOf(loaded));
        const auto filter = report->getFilter();
        const auto provider =
            filter ? providers.value(ReportType::getReportTypeFromFilterType(report->getFilterType())) : nullptr;
        if (!pinStates.value(pinId, false) || !filter || !provider)
            continue;
        const int storedId = storedIds.value(pinId, report->getId());
        if (storedId <= 0) {
            qCWarning(lcPorvaneCore) << "Saved report" << report->getName() << "has no stored id yet: not pinned";
            continue;
        }
        db::SavedPage page = uihelper::wrapPageFilter(*filter);
        page.initPageData()->initSavedFilter()->setLinkedId(storedId);
        DashboardShortcutHelper::addShortcut(*adminPreferenceCache, keyOf(report), report->getName(), provider->name(),
                                             common::PageShortcut(typeid(common::IBasicReportsPage), page));
    }
}

} // namespace sarvik::client

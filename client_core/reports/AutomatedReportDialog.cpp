/*
 * Lets an operator edit the rules that send or save reports on a schedule, with a list of rules
 * and the editors of the selected one. Data is loaded into the entity manager first, then models
 * and widgets are built on it; edits are written straight into the selected rule, and persist
 * sends the collected changes. loadingReport marks the time when the editors are being filled, so
 * that the handlers checking it ignore the change. OK runs a chain of checks that may stop for a
 * server's answer and start again through accept.
 */
#include "reports/AutomatedReportDialog.h"
#include "ui_AutomatedReportDialog.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/ISettingsCache.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "validation/ValidationHelper.h"
#include "widgets/InfoButton.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/PlaceholderTutorial.h"
#include "reports/ScheduleEditorWidget.h"
#include "widgets/SmartToolBar.h"
#include "reports/SavePathWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/ExceptionText.h"
#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/ISMTPSettingsDialog.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/AutomatedReportRuleAdminsRelation.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAutomatedReportRulesRelation.h"
#include "sarvik/db/ScheduledTask.h"
#include "sarvik/db/ScheduledTaskAutomatedReportRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QCollator>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace sarvik::client {

using common::EntityQueryMethod;
using common::ReportTypes;

namespace {

constexpr int NewButton = uihelper::Add2;
constexpr int DeleteButton = uihelper::Delete;
constexpr int ToggleButton = uihelper::Deactivate;
// An upper bound on the walk in missedReportDates; a schedule with short steps and an old start
// would otherwise run on for very long. Counts shown to the user therefore stop at 1000.
constexpr int MaxMissedDates = 1000;
constexpr int NewRuleLeadSeconds = 3600;
constexpr int NewRuleUnit = 6;
constexpr int SmallestScheduleUnit = 4;
constexpr int AccessLevelOfReports = 4;
constexpr int ShownOperators = 3;
constexpr int ShownAccessEntries = 6;
constexpr int ShownFixedDateNames = 3;

// Both the dialog's checks and the service split other recipients at the
// same separators; the info lines split a little more loosely, as typed.
QStringList recipientsOf(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[ ,;]"));
    return text.split(separators, Qt::SkipEmptyParts);
}

bool isEmailAddress(const QString& text)
{
    return common::RegexValidation::REGEX_EMAIL_OPTIONAL.exactMatch(text);
}

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons)
{
    // Plain text, because the questions quote rule names, paths and server messages; markup in one
    // of those is shown as typed instead of being rendered.
    return ModalMessageBox::exec({icon, parent, title, text, buttons, QMessageBox::NoButton, {}, {}, Qt::PlainText});
}

} // namespace

AutomatedReportDialog::AutomatedReportDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                             std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                             QList<db::SavedFilterFilterType> savedFilterTypes,
                                             const QMap<QString, QVariant>& dialogArgs, QWidget* parent)
    : DialogBase(std::move(bundle), std::move(taskService), dialogArgs, parent), ui(new Ui::AutomatedReportDialog),
      attendanceService(std::move(attendanceService)), fileDialogHandler(std::move(fileDialogHandler)),
      savedFilterTypes(std::move(savedFilterTypes)), dialogArgs(dialogArgs)
{
    // Checked through this, since the parameter of the same name has already been moved from and
    // is null here.
    Q_ASSERT(this->attendanceService);
    // Made now, as the typed dialog's signal object; the dialog emits none itself.
    signalObject();
}

AutomatedReportDialog::~AutomatedReportDialog()
{
    delete ui;
}

DialogBase::TaskPtr AutomatedReportDialog::loadData()
{
    const auto task =
        attendanceService->getDataForAutomatedReportDialog(savedFilterTypes, authContext->getCallerContext());
    // The handler is attached before the task is handed out. The models read the entity manager,
    // so initModels has to wait until this data has been loaded.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void AutomatedReportDialog::initModels()
{
    reportListModel = new core::EntityModel(entityManager, this);
    adminModel = new core::CheckableEntityModel(entityManager, this);
    adminModel->addSupplementaryColumn(
        db::EntityType::Administrator, 0,
        new core::EntityFieldColumn(tr("email"), db::Administrator::Email,
                                    core::AbstractFieldColumn::StringDisplayWithPlacholder(tr("No e-mail provided")),
                                    adminModel));
    populateModels();
}

void AutomatedReportDialog::populateModels()
{
    // Emptied before refilling, so that calling this again on fresh data does not leave the former
    // rows or ticks behind.
    reportListModel->clearItems();
    reportListModel->addEntities(entityManager->getAll<db::AutomatedReportRule>(EntityQueryMethod::Current));
    adminModel->clearChecked();
    adminModel->clearItems();
    adminModel->addEntities(entityManager->getAll<db::Administrator>(EntityQueryMethod::Current));
}

void AutomatedReportDialog::initUi()
{
    ui->setupUi(this);
    initStyles();
    initToolbar();
    initReportList();
    initDetails();
    initSavePathSelector();
    initTestEmailButton();
    // Preselection comes last: selecting a rule runs loadSelectedReport, which uses the toolbar,
    // the schedule editor and the save path widget created by the calls above. An id without a row
    // in the list is ignored.
    if (dialogArgs.contains(QStringLiteral("idParam"))) {
        const auto rule = entityManager->getById<db::AutomatedReportRule>(
            dialogArgs.value(QStringLiteral("idParam")).toInt(), EntityQueryMethod::Current);
        if (rule && reportListModel->indexOfEntity(rule).isValid())
            selectReport(rule);
    }
    // The toolbar was built while the combo box of saved reports was still empty, so it is
    // refreshed now that the box is filled.
    toolBar->updateToolBar();
}

void AutomatedReportDialog::initStyles()
{
    uihelper::setStyleProperty({ui->automatedReportsHeader, ui->detailsHeader}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->reportNameLabel, ui->savedReportLabel, ui->otherRecipientsLabel, ui->languageLabel},
                               "dialog-header", QStringLiteral("h3"));
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
}

void AutomatedReportDialog::initToolbar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    // Each condition gives the text of what stands in the way, or nothing when the button may be
    // used. noRule holds its own copy of noBatchExport, since both locals are gone once this
    // method returns.
    const auto noBatchExport = [this]() -> std::optional<QString> {
        if (ui->savedFilterComboBox->count() == 0)
            return tr("No available batch export");
        return std::nullopt;
    };
    const auto noRule = [this, noBatchExport]() -> std::optional<QString> {
        if (const auto reason = noBatchExport())
            return reason;
        if (!getSelectedReport())
            return tr("No automated report selected");
        return std::nullopt;
    };
    toolBar->addToolButton(
        NewButton, tr("new"), [this] { onNewReportClicked(); }, noBatchExport);
    toolBar->addToolButton(
        DeleteButton, tr("delete"), [this] { onDeleteReportClicked(); }, noRule);
    toolBar->addToolButton(
        ToggleButton, tr("disable"), [this] { onToggleReportClicked(); }, noRule);
}

void AutomatedReportDialog::initReportList()
{
    ui->reportList->setModel(reportListModel);
    ui->reportList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Setting a model gives the view a new selection model, so this connection has to follow
    // setModel; made earlier, it would not hear the selections of the new one.
    connect(ui->reportList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { loadSelectedReport(); });
}

void AutomatedReportDialog::initDetails()
{
    auto filters = entityManager->getAll<db::SavedFilter>(EntityQueryMethod::Current);
    // Sorted by the locale's rules without regard to case, so "alpha" stands before "Beta", where
    // a comparison by character code would put it after.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(filters.begin(), filters.end(),
              [&collator](const auto& a, const auto& b) { return collator.compare(a->getName(), b->getName()) < 0; });
    // The id goes in as item data: loadSelectedReport finds the row by it, and
    // getSelectedSavedFilter turns it back into the entity.
    for (const auto& filter : filters)
        ui->savedFilterComboBox->addItem(filter->getName(), filter->getId());
    ui->languageComboBox->addItem(tr("English"), common::Localizer::english);
    ui->languageComboBox->addItem(tr("Hungarian"), common::Localizer::hungarian);
    initEntitySelector();

    emailCopyInfoButton = new InfoButton(tr("The following e-mail addresses will also receive a copy"), this);
    senderInfoButton = new InfoButton(
        tr("The sender admin relevant for department access is the original owner of the report: %1"), this);
    ui->customEmailsLayout->addWidget(emailCopyInfoButton);
    ui->customEmailsLayout->addWidget(senderInfoButton);

    QString placeholderText = tr("Please select or create an automated report to edit its details");
    if (ui->savedFilterComboBox->count() == 0) {
        placeholderText = tr("There are no available batch exports to use in a report. Please make sure a batch "
                             "export is saved before setting up automated reports");
        ui->toolbarWrapper->setEnabled(false);
    }
    // Meant for the time when no rule is selected; methods that change the selection or the list
    // report it through notifyDataChanged.
    detailsPlaceholder = new PlaceholderTutorial(
        this, placeholderText, QString(), ui->detailsWrapper, [this] { return !getSelectedReport(); }, true);
    ui->masterDetailLayout->insertWidget(1, detailsPlaceholder, 1);

    ui->savedReportInfoWrapper->addWidget(
        new InfoButton(tr("Only batch exports are available in automated reports"), this));
    exportWarningButton = new InfoButton(tr("The selected report was not saved as a batch export."), this);
    exportWarningButton->setContext(InfoButton::Warning);
    ui->exportInfoWrapper->layout()->addWidget(exportWarningButton);

    scheduleEditor =
        new ScheduleEditorWidget(entityManager, this, static_cast<db::ScheduledTaskUnit>(SmallestScheduleUnit));
    ui->scheduleWrapper->addWidget(scheduleEditor);
    connect(scheduleEditor, &ScheduleEditorWidget::scheduleSettingsChanged, this,
            [this](std::shared_ptr<db::ScheduledTask> task) { updateNextDateTime(task); });
    // Connected after the combo boxes are filled: adding the first item makes it current, which
    // would already run the handlers. savePathWidget does not exist yet at this point either.
    connectEditors();
    detailsPlaceholder->notifyDataChanged();
}

void AutomatedReportDialog::initEntitySelector()
{
    adminSelector =
        new core::EntitySelector(adminModel, tr("Admins to send"), core::EntitySelector::WithSelectionList, this);
    ui->adminSelectorWrapper->layout()->addWidget(adminSelector);
}

void AutomatedReportDialog::connectEditors()
{
    connect(ui->otherEmailEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto rule = getSelectedReport();
        if (loadingReport || !rule)
            return;
        rule->setCustomEmailAddresses(text);
        updateEmailInfo();
    });
    connect(ui->languageComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        const auto rule = getSelectedReport();
        if (!loadingReport && rule)
            rule->setLanguage(ui->languageComboBox->currentData().toString());
    });
    connect(adminModel, &core::CheckableEntityModel::checkedChanged, this, [this] { onAdminsChecked(); });
    connect(ui->savedFilterComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { onSavedFilterChanged(); });
    // This handler also runs while a rule is being loaded; the text is then the rule's own name.
    // The check of savePathWidget covers the time before initSavePathSelector has created it.
    connect(ui->reportNameEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto rule = getSelectedReport();
        if (!rule)
            return;
        rule->setName(text);
        reportListModel->updateEntity(rule);
        if (savePathWidget)
            savePathWidget->setDefaultFilenamePattern(text);
    });
}

void AutomatedReportDialog::onAdminsChecked()
{
    const auto rule = getSelectedReport();
    if (loadingReport || !rule)
        return;
    // The relation is rebuilt from the ticks rather than adjusted by differences, so the ticked
    // set has to be complete whenever this runs; the half-filled states during loading are kept
    // out by loadingReport.
    rule->clearAdministrators();
    for (const auto& checked : adminModel->getCheckedEntities()) {
        if (const auto admin = std::dynamic_pointer_cast<db::Administrator>(checked))
            rule->addAdministrator(admin);
    }
}

void AutomatedReportDialog::onSavedFilterChanged()
{
    const auto rule = getSelectedReport();
    if (loadingReport || !rule)
        return;
    updateExportWarning();
    const auto filter = getSelectedSavedFilter();
    rule->clearSavedFilters();
    if (filter)
        rule->addSavedFilter(filter);
    rule->setIsDisabled(false);
    savePathWidget->initSavePath(rule->getSavePath());
    if (filter) {
        // Only the report type is used from these params, so an empty date will do. For
        // RawActivities the cache entry is switched off in the rule.
        const auto params = common::WorktimeReportParams::fromSavedFilter(filter, filter->getService(),
                                                                          settingsWorkdays(), QDateTime());
        if (params.reportType_ == ReportTypes::RawActivities)
            rule->setCreateCacheEntry(false);
    }
    savePathWidget->setSelectedSavedFilter(filter);
    updateEmailInfo();
}

void AutomatedReportDialog::initSavePathSelector()
{
    savePathWidget = new SavePathWidget(tr("Save path"), this, attendanceService, authContext, fileDialogHandler, this);
    ui->savePathWrapper->addWidget(savePathWidget);
    // Builds a slot out of a setter. The rule is looked up when the signal arrives, not when the
    // connection is made, so a value goes to the rule selected at that moment and is dropped when
    // there is none.
    const auto onRule = [this](auto write) {
        return [this, write](auto value) {
            if (const auto rule = getSelectedReport())
                write(*rule, value);
        };
    };
    connect(savePathWidget, &SavePathWidget::savePathChanged, this,
            onRule([](db::AutomatedReportRule& rule, const QString& path) { rule.setSavePath(path); }));
    connect(savePathWidget, &SavePathWidget::compressionChanged, this,
            onRule([](db::AutomatedReportRule& rule, bool value) { rule.setSaveSinglePackage(value); }));
    connect(savePathWidget, &SavePathWidget::suppressIfEmptyChanged, this,
            onRule([](db::AutomatedReportRule& rule, bool value) { rule.setSuppressIfEmpty(value); }));
    connect(savePathWidget, &SavePathWidget::overwriteIfExistsChanged, this,
            onRule([](db::AutomatedReportRule& rule, bool value) { rule.setOverwriteIfExists(value); }));
    connect(savePathWidget, &SavePathWidget::createCacheEntryChanged, this,
            onRule([](db::AutomatedReportRule& rule, bool value) { rule.setCreateCacheEntry(value); }));
}

void AutomatedReportDialog::initTestEmailButton()
{
    connect(ui->sendTestEmailButton, &QPushButton::clicked, this, [this] { openSmtpSettings(); });
}

void AutomatedReportDialog::openSmtpSettings()
{
    UIFactory::openDialog<common::ISMTPSettingsDialog>(this, {true}, [this](common::ISMTPSettingsDialog* dialog) {
        uihelper::runModal(dialog->dialog(), tr("SMTP Settings"));
    });
}

void AutomatedReportDialog::addLocks()
{
    using common::LockableResource;
    using common::ResourceLockType;
    lockManager.addLocks(
        {{{LockableResource::EntitySetKind, db::EntityType::AutomatedReportRule, -1}, ResourceLockType::Write},
         {{LockableResource::EntitySetKind, db::EntityType::ScheduledTask, -1}, ResourceLockType::Read},
         {{LockableResource::EntitySetKind, db::EntityType::Administrator, -1}, ResourceLockType::Read},
         {{LockableResource::EntitySetKind, db::EntityType::SavedFilter, -1}, ResourceLockType::Read}});
}

AutomatedReportDialog::RulePtr AutomatedReportDialog::getSelectedReport() const
{
    // The toolbar's conditions call this, and the toolbar is built before the list view has its
    // model, hence the null checks. Single selection makes the first index the only one.
    if (!reportListModel || !ui->reportList->selectionModel())
        return nullptr;
    const QModelIndexList selected = ui->reportList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<db::AutomatedReportRule>(reportListModel->getEntity(selected.first()));
}

std::shared_ptr<db::SavedFilter> AutomatedReportDialog::getSelectedSavedFilter() const
{
    const QVariant id = ui->savedFilterComboBox->currentData();
    // The data is invalid when no row is current, which is what setCurrentIndex brings about after
    // a findData without a match (-1).
    if (!id.isValid())
        return nullptr;
    return entityManager->getById<db::SavedFilter>(id.toInt(), EntityQueryMethod::Current);
}

AutomatedReportDialog::TaskEntityPtr AutomatedReportDialog::getSelectedSchedule() const
{
    const auto rule = getSelectedReport();
    return rule ? rule->getScheduledTask() : nullptr;
}

void AutomatedReportDialog::selectReport(const RulePtr& rule)
{
    if (!rule)
        return;
    // Cleared first so that the selection changes even if the rule is already the selected one;
    // that runs loadSelectedReport again and refills the editors from the rule. The run in
    // between, with nothing selected, returns early there.
    ui->reportList->selectionModel()->clearSelection();
    ui->reportList->selectionModel()->select(reportListModel->indexOfEntity(rule), QItemSelectionModel::Select);
}

void AutomatedReportDialog::selectSchedule(const TaskEntityPtr& task)
{
    if (task)
        selectReport(task->getAutomatedReportRule());
}

void AutomatedReportDialog::loadSelectedReport()
{
    // Done before the early returns, so that the buttons and the placeholder also follow a
    // selection that became empty.
    toolBar->updateToolBar();
    detailsPlaceholder->notifyDataChanged();
    const auto rule = getSelectedReport();
    if (!rule) {
        qCDebug(lcPorvaneCore) << "This report is invalid";
        return;
    }
    const auto task = rule->getScheduledTask();
    if (!task) {
        qCDebug(lcPorvaneCore) << "This scheduled task is invalid";
        return;
    }
    // Set only after the early returns, so that none of them can leave it on. Were it off, a
    // change signalled by clearChecked below would make onAdminsChecked empty the rule's
    // administrators before they are read back into the ticks.
    loadingReport = true;
    scheduleEditor->setSchedule(task);
    ui->reportNameEdit->setText(rule->getName());
    if (const auto filter = rule->getOneSavedFilter(common::ConstantPredicate::All)) {
        ui->savedFilterComboBox->setCurrentIndex(ui->savedFilterComboBox->findData(filter->getId()));
        savePathWidget->initSavePath(rule->getSavePath());
        savePathWidget->setSelectedSavedFilter(getSelectedSavedFilter());
    }
    adminModel->clearChecked();
    adminModel->setCheckedEntities(rule->getAdministrators(EntityQueryMethod::Current));
    ui->otherEmailEdit->setText(rule->getCustomEmailAddresses());
    ui->languageComboBox->setCurrentIndex(ui->languageComboBox->findData(rule->getLanguage()));
    updateDisableButton();
    // Called directly, because the handlers of the e-mail field and of the saved report combo box,
    // which would otherwise call it, return early during loading.
    updateEmailInfo();
    savePathWidget->initSavePath(rule->getSavePath());
    savePathWidget->setDefaultFilenamePattern(ui->reportNameEdit->text());
    savePathWidget->setSelectedSavedFilter(getSelectedSavedFilter());
    savePathWidget->setIsCompressed(rule->getSaveSinglePackage());
    savePathWidget->setSuppressIfEmpty(rule->getSuppressIfEmpty());
    savePathWidget->setOverwriteIfExists(rule->getOverwriteIfExists());
    savePathWidget->setCreateCacheEntry(rule->getCreateCacheEntry());
    savePathWidget->validatePath();
    updateExportWarning();
    loadingReport = false;
}

void AutomatedReportDialog::onNewReportClicked()
{
    const auto rule = entityManager->create<db::AutomatedReportRule>();
    const auto task = entityManager->create<db::ScheduledTask>();
    // Numbered after the rows in the list: with 2 rules present the new one is "Automated report
    // 3".
    rule->setName(tr("Automated report %1").arg(reportListModel->rowCount() + 1));
    rule->setSaveSinglePackage(true);
    rule->setCreateCacheEntry(false);
    // An hour ahead, so that missedReportDates finds the present time before the start and gives
    // no dates. Base and target begin equal.
    const QDateTime start = QDateTime::currentDateTime().addSecs(NewRuleLeadSeconds);
    task->setBaseDateTime(start);
    task->setTargetDateTime(start);
    task->setExecuteAllMissedTimes(true);
    task->setFrequency(1);
    task->setUnit(static_cast<db::ScheduledTaskUnit>(NewRuleUnit));
    // A rule runs again and again; the store knows no other kind for it.
    task->setRunType(db::ScheduledTaskRunType::Repeated);
    // Linked before the rule is listed and selected, because loadSelectedReport gives up on a rule
    // without a scheduled task.
    rule->setScheduledTask(task);
    // The new rule starts with the saved report the combo box shows at this moment, which may be
    // that of the rule selected before.
    if (const auto filter = getSelectedSavedFilter())
        rule->addSavedFilter(filter);
    reportListModel->addEntity(rule);
    selectReport(rule);
    // Runs once control is back in the event loop, after the click has been handled; with the
    // dialog as context it is dropped if the dialog is gone. loadingReport is off again by then,
    // so a changed index lets the combo box's handler write the language into the rule.
    QTimer::singleShot(0, this, [this] {
        ui->reportNameEdit->setFocus(Qt::OtherFocusReason);
        const int index = ui->languageComboBox->findData(common::Localizer::getLanguageKeyForCurrentLocale());
        if (index >= 0)
            ui->languageComboBox->setCurrentIndex(index);
    });
}

void AutomatedReportDialog::onDeleteReportClicked()
{
    const auto rule = getSelectedReport();
    if (!rule)
        return;
    const auto answer = ask(this, QMessageBox::Warning, tr("Deleting automated report rule"),
                            tr("Deleting an automated report rule will remove all associated email log entries too. "
                               "\n\nAre you sure you want to continue?"),
                            QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::No)
        return;
    // Taken off the list first, which also drops its row from the selection; the local pointer
    // keeps the rule for the steps that follow. Its scheduled task goes with it and is fetched
    // before the rule itself is removed.
    reportListModel->removeEntity(rule);
    if (const auto task = rule->getScheduledTask())
        task->remove();
    rule->remove();
    toolBar->updateToolBar();
    detailsPlaceholder->notifyDataChanged();
}

void AutomatedReportDialog::onToggleReportClicked()
{
    const auto rule = getSelectedReport();
    if (!rule)
        return;
    rule->setIsDisabled(!rule->getIsDisabled());
    reportListModel->updateEntity(rule);
    updateDisableButton();
}

void AutomatedReportDialog::updateDisableButton()
{
    QToolButton* button = toolBar->getToolButton(ToggleButton);
    if (!button)
        return;
    const auto rule = getSelectedReport();
    // The button names the action, not the state: a disabled rule offers "enable". With no rule
    // selected it reads "enable" too.
    const bool offNow = !rule || rule->getIsDisabled();
    button->setText(offNow ? tr("enable") : tr("disable"));
    uihelper::setStyleProperty(button, "category", offNow ? QStringLiteral("activate") : QStringLiteral("deactivate"),
                               true);
}

void AutomatedReportDialog::updateEmailInfo()
{
    // Splits at the same three characters as recipientsOf, with empty parts dropped, so "x, y;z"
    // gives three lines. This only marks bad entries; checkRuleFields refuses them at OK.
    static const QRegularExpression separators(QStringLiteral("(\\ |\\,|\\;)"));
    QStringList lines;
    for (const QString& address : ui->otherEmailEdit->text().split(separators, Qt::SkipEmptyParts)) {
        QString line = QStringLiteral(" • %1").arg(address);
        if (!isEmailAddress(address))
            line += tr(" (invalid email format)");
        lines << line;
    }
    emailCopyInfoButton->setText(tr("The following e-mail addresses will also receive a copy: \n")
                                 + lines.join(QLatin1Char('\n')));
    updateSenderInfo();
}

// The owner's access to departments decides what the other recipients get.
void AutomatedReportDialog::updateSenderInfo()
{
    const auto filter = getSelectedSavedFilter();
    if (!filter)
        return;
    const auto owner = filter->getAdmin(EntityQueryMethod::All);
    // Three cases: no owner left, an active owner and an inactive one. Only the active one gets
    // the check mark; in the other two the text tells that these recipients receive no report.
    if (!owner) {
        senderInfoButton->setContext(InfoButton::Warning);
        senderInfoButton->setText(tr("The original creator of the report is no longer available,\nso these email "
                                     "adresses will not receive report."));
    } else if (owner->getIsActive()) {
        senderInfoButton->setContext(InfoButton::Check);
        senderInfoButton->setText(tr("The operator used for department access for these \nrecipients is the original "
                                     "owner of the report: %1")
                                      .arg(owner->getFullName()));
    } else {
        senderInfoButton->setContext(InfoButton::Warning);
        senderInfoButton->setText(tr("The operator used for department access for these recipients is the original "
                                     "owner of the report: %1,\nbut it is inactive so these email recipients will no "
                                     "longer receive the report.")
                                      .arg(owner->getFullName()));
    }
}

void AutomatedReportDialog::updateExportWarning()
{
    const auto filter = getSelectedSavedFilter();
    if (!filter)
        return;
    // Missing settings or a missing general part count as not being a batch export, so the warning
    // shows. Without a saved report the method has already returned and the button stays as it
    // was.
    bool batchExport = false;
    if (const auto stored = filter->getFilter()) {
        if (const auto general = stored->getReportGeneral())
            batchExport = general->getIsBatchExport().value_or(false);
    }
    exportWarningButton->setVisible(!batchExport);
}

QList<QDateTime> AutomatedReportDialog::missedReportDates(const TaskEntityPtr& task)
{
    QList<QDateTime> dates;
    const QDateTime now = QDateTime::currentDateTime();
    // A start still ahead means that nothing can have been missed; a missing task is treated
    // alike.
    if (!task || now < task->getBaseDateTime())
        return dates;
    QDateTime t = task->getBaseDateTime();
    // The start itself counts as the first date. With steps of one day and a start 2.5 days ago
    // the list holds the dates 2.5, 1.5 and 0.5 days back; the next one lies in the future and
    // ends the loop. An invalid date from the helper ends it too.
    while (t.isValid() && t < now && dates.size() < MaxMissedDates) {
        dates << t;
        t = common::DateTimeHelper::getNextScheduledDateTime(t, t, task->getFrequency(), int(task->getUnit()),
                                                             task->getLastDayOfMonth(), 1, nullptr);
    }
    return dates;
}

int AutomatedReportDialog::missedReportCount(const TaskEntityPtr& task)
{
    return missedReportDates(task).size();
}

void AutomatedReportDialog::updateNextDateTime(const TaskEntityPtr& task)
{
    const auto dates = missedReportDates(task);
    // The suffix appears only when the target date is marked as changed; the tooltip lists the
    // dates either way.
    const bool missed = task && task->isTargetDateTimeDirty() && !dates.isEmpty();
    scheduleEditor->setAdditionalInfo(missed ? tr(" - Missed %1").arg(dates.size()) : QString());
    if (dates.isEmpty()) {
        scheduleEditor->setToolTip(tr("There are no missed report dates."));
        return;
    }
    QString tip = tr("Missed report dates: \n");
    for (const QDateTime& date : dates)
        tip += QStringLiteral("\n %1").arg(date.toString(QStringLiteral("yyyy.MM.dd. (hh:mm)")));
    scheduleEditor->setToolTip(tip);
}

int AutomatedReportDialog::settingsWorkdays() const
{
    const auto key = db::SettingsDataKey::WorkingDays;
    return settingsCache && settingsCache->hasKey(key) ? settingsCache->getValue(key).toInt() : 0;
}

DialogBase::TaskPtr AutomatedReportDialog::persist()
{
    const auto changes = entityManager->getDataSetForPersist();
    // The kinds of entities and relations edited here are added by name. If the dialog starts to
    // edit a further kind, it needs its own line here besides the write into the rule.
    entityManager->addEntityChangesToDataSet<db::AutomatedReportRule>(changes);
    entityManager->addEntityChangesToDataSet<db::ScheduledTask>(changes);
    entityManager->addRelationChangesToDataSet<db::AutomatedReportRuleAdminsRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::ScheduledTaskAutomatedReportRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::SavedFilterAutomatedReportRulesRelation>(changes);
    return attendanceService->saveDataForAutomatedReportDialog(changes, authContext->getCallerContext());
}

QLabel* AutomatedReportDialog::getValidationLabel()
{
    return ui->validationLabel;
}

// Checks of OK

bool AutomatedReportDialog::accepting()
{
    // Marks from the former attempt go first. The order of the checks matters: fields and missed
    // dates of the rules, then the save paths, whose check returns false while the server is asked
    // and comes back through accept, and only then the questions on access and fixed dates. Those
    // two remember no answer, so placed before the paths they would be asked again on each round.
    ValidationHelper::removeValidationErrorStyle(ui->reportNameEdit);
    ValidationHelper::removeValidationErrorStyle(ui->otherEmailEdit);
    const auto rules = allRules();
    for (const auto& rule : rules) {
        if (!checkRuleFields(rule) || !checkMissedReports(rule))
            return false;
    }
    return checkSavePaths() && checkReadAccess() && checkFixedDates() && DialogBase::accepting();
}

QList<AutomatedReportDialog::RulePtr> AutomatedReportDialog::allRules() const
{
    return entityManager->getAll<db::AutomatedReportRule>(EntityQueryMethod::Current);
}

bool AutomatedReportDialog::hardError(const RulePtr& rule, QWidget* field, const QString& message)
{
    // The result is always false, so that a check can report and refuse in one return statement.
    // Selecting the rule brings up its editors, so the marked field shows the value complained
    // about.
    onError(message);
    ValidationHelper::applyValidationErrorStyle(field);
    selectReport(rule);
    return false;
}

bool AutomatedReportDialog::unreadableRule(const RulePtr& rule, const std::exception& error)
{
    return hardError(
        rule, ui->savedFilterComboBox,
        tr("The saved report of '%1' cannot be read: %2").arg(rule->getName(), QString::fromUtf8(error.what())));
}

bool AutomatedReportDialog::checkRuleFields(const RulePtr& rule)
{
    // The length is judged after simplified(), which trims the ends and joins runs of whitespace:
    // "  A  " counts as one character and is refused. The rule keeps the name as typed.
    if (!common::RegexValidation::REGEX_NAME_2_50.exactMatch(rule->getName().simplified()))
        return hardError(rule, ui->reportNameEdit, tr("Reports must have a name between 2 and 50 characters."));
    const QStringList addresses = recipientsOf(rule->getCustomEmailAddresses());
    for (const QString& address : addresses) {
        if (!isEmailAddress(address))
            return hardError(rule, ui->otherEmailEdit, tr("Invalid custom e-mail address: %1").arg(address));
    }
    // A report needs somewhere to go; one of the three is enough, so a rule with just a save path
    // passes.
    if (addresses.isEmpty() && rule->getAdministratorCount(common::ConstantPredicate::All) == 0
        && rule->getSavePath().isEmpty())
        return hardError(rule, ui->otherEmailEdit,
                         tr("Please provide at least one administrator, e-mail address or save path!"));
    return true;
}

bool AutomatedReportDialog::checkMissedReports(const RulePtr& rule)
{
    // value() gives false for a rule not yet in the map. A confirmed rule is not asked about again
    // when accept runs anew after a save path answer.
    if (confirmedMissedReports.value(rule))
        return true;
    const auto task = rule->getScheduledTask();
    // Dates count as missed only if the rule is to catch up on them and its start was changed; an
    // old, untouched start raises no question.
    const int missed =
        task && task->getExecuteAllMissedTimes() && task->isBaseDateTimeDirty() ? missedReportCount(task) : 0;
    if (missed == 0) {
        confirmedMissedReports.insert(rule, true);
        return true;
    }
    const auto answer =
        ask(this, QMessageBox::Question, tr("Missed reports"),
            tr("In '%1' with the current start date, %2 reports have been missed. These will be sent right after "
               "saving. Please review your start date, if the missing reports are not required.\n\nAre you sure you "
               "want to continue?")
                .arg(rule->getName())
                .arg(missed),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        // Yes moves the target back to the start date, which is the first of the missed dates.
        task->setTargetDateTime(task->getBaseDateTime());
        confirmedMissedReports.insert(rule, true);
        return true;
    }
    if (answer == QMessageBox::No) {
        // No works the other way round: the edited start is given up for the target date, and OK
        // stops so that the result can be looked at.
        task->setBaseDateTime(task->getTargetDateTime());
        selectReport(rule);
        // The editor shows the start it was given back.
        if (getSelectedSchedule() == task)
            scheduleEditor->setSchedule(task);
    }
    // Reached by No and Cancel; Cancel leaves both dates alone. The next OK examines the rule
    // again.
    confirmedMissedReports.insert(rule, false);
    return false;
}

// One path per call: its answer calls accept again, which checks the next.
bool AutomatedReportDialog::checkSavePaths()
{
    for (const auto& rule : allRules()) {
        // Only a changed, non-empty path that is not yet accepted is sent to the server. With two
        // such rules OK takes three passes: the first starts one check and returns false, its
        // answer calls accept and starts the other, and the third finds nothing left and returns
        // true.
        if (validatedSavePaths.value(rule) || rule->getSavePath().isEmpty() || !rule->isSavePathDirty())
            continue;
        validateSavePathOf(rule);
        return false;
    }
    return true;
}

void AutomatedReportDialog::validateSavePathOf(const RulePtr& rule)
{
    const auto task = attendanceService->validateSavePath(rule->getSavePath(), authContext->getCallerContext());
    // Both handlers carry a copy of the spinner without using it, so what it holds stays as long
    // as they do.
    const auto spinner = makeOverlaySpinnerOn(this, true, tr("Validating save paths"), false);
    task->onFinished(this, [this, rule, spinner](QPair<QString, bool> answer) { onSavePathAnswer(rule, answer); });
    task->onFailed(this, [this, rule, spinner](std::shared_ptr<qorb::common::AsyncTask> failed) {
        qCWarning(lcPorvaneCore) << "Save path check failed:"
                                 << qorb::common::describeException(failed->getStoredException());
        onSavePathCheckFailed(rule);
    });
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    // Started last, when both handlers and the managed task entry are in place, so that no answer
    // can arrive unheard.
    task->runUnmanaged();
}

void AutomatedReportDialog::onSavePathAnswer(const RulePtr& rule, const QPair<QString, bool>& answer)
{
    if (!answer.second) {
        const auto keep = ask(this, QMessageBox::Question, tr("Invalid save path"),
                              tr("The save path of an automated report (%1) is not valid. The reports won't be saved "
                                 "to the given location with these settings.\n\n%2\n\nAre you sure you want to "
                                 "continue?")
                                  .arg(rule->getName(), answer.first),
                              QMessageBox::Yes | QMessageBox::No);
        // A refusal leaves the rule out of validatedSavePaths and does not call accept, so the
        // dialog stays open and the next OK asks the server about this path again.
        if (keep != QMessageBox::Yes)
            return;
    }
    validatedSavePaths.insert(rule, true);
    // Resumes the OK that checkSavePaths had stopped; the checks run again from the first one.
    accept();
}

void AutomatedReportDialog::onSavePathCheckFailed(const RulePtr& rule)
{
    // Here the check itself failed, so nothing is known about the path. The user may still go on,
    // and the path then counts as checked just like a good one.
    const auto keep = ask(this, QMessageBox::Question, tr("Failed to validate paths"),
                          tr("Failed to validate save path of an automated rule (%1). It is unclear that the given "
                             "savepaths are valid or not, and report automation may fail. \n\n%2\n\nAre you sure you "
                             "want to continue?")
                              .arg(rule->getName(), rule->getSavePath()),
                          QMessageBox::Yes | QMessageBox::No);
    if (keep != QMessageBox::Yes)
        return;
    validatedSavePaths.insert(rule, true);
    accept();
}

QList<std::shared_ptr<db::Administrator>> AutomatedReportDialog::adminsWithoutAccess(const RulePtr& rule) const
{
    // The interval is worked out as for a run at this moment. If the saved report cannot be read
    // and this throws, checkReadAccess catches it and names the rule.
    const auto params = common::WorktimeReportParams::fromReportRule(rule, entityManager, settingsWorkdays(),
                                                                     QDateTime::currentDateTime());
    // These two types are left out of the access check, so no administrator is reported for them.
    if (params.reportType_ == ReportTypes::TruckActivity || params.reportType_ == ReportTypes::LogaEventsExport)
        return {};
    QList<std::shared_ptr<db::User>> users;
    for (const auto& user : entityManager->getAll<db::User>(EntityQueryMethod::Current)) {
        if (params.userIds_.contains(user->getId()))
            users << user;
    }
    QList<std::shared_ptr<db::Administrator>> lacking;
    for (const auto& admin : rule->getAdministrators(EntityQueryMethod::Current)) {
        const auto found = common::AuthorizationHelper::readOperator(*entityManager, admin->getUsername());
        // An operator that is not found is checked with an empty privilege set rather than
        // skipped.
        const auto access =
            common::getDepartmentAdministratorAccessLevel(found ? found->privileges : common::PrivilegeSet());
        // One date without access is enough to put the administrator on the list.
        if (!access
                 .getDatesWithoutReadAccessByUsers(users, params.startDate_, params.endDate_,
                                                   common::AdminAccessLevel(AccessLevelOfReports), false)
                 .isEmpty())
            lacking << admin;
    }
    return lacking;
}

bool AutomatedReportDialog::checkReadAccess()
{
    QStringList entries;
    int rulesLacking = 0;
    for (const auto& rule : allRules()) {
        QList<std::shared_ptr<db::Administrator>> lacking;
        try {
            lacking = adminsWithoutAccess(rule);
        } catch (const std::exception& error) {
            return unreadableRule(rule, error);
        }
        if (lacking.isEmpty())
            continue;
        ++rulesLacking;
        entries << tr("%1:").arg(rule->getName());
        QStringList operators;
        for (const auto& admin : lacking.mid(0, ShownOperators))
            operators << QStringLiteral("\t%1").arg(admin->getFullName());
        if (lacking.size() > ShownOperators)
            operators << tr("and %1 more operators").arg(lacking.size() - ShownOperators);
        // A rule adds a heading and, while fewer than 6 entries are there, a line of operators.
        // With 5 rules the first three fill entries 1 to 6 and the last two add only headings, 8
        // in all; the cut below takes off 2, which is then just the number of rules left out.
        if (entries.size() < ShownAccessEntries)
            entries << operators.join(QLatin1Char('\n'));
    }
    if (rulesLacking == 0)
        return true;
    if (entries.size() > ShownAccessEntries) {
        const int cut = entries.size() - ShownAccessEntries;
        entries = entries.mid(0, ShownAccessEntries);
        entries << tr("and %1 more automated reports").arg(cut);
    }
    const QString text =
        QStringLiteral("%1%2\n%3")
            .arg(tr("The following report rules have operators without read access to the full interval of the "
                    "selected report. These operator will receive the report, but will not see the worktime data in "
                    "the time intervals without access.\n"),
                 entries.join(QLatin1Char('\n')), tr("Do you wish to continue?"));
    return ask(this, QMessageBox::Question, tr("Missing access levels"), text, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

// A saved report without its settings cannot be read; the rule is named
// instead of the check failing out of OK.
bool AutomatedReportDialog::hasFixedDate(const RulePtr& rule) const
{
    const auto filter = rule->getOneSavedFilter(common::ConstantPredicate::All);
    if (!filter)
        return false;
    const auto dates = filter->getFilter()->getDateSelection();
    if (dates.isNull())
        return false;
    // An unset selection is not taken for a fixed date; only one that resolves to Absolute is.
    const std::optional<int> relative = dates->getRelativeDateSelection();
    return relative && common::RelativeInterval(*relative).interval_ == common::RelativeIntervals::Absolute;
}

bool AutomatedReportDialog::checkFixedDates()
{
    QStringList names;
    for (const auto& rule : allRules()) {
        try {
            if (hasFixedDate(rule))
                names << rule->getName();
        } catch (const std::exception& error) {
            return unreadableRule(rule, error);
        }
    }
    if (names.isEmpty())
        return true;
    QString listed = names.first();
    // Four names are all listed, since leaving out a single one would save no line. With 5 names
    // three are listed and "and 2 other reports" follows; with 2 the std::min below stops the loop
    // at the end of the list.
    const int shown = names.size() == ShownFixedDateNames + 1 ? names.size() : ShownFixedDateNames;
    for (int i = 1; i < std::min<int>(shown, names.size()); ++i)
        listed += QStringLiteral(",\n") + names.at(i);
    if (names.size() > ShownFixedDateNames + 1)
        listed += tr(",\nand %1 other reports").arg(names.size() - ShownFixedDateNames);
    return ask(this, QMessageBox::Warning, tr("Automated report with absolute date."),
               tr("The following automated reports set with fixed date:\n%1;\nWe recommend using relative date setting "
                  "with an automated report.\nAre you sure, you want to continue?")
                   .arg(listed),
               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

} // namespace sarvik::client

/*
 * Creates the three tabs of the operators page, keeps them from editing at the same time, and runs
 * the spreadsheet export, the import and the dialog of banned operators. The groups and worktime
 * tabs signal the start and end of an edit; setEditInProgress() passes this on to the other tabs
 * and keeps it in a flag that toolState() reads for the tool buttons. Export and import both begin
 * with the format selector; after it, import is left to ImportFlow, which calls back through the
 * functions from importSteps(). Tab pointers may be null and are checked before use.
 */
#include "settings/OperatorsPage.h"

#include "ClientLogging.h"
#include "ui_OperatorsPage.h"

#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/ITaskRegistry.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IBruteforceBannedOperatorsDialog.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/IOperatorGroupsTab.h"
#include "sarvik/common/ui/IOperatorWorktimeSettingsTab.h"
#include "sarvik/common/ui/IOperatorsTab.h"
#include "sarvik/common/ui/details/IOperatorGroupsTabMeta.h"
#include "sarvik/common/ui/details/IOperatorWorktimeSettingsTabMeta.h"
#include "sarvik/db/SavedPage.h"

#include <QDebug>
#include <QDialog>

namespace sarvik::client {

namespace {

using Codes = common::ImportExportErrorCodes;
using Format = common::IExportFormatSelectorDialog;

// An export lets the operator choose both date format and language, an import the language only.
const auto ExportFormatFields = Format::ExportContext(Format::DateFormatField | Format::LanguageField);
const auto ImportFormatFields = Format::LanguageField;

// A tab whose row the program lacks is left out, so that the page still opens.
template <typename I>
I* createTabIfBound(TabPageBase* page)
{
    // A failed creation becomes a log entry and a null pointer. Only exceptions derived from
    // std::exception are caught; others still leave the page's set-up.
    try {
        return UIFactory::createTab<I>(page, {});
    } catch (const std::exception& error) {
        qCWarning(lcSarvikClient).noquote() << "The operators page leaves out a tab:" << error.what();
        return nullptr;
    }
}

// The first critical finding of the check, in the order the operator is told.
QString criticalImportMessage(const common::ImportError& result)
{
    // The order of this list matters: it is the order in which the findings are told, so a file
    // with several of them is described by the earliest entry here.
    const QList<QPair<Codes, QString>> messages{
        {Codes::NoEndOfDocument, OperatorsPage::tr("Can't find the end of the document")},
        {Codes::DuplicatedItem, OperatorsPage::tr("There are duplicated names in the Username column")},
        {Codes::DuplicatedExternalId, OperatorsPage::tr("There are duplicated names in the external id column")},
        {Codes::DuplicatedEmailAddress,
         OperatorsPage::tr("There are duplicated e-mail addresses in the e-mail column")},
        {Codes::MoreThenOneCreatorColumns, OperatorsPage::tr("There are more than one Username columns!")},
        {Codes::MandatoryColumnMissing, OperatorsPage::tr("The Username and Group columns are mandatory")},
    };
    return ImportExportHelper::criticalImportMessage(result, messages);
}

} // namespace

// ImportFlow is built last and relies on the member order of the class: fileDialogHandler is
// declared before importFlow and so is already set. It is named through this-> because the
// parameter has been moved from. The functions from importSteps() capture this and use the
// settings service only when they are called.
OperatorsPage::OperatorsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::ISettingsAPIService> settingsService,
                             std::shared_ptr<common::IEntitySignalService> entitySignals,
                             std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                             const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::OperatorsPage),
      settingsService(std::move(settingsService)), entitySignals(std::move(entitySignals)),
      fileDialogHandler(std::move(fileDialogHandler)),
      importFlow(new ImportFlow(*this, mainWindow, taskRegistry, this->fileDialogHandler, importSteps()))
{
    Q_ASSERT(this->settingsService);
    Q_ASSERT(this->fileDialogHandler);
    // Read access is what opening the page takes; the import tool asks for full access separately
    // in initToolBar().
    if (!authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

OperatorsPage::~OperatorsPage()
{
    delete ui;
}

// Every visit starts on the first tab.
db::SavedPage OperatorsPage::serializeImpl()
{
    // Since the saved page holds a constant, initTabs() and initUi() can ignore the one they are
    // given.
    return db::SavedPage(0);
}

void OperatorsPage::initTabs(const db::SavedPage&)
{
    createTabs();
}

QTabWidget* OperatorsPage::getTabWidget() const
{
    return ui->tabWidget;
}

QHBoxLayout* OperatorsPage::getToolbarLayout()
{
    return ui->toolBar;
}

void OperatorsPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    InfoBar::createFor<common::IOperatorsPage>(adminPreferenceCache, mainWindow, ui->pageLayout, this,
                                               QStringLiteral("default"), 1, 0);
}

void OperatorsPage::createTabs()
{
    groupsTab = createTabIfBound<common::IOperatorGroupsTab>(this);
    operatorsTab = createTabIfBound<common::IOperatorsTab>(this);
    worktimeTab = createTabIfBound<common::IOperatorWorktimeSettingsTab>(this);
    // The operators tab is not in this list: it has no editing signals connected here and only
    // gets its tool bar switched by setEditInProgress(). The casts bring both pointers to their
    // common base, and a null pointer stays null through them.
    for (common::ITabBase* tab :
         {static_cast<common::ITabBase*>(groupsTab), static_cast<common::ITabBase*>(worktimeTab)}) {
        if (!tab)
            continue;
        QObject* editor = tab->signalObject();
        // The editor is captured along with the page, so that setEditInProgress() can tell which
        // tab sent the signal and leave that one enabled.
        const auto started = [this, editor] { setEditInProgress(true, editor); };
        const auto finished = [this, editor] { setEditInProgress(false, editor); };
        // The signals belong to the two meta classes and not to ITabBase, so the object's real
        // type decides which pair is connected. An object of neither type is left unconnected.
        if (auto* meta = qobject_cast<common::details::IOperatorGroupsTabMeta*>(editor)) {
            connect(meta, &common::details::IOperatorGroupsTabMeta::editingStarted, this, started);
            connect(meta, &common::details::IOperatorGroupsTabMeta::editingFinished, this, finished);
        } else if (auto* meta = qobject_cast<common::details::IOperatorWorktimeSettingsTabMeta*>(editor)) {
            connect(meta, &common::details::IOperatorWorktimeSettingsTabMeta::editingStarted, this, started);
            connect(meta, &common::details::IOperatorWorktimeSettingsTabMeta::editingFinished, this, finished);
        }
    }
}

// The tab that edits keeps going; the others and the tools wait for it.
void OperatorsPage::setEditInProgress(bool editing, QObject* editor)
{
    // Set before updateToolBar() at the end, because the buttons' state comes from toolState(),
    // which reads this flag.
    editInProgress = editing;
    if (operatorsTab)
        operatorsTab->setToolBarEnabled(!editing);
    // The editing tab is recognised by its signal object. If the groups tab starts an edit, the
    // worktime tab is disabled and the groups tab is not touched; the end of the edit enables the
    // worktime tab again.
    if (groupsTab && groupsTab->signalObject() != editor)
        groupsTab->enableEdit(!editing);
    if (worktimeTab && worktimeTab->signalObject() != editor)
        worktimeTab->enableEdit(!editing);
    updateToolBar();
}

std::optional<QString> OperatorsPage::toolState() const
{
    // The text is the reason why a tool must wait; an empty optional means that nothing stands in
    // its way.
    if (editInProgress)
        return tr("There is still another edit in operation.");
    return std::nullopt;
}

void OperatorsPage::initToolBar()
{
    // One function serves all the buttons, so a running edit holds back the ban list, export and
    // import alike.
    const auto state = [this] { return toolState(); };
    addToolButton(uihelper::Edit, tr("Banned operators"), [this] { openBannedOperators(); }, state, nullptr, false, {});
    addToolButton(uihelper::Export, tr("Export"), [this] { onExportClicked(); }, state, nullptr, false, {});
    // Import creates and updates operators, so read access to the page is not enough for it and
    // the button is left out altogether.
    if (authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                      db::AdminPrivilegeAccessLevel::FullAccess))
        addToolButton(uihelper::Operation13, tr("Import"), [this] { onImportClicked(); }, state, nullptr, false, {});
    updateToolBar();
}

void OperatorsPage::openBannedOperators()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IBruteforceBannedOperatorsDialog>(
        this, {}, [](common::IBruteforceBannedOperatorsDialog* dialog) {
            if (dialog)
                uihelper::runModal(dialog->dialog(), tr("Password protection banned operators"));
        });
}

void OperatorsPage::onExportClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, {false, ExportFormatFields},
        [this](common::IExportFormatSelectorDialog* dialog) { onExportFormatSelected(dialog); });
}

void OperatorsPage::onExportFormatSelected(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Export operators"));
    dialog->setMessage(
        tr("All operators will be exported to an Excel document. Select data formatting for the fields."));
    window->setModal(true);
    if (window->exec() != QDialog::Accepted)
        return;
    const common::ExportFormats formats = dialog->getFormat();
    // getOperatorIds() works through the tab's table view and replaces the selection there.
    // Without the operators tab the list of ids is empty.
    const QList<int> ids = operatorsTab ? operatorsTab->getOperatorIds() : QList<int>();
    const auto task = settingsService->exportOperators(ids, formats, authContext->getCallerContext(),
                                                       common::XlsxExportTheme::program(), false);
    // The path is asked for after the task has been created, and both go to the helper together.
    const QString path = fileDialogHandler->getSaveFileName(this, QStringLiteral("xlsx"), QString());
    ImportExportHelper::exportToXlsxInBackground(this, taskRegistry, task, path);
}

void OperatorsPage::onImportClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, {true, ImportFormatFields},
        [this](common::IExportFormatSelectorDialog* dialog) { onImportFormatSelected(dialog); });
}

void OperatorsPage::onImportFormatSelected(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Import operators"));
    window->setModal(true);
    if (window->exec() != QDialog::Accepted)
        return;
    // Taken by value while the dialog still exists; the handler below runs after its destruction
    // and must not reach back to it.
    const common::ExportFormats formats = dialog->getFormat();
    // The file dialog comes once the selector is gone.
    connect(
        window, &QObject::destroyed, this, [this, formats] { importFlow->start(formats); }, Qt::QueuedConnection);
}

ImportFlow::Steps OperatorsPage::importSteps()
{
    ImportFlow::Steps steps;
    // The check and the import take the same content and formats, so what confirmImport()
    // announces comes from the same input that the run then gets. The caller context is fetched
    // anew for each call.
    steps.check = [this](const QByteArray& content, const common::ExportFormats& formats) {
        return settingsService->canImportOperators(content, formats, authContext->getCallerContext());
    };
    steps.run = [this](const QByteArray& content, const common::ExportFormats& formats) {
        return settingsService->importOperators(content, formats, authContext->getCallerContext());
    };
    steps.criticalMessage = &criticalImportMessage;
    steps.confirm = [this](const common::ImportError& result) { return confirmImport(result); };
    steps.checkFailed = [](const TaskPtr& failed) {
        return withFailureReason(tr("The file could not be checked."), failed);
    };
    // 10 * 1024 * 1024 is 10485760 bytes.
    steps.maxBytes = MaxImportBytes;
    steps.succeeded = tr("Operators successfully imported.");
    steps.running = tr("Operators are being imported.");
    return steps;
}

bool OperatorsPage::confirmImport(const common::ImportError& result)
{
    // Chained arg() calls fill the lowest number first: with 3 updates and 2 creations the text
    // says that 3 operators will be updated and 2 created. Any answer other than Cancel lets the
    // import go on.
    return ModalMessageBox::ask(this, QMessageBox::Information, tr("Import"),
                                tr("%1 operators will be updated and %2 operators will be created.")
                                    .arg(result.updateCount_)
                                    .arg(result.createCount_),
                                QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Cancel;
}

} // namespace sarvik::client

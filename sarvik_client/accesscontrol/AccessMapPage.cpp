/*
 * Wraps the access map widget in a page and passes loading, saving, reloading and saved state on
 * to it. The order matters: initialize keeps the saved page, loadData builds the widget from it,
 * and initUi then places that widget in the layout. The widget reports export clicks and tool bar
 * changes through a separate signal object, which mapSignals fetches. Special cards open in a
 * dialog of their own, and an export runs in the background.
 */
#include "accesscontrol/AccessMapPage.h"
#include "ui_AccessMapPage.h"

#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/ISettingsCache.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAccessMapWidget.h"
#include "sarvik/common/ui/details/IAccessMapWidgetMeta.h"
#include "sarvik/common/ui/ISpecialCardsDialog.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QDialog>

namespace sarvik::client {

const common::XlsxExportTheme AccessMapPage::ExportTheme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                                         QStringLiteral("Halvek sp. k.")};

AccessMapPage::AccessMapPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IAccessControlAPIService> accessControl,
                             std::shared_ptr<common::IUploadAPIService> upload,
                             std::shared_ptr<common::ISettingsService> settings,
                             std::shared_ptr<core::IFileDialogHandler> fileDialogs, const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::AccessMapPage),
      accessControlService(std::move(accessControl)), uploadService(std::move(upload)),
      settingsService(std::move(settings)), fileDialogHandler(std::move(fileDialogs))
{
    // Leaves before the setting below is touched, so a visit without read access does not count as
    // having opened the map.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAccessMapPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess)) {
        setUnauthorized();
        return;
    }
    // Records once that the access map has been opened; nobody waits for it.
    if (!settingsCache->getValue(db::SettingsDataKey::AccessMapOpened).toBool())
        settingsService
            ->setValues({{db::SettingsDataKey::AccessMapOpened, true}}, authContext->getCallerContext(), false)
            ->runUnmanaged();
}

AccessMapPage::~AccessMapPage()
{
    // The form object is a plain pointer made in the constructor and has no other owner. The
    // destructor stands here because only this file includes the full type.
    delete ui;
}

void AccessMapPage::initialize(const db::SavedPage& saved)
{
    // Stored before the base takes over, because loadData has no parameter for it and needs the
    // saved component to build the widget.
    savedPage = saved;
    PageBase::initialize(saved);
}

AccessMapPage::TaskPtr AccessMapPage::loadData()
{
    const auto data = savedPage.getPageData();
    // A page without saved data gets an empty component, so the widget is always given one.
    const db::SavedComponent component = data ? *data : db::SavedComponent(0);
    // Full access makes the map editable; with read access it is shown but cannot be changed.
    const bool editable = authContext->requirePrivilege(common::Privilege::of<common::IAccessMapPage>(),
                                                        db::AdminPrivilegeAccessLevel::FullAccess);
    widget = UIFactory::createDockedWidget<common::IAccessMapWidget>(
        taskManager(), {static_cast<QWidget*>(this), editable, component, false});
    // The widget's own task is returned, so the page counts as loaded when the widget is. A
    // missing task is reported here with a text that names the widget.
    const TaskPtr task = requireTask(widget->loadData(), "the access map widget returned no task");
    task->onFinished(this, [this](TaskPtr) {
        // The docked set-up waits for the widget's data. Export clicks are connected only after
        // that, so no export can start from a map that has not loaded.
        widget->initializeDocked();
        connect(mapSignals(), &common::details::IAccessMapWidgetMeta::exportClicked, this,
                &AccessMapPage::onExportClicked);
    });
    return task;
}

common::details::IAccessMapWidgetMeta* AccessMapPage::mapSignals() const
{
    // The widget is reached through an interface, so its signals come from the object it names for
    // them. May be called only once loadData has created the widget.
    auto* meta = qobject_cast<common::details::IAccessMapWidgetMeta*>(widget->signalObject());
    Q_ASSERT(meta);
    return meta;
}

void AccessMapPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    InfoBar::createFor<common::IAccessMapPage>(adminPreferenceCache, mainWindow, ui->infoBarWrapper->layout(), this,
                                               QStringLiteral("default"), 1, 0);
    // Relies on loadData having run, since the widget is created there and is used without a
    // check.
    ui->layout->addWidget(widget->widget());
    connect(mapSignals(), &common::details::IAccessMapWidgetMeta::updateToolBar, this, [this] { updateToolBar(); });
}

void AccessMapPage::initToolBar()
{
    // Special cards need a privilege of their own. Full access to the map alone does not bring up
    // the button.
    if (!authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::PublishJokerCard),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        return;
    addToolButton(
        uihelper::FirstCard, tr("Special cards"), [this] { openSpecialCards(); },
        [] { return std::optional<QString>(); }, nullptr, false, {});
}

QHBoxLayout* AccessMapPage::getToolbarLayout()
{
    return ui->toolBar;
}

void AccessMapPage::openSpecialCards()
{
    // The dialog is refused while the map editor is open, so the operator finishes that work
    // before the card settings change.
    if (widget->isEditorOpen()) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Editing in progress"),
                               tr("Access map editing is in progress. Please finish editing before changing special "
                                  "card settings"),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    const QString title = tr("Special cards");
    // Changes pending on the page are saved or discarded before the dialog opens. The title is
    // copied into the lambda, which may run after this method has returned.
    UIFactory::openDialogAfterSaveOrDiscard<common::ISpecialCardsDialog>(this, {QMap<QString, QVariant>()},
                                                                         [title](common::ISpecialCardsDialog* dialog) {
                                                                             QDialog* window = dialog->dialog();
                                                                             window->setWindowTitle(title);
                                                                             window->setModal(true);
                                                                             window->exec();
                                                                         });
}

void AccessMapPage::onExportClicked()
{
    const auto formats = ImportExportHelper::initDefaultFormats(adminPreferenceCache, settingsCache);
    // The headers come from the widget as it stands now, so the export follows the rows and
    // columns that it currently offers.
    const auto task = accessControlService->exportAccessMap(QDateTime(), formats, widget->getSubjectHeaders(),
                                                            widget->getLocationHeaders(), ExportTheme,
                                                            authContext->getCallerContext());
    const QString path =
        fileDialogHandler->getSaveFileName(common::FileResult::FileType(0), this, QStringLiteral("AccessMapExport"));
    // Writing the file is left to the background helper, so the page stays usable during a large
    // export.
    ImportExportHelper::exportToXlsxInBackground(this, taskRegistry, task, path);
}

AccessMapPage::TaskPtr AccessMapPage::persist()
{
    // Before loadData there is no widget and nothing to save, so callers must accept a null task.
    return widget ? widget->persist() : nullptr;
}

AccessMapPage::TaskPtr AccessMapPage::reloadData()
{
    return widget ? widget->reloadData() : nullptr;
}

bool AccessMapPage::hasChanges() const
{
    // The edits are kept in the widget, so it gives the answer; the base is asked only while there
    // is no widget.
    return widget ? widget->hasChanges() : PageBase::hasChanges();
}

db::SavedPage AccessMapPage::serializeImpl()
{
    db::SavedPage page(0);
    // Without a widget the page is returned with no page data, which loadData turns into an empty
    // component when it is read back.
    if (widget)
        page.setPageData(widget->getSavedComponent());
    return page;
}

} // namespace sarvik::client

/*
 * Makes UI components from creator functions looked up by interface type, then ties their
 * lifetimes to Qt's destroyed signals and the main window. The header's templates erase the
 * arguments and call the Base functions here, which throw std::runtime_error when a type has no
 * creator or the creator yields null. Dialogs first reserve their type in openedDialogs; the
 * reservation hands that entry to the live dialog, whose destruction removes it. Undocked widgets
 * are listed in externalDockableWidgets from their successful initialisation until they are
 * destroyed. Dialogs and undocked widgets ask windowServices anew each time, so it must be set
 * before either is opened.
 */
#include "ui/UIFactory.h"

#include "CoreLogging.h"
#include "helpers/DialogOpener.h"
#include "ui/PageContainerWidget.h"
#include "session/IMainWindow.h"
#include "session/SarvikApplicationBase.h"
#include "session/details/IMainWindowMeta.h"
#include "text/ModalMessageBox.h"
#include "text/TypeNameOf.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/ITabPageBase.h"
#include "sarvik/db/SavedPage.h"

#include <QDebug>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace sarvik::client {

using sarvik::common::IDialogBase;
using sarvik::common::IDockableWidgetBase;
using sarvik::common::IPageBase;
using sarvik::common::ITabBase;
using sarvik::common::ITabPageBase;

std::unordered_map<std::type_index, UIFactory::PageCreator> UIFactory::pageBindings;
std::unordered_map<std::type_index, UIFactory::TabCreator> UIFactory::tabBindings;
std::unordered_map<std::type_index, UIFactory::DockableWidgetCreator> UIFactory::dockableWidgetBindings;
std::unordered_map<std::type_index, UIFactory::DialogCreator> UIFactory::dialogBindings;
// An entry stands for a request still waiting or a dialog alive; DialogReservation adds it and
// either releases it or leaves it to the dialog's destroyed handler.
QList<std::type_index> UIFactory::openedDialogs;
std::function<UIFactory::WindowServices()> UIFactory::windowServices;
std::unordered_map<std::type_index, std::vector<IDockableWidgetBase*>> UIFactory::externalDockableWidgets;

namespace {

// Uses find rather than operator[], so a failed request leaves no empty row behind. A row with an
// empty std::function counts as unbound, since calling it would throw a less telling
// std::bad_function_call.
template <typename Creator>
const Creator& creatorOf(const std::unordered_map<std::type_index, Creator>& bindings, std::type_index type,
                         const char* unboundText)
{
    const auto found = bindings.find(type);
    if (found == bindings.end() || !found->second)
        throw std::runtime_error(unboundText);
    return found->second;
}

template <typename Component>
Component* checkedCreation(Component* component, const char* kind)
{
    if (!component)
        throw std::runtime_error(std::string("The ") + kind + " creator made nothing");
    return component;
}

} // namespace

std::shared_ptr<IPageBase> UIFactory::createPageBase(std::type_index type, const sarvik::db::SavedPage& savedPage,
                                                     const qorb::any& args)
{
    IPageBase* created = checkedCreation(creatorOf(pageBindings, type, "Unbound Page requested")(args), "page");
    // Qt may destroy the widget first (with its window); the handle then
    // leaves it alone.
    auto widgetAlive = std::make_shared<bool>(true);
    // This deleter runs when the last handle goes, also when initialize() below throws. It reads
    // the shared flag before touching the page, because the pointer may dangle once Qt has
    // destroyed the widget.
    std::shared_ptr<IPageBase> page(created, [widgetAlive](IPageBase* page) {
        if (!*widgetAlive)
            return;
        // The end waits for no save: what one still carries is named if it does not store it.
        const auto* application = core::SarvikApplicationBase::getInstance();
        page->taskManager()->prepareForDeletion(application && application->isEnding()
                                                    ? qorb::common::AbstractTaskManager::Saves::LeftRunning
                                                    : qorb::common::AbstractTaskManager::Saves::Awaited);
        // A question of the page still open goes on in the page once answered.
        ModalMessageBox::deleteLaterOnceAnswered(page->widget());
    });
    QObject::connect(page->widget(), &QObject::destroyed, [widgetAlive] { *widgetAlive = false; });
    page->initialize(savedPage);
    auto* signalObject = page->signalObject();
    // The zero timer waits for the event loop, and with signalObject as its context it is dropped
    // if that object dies first.
    QTimer::singleShot(0, signalObject, [signalObject] { emit signalObject->setWindowFocus(); });
    return page;
}

ITabBase* UIFactory::createTabBase(std::type_index type, ITabPageBase* tabPage, const qorb::any& args)
{
    ITabBase* tab = checkedCreation(creatorOf(tabBindings, type, "Unbound Tab requested")(tabPage, args), "tab");
    tabPage->tabAdded(tab);
    // A tab page still loading initialises its tabs itself.
    const auto* page = dynamic_cast<IPageBase*>(tabPage);
    // The cross-cast gives null for a tab page that is no IPageBase; its tab is then left
    // uninitialised here. setupTab comes after initialize, so it sees an initialised tab.
    if (page && page->isInitialized()) {
        tab->initialize();
        tabPage->setupTab(tab);
    }
    return tab;
}

IDockableWidgetBase* UIFactory::createDockedWidgetBase(std::type_index type, WidgetTaskManager* taskManager,
                                                       const qorb::any& args)
{
    IDockableWidgetBase* widget =
        checkedCreation(creatorOf(dockableWidgetBindings, type, "Unbound DockableWidget requested")(taskManager, args),
                        "dockable widget");
    auto* signalObject = widget->signalObject();
    QTimer::singleShot(0, signalObject, [signalObject] { emit signalObject->setWindowFocus(); });
    return widget;
}

int UIFactory::getExternalWindowCountBase(std::type_index type)
{
    // operator[] adds an empty list for a type not seen before, which counts as 0 and which
    // canExternalWindowsClose passes over.
    const std::size_t count = externalDockableWidgets[type].size();
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::overflow_error("External window count does not fit an int");
    return static_cast<int>(count);
}

bool UIFactory::canExternalWindowsClose()
{
    for (const auto& [type, widgets] : externalDockableWidgets) {
        for (IDockableWidgetBase* widget : widgets) {
            if (!widget->canClose())
                return false;
        }
    }
    return true;
}

class UIFactory::DialogReservation
{
public:
    explicit DialogReservation(std::type_index type) : type(type) { openedDialogs.append(type); }
    ~DialogReservation() { release(); }
    DialogReservation(const DialogReservation&) = delete;
    DialogReservation& operator=(const DialogReservation&) = delete;

    void release()
    {
        // A second release must do nothing: by then another request may have reserved the type,
        // and removeOne would take away that entry instead.
        if (held)
            openedDialogs.removeOne(type);
        held = false;
    }
    // The dialog exists: its destruction frees the type from now on.
    void handOver() { held = false; }

    const std::type_index type;

private:
    bool held = true;
};

std::shared_ptr<UIFactory::DialogReservation> UIFactory::reserveDialog(std::type_index type)
{
    if (openedDialogs.contains(type)) {
        qCWarning(lcPorvaneCore) << "Tried to open same type of dialog twice";
        return nullptr;
    }
    return std::make_shared<DialogReservation>(type);
}

void UIFactory::logUnavailable(const char* what, const std::exception& error)
{
    qCWarning(lcPorvaneCore).noquote() << what << "is not available:" << error.what();
}

// Lets the header's templates release a reservation: there DialogReservation is only declared, so
// they cannot call its members.
void UIFactory::releaseDialog(DialogReservation& reservation)
{
    reservation.release();
}

void UIFactory::openDialogBase(std::type_index type, QObject* context, const qorb::any& args, DialogCallback callback)
{
    if (const auto reservation = reserveDialog(type))
        openReservedDialog(reservation, context, args, callback);
}

// Runs setOpener during static initialisation; the comma expression then yields true.
// dialogBindings is defined higher up in this file, so it is constructed before the opener is set.
const bool UIFactory::dialogOpenerInstalled = (DialogOpener::setOpener(&UIFactory::openBoundDialog), true);

bool UIFactory::openBoundDialog(std::type_index type, QObject* context, const qorb::any& args,
                                const DialogCallback& callback)
{
    // An unbound type is answered with false here instead of an exception. True means only that a
    // binding exists: a request refused because the type is already open also returns true.
    const auto binding = dialogBindings.find(type);
    if (binding == dialogBindings.end() || !binding->second)
        return false;
    openDialogBase(type, context, args, callback);
    return true;
}

void UIFactory::openReservedDialog(const std::shared_ptr<DialogReservation>& reservation, QObject* context,
                                   const qorb::any& args, const DialogCallback& callback)
{
    const std::type_index type = reservation->type;
    // Whatever fails before the dialog exists must not keep the type
    // blocked for the rest of the session.
    IDialogBase* dialog = nullptr;
    std::shared_ptr<core::IMainWindow> mainWindow;
    try {
        dialog = checkedCreation(creatorOf(dialogBindings, type, "Unbound Dialog requested")(args), "dialog");
        mainWindow = currentWindowServices().mainWindow;
    } catch (...) {
        reservation->release();
        if (dialog)
            delete dialog->dialog();
        throw;
    }
    QDialog* dialogWidget = dialog->dialog();
    // typeid of the dereferenced pointer names the dialog's actual class. The name is kept for the
    // closing log line, written when the dialog object is already being destroyed.
    const QString name = QString::fromStdString(typeNameOf(typeid(*dialog)));
    qCInfo(lcPorvaneCore).noquote() << "Opening dialog" << name;

    auto dialogAlive = std::make_shared<bool>(true);
    QObject::connect(mainWindow->mainWindowWidget(), &QObject::destroyed, dialogWidget, &QDialog::reject);
    QObject::connect(mainWindow->signalObject(), &core::details::IMainWindowMeta::closeWindowRequested, dialogWidget,
                     &QDialog::reject);
    // From here the entry belongs to the dialog. Without this, the reservation's destructor would
    // free the type while the dialog is still open.
    reservation->handOver();
    QObject::connect(dialogWidget, &QObject::destroyed, [type, dialogAlive, name] {
        openedDialogs.removeAll(type);
        *dialogAlive = false;
        qCInfo(lcPorvaneCore).noquote() << "Closed dialog" << name;
    });
    // Queued, so the callback runs from the event loop and not inside the code that emits the
    // signal. The dialog may die before that turn or within the callback, hence the flag is read
    // both before and after it.
    QObject::connect(
        dialog->signalObject(), &sarvik::common::details::IDialogBaseMeta::initializationFinished,
        context ? context : dialogWidget,
        [dialog, dialogWidget, dialogAlive, callback] {
            if (!*dialogAlive)
                return;
            dialog->setWindowFocus();
            callback(dialog);
            if (*dialogAlive)
                dialogWidget->deleteLater();
        },
        Qt::QueuedConnection);
    try {
        dialog->initialize();
    } catch (...) {
        // Deleting the widget emits destroyed, and the handler above then frees the type for the
        // next request.
        delete dialogWidget;
        throw;
    }
}

UIFactory::WindowServices UIFactory::currentWindowServices()
{
    if (!windowServices)
        throw std::runtime_error("The UI factory has no window services");
    WindowServices services = windowServices();
    if (!services.mainWindow)
        throw std::runtime_error("The UI factory's window services name no main window");
    return services;
}

PageContainerWidget* UIFactory::createUndockedWidgetBase(std::type_index type, const QString& title,
                                                         const qorb::any& args)
{
    // An unbound type is the error to report, before any service is asked for.
    const DockableWidgetCreator& creator = creatorOf(dockableWidgetBindings, type, "Unbound DockableWidget requested");
    const WindowServices services = currentWindowServices();
    if (!services.taskService || !services.alertsManager)
        throw std::runtime_error("The UI factory's window services cannot make a window");
    const auto& mainWindow = services.mainWindow;
    auto* container = new PageContainerWidget(services.taskService, services.alertsManager, nullptr, title);
    container->setAttribute(Qt::WA_DeleteOnClose);
    IDockableWidgetBase* widget = nullptr;
    try {
        // The container is passed as the widget's task manager, so it must exist before the widget
        // does.
        widget = checkedCreation(creator(container, args), "dockable widget");
        container->setPage(widget);
        widget->initialize();
    } catch (...) {
        // The container owns the widget once it hosts it.
        if (widget && !container->page())
            delete widget->widget();
        delete container;
        throw;
    }
    // Listed only after initialize succeeded, so the count and the close check never meet a widget
    // that failed.
    externalDockableWidgets[type].push_back(widget);

    QObject::connect(mainWindow->mainWindowWidget(), &QObject::destroyed, container, &QWidget::close);
    QObject::connect(mainWindow->signalObject(), &core::details::IMainWindowMeta::logoutRequested, container,
                     &QWidget::close);
    QObject::connect(mainWindow->signalObject(), &core::details::IMainWindowMeta::closeWindowRequested, container,
                     &QWidget::close);
    // Here widget serves only as a value to compare: the object is already being destroyed and
    // must not be dereferenced.
    QObject::connect(widget->widget(), &QObject::destroyed, [type, widget] {
        auto& open = externalDockableWidgets[type];
        open.erase(std::remove(open.begin(), open.end(), widget), open.end());
    });
    return container;
}

} // namespace sarvik::client

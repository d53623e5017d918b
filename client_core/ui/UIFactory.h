#pragma once

#include "porvane_client_core_export.h"

#include "qorb/Any.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace qorb::common {
class AsyncTaskService;
struct WaitOnExitEnabled;
template <typename Tag>
class TaggedTaskManager;
} // namespace qorb::common

namespace sarvik::common {
class IDialogBase;
class IDockableWidgetBase;
class IPageBase;
class ITabBase;
class ITabPageBase;
} // namespace sarvik::common

namespace sarvik::db {
class SavedPage;
}

namespace sarvik::client {

class PageContainerWidget;

namespace core {
class IAlertsManager;
class IMainWindow;
} // namespace core

// Creates pages, tabs, dockable widgets and dialogs by interface type from
// the creators the program registered at start-up, and wires each into the
// window system. Static members only; main thread only.
class PORVANE_CLIENT_CORE_EXPORT UIFactory
{
public:
    using WidgetTaskManager = qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>;
    using PageCreator = std::function<sarvik::common::IPageBase*(const qorb::any&)>;
    using TabCreator = std::function<sarvik::common::ITabBase*(sarvik::common::ITabPageBase*, const qorb::any&)>;
    using DockableWidgetCreator =
        std::function<sarvik::common::IDockableWidgetBase*(WidgetTaskManager*, const qorb::any&)>;
    using DialogCreator = std::function<sarvik::common::IDialogBase*(const qorb::any&)>;

    UIFactory() = delete;

    // Filled by the program at start-up; a later creator of a type replaces
    // the earlier one.
    static std::unordered_map<std::type_index, PageCreator> pageBindings;
    static std::unordered_map<std::type_index, TabCreator> tabBindings;
    static std::unordered_map<std::type_index, DockableWidgetCreator> dockableWidgetBindings;
    static std::unordered_map<std::type_index, DialogCreator> dialogBindings;
    // The dialog types open now: a second dialog of an open type is refused.
    static QList<std::type_index> openedDialogs;

    // What the factory ties its windows to: the main window, which closes undocked widgets and rejects dialogs,
    // and what an undocked widget's window takes.
    struct WindowServices
    {
        std::shared_ptr<core::IMainWindow> mainWindow;
        std::shared_ptr<qorb::common::AsyncTaskService> taskService;
        std::shared_ptr<core::IAlertsManager> alertsManager;
    };
    // Filled by the program at start-up, as the tables are; asked whenever a dialog or an undocked widget is
    // made, so that it answers for the session of the moment. Unset, opening either throws std::runtime_error.
    static std::function<WindowServices()> windowServices;

    // Every opener takes the arguments of I's row as I::Arguments, so a call
    // that does not match the row does not compile; only the tables below see
    // them type-erased.

    // A page owned by the handle; initialised from the saved page, focused
    // on the next turn of the event loop. Empty when the page made is no I.
    template <typename I>
    static std::shared_ptr<I> createPage(const sarvik::db::SavedPage& savedPage, typename I::Arguments args = {})
    {
        return std::dynamic_pointer_cast<I>(createPageBase(typeid(I), savedPage, erase(std::move(args))));
    }
    // A tab of the tab page, initialised now when the tab page already is.
    template <typename I>
    static I* createTab(sarvik::common::ITabPageBase* tabPage, typename I::Arguments args = {})
    {
        return dynamic_cast<I*>(createTabBase(typeid(I), tabPage, erase(std::move(args))));
    }
    // A widget for the caller to initialise and place.
    template <typename I>
    static I* createDockedWidget(WidgetTaskManager* taskManager, typename I::Arguments args = {})
    {
        return dynamic_cast<I*>(createDockedWidgetBase(typeid(I), taskManager, erase(std::move(args))));
    }
    // Creates and initialises the dialog; once it is ready the callback
    // runs it (in the context object's thread) and the dialog is deleted
    // afterwards. Nothing happens while a dialog of the type is open.
    template <typename I>
    static void openDialog(QObject* context, typename I::Arguments args, std::function<void(I*)> callback)
    {
        openDialogBase(typeid(I), context, erase(std::move(args)), typedCallback(std::move(callback)));
    }
    // The same once the owner's changes are saved or discarded. The type
    // counts as open from the request on, so a second request meanwhile is
    // refused; false when the owner refused, and then the type is free again.
    template <typename I, typename Owner>
    static bool openDialogAfterSaveOrDiscard(Owner* owner, typename I::Arguments args, std::function<void(I*)> callback)
    {
        auto reservation = reserveDialog(typeid(I));
        if (!reservation)
            return false;
        // An owner gone before its save ended opens nothing.
        const bool accepted =
            owner->doAfterSaveOrDiscard([context = QPointer<QObject>(owner), args = erase(std::move(args)), reservation,
                                         callback = typedCallback(std::move(callback))] {
                if (context)
                    openReservedDialog(reservation, context, args, callback);
            });
        if (!accepted)
            releaseDialog(*reservation);
        return accepted;
    }
    // The same for a dialog the program may have no row for yet: that is
    // logged as "<what> is not available" instead of thrown at the event loop.
    template <typename I, typename Owner>
    static void openAvailableDialogAfterSaveOrDiscard(Owner* owner, typename I::Arguments args,
                                                      std::function<void(I*)> callback, const char* what)
    {
        try {
            openDialogAfterSaveOrDiscard<I>(owner, std::move(args), std::move(callback));
        } catch (const std::exception& error) {
            logUnavailable(what, error);
        }
    }
    // A window of its own for the widget, hidden: the caller shows it. It
    // closes with the main window, before a log-out and on the main
    // window's close request.
    template <typename I>
    static PageContainerWidget* createUndockedWidget(const QString& title, typename I::Arguments args = {})
    {
        return createUndockedWidgetBase(typeid(I), title, erase(std::move(args)));
    }
    // The undocked windows of the type open now.
    template <typename I>
    static int getExternalWindowCount()
    {
        return getExternalWindowCountBase(typeid(I));
    }
    // Asks every open undocked widget; false at the first that refuses.
    static bool canExternalWindowsClose();

private:
    // The pack a binding reads back with qorb::any_cast<I::Arguments>.
    template <typename Arguments>
    static qorb::any erase(Arguments args)
    {
        return qorb::any(std::move(args));
    }

    static std::shared_ptr<sarvik::common::IPageBase>
    createPageBase(std::type_index type, const sarvik::db::SavedPage& savedPage, const qorb::any& args);
    static sarvik::common::ITabBase* createTabBase(std::type_index type, sarvik::common::ITabPageBase* tabPage,
                                                   const qorb::any& args);
    static sarvik::common::IDockableWidgetBase*
    createDockedWidgetBase(std::type_index type, WidgetTaskManager* taskManager, const qorb::any& args);
    static PageContainerWidget* createUndockedWidgetBase(std::type_index type, const QString& title,
                                                         const qorb::any& args);
    using DialogCallback = std::function<void(sarvik::common::IDialogBase*)>;
    static void openDialogBase(std::type_index type, QObject* context, const qorb::any& args, DialogCallback callback);
    // The opener of DialogOpener, installed as the library loads: false for
    // a type no dialog is bound to.
    static bool openBoundDialog(std::type_index type, QObject* context, const qorb::any& args,
                                const DialogCallback& callback);
    static const bool dialogOpenerInstalled;
    static int getExternalWindowCountBase(std::type_index type);
    static WindowServices currentWindowServices();

    template <typename I>
    static DialogCallback typedCallback(std::function<void(I*)> callback)
    {
        return [callback = std::move(callback)](sarvik::common::IDialogBase* dialog) {
            callback(dynamic_cast<I*>(dialog));
        };
    }

    // A dialog type held in openedDialogs for a request whose dialog does
    // not exist yet; given back when the request is refused or dropped, so
    // a failed save of the owner does not block the type for good.
    class DialogReservation;
    // Empty (after a warning) when a dialog of the type is open.
    static std::shared_ptr<DialogReservation> reserveDialog(std::type_index type);
    static void releaseDialog(DialogReservation& reservation);
    static void logUnavailable(const char* what, const std::exception& error);
    static void openReservedDialog(const std::shared_ptr<DialogReservation>& reservation, QObject* context,
                                   const qorb::any& args, const DialogCallback& callback);

    // The undocked widgets open now, by type.
    static std::unordered_map<std::type_index, std::vector<sarvik::common::IDockableWidgetBase*>>
        externalDockableWidgets;
};

} // namespace sarvik::client

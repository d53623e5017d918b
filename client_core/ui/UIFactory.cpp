#include "ui/UIFactory.h"

#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"
#include "session/details/IMainWindowMeta.h"
#include "ui/TypeNameOf.h"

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
QList<std::type_index> UIFactory::openedDialogs;
std::unordered_map<std::type_index, std::vector<IDockableWidgetBase*>> UIFactory::externalDockableWidgets;

namespace {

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
    std::shared_ptr<IPageBase> page(created, [widgetAlive](IPageBase* page) {
        if (!*widgetAlive)
            return;
        page->taskManager()->prepareForDeletion();
        page->widget()->deleteLater();
    });
    QObject::connect(page->widget(), &QObject::destroyed, [widgetAlive] { *widgetAlive = false; });
    page->initialize(savedPage);
    auto* signalObject = page->signalObject();
    QTimer::singleShot(0, signalObject, [signalObject] { emit signalObject->setWindowFocus(); });
    return page;
}

ITabBase* UIFactory::createTabBase(std::type_index type, ITabPageBase* tabPage, const qorb::any& args)
{
    ITabBase* tab = checkedCreation(creatorOf(tabBindings, type, "Unbound Tab requested")(tabPage, args), "tab");
    tabPage->tabAdded(tab);
    // A tab page still loading initialises its tabs itself.
    const auto* page = dynamic_cast<IPageBase*>(tabPage);
    if (page && page->isInitialized()) {
        tab->initialize();
        tabPage->setupTab(tab);
    }
    return tab;
}

IDockableWidgetBase* UIFactory::createDockedWidgetBase(std::type_index type, WidgetTaskManager* taskManager,
                                                       const qorb::any& args)
{
    IDockableWidgetBase* widget = checkedCreation(
        creatorOf(dockableWidgetBindings, type, "Unbound DockableWidget requested")(taskManager, args),
        "dockable widget");
    auto* signalObject = widget->signalObject();
    QTimer::singleShot(0, signalObject, [signalObject] { emit signalObject->setWindowFocus(); });
    return widget;
}

int UIFactory::getExternalWindowCountBase(std::type_index type)
{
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

void UIFactory::openDialogBase(std::type_index type, QObject* context, const qorb::any& args,
                               std::function<void(IDialogBase*)> callback)
{
    if (openedDialogs.contains(type)) {
        qWarning() << "Tried to open same type of dialog twice";
        return;
    }
    IDialogBase* dialog = checkedCreation(creatorOf(dialogBindings, type, "Unbound Dialog requested")(args), "dialog");
    QDialog* dialogWidget = dialog->dialog();
    const QString name = QString::fromStdString(typeNameOf(typeid(*dialog)));
    std::shared_ptr<core::IMainWindow> mainWindow;
    try {
        mainWindow = InjectorHelper::getInstance()->get<core::IMainWindow>();
    } catch (...) {
        delete dialogWidget;
        throw;
    }
    // Recorded only once the dialog exists: a failed creation must not
    // keep the type blocked for the rest of the session.
    openedDialogs.append(type);
    qInfo().noquote() << "Opening dialog" << name;

    auto dialogAlive = std::make_shared<bool>(true);
    QObject::connect(mainWindow->mainWindowWidget(), &QObject::destroyed, dialogWidget, &QDialog::reject);
    QObject::connect(mainWindow->signalObject(), &core::details::IMainWindowMeta::closeWindowRequested, dialogWidget,
                     &QDialog::reject);
    QObject::connect(dialogWidget, &QObject::destroyed, [type, dialogAlive, name] {
        openedDialogs.removeAll(type);
        *dialogAlive = false;
        qInfo().noquote() << "Closed dialog" << name;
    });
    QObject::connect(
        dialog->signalObject(), &sarvik::common::details::IDialogBaseMeta::initializationFinished,
        context ? context : dialogWidget,
        [dialog, dialogWidget, dialogAlive, callback = std::move(callback)] {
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
        delete dialogWidget;
        throw;
    }
}

} // namespace sarvik::client

#include "ProgramScreens.h"

#include "registration/Registrations.h"
#include "ui/UIFactory.h"

namespace fixtures::ProgramScreens {

void registerRows()
{
    using namespace sarvik::client;
    registerDialogBindings();
    registerDockableWidgetBindings();
    registerPageBindings();
    registerTabBindings();
    registerMainMenus();
}

void clearRows()
{
    using sarvik::client::UIFactory;
    UIFactory::dialogBindings.clear();
    UIFactory::dockableWidgetBindings.clear();
    UIFactory::pageBindings.clear();
    UIFactory::tabBindings.clear();
}

} // namespace fixtures::ProgramScreens

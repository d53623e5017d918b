#pragma once

// The program's components and menus, made known to the UI factory and the
// menu registry. The application calls each once at start-up, in this
// order, before anything is created through the factory.
namespace sarvik::client {

void registerDialogBindings();
void registerDockableWidgetBindings();
void registerPageBindings();
void registerTabBindings();
// The main window and the services of undocked windows, which the UI factory asks for the session of the moment.
void registerWindowServices();
void registerMainMenus();

} // namespace sarvik::client

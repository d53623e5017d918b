#pragma once

// The program's components and menus, made known to the UI factory and the
// menu registry. The application calls each once at start-up, in this
// order, before anything is created through the factory.
namespace sarvik::client {

void registerDialogBindings();
void registerDockableWidgetBindings();
void registerPageBindings();
void registerTabBindings();
void registerMainMenus();

} // namespace sarvik::client

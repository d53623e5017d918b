#pragma once

// The program's part of the screen fixture: the program's UIFactory rows and
// menus, registered as the application registers them at start, for tests
// that build the program's own screens on a ScreenFixture.
namespace fixtures::ProgramScreens {

// Fills the UIFactory tables and the menu registry with the program's rows.
void registerRows();
// Empties the UIFactory tables again.
void clearRows();

} // namespace fixtures::ProgramScreens

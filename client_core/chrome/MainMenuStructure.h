#pragma once

class QBoxLayout;
class QVBoxLayout;
class QWidget;

namespace sarvik::client {

class MainMenu;

// What MainMenu::initMenuStructure hands the host to lay out.
struct MainMenuStructure
{
    MainMenu* menu;
    // Holds the main-menu buttons.
    QBoxLayout* mainMenuLayout;
    // Holds the submenu buttons; placed by the menu itself in vertical
    // orientation, by the host in horizontal orientation.
    QWidget* subMenuWrapper;
    QVBoxLayout* subMenuLayout;
};

} // namespace sarvik::client

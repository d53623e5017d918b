#pragma once

#include "porvane_client_core_export.h"
#include "chrome/MainMenuStructure.h"

#include <QMap>
#include <QPair>
#include <QWidget>

#include <memory>
#include <optional>
#include <typeindex>

class QFrame;
class QLayout;
class QPushButton;

namespace sarvik::common {
struct UploadButtonInfo;
}

namespace sarvik::client::core {
class IAuthContext;
}

namespace sarvik::client {

class OverlayWaitingSpinner;

namespace Ui {
class MainMenu;
}

// The main window's navigation: a button per main menu of the menu registry
// and, under the selected one, a button per page of it the operator may
// open. F1, F2, ... arm the digits 1, 2, ... for half a second to open the
// pages of that main menu. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT MainMenu : public QWidget
{
    Q_OBJECT

public:
    static MainMenuStructure initMenuStructure(Qt::Orientation orientation,
                                               std::shared_ptr<core::IAuthContext> authContext, QWidget* parent);
    ~MainMenu() override;

    // The main window opened the page: mark it and remember it.
    void onNavigation(std::type_index page);
    void setupSubmenu(std::type_index mainMenu);
    // Asks for the first page the operator may open.
    void goToDefaultMainMenu();

    void setHelpState(bool hintDismissed);
    void setUploadState(const sarvik::common::UploadButtonInfo& info);
    void setIsAutomatedReportGenerating(bool generating);

signals:
    void requestNavigation(std::type_index menuItem);

private:
    MainMenu(Qt::Orientation orientation, std::shared_ptr<core::IAuthContext> authContext, QWidget* parent);

    void addMainMenuItem(std::type_index mainMenu, int position);
    bool mayOpen(std::type_index page) const;
    bool requestNavigationToDefaultSubmenu(std::type_index mainMenu);
    void onMainMenuButtonClicked(std::type_index mainMenu);
    void onFunctionKey(std::type_index mainMenu, int position);
    // Marks the shown submenu button of the page shown.
    void markSubmenuButtons();
    int findMainMenuItem(std::type_index mainMenu, QLayout* layout);
    void clearLayout(QLayout* layout);
    QPushButton* mainMenuButton(std::type_index mainMenu) const;
    QPushButton* getAttendanceButton();
    QPushButton* getHelpButton();
    QPushButton* getUploadButton();

    Ui::MainMenu* ui;
    std::shared_ptr<core::IAuthContext> authContext;
    Qt::Orientation orientation;
    QBoxLayout* mainMenuLayout = nullptr;
    QWidget* subMenuWrapper = nullptr;
    QVBoxLayout* subMenuLayout = nullptr;
    QMap<std::type_index, QPair<QPushButton*, QFrame*>> mainMenuItems;
    QMap<std::type_index, QPushButton*> subMenuButtons;
    QMap<std::type_index, std::optional<std::type_index>> lastSubmenus;
    std::optional<std::type_index> currentPage;
    QPushButton* selectedMainButton = nullptr;
    bool uploadFlagShown = false;
    bool uploadTimeShown = false;
    std::shared_ptr<OverlayWaitingSpinner> uploadSpinner;
    std::shared_ptr<OverlayWaitingSpinner> reportSpinner;
};

} // namespace sarvik::client

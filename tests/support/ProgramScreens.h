#pragma once

// The program's part of the screen fixture (library program_screen_fixture,
// for tests under tests/sarvik_client): the program's UIFactory rows and
// menus, and its real main window for an operator's session.
//
//     fixtures::ScreenFixture screens{{{Privilege::of<IAccessGroupsPage>().getKey(), int(Level::Write)}}};
//     fixtures::ProgramScreens program{screens};
//     void initTestCase() { program.start(); }     // may skip; uses QVERIFY
//     void cleanupTestCase() { program.stop(); }
//
//     screens.addOperator("reader", {{key, int(Level::ReadAccess)}});   // more operators, once started
//     QVERIFY(program.openMainWindow(fixtures::Clerk));
//     QWidget* page = program.openMenu("Access control", "Access groups");   // clicked as an operator does
//     ...                                                                     // SCREEN_CHILD, stored<E>() as usual
//     program.closeMainWindow();
//
// The session is the program's own: its authentication context, caches and
// bundle are made in the session scope for a new log-in of the operator.

#include "ManualAnswers.h"
#include "ScreenFixture.h"

#include "sarvik/common/ui/IPageBase.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::backend {
class DeviceSimulator;
}

namespace sarvik::client::core {
class IMainWindow;
}

namespace sarvik::backend {
class ManualClock;
}

namespace fixtures {

class ProgramScreens
{
public:
    explicit ProgramScreens(ScreenFixture& screens);
    ~ProgramScreens();
    ProgramScreens(const ProgramScreens&) = delete;
    ProgramScreens& operator=(const ProgramScreens&) = delete;

    // Starts the fixture on the program's bindings and registers the
    // program's rows and menus, with a stand-in dashboard while the program
    // has none; call from initTestCase.
    void start();
    // Closes the main window, stops the fixture and empties the rows.
    void stop();

    // Logs the operator in and opens the session's main window, as the
    // program does after its log-in window; null, failing the test, when it
    // does not initialise.
    sarvik::client::core::IMainWindow* openMainWindow(const QString& operatorName);
    // Ends the session: the window and the session's services go, and the
    // editing locks its editors held are released.
    void closeMainWindow();
    // Waits until the session's alerts manager follows the store: an alert
    // stored before it does is not its to show. False after Patience.
    static bool alertsFollowTheStore();
    // The door forced open at its controller a second of the clock on, once
    // the session's alerts follow the store; the id of the alert stored for
    // it, or 0.
    int forceDoorOpen(const QString& serial, int door, sarvik::backend::ManualClock& clock);
    sarvik::client::core::IMainWindow* mainWindow() const { return window.get(); }

    // The program's simulated devices.
    static sarvik::backend::DeviceSimulator& simulator();
    // Stores the installation a simulator scenario describes (its JSON) and
    // puts its controllers on the simulated network; once started.
    void installSite(const char* scenarioJson);
    // Clicks the main menu's button, then its item's, as an operator does;
    // the page shown then, or null, failing the test, when a button is
    // missing or disabled.
    QWidget* openMenu(const QString& mainMenu, const QString& item);
    // Logs the operator in, opens the menu item and waits until the current
    // page is one that isPage accepts and has loaded (navigation may go on
    // in later turns); that page, or null.
    sarvik::common::IPageBase* openLoadedPage(const QString& operatorName, const QString& mainMenu, const QString& item,
                                              const std::function<bool(sarvik::common::IPageBase*)>& isPage);
    template <typename Page>
    Page* openLoadedPage(const QString& operatorName, const QString& mainMenu, const QString& item)
    {
        return dynamic_cast<Page*>(openLoadedPage(operatorName, mainMenu, item, [](sarvik::common::IPageBase* page) {
            return dynamic_cast<Page*>(page) != nullptr;
        }));
    }

    // Fills the UIFactory tables, the menu registry and the window services
    // with the program's rows.
    static void registerRows();
    // Empties the UIFactory tables and the window services again.
    static void clearRows();

private:
    ScreenFixture& screens;
    std::shared_ptr<sarvik::client::core::IMainWindow> window;
    // The welcome message about the manual is never asked in tests: declined from start to stop.
    std::optional<ManualAnswers> manual;
};

} // namespace fixtures

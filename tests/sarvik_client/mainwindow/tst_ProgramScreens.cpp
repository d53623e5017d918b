// The program's main window on the screen fixture, for an operator with the
// privileges the test gives: only the menus the operator may open are
// enabled, and a menu item clicked opens the program's page from its row.
#include "ProgramScreens.h"

#include "session/IMainWindow.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QPushButton>
#include <QtTest>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;

class tst_ProgramScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clerkOpensAccessGroupsFromTheMenu();

private:
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IAccessGroupsPage>().getKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
};

void tst_ProgramScreens::initTestCase()
{
    program.start();
}

void tst_ProgramScreens::cleanupTestCase()
{
    program.stop();
}

void tst_ProgramScreens::clerkOpensAccessGroupsFromTheMenu()
{
    client::core::IMainWindow* window = program.openMainWindow(fixtures::Clerk);
    QVERIFY(window);
    QStringList enabled;
    for (QPushButton* button : window->widget()->findChildren<QPushButton*>()) {
        if (button->property("main-menu").toString() == QLatin1String("item") && button->isEnabled())
            enabled << button->text();
    }
    QVERIFY2(enabled.contains(QStringLiteral("Access control")), qPrintable(enabled.join(", ")));
    QVERIFY2(!enabled.contains(QStringLiteral("Settings")), qPrintable(enabled.join(", ")));

    QWidget* page = program.openMenu(QStringLiteral("Access control"), QStringLiteral("Access groups"));
    QVERIFY(dynamic_cast<common::IAccessGroupsPage*>(page));
    QCOMPARE(page->window(), window->widget()->window());

    // The session ends: its window and page go with it.
    const QPointer<QWidget> shown(page);
    const QPointer<QWidget> frame(window->widget());
    program.closeMainWindow();
    QVERIFY(!shown);
    QVERIFY(!frame);
}

QTEST_MAIN(tst_ProgramScreens)
#include "tst_ProgramScreens.moc"

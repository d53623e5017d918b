// The program's style sheet set again over the real application, as the
// colour scheme's Apply in the settings and the style-sheet file watcher's
// reload set it: in a later session, on every page the main menu opens, and
// through the settings' colour scheme editor.
#include "ApplicationFixture.h"
#include "ManualAnswers.h"
#include "ScreenClicks.h"

#include "app/SarvikApplication.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"

#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/IStylesheetLoader.h"
#include "ui/MenuRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

using ApplicationFixture::application;
using sarvik::client::InjectorHelper;
using sarvik::client::core::MenuRegistry;

namespace {

constexpr int Patience = 30000;
const QString adminName = QStringLiteral("admin");
const QString adminPassword = QStringLiteral("Sesame-4711");

QWidget* currentPage()
{
    const auto window = application()->mainWindow();
    return window ? dynamic_cast<QWidget*>(window->currentPage().get()) : nullptr;
}

bool loaded(QWidget* page)
{
    const auto window = application()->mainWindow();
    const auto current = window ? window->currentPage() : nullptr;
    return page && dynamic_cast<QWidget*>(current.get()) == page && current->isInitialized()
        && !current->getHasPendingManagedTask();
}

// Clicks the main menu, then its item, as the operator does; the page shown
// once it has loaded, or null.
QWidget* openFromMenu(const QString& mainMenu, const QString& item)
{
    QWidget* frame = application()->mainWindow()->widget();
    QPushButton* button = nullptr;
    if (!QTest::qWaitFor([&] { return (button = fixtures::menuItem(frame, "main-menu", mainMenu)) != nullptr; },
                         Patience))
        return nullptr;
    // The main menu opens its first page; the item's click is lost while that switch runs. Watched, not compared
    // by address: the next page may be made where the page left was.
    QPointer<QWidget> before = currentPage();
    QTest::mouseClick(button, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return currentPage() != before && loaded(currentPage()); }, Patience);
    if (!QTest::qWaitFor([&] { return (button = fixtures::menuItem(frame, "side-menu", item)) != nullptr; }, Patience))
        return nullptr;
    // The menu's first page may be the one asked for.
    if (button->property("state").toString() == QLatin1String("selected"))
        return currentPage();
    before = currentPage();
    QTest::mouseClick(button, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return currentPage() != before && loaded(currentPage()); }, Patience);
    return currentPage() != before && loaded(currentPage()) ? currentPage() : nullptr;
}

// The loader builds the sheet again, which the application sets as it does
// at every rebuild: the same sheet, set once more.
void reapplyTheSheet()
{
    const QString sheet = qApp->styleSheet();
    InjectorHelper::getInstance()->get<sarvik::client::core::IStylesheetLoader>()->initStyleSheets();
    QCOMPARE(qApp->styleSheet(), sheet);
}

} // namespace

class StyleSheetsReappliedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aLaterSessionTakesTheSheetAgain();
    void everyPageTakesTheSheetAgain_data();
    void everyPageTakesTheSheetAgain();
    void theColourSchemeAppliedInTheSettingsRestylesTheProgram();

private:
    const fixtures::ManualAnswers manual;
};

void StyleSheetsReappliedTest::initTestCase()
{
    ApplicationFixture::captureMessages();
    if (!ApplicationFixture::skipReason().isEmpty())
        QSKIP(qPrintable(ApplicationFixture::skipReason()));
    QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow() && application()->mainWindow()->widget()->isVisible(),
                             Patience);
    QVERIFY(!qApp->styleSheet().isEmpty());
}

// The first session's window goes with its log-out, as the operator's does;
// what it leaves behind must not trouble the next session's sheets.
void StyleSheetsReappliedTest::aLaterSessionTakesTheSheetAgain()
{
    emit application()->mainWindow()->getMeta()->logoutRequested();
    QTRY_VERIFY_WITH_TIMEOUT(!application()->mainWindow(), Patience);
    auto* dialog = application()->loginDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), Patience);
    dialog->getUsernameEdit()->setText(adminName);
    dialog->getPasswordEdit()->setText(adminPassword);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnLogIn")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow() && loaded(currentPage()), Patience);
    reapplyTheSheet();
    QVERIFY(application()->mainWindow()->widget()->isVisible());
}

void StyleSheetsReappliedTest::everyPageTakesTheSheetAgain_data()
{
    QTest::addColumn<QString>("mainMenu");
    QTest::addColumn<QString>("item");
    const auto auth = InjectorHelper::getInstance()->get<sarvik::client::core::IAuthContext>();
    for (const auto& menu : MenuRegistry::getMainMenus()) {
        const QString menuName = MenuRegistry::getMainMenuData(menu).name;
        for (const auto& page : MenuRegistry::getSubMenus(menu)) {
            if (!MenuRegistry::mayOpen(*auth, page))
                continue;
            const QString itemName = MenuRegistry::getSubMenuData(page).name;
            QTest::newRow(qPrintable(menuName + QStringLiteral(" > ") + itemName)) << menuName << itemName;
        }
    }
}

// With the page shown and the one before it left.
void StyleSheetsReappliedTest::everyPageTakesTheSheetAgain()
{
    QFETCH(QString, mainMenu);
    QFETCH(QString, item);
    QWidget* page = openFromMenu(mainMenu, item);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), Patience);
    reapplyTheSheet();
    QVERIFY(loaded(page) && page->isVisible());
}

void StyleSheetsReappliedTest::theColourSchemeAppliedInTheSettingsRestylesTheProgram()
{
    const auto restore = qScopeGuard([] { QSettings().remove(QStringLiteral("COLOR_SCHEME")); });
    QVERIFY(openFromMenu(QStringLiteral("Monitor"), QStringLiteral("Event list")));
    QWidget* settings = openFromMenu(QStringLiteral("Settings"), QStringLiteral("System settings"));
    QVERIFY(settings);
    auto* tabs = settings->findChild<QTabWidget*>();
    QVERIFY(tabs);
    QGroupBox* group = nullptr;
    for (int index = 0; index < tabs->count() && !group; ++index) {
        if (auto* found = tabs->widget(index)->findChild<QGroupBox*>(QStringLiteral("colorSchemeGroupBox"))) {
            tabs->setCurrentIndex(index);
            group = found;
        }
    }
    QVERIFY(group);
    // The chord reaches a shown tab only, which the page shows a turn later.
    QTRY_VERIFY_WITH_TIMEOUT(tabs->currentWidget()->isVisible(), Patience);
    QWidget* window = settings->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_O, Qt::Key_L})
        QTest::keyClick(tabs->currentWidget(), key, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(group->isVisible(), Patience);
    group->findChild<QPlainTextEdit*>(QStringLiteral("colorSchemeTextEdit"))
        ->setPlainText(QStringLiteral("page_bg:#4e7a3c"));
    QTest::mouseClick(group->findChild<QPushButton*>(QStringLiteral("applyColorSchemeButton")), Qt::LeftButton);
    QVERIFY(qApp->styleSheet().contains(QLatin1String("#4e7a3c")));
    QVERIFY(loaded(settings) && settings->isVisible());
}

int main(int argc, char* argv[])
{
    ApplicationFixture::Setup setup;
    setup.arguments = QStringList{"--username", adminName, "--password", adminPassword};
    return ApplicationFixture::run(argc, argv, setup, [&] {
        StyleSheetsReappliedTest test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_StyleSheetsReapplied.moc"

// The main window's navigation while a modal window is open, through the
// program's own window and pages: the system defaults tab in editing asks
// "Unsaved changes" before it is left, and a second road taken meanwhile (the
// mouse's back button over the question, a screen reader's press of the side
// menu or of the history) asks nothing more; behind a modal window no road
// leaves the page at all.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"
#include "ScreenReaderPress.h"

#include "mainwindow/EventGuard.h"
#include "settings/SettingsPage.h"
#include "settings/SystemDefaultsTab.h"

#include "session/IMainWindow.h"
#include "session/details/IMainWindowMeta.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "widgets/EditorComponent.h"

#include "sarvik/common/ui/IDashboardPage.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using namespace sarvik;
using client::ModalMessageBox;

namespace {

constexpr int Patience = 20000;

QPushButton* menuButton(QWidget* window, const char* kind, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->property(kind).toString() == QLatin1String("item") && button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

QPushButton* mainMenuButton(QWidget* window, const QString& text)
{
    return menuButton(window, "main-menu", text);
}

QPushButton* sideMenuButton(QWidget* window, const QString& text)
{
    return menuButton(window, "side-menu", text);
}

// The roads to another page an operator can take while a question or a
// modal window is open.
void takeRoad(const QString& road, QWidget* window)
{
    if (road == QLatin1String("mouse's back button")) {
        // What the event guard makes of the button pressed anywhere.
        emit client::EventGuard::instance()->historyBack();
    } else if (road == QLatin1String("screen reader's side menu")) {
        QVERIFY(fixtures::pressThroughAccessibleAction(mainMenuButton(window, QStringLiteral("Access control"))));
    } else if (road == QLatin1String("screen reader's menu item")) {
        QVERIFY(fixtures::pressThroughAccessibleAction(sideMenuButton(window, QStringLiteral("Operators"))));
    } else if (road == QLatin1String("screen reader's history")) {
        QVERIFY(fixtures::pressThroughAccessibleAction(
            window->findChild<QPushButton*>(QStringLiteral("historyBackButton"))));
    } else if (road == QLatin1String("screen reader's log-out")) {
        QVERIFY(
            fixtures::pressThroughAccessibleAction(window->findChild<QPushButton*>(QStringLiteral("logoutButton"))));
    } else {
        QFAIL(qPrintable(QStringLiteral("no such road: ") + road));
    }
}

} // namespace

class tst_NavigationBehindQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void aSecondRoadAsksNothingWhileTheFirstAsks_data();
    void aSecondRoadAsksNothingWhileTheFirstAsks();
    void noRoadLeavesThePageBehindAModalWindow_data();
    void noRoadLeavesThePageBehindAModalWindow();
    void theFirstPageOpensUnderAMessage();

private:
    // The system defaults tab in editing, nothing changed: leaving asks.
    client::SettingsPage* editingSettings();
    QWidget* window() const { return program.mainWindow()->widget(); }

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
};

void tst_NavigationBehindQuestions::initTestCase()
{
    program.start();
}

void tst_NavigationBehindQuestions::cleanupTestCase()
{
    program.stop();
}

void tst_NavigationBehindQuestions::cleanup()
{
    program.closeMainWindow();
}

// Left from the loaded dashboard, which the history then leads back to.
client::SettingsPage* tst_NavigationBehindQuestions::editingSettings()
{
    if (!program.openMainWindow(fixtures::Warden))
        return nullptr;
    const auto loaded = [this](auto* page) { return page && page->isInitialized(); };
    if (!QTest::qWaitFor(
            [&] { return loaded(dynamic_cast<common::IDashboardPage*>(program.mainWindow()->currentPage().get())); },
            Patience)
        || !program.openMenu(QStringLiteral("Settings"), QStringLiteral("System settings")))
        return nullptr;
    client::SettingsPage* page = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                page = dynamic_cast<client::SettingsPage*>(program.mainWindow()->currentPage().get());
                return loaded(page);
            },
            Patience))
        return nullptr;
    auto* tabs = page ? page->findChild<QTabWidget*>(QStringLiteral("tabWidget")) : nullptr;
    client::SystemDefaultsTab* tab = nullptr;
    client::EditorComponent* editor = nullptr;
    const auto ready = [&] {
        tab = tabs ? qobject_cast<client::SystemDefaultsTab*>(tabs->widget(0)) : nullptr;
        editor = tab ? tab->findChild<client::EditorComponent*>(QStringLiteral("editorComponent")) : nullptr;
        auto* edit = editor ? editor->findChild<QPushButton*>(QStringLiteral("editButton")) : nullptr;
        return tab && tab->isInitialized() && edit && edit->isEnabled();
    };
    if (!QTest::qWaitFor(ready, Patience))
        return nullptr;
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return editor->isEditorOpen() && !tab->getHasPendingManagedTask(); }, Patience))
        return nullptr;
    return page;
}

void tst_NavigationBehindQuestions::aSecondRoadAsksNothingWhileTheFirstAsks_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("shown");
    // The question on the screen, in its own loop, as the operator meets it.
    QTest::newRow("mouse's back button over the question") << "mouse's back button" << true;
    QTest::newRow("screen reader's side menu behind the question") << "screen reader's side menu" << true;
    // Answered by the handler: no modal window, the window's own guard.
    QTest::newRow("mouse's back button, answered") << "mouse's back button" << false;
    QTest::newRow("screen reader's side menu, answered") << "screen reader's side menu" << false;
    QTest::newRow("screen reader's history, answered") << "screen reader's history" << false;
}

// The second road once asked too, and its Discard deleted the page inside the
// first question's loop, the question on the page's stack: the program died.
void tst_NavigationBehindQuestions::aSecondRoadAsksNothingWhileTheFirstAsks()
{
    QFETCH(QString, road);
    QFETCH(bool, shown);
    QVERIFY(editingSettings());
    QStringList asked;
    bool roadTaken = false;
    // What the answerer's calls share, for as long as its timer runs.
    QPointer<QMessageBox> first;
    QPointer<QMessageBox> seen;
    bool roadReturned = false;
    QTimer answerer;
    std::optional<fixtures::MessageBoxAnswers> answers;
    if (shown) {
        // Takes the road once the first question shows; discards the first once the road has been taken, and
        // any other question at once.
        connect(&answerer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (box != seen) {
                seen = box;
                asked << box->windowTitle();
            }
            if (!first)
                first = box;
            // Taken outside this timer's call: a timer does not fire again inside
            // its own call, and a second question would wait for it.
            if (!std::exchange(roadTaken, true)) {
                QTimer::singleShot(0, this, [&] {
                    takeRoad(road, window());
                    roadReturned = true;
                });
            } else if (box != first || roadReturned) {
                if (QAbstractButton* discard = box->button(QMessageBox::Discard))
                    discard->click();
            }
        });
        answerer.start(10);
    } else {
        answers.emplace([&](const ModalMessageBox::Request&) {
            if (!std::exchange(roadTaken, true))
                takeRoad(road, window());
            return QMessageBox::Discard;
        });
    }

    QTest::mouseClick(mainMenuButton(window(), QStringLiteral("Monitor")), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<common::IDashboardPage*>(program.mainWindow()->currentPage().get()),
                             Patience);
    answerer.stop();
    QVERIFY(roadTaken);
    QCOMPARE(answers ? answers->titles() : asked, QStringList{QStringLiteral("Unsaved changes")});
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_NavigationBehindQuestions::noRoadLeavesThePageBehindAModalWindow_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("mouse's back button") << "mouse's back button";
    QTest::newRow("screen reader's side menu") << "screen reader's side menu";
    QTest::newRow("screen reader's menu item") << "screen reader's menu item";
    QTest::newRow("screen reader's history") << "screen reader's history";
    QTest::newRow("screen reader's log-out") << "screen reader's log-out";
}

// A modal window over the page (an editor, a question) goes on in the page
// when it closes: the page stays, nobody is asked, and the side menu and the
// history stay as they were.
void tst_NavigationBehindQuestions::noRoadLeavesThePageBehindAModalWindow()
{
    QFETCH(QString, road);
    client::SettingsPage* page = editingSettings();
    QVERIFY(page);
    const fixtures::MessageBoxAnswers answers(QMessageBox::Discard);
    QSignalSpy logout(program.mainWindow()->signalObject(), &client::core::details::IMainWindowMeta::logoutRequested);
    QDialog editor(window());
    editor.setModal(true);
    editor.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), &editor);

    takeRoad(road, window());
    QCoreApplication::processEvents();

    QCOMPARE(program.mainWindow()->currentPage().get(), static_cast<common::IPageBase*>(page));
    QVERIFY(answers.asked.isEmpty());
    QCOMPARE(logout.count(), 0);
    QVERIFY(sideMenuButton(window(), QStringLiteral("System settings")));
    // Once the window has closed the history still leads back.
    editor.close();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    emit client::EventGuard::instance()->historyBack();
    QCOMPARE(answers.titles(), QStringList{QStringLiteral("Unsaved changes")});
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<common::IDashboardPage*>(program.mainWindow()->currentPage().get()),
                             Patience);
}

// A message that only tells (a failed load of the session before, shown without blocking) is a modal window too:
// the window's first page leaves none, and opens.
void tst_NavigationBehindQuestions::theFirstPageOpensUnderAMessage()
{
    const fixtures::AsyncMessageBoxAnswers real(fixtures::realBoxes);
    QPointer<QMessageBox> told = client::AsyncMessageBox::critical(nullptr, QStringLiteral("Error during loading data"),
                                                                   QStringLiteral("Access denied"));
    QVERIFY(told);
    QTRY_COMPARE(QApplication::activeModalWidget(), told.data());

    QVERIFY(program.openMainWindow(fixtures::Warden));
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<common::IDashboardPage*>(program.mainWindow()->currentPage().get()),
                             Patience);
    delete told.data();
}

QTEST_MAIN(tst_NavigationBehindQuestions)
#include "tst_NavigationBehindQuestions.moc"

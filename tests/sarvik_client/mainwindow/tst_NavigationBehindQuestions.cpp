// The main window while a question or another modal window is open, through
// the program's own window and pages: the system defaults tab in editing
// asks "Unsaved changes" before it is left, and a second road taken
// meanwhile (the mouse's back button over the question, a screen reader's
// press of the side menu or of the history) asks nothing more; behind a
// modal window no road of the bars and menus acts at all: none opens a
// window, leaves the page or changes what the window shows.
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
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"

#include "sarvik/common/ui/IDashboardPage.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <optional>

#include <functional>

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

// The page's tool, wherever its bar shows it.
QToolButton* toolButton(QWidget* page, const QString& text)
{
    for (QToolButton* button : page->findChildren<QToolButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The main menu's function key: F1 for the first.
int functionKeyOf(QWidget* window, const QString& mainMenu)
{
    int position = 0;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->property("main-menu").toString() != QLatin1String("item"))
            continue;
        if (button->text() == mainMenu)
            return Qt::Key_F1 + position;
        ++position;
    }
    return 0;
}

// The roads to another page or window an operator can take while a question
// or a modal window is open. A screen reader's press plays out whatever it
// does; answered by a handler no modal window is open, and it clicks.
void takeRoad(const QString& road, QWidget* window, bool behindModalWindow)
{
    const auto screenReader = [behindModalWindow](QAbstractButton* button) {
        QVERIFY(button);
        const bool clicked = fixtures::accessiblePressClicks(button);
        QVERIFY(clicked || behindModalWindow);
    };
    if (road == QLatin1String("mouse's back button")) {
        // What the event guard makes of the button pressed anywhere.
        emit client::EventGuard::instance()->historyBack();
    } else if (road == QLatin1String("mouse's forward button")) {
        emit client::EventGuard::instance()->historyForward();
    } else if (road == QLatin1String("screen reader's side menu")) {
        screenReader(mainMenuButton(window, QStringLiteral("Access control")));
    } else if (road == QLatin1String("screen reader's menu item")) {
        // Whichever the side menu shows then.
        QPushButton* last = nullptr;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->property("side-menu").toString() == QLatin1String("item") && button->isVisible())
                last = button;
        screenReader(last);
    } else if (road == QLatin1String("screen reader's history")) {
        screenReader(window->findChild<QPushButton*>(QStringLiteral("historyBackButton")));
    } else if (road == QLatin1String("screen reader's log-out")) {
        screenReader(window->findChild<QPushButton*>(QStringLiteral("logoutButton")));
    } else if (road == QLatin1String("screen reader's settings")) {
        screenReader(window->findChild<QPushButton*>(QStringLiteral("adminPreferencesButton")));
    } else if (road.startsWith(QLatin1String("function key"))) {
        // Over the modal window, where the keys go; or to the main window, as
        // when a window manager gave it the keyboard behind the modal window.
        QWidget* keyboard = QApplication::activeModalWidget();
        if (road.endsWith(QLatin1String("main window's keyboard"))) {
            QApplication::setActiveWindow(window);
            keyboard = window;
        }
        QTest::keyClick(keyboard, Qt::Key(functionKeyOf(window, QStringLiteral("Access control"))));
        QTest::keyClick(keyboard, Qt::Key_1);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such road: ") + road));
    }
}

// What the operator sees of the window behind: the page, the side menu, the
// history's way back and the windows open, with the dialogs made and still
// loading, which show once they have loaded.
QString behind(QWidget* window, common::IPageBase* page)
{
    QStringList sideMenu;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->property("side-menu").toString() == QLatin1String("item") && button->isVisible())
            sideMenu << button->text();
    QStringList windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            windows << top->windowTitle();
    windows.sort();
    const auto* backTo = window->findChild<QLabel*>(QStringLiteral("backToMenuPointLabel"));
    return QStringLiteral("page %1; side menu %2; back to %3; windows %4; dialogs %5")
        .arg(page ? QString::number(quintptr(page), 16) : QStringLiteral("none"), sideMenu.join(QLatin1Char(',')),
             backTo ? backTo->text() : QString(), windows.join(QLatin1Char(',')))
        .arg(client::UIFactory::openedDialogs.size());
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
    void nothingActsBehindAModalWindow_data();
    void nothingActsBehindAModalWindow();
    void theFirstPageOpensUnderAMessage();

private:
    // The system defaults tab in editing, nothing changed: leaving asks; or
    // not in editing.
    client::SettingsPage* editingSettings(bool editing = true);
    QWidget* window() const { return program.mainWindow()->widget(); }

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
};

void tst_NavigationBehindQuestions::initTestCase()
{
    // A screen reader is on.
    QAccessible::setActive(true);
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
client::SettingsPage* tst_NavigationBehindQuestions::editingSettings(bool editing)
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
    if (!editing)
        return page;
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
                    takeRoad(road, window(), true);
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
                takeRoad(road, window(), false);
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

void tst_NavigationBehindQuestions::nothingActsBehindAModalWindow_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("modal");
    const QStringList roads{QStringLiteral("screen reader's settings"),
                            QStringLiteral("screen reader's log-out"),
                            QStringLiteral("screen reader's side menu"),
                            QStringLiteral("screen reader's menu item"),
                            QStringLiteral("screen reader's history"),
                            QStringLiteral("mouse's back button"),
                            QStringLiteral("mouse's forward button"),
                            QStringLiteral("function key"),
                            QStringLiteral("function key, main window's keyboard")};
    // The page's question as it is left, a dialog it opens, a message.
    const QStringList modals{QStringLiteral("Unsaved changes"), QStringLiteral("SMTP settings"),
                             QStringLiteral("Upload failed")};
    for (const QString& modal : modals)
        for (const QString& road : roads)
            QTest::newRow(qPrintable(road + QStringLiteral(" over ") + modal)) << road << modal;
}

// A modal window over the page goes on in the page when it closes: behind it
// the page stays, nothing opens, nobody is asked or logged out, and the side
// menu and the history stay as they were. The modal window runs as the
// program runs it (a question and a dialog in their own loops, a message
// without one); the road is taken once it shows, and any other window that
// opens is recorded and closed.
void tst_NavigationBehindQuestions::nothingActsBehindAModalWindow()
{
    QFETCH(QString, road);
    QFETCH(QString, modal);
    // The message is the real box, shown without a loop of its own.
    const fixtures::AsyncMessageBoxAnswers real(fixtures::realBoxes);
    // A tool of the page in editing asks first.
    client::SettingsPage* page = editingSettings(modal != QLatin1String("SMTP settings"));
    QVERIFY(page);
    QSignalSpy logout(program.mainWindow()->signalObject(), &client::core::details::IMainWindowMeta::logoutRequested);
    QString before;
    QString after;
    QStringList opened;
    bool roadTaken = false;
    bool closed = false;
    QPointer<QWidget> shown;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible())
            return;
        if (!shown && top->windowTitle() == modal) {
            shown = top;
            before = behind(window(), program.mainWindow()->currentPage().get());
            // Outside the timer's call, which would not come again inside it.
            QTimer::singleShot(0, this, [&] {
                takeRoad(road, window(), true);
                roadTaken = true;
            });
        } else if (top != shown) {
            opened << top->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
        } else if (roadTaken && !closed) {
            closed = true;
            after = behind(window(), program.mainWindow()->currentPage().get());
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box && box->button(QMessageBox::Cancel))
                box->button(QMessageBox::Cancel)->click();
            else
                qobject_cast<QDialog*>(top)->reject();
        }
    });
    driver.start(10);

    if (modal == QLatin1String("Unsaved changes"))
        QTest::mouseClick(mainMenuButton(window(), QStringLiteral("Monitor")), Qt::LeftButton);
    else if (modal == QLatin1String("SMTP settings"))
        toolButton(page, QStringLiteral("smtp settings"))->click();
    else
        client::AsyncMessageBox::warning(window(), modal, QStringLiteral("The last upload failed."));

    QTRY_VERIFY_WITH_TIMEOUT(closed && !QApplication::activeModalWidget(), Patience);
    // A dialog made behind shows once loaded: the driver records it and closes it.
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    driver.stop();
    QCOMPARE(after, before);
    QCOMPARE(opened, QStringList());
    QCOMPARE(logout.count(), 0);
    QCOMPARE(program.mainWindow()->currentPage().get(), static_cast<common::IPageBase*>(page));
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

// The small widgets pages place: logo, reconnect dialog, placeholder, the
// additional-operations button, list lines with operations, the drag hint.
#include "session/SarvikApplicationBase.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/DragDropWidget.h"
#include "widgets/ListItemWithOpsWidget.h"
#include "widgets/MenuLogo.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/ReconnectDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

using namespace sarvik::client;
using sarvik::client::core::SarvikApplicationBase;

// Makes the item type that operationClicked carries known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(std::shared_ptr<void>)

namespace {

// Chooses an entry of the menu instead of a person, remembering what the
// menu looked like when it opened.
class MenuChoice
{
public:
    // Installs itself as the button's menu runner and keeps the one it replaces. The lambda
    // captures this, so the object must not be copied or moved while it is installed.
    explicit MenuChoice(int chosenId)
    {
        previous = AdditionalToolButton::setMenuRunner([this, chosenId](QMenu& menu, const QPoint&) -> QAction* {
            opened = true;
            toolTipsVisible = menu.toolTipsVisible();
            for (QAction* action : menu.actions()) {
                // Entries carry their id as action data. An id that no entry has, such as -1,
                // falls through to nullptr, which stands for a menu closed without a choice.
                if (action->data().toInt() == chosenId)
                    return action;
            }
            return nullptr;
        });
    }
    // Puts the former runner back, so a choice lasts exactly as long as its scope and does not
    // leak into the next test.
    ~MenuChoice() { AdditionalToolButton::setMenuRunner(std::move(previous)); }

    bool opened = false;
    bool toolTipsVisible = false;

private:
    AdditionalToolButton::MenuRunner previous;
};

} // namespace

class SmallWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void logoReactsToTheLeftButton();
    void reconnectDialogClosesOnlyWhenAllowed_data();
    void reconnectDialogClosesOnlyWhenAllowed();
    void reconnectDialogCancelAnnouncesTheLostServer();
    void placeholderSwapsWithItsContent();
    void placeholderLabelsShowOnlyWithContent();
    void additionalEntriesAreExplainedWhenOpened();
    void additionalButtonOnATooBar();
    void listLineReportsItsOperations();
    void dragHintShowsItsSide();
};

void SmallWidgetsTest::logoReactsToTheLeftButton()
{
    MenuLogo logo;
    QCOMPARE(logo.objectName(), QStringLiteral("mainLogo"));
    QVERIFY(logo.findChild<QFrame*>(QStringLiteral("LogoOuterWrapper")));
    QVERIFY(!logo.findChild<QLabel*>(QStringLiteral("LogoTitle"))->pixmap(Qt::ReturnByValue).isNull());
    QSignalSpy clicked(&logo, &MenuLogo::clicked);

    // The other buttons go first, while the count must still be zero; a click signal from either
    // would show at once.
    QTest::mouseClick(&logo, Qt::RightButton);
    QTest::mouseClick(&logo, Qt::MiddleButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(&logo, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    // A name given to the constructor replaces the default object name.
    MenuLogo named(QStringLiteral("containerLogo"), nullptr);
    QCOMPARE(named.objectName(), QStringLiteral("containerLogo"));
}

void SmallWidgetsTest::reconnectDialogClosesOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("cancellable");
    QTest::newRow("not cancellable") << false;
    QTest::newRow("cancellable") << true;
}

void SmallWidgetsTest::reconnectDialogClosesOnlyWhenAllowed()
{
    QFETCH(bool, cancellable);
    QWidget parent;
    // Disabled by hand, so that an enabled parent later proves that the dialog did it.
    parent.setEnabled(false);
    int destroyedCalls = 0;
    // Built on the heap because the test deletes it itself to see the callback run at destruction.
    auto* dialog = new ReconnectDialog(QStringLiteral("Connection lost"), &parent, cancellable,
                                       [&destroyedCalls] { ++destroyedCalls; });
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Reconnecting..."));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Connection lost"));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->show();

    // QDialog answers Escape with a reject. The cancellable dialog closes, enables its parent and
    // emits rejected once; the other one ignores the key and leaves the parent disabled.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(dialog->isVisible(), !cancellable);
    QCOMPARE(parent.isEnabled(), cancellable);
    QCOMPARE(rejected.count(), cancellable ? 1 : 0);

    // Cancel always closes; a second one only enables the parent again.
    parent.setEnabled(false);
    dialog->cancel();
    QVERIFY(!dialog->isVisible());
    QVERIFY(parent.isEnabled());
    parent.setEnabled(false);
    dialog->cancel();
    QVERIFY(parent.isEnabled());
    // One in both rows: the cancellable dialog was rejected by Escape and adds nothing for the two
    // cancels, the other is rejected by the first cancel and adds nothing for the second.
    QCOMPARE(rejected.count(), 1);

    // Must happen here. The counter is declared after the parent and so ends before it; a dialog
    // left for the parent to delete would call back into a dead variable.
    delete dialog;
    QCOMPARE(destroyedCalls, 1);

    // Also when it was never shown.
    delete new ReconnectDialog(QString(), nullptr, true, [&destroyedCalls] { ++destroyedCalls; });
    QCOMPARE(destroyedCalls, 2);
}

void SmallWidgetsTest::reconnectDialogCancelAnnouncesTheLostServer()
{
    // The application object comes from main below and is what sends serverLost.
    QVERIFY(SarvikApplicationBase::getInstance());
    QSignalSpy serverLost(SarvikApplicationBase::getInstance(), &SarvikApplicationBase::serverLost);
    ReconnectDialog dialog(QStringLiteral("Waiting"), nullptr, false, {});
    dialog.setText(QStringLiteral("Still waiting"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Still waiting"));

    // The dialog was built as not cancellable, which bars Escape but not this button.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);

    QCOMPARE(serverLost.count(), 1);
}

void SmallWidgetsTest::placeholderSwapsWithItsContent()
{
    QWidget window;
    auto* content = new QLabel(&window);
    bool noData = true;
    // The placeholder asks the lambda whether there is data, so changing noData and then notifying
    // plays data arriving. The last argument, false, leaves the first check to the explicit call
    // below.
    auto* placeholder = new PlaceholderTutorial(
        &window, QStringLiteral("Add a controller"), QString(), content, [&noData] { return noData; }, false);
    QSignalSpy noDataShown(placeholder, &PlaceholderTutorial::noDataDisplayed);
    QSignalSpy dataShown(placeholder, &PlaceholderTutorial::dataDisplayed);
    window.show();

    placeholder->notifyDataChanged();
    QVERIFY(placeholder->isVisible());
    QVERIFY(!content->isVisible());
    QCOMPARE(noDataShown.count(), 1);

    noData = false;
    placeholder->notifyDataChanged();
    QVERIFY(!placeholder->isVisible());
    QVERIFY(content->isVisible());
    QCOMPARE(dataShown.count(), 1);

    // Checked at once: the no-data state is there before the constructor returns.
    auto* second = new QLabel(&window);
    // The null entry shows that the content list may contain gaps. Declared after the window, this
    // stack object is destroyed first and leaves its parent's child list, so it is not deleted
    // twice.
    PlaceholderTutorial checkedNow(
        &window, QString(), QString(), QList<QWidget*>{second, nullptr}, [] { return true; }, true);
    QVERIFY(second->isHidden());
    QVERIFY(!checkedNow.isHidden());
}

void SmallWidgetsTest::placeholderLabelsShowOnlyWithContent()
{
    PlaceholderTutorial empty(QString(), QString(), nullptr);
    // The expected name is the qualified class name with each :: written as two underscores.
    QCOMPARE(empty.objectName(), QStringLiteral("sarvik__client__PlaceholderTutorial"));
    // This placeholder is never shown, so isVisible would be false for any label in it. isHidden
    // reads the label's own state and can tell the two cases apart.
    QVERIFY(empty.findChild<QLabel*>(QStringLiteral("infoText"))->isHidden());
    QVERIFY(empty.findChild<QLabel*>(QStringLiteral("imageHolder"))->isHidden());

    PlaceholderTutorial full(QStringLiteral("Nothing here yet"), QStringLiteral(":/images/widgets/logo_small.svg"),
                             nullptr);
    auto* infoText = full.getInfoTextWidget();
    QCOMPARE(infoText->text(), QStringLiteral("Nothing here yet"));
    QVERIFY(!infoText->isHidden());
    QCOMPARE(infoText->property("dialog-header").toString(), QStringLiteral("h2"));
    QVERIFY(!full.findChild<QLabel*>(QStringLiteral("imageHolder"))->isHidden());

    // Left and top: the text and picture go to the upper left corner.
    full.resize(800, 600);
    full.setAlignment(PlaceholderTutorial::Left, PlaceholderTutorial::Top);
    full.show();
    // The layout places the children when the window is shown, so their geometry is read only
    // after that.
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    const QRect image = full.findChild<QLabel*>(QStringLiteral("imageHolder"))->geometry();
    // A bound rather than an exact position, as margins depend on the style; a failure prints the
    // actual value.
    QVERIFY2(image.top() < 50, qPrintable(QString::number(image.top())));
}

void SmallWidgetsTest::additionalEntriesAreExplainedWhenOpened()
{
    QToolBar toolBar;
    auto* button = AdditionalToolButton::createIcon(&toolBar);
    // A text means that the entry is blocked and gives the reason, an empty optional that it may
    // run.
    std::optional<QString> exportBlocked = QStringLiteral("Select a user first");
    QStringList ran;
    // The two overloads take text and id in opposite order. The callbacks follow in the same order
    // in both: what the entry does, why it is blocked, and what to prepare when the menu is
    // opened.
    button
        ->addAction(
            QStringLiteral("Export"), 1, [&] { ran << "export"; }, [&] { return exportBlocked; },
            [&] { ran << "prepare export"; })
        ->addAction(
            2, QStringLiteral("Print"), [&] { ran << "print"; }, [] { return std::nullopt; },
            [&] { ran << "prepare print"; });
    // Tied to the id, and shown while the entry has no blocking reason.
    button->setDefaultTooltip(1, QStringLiteral("Exports the users"));
    const QList<QAction*> actions = button->getPopupMenuActions();
    QCOMPARE(actions.size(), 2);

    {
        // The inner scope ends this choice before the next one is installed.
        MenuChoice choice(1);
        button->defaultAction()->trigger();
        QVERIFY(choice.opened);
        QVERIFY(choice.toolTipsVisible);
        QVERIFY(!actions[0]->isEnabled());
        QCOMPARE(actions[0]->toolTip(), QStringLiteral("Select a user first"));
        QVERIFY(actions[1]->isEnabled());
    }
    // Both entries are prepared, in the order they were added, before the chosen one runs. The
    // runner can hand back Export although it is disabled, which a person could not pick in a
    // menu, and its callback still runs.
    QCOMPARE(ran, (QStringList{"prepare export", "prepare print", "export"}));

    ran.clear();
    exportBlocked.reset();
    {
        MenuChoice choice(-1);
        button->defaultAction()->trigger();
        QVERIFY(actions[0]->isEnabled());
        QCOMPARE(actions[0]->toolTip(), QStringLiteral("Exports the users"));
    }
    // No entry was chosen, so only the preparations ran; they do not depend on a choice.
    QCOMPARE(ran, (QStringList{"prepare export", "prepare print"}));

    button->renameAction(2, QStringLiteral("Print list"));
    // Renaming changes the existing action, so the pointers fetched earlier stay valid. The
    // unknown id 9 below changes nothing.
    QCOMPARE(actions[1]->text(), QStringLiteral("Print list"));
    button->renameAction(9, QStringLiteral("Nothing"));
    QCOMPARE(actions[0]->text(), QStringLiteral("Export"));
}

void SmallWidgetsTest::additionalButtonOnATooBar()
{
    QToolBar toolBar;
    auto* button = AdditionalToolButton::createIcon(&toolBar);
    QCOMPARE(button->parent(), &toolBar);
    QVERIFY(button->text().isEmpty());
    QCOMPARE(button->toolTip(), QStringLiteral("Additional operations"));
    QCOMPARE(button->property("category").toString(), QStringLiteral("additional"));
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // Without tool tips the menu shows none.
    button->addAction(
        QStringLiteral("Plain"), 3, [] {}, [] { return std::nullopt; }, [] {});
    MenuChoice choice(-1);
    button->defaultAction()->trigger();
    QVERIFY(choice.opened);
    // Only meaningful after the check that the menu opened: the flag starts as false and would
    // also pass if the runner had never been called.
    QVERIFY(!choice.toolTipsVisible);
}

void SmallWidgetsTest::listLineReportsItsOperations()
{
    // Converts to a shared pointer to void, as the widget takes any kind of item; the converted
    // pointer shares ownership and still compares equal to this one.
    auto item = std::make_shared<int>(7);
    ListItemWithOpsWidget::Operation edit(10, QStringLiteral("Edit"), QStringLiteral("Edit the door"));
    ListItemWithOpsWidget::Operation remove(20, QIcon(), QString(), QStringLiteral("Remove the door"));
    remove.setButtonSize({24, 20});
    ListItemWithOpsWidget line(item, QPixmap(48, 24), QStringLiteral("Front door"), {edit, remove});
    QCOMPARE(line.findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Front door"));
    // The 48 by 24 picture is halved to 24 by 12, so its proportions are kept.
    QCOMPARE(line.findChild<QLabel*>(QStringLiteral("labelPic"))->pixmap(Qt::ReturnByValue).size(), QSize(24, 12));

    const QList<QPushButton*> buttons = line.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    // The first operation sets no size and gets 16 by 16, the second keeps the 24 by 20 it asked
    // for.
    QCOMPARE(buttons[0]->size(), QSize(16, 16));
    QCOMPARE(buttons[0]->styleSheet(), QStringLiteral("padding: 2px;margin-right: 6px;min-height: 16;max-height: "
                                                      "16;min-width: 16;max-width: 16;"));
    QCOMPARE(buttons[1]->size(), QSize(24, 20));

    QList<int> positions;
    QList<int> ids;
    // The signal has two overloads, so qOverload has to name the one meant. A click emits both,
    // one with the position in the list and one with the operation itself.
    connect(&line, qOverload<std::shared_ptr<void>, int>(&ListItemWithOpsWidget::operationClicked),
            [&](std::shared_ptr<void> clicked, int position) {
                QCOMPARE(clicked, std::shared_ptr<void>(item));
                positions << position;
            });
    connect(
        &line,
        qOverload<std::shared_ptr<void>, ListItemWithOpsWidget::Operation&>(&ListItemWithOpsWidget::operationClicked),
        [&](std::shared_ptr<void>, ListItemWithOpsWidget::Operation& operation) {
            // Pins the order of the two signals: the position arrives first, so here the lists
            // hold one and zero entries. A failing QCOMPARE leaves only the lambda, which is why
            // the lists are compared again after the click.
            QCOMPARE(positions.size(), ids.size() + 1);
            ids << operation.id;
        });
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    // Positions count from zero, so the second button reports 1, while its operation carries the
    // id 20.
    QCOMPARE(positions, QList<int>{1});
    QCOMPARE(ids, QList<int>{20});
}

void SmallWidgetsTest::dragHintShowsItsSide()
{
    // The temporary widget lives until the end of the statement; the pixmap is returned by value,
    // so the image outlasts it. Images are used because they can be compared by content, which
    // pixmaps cannot.
    const QImage fromLeft =
        DragDropWidget().findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap(Qt::ReturnByValue).toImage();
    const QImage fromRight =
        DragDropWidget(false).findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!fromLeft.isNull());
    QVERIFY(!fromRight.isNull());
    QVERIFY(fromLeft != fromRight);
}

// Written out instead of using QTEST_MAIN because the reconnect test needs this application class,
// not a plain QApplication. It must exist before any widget is made.
int main(int argc, char** argv)
{
    SarvikApplicationBase application(argc, argv);
    SmallWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SmallWidgetsTest.moc"

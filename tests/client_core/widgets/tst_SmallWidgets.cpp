// The small widgets pages place: logo, reconnect dialog, placeholder, the
// additional-operations button, list lines with operations, the drag hint;
// the eliding, picture and entity icon labels and the rounding spin box.
#include "session/SarvikApplicationBase.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/DragDropWidget.h"
#include "widgets/ElidedLabel.h"
#include "widgets/EntityIconLabel.h"
#include "widgets/ImageLabel.h"
#include "widgets/ListItemWithOpsWidget.h"
#include "widgets/MenuLogo.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/PluginManualWidget.h"
#include "dialogs/ReconnectDialog.h"
#include "widgets/RoundedSpinbox.h"

#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

using namespace sarvik::client;
using sarvik::client::core::SarvikApplicationBase;

// Lets the pointer type used in the operationClicked signals be held in a QVariant. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(std::shared_ptr<void>)

namespace {

// Chooses an entry of the menu instead of a person, remembering what the
// menu looked like when it opened.
class MenuChoice
{
public:
    // Installs a runner in place of the real menu, which would block the test until someone
    // clicked. The runner captures `this`, so the object must stay where it is while installed.
    explicit MenuChoice(int chosenId)
    {
        previous = AdditionalToolButton::setMenuRunner([this, chosenId](QMenu& menu, const QPoint&) -> QAction* {
            opened = true;
            toolTipsVisible = menu.toolTipsVisible();
            for (QAction* action : menu.actions()) {
                // An action without data reads as 0, so 0 would match such an entry too. The tests
                // use ids from 1 up.
                if (action->data().toInt() == chosenId)
                    return action;
            }
            // A null result stands for a menu closed without a choice; the tests get it by asking
            // for id -1, which no entry has.
            return nullptr;
        });
    }
    // Puts the earlier runner back. Otherwise the button class would go on calling a lambda whose
    // object is gone.
    ~MenuChoice() { AdditionalToolButton::setMenuRunner(std::move(previous)); }

    bool opened = false;
    bool toolTipsVisible = false;

private:
    AdditionalToolButton::MenuRunner previous;
};

// Receives what the desktop was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // The handler is called by its name, so open() has to be a slot and the class needs Q_OBJECT.
    // While it is set, file URLs arrive here and no viewer starts.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The registration holds a pointer to this object, so it must be withdrawn before the object
    // disappears.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

QPixmap filled(QSize size, QColor color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// What the label paints, at its own size.
QImage painted(QWidget& widget)
{
    // One common format without alpha makes images from different widgets comparable pixel by
    // pixel. grab() also renders a widget that was never shown.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Hands the enter event straight to the widget, so the result does not depend on where the real
// pointer is.
void hover(QWidget& widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&widget, &enter);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as failure as well. The file is closed when `file` goes out of scope,
    // so its content is complete for the caller.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name, which then runs once per
// row and reads its values with QFETCH.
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
    void pluginManualOpensTheManualOrItsEnglishOne_data();
    void pluginManualOpensTheManualOrItsEnglishOne();
    void elidedLabelFitsItsWidth();
    void imageLabelScalesIntoItsWidth_data();
    void imageLabelScalesIntoItsWidth();
    void imageLabelCaption_data();
    void imageLabelCaption();
    void imageLabelClicksNeedAPress();
    void entityIconLabelShowsTheEntityIcon();
    void roundedSpinboxRoundsTowardZero_data();
    void roundedSpinboxRoundsTowardZero();
};

void SmallWidgetsTest::logoReactsToTheLeftButton()
{
    MenuLogo logo;
    QCOMPARE(logo.objectName(), QStringLiteral("mainLogo"));
    QVERIFY(logo.findChild<QFrame*>(QStringLiteral("LogoOuterWrapper")));
    // Qt::ReturnByValue picks the overload that returns a pixmap rather than a pointer; a null one
    // would mean that the logo picture was not loaded.
    QVERIFY(!logo.findChild<QLabel*>(QStringLiteral("LogoTitle"))->pixmap(Qt::ReturnByValue).isNull());
    QSignalSpy clicked(&logo, &MenuLogo::clicked);

    QTest::mouseClick(&logo, Qt::RightButton);
    QTest::mouseClick(&logo, Qt::MiddleButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(&logo, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    // The name given here replaces the default "mainLogo".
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
    parent.setEnabled(false);
    // Declared after `parent`, so it ends before it. The dialog is therefore deleted by hand
    // below; left to its parent, it would call back into a counter that no longer exists.
    int destroyedCalls = 0;
    auto* dialog = new ReconnectDialog(QStringLiteral("Connection lost"), &parent, cancellable,
                                       [&destroyedCalls] { ++destroyedCalls; });
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Reconnecting..."));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Connection lost"));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->show();

    // Escape asks a dialog to reject itself. If cancellable, it closes, enables the parent and
    // emits rejected once; if not, it stays open, the parent stays disabled and nothing is
    // emitted.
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
    // Both rows end at 1: the cancellable dialog was rejected by Escape, the other by the first
    // cancel(). Cancelling a dialog that is already closed does not emit again.
    QCOMPARE(rejected.count(), 1);

    delete dialog;
    QCOMPARE(destroyedCalls, 1);

    // Also when it was never shown.
    delete new ReconnectDialog(QString(), nullptr, true, [&destroyedCalls] { ++destroyedCalls; });
    QCOMPARE(destroyedCalls, 2);
}

void SmallWidgetsTest::reconnectDialogCancelAnnouncesTheLostServer()
{
    // The signal comes from the application object, which main() creates; without it there would
    // be nothing to spy on.
    QVERIFY(SarvikApplicationBase::getInstance());
    QSignalSpy serverLost(SarvikApplicationBase::getInstance(), &SarvikApplicationBase::serverLost);
    // Made not cancellable, which blocks Escape but leaves the Cancel button working. There is
    // neither a parent to enable nor a callback to run here.
    ReconnectDialog dialog(QStringLiteral("Waiting"), nullptr, false, {});
    dialog.setText(QStringLiteral("Still waiting"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Still waiting"));

    // The event goes directly to the button, so the dialog does not have to be shown.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);

    QCOMPARE(serverLost.count(), 1);
}

void SmallWidgetsTest::placeholderSwapsWithItsContent()
{
    QWidget window;
    auto* content = new QLabel(&window);
    // The placeholder asks the lambda for this flag at every check, so changing the variable has
    // no effect until notifyDataChanged() is called.
    bool noData = true;
    auto* placeholder = new PlaceholderTutorial(
        &window, QStringLiteral("Add a controller"), QString(), content, [&noData] { return noData; }, false);
    QSignalSpy noDataShown(placeholder, &PlaceholderTutorial::noDataDisplayed);
    QSignalSpy dataShown(placeholder, &PlaceholderTutorial::dataDisplayed);
    // isVisible() is false for children of a hidden window, so the window must be shown before the
    // swaps can be checked.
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
    // The list may contain a null widget. Declared after `window`, this stack object is destroyed
    // first and leaves its parent in time, so the window does not delete it again.
    PlaceholderTutorial checkedNow(
        &window, QString(), QString(), QList<QWidget*>{second, nullptr}, [] { return true; }, true);
    QVERIFY(second->isHidden());
    QVERIFY(!checkedNow.isHidden());
}

void SmallWidgetsTest::placeholderLabelsShowOnlyWithContent()
{
    PlaceholderTutorial empty(QString(), QString(), nullptr);
    QCOMPARE(empty.objectName(), QStringLiteral("sarvik__client__PlaceholderTutorial"));
    // isHidden() reads the label's own flag and so works although the placeholder is not shown;
    // isVisible() would be false in either case.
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
    // The layout gives the labels their final places when the window is shown, so the geometry is
    // read after that.
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    const QRect image = full.findChild<QLabel*>(QStringLiteral("imageHolder"))->geometry();
    QVERIFY2(image.top() < 50, qPrintable(QString::number(image.top())));
}

void SmallWidgetsTest::additionalEntriesAreExplainedWhenOpened()
{
    QToolBar toolBar;
    auto* button = AdditionalToolButton::createIcon(&toolBar);
    // Captured by reference and asked again at each opening: a text blocks the entry and becomes
    // its tool tip, while an empty optional enables it.
    std::optional<QString> exportBlocked = QStringLiteral("Select a user first");
    QStringList ran;
    // addAction() returns the button, so calls can be chained, and it takes id and text in either
    // order. The last callback of each entry runs when the menu opens, the first one when the
    // entry is chosen.
    button
        ->addAction(
            QStringLiteral("Export"), 1, [&] { ran << "export"; }, [&] { return exportBlocked; },
            [&] { ran << "prepare export"; })
        ->addAction(
            2, QStringLiteral("Print"), [&] { ran << "print"; }, [] { return std::nullopt; },
            [&] { ran << "prepare print"; });
    // Used while the entry is not blocked; a blocking reason takes its place.
    button->setDefaultTooltip(1, QStringLiteral("Exports the users"));
    const QList<QAction*> actions = button->getPopupMenuActions();
    QCOMPARE(actions.size(), 2);

    {
        MenuChoice choice(1);
        // The menu runs inside trigger(), so the results can be checked straight after it.
        button->defaultAction()->trigger();
        QVERIFY(choice.opened);
        QVERIFY(choice.toolTipsVisible);
        QVERIFY(!actions[0]->isEnabled());
        QCOMPARE(actions[0]->toolTip(), QStringLiteral("Select a user first"));
        QVERIFY(actions[1]->isEnabled());
    }
    // The preparations of both entries come first, then the chosen action. MenuChoice returns an
    // entry even when it is disabled, which a person could not pick in a menu, so "export" is in
    // the list.
    QCOMPARE(ran, (QStringList{"prepare export", "prepare print", "export"}));

    ran.clear();
    exportBlocked.reset();
    {
        MenuChoice choice(-1);
        button->defaultAction()->trigger();
        QVERIFY(actions[0]->isEnabled());
        QCOMPARE(actions[0]->toolTip(), QStringLiteral("Exports the users"));
    }
    // Closing the menu without a choice still leaves both preparations done, but neither entry's
    // action.
    QCOMPARE(ran, (QStringList{"prepare export", "prepare print"}));

    button->renameAction(2, QStringLiteral("Print list"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Print list"));
    // No entry has id 9, so nothing is renamed.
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
    // The style leaves room for text beside the icon, although createIcon() sets none.
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // Without tool tips the menu shows none.
    button->addAction(
        QStringLiteral("Plain"), 3, [] {}, [] { return std::nullopt; }, [] {});
    MenuChoice choice(-1);
    button->defaultAction()->trigger();
    QVERIFY(choice.opened);
    QVERIFY(!choice.toolTipsVisible);
}

void SmallWidgetsTest::listLineReportsItsOperations()
{
    auto item = std::make_shared<int>(7);
    ListItemWithOpsWidget::Operation edit(10, QStringLiteral("Edit"), QStringLiteral("Edit the door"));
    ListItemWithOpsWidget::Operation remove(20, QIcon(), QString(), QStringLiteral("Remove the door"));
    // Replaces the default of 16 x 16 for this operation alone, as the sizes of the two buttons
    // show below.
    remove.setButtonSize({24, 20});
    ListItemWithOpsWidget line(item, QPixmap(48, 24), QStringLiteral("Front door"), {edit, remove});
    QCOMPARE(line.findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Front door"));
    // The picture is scaled to 24 wide with its proportions kept: 48 x 24 becomes 24 x 12.
    QCOMPARE(line.findChild<QLabel*>(QStringLiteral("labelPic"))->pixmap(Qt::ReturnByValue).size(), QSize(24, 12));

    const QList<QPushButton*> buttons = line.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->size(), QSize(16, 16));
    // The size is also written into the style sheet as minimum and maximum, which is what holds
    // the button at it.
    QCOMPARE(buttons[0]->styleSheet(),
             QStringLiteral("padding: 2px;margin-right: 6px;min-height: 16;max-height: "
                            "16;min-width: 16;max-width: 16;"));
    QCOMPARE(buttons[1]->size(), QSize(24, 20));

    QList<int> positions;
    QList<int> ids;
    // The signal has two overloads, so qOverload has to name the one meant: this one carries the
    // position in the line, the other the operation itself.
    connect(&line, qOverload<std::shared_ptr<void>, int>(&ListItemWithOpsWidget::operationClicked),
            [&](std::shared_ptr<void> clicked, int position) {
                QCOMPARE(clicked, std::shared_ptr<void>(item));
                positions << position;
            });
    connect(
        &line,
        qOverload<std::shared_ptr<void>, ListItemWithOpsWidget::Operation&>(&ListItemWithOpsWidget::operationClicked),
        [&](std::shared_ptr<void>, ListItemWithOpsWidget::Operation& operation) {
            // Checks the order of the two signals: the position comes first. On the click below
            // one position and no id are recorded at this point, so 1 == 0 + 1.
            QCOMPARE(positions.size(), ids.size() + 1);
            ids << operation.id;
        });
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QCOMPARE(positions, QList<int>{1});
    // Position and id differ on purpose of the check: the second button is at position 1 but
    // belongs to the operation with id 20.
    QCOMPARE(ids, QList<int>{20});
}

void SmallWidgetsTest::dragHintShowsItsSide()
{
    // The temporary widget lives until the end of the statement. The pixmap is taken by value and
    // turned into an image, so the result does not depend on the widget.
    const QImage fromLeft =
        DragDropWidget().findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap(Qt::ReturnByValue).toImage();
    const QImage fromRight =
        DragDropWidget(false).findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!fromLeft.isNull());
    QVERIFY(!fromRight.isNull());
    QVERIFY(fromLeft != fromRight);
}

void SmallWidgetsTest::pluginManualOpensTheManualOrItsEnglishOne_data()
{
    QTest::addColumn<bool>("hungarian");
    QTest::addColumn<bool>("english");
    // The file's content tells which manual was opened; an empty one means that none was.
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("own language") << true << true << QByteArray("magyar");
    QTest::newRow("English instead") << false << true << QByteArray("english");
    QTest::newRow("none") << false << false << QByteArray();
}

void SmallWidgetsTest::pluginManualOpensTheManualOrItsEnglishOne()
{
    QFETCH(bool, hungarian);
    QFETCH(bool, english);
    QFETCH(QByteArray, opened);
    QTemporaryDir home;
    QTemporaryDir manuals;
    const QByteArray savedHome = qgetenv("HOME");
    // Sends anything written below the home folder into a temporary directory. The variable holds
    // for the whole process, so it is restored right after the click, before the checks on the
    // result can end the test early.
    qputenv("HOME", home.path().toLocal8Bit());
    if (hungarian)
        QVERIFY(writeFile(manuals.filePath("Guide_hu.pdf"), "magyar"));
    if (english)
        QVERIFY(writeFile(manuals.filePath("Guide_en.pdf"), "english"));
    // Must exist before the click, or the desktop's own viewer would be asked to open the file.
    OpenedUrls desktop;
    PluginManualWidget widget(QStringLiteral("Parking <Pro>"), manuals.filePath("Guide_hu.pdf"));
    QCOMPARE(widget.findChild<QLabel*>("titleLabel")->text(), QStringLiteral("PARKING <PRO> MANUAL"));
    auto* button = widget.findChild<QPushButton*>("openManualButton");
    QCOMPARE(button->text(), QStringLiteral("Open Parking <Pro> manual"));
    // The name is escaped in the description, or "<Pro>" would be taken for a tag and vanish;
    // title and button show it as it is.
    QVERIFY(widget.findChild<QLabel*>("descriptionLabel")->text().contains("Parking &lt;Pro&gt;"));

    // Has to be announced before the click. It also makes the warning compulsory: the test fails
    // if it never arrives. The English file is the one named, being the last one tried.
    if (opened.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to open manual:.*Guide_en.pdf"));
    QTest::mouseClick(button, Qt::LeftButton);
    qputenv("HOME", savedHome);

    // The copy goes to the program's cache, never over a file in the home folder.
    QVERIFY(!QFile::exists(QDir(home.path()).filePath("Manual.pdf")));
    if (opened.isEmpty()) {
        // With no manual at all nothing may reach the desktop, and there is no file left to
        // compare.
        QVERIFY(desktop.urls.isEmpty());
        return;
    }
    QCOMPARE(desktop.urls.size(), 1);
    QVERIFY(desktop.urls.first().isLocalFile());
    QFile file(desktop.urls.first().toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), opened);
}

void SmallWidgetsTest::elidedLabelFitsItsWidth()
{
    ElidedLabel label;
    label.resize(100, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const QString text = QStringLiteral("Main entrance, north wing, ground floor");
    label.setFullText(text);

    // The text is wider than 100 pixels, so it is cut and ends in an ellipsis. It has to fit into
    // 96, which leaves 4 pixels of the label free.
    QVERIFY(label.text() != text);
    QVERIFY(label.text().endsWith(QChar(0x2026)));
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= 96);
    QCOMPARE(label.getFullText(), text);

    // With 10 pixels to spare the whole text returns, which works because the label keeps the full
    // text apart from the shown one.
    label.resize(label.fontMetrics().horizontalAdvance(text) + 10, 20);
    QTRY_COMPARE(label.text(), text);
    label.resize(60, 20);
    QTRY_VERIFY(label.text().size() < label.getFullText().size());
    QCOMPARE(label.getFullText(), text);
}

void SmallWidgetsTest::imageLabelScalesIntoItsWidth_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // 200 x 100 becomes 100 x 50 at the top; 50 x 100 stays, centred.
    QTest::newRow("wider than the label") << QSize(200, 100) << QPoint(50, 45) << QPoint(50, 55);
    // Centred in 100, a picture 50 wide covers x from 25 to 74: 26 is just inside and 23 just
    // outside.
    QTest::newRow("narrower than the label") << QSize(50, 100) << QPoint(26, 50) << QPoint(23, 50);
}

void SmallWidgetsTest::imageLabelScalesIntoItsWidth()
{
    QFETCH(QSize, image);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    ImageLabel label;
    label.resize(100, 100);
    // Without a picture the label paints plain white.
    QCOMPARE(QColor(painted(label).pixel(50, 50)), QColor(Qt::white));

    label.setImage(filled(image, Qt::red));
    const QImage shown = painted(label);
    QCOMPARE(QColor(shown.pixel(inside)), QColor(Qt::red));
    QVERIFY(QColor(shown.pixel(outside)) != QColor(Qt::red));
}

void SmallWidgetsTest::imageLabelCaption_data()
{
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("covered");
    // The veil needs the caption switched on and, besides that, either the pointer over the label
    // or the always flag; the flag alone, as in this row, does nothing.
    QTest::newRow("caption off") << false << true << true << false;
    QTest::newRow("not hovered") << true << false << false << false;
    QTest::newRow("hovered") << true << false << true << true;
    QTest::newRow("always") << true << true << false << true;
}

void SmallWidgetsTest::imageLabelCaption()
{
    QFETCH(bool, showText);
    QFETCH(bool, always);
    QFETCH(bool, hovered);
    QFETCH(bool, covered);
    ImageLabel label;
    label.resize(100, 100);
    label.setText(QStringLiteral("x"));
    label.setImage(filled(QSize(100, 100), Qt::red));
    label.setShowText(showText);
    label.setShowTextAlways(always);
    if (hovered)
        hover(label);

    // Half-transparent white over the picture, away from the caption.
    const QColor corner(painted(label).pixel(5, 5));
    QCOMPARE(corner.red(), 255);
    // Plain red has green 0. Half-transparent white over it lifts green to about 128, so 100 to
    // 160 means covered, with room for rounding.
    QCOMPARE(corner.green() > 100 && corner.green() < 160, covered);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    // After the pointer leaves, only the always flag keeps the veil, and only while the caption is
    // on.
    QCOMPARE(QColor(painted(label).pixel(5, 5)).green() > 100, always && showText);
}

void SmallWidgetsTest::imageLabelClicksNeedAPress()
{
    ImageLabel label;
    label.resize(50, 50);
    QSignalSpy clicked(&label, &ImageLabel::clicked);
    // A release that no press on this label preceded, as after a drag from elsewhere, is not a
    // click.
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);

    QTest::mousePress(&label, Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    // Leaving the label forgets the press, so the release that follows does not count.
    QApplication::sendEvent(&label, &leave);
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);

    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void SmallWidgetsTest::entityIconLabelShowsTheEntityIcon()
{
    // Paints a picture through a plain ImageLabel of the same size, which gives the exact image
    // the entity label has to match.
    const auto paintedWith = [](const QPixmap& image) {
        ImageLabel label;
        label.resize(48, 48);
        label.setImage(image);
        return painted(label);
    };
    EntityIconLabel label;
    label.resize(48, 48);
    QCOMPARE(label.minimumSize(), QSize(24, 24));
    QVERIFY(!label.getEntityType());

    const auto user = std::make_shared<sarvik::db::User>();
    label.setEntity(user);
    const QImage userIcon =
        paintedWith(QPixmap::fromImage(QImage(QStringLiteral(":/images/common-icons/blue-user.png"))));
    // Guards the comparison that follows: if the icon failed to load, both sides could be blank
    // and still be equal.
    QVERIFY(userIcon != paintedWith(QPixmap()));
    QCOMPARE(painted(label), userIcon);
    QCOMPARE(label.getEntityType(), std::optional(sarvik::db::EntityType::User));

    // No entity: the picture stays.
    label.setEntity(nullptr);
    // The entity itself is forgotten, although the last icon stays on display.
    QVERIFY(!label.getEntity());
    QCOMPARE(painted(label), userIcon);

    // A type without an icon paints white.
    label.setEntity(std::make_shared<sarvik::db::Event>());
    // Unlike a null entity, one whose type has no icon does clear the earlier picture.
    QCOMPARE(painted(label), paintedWith(QPixmap()));
    QCOMPARE(label.getEntityType(), std::optional(sarvik::db::EntityType::Event));
}

void SmallWidgetsTest::roundedSpinboxRoundsTowardZero_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("down to the step") << 5 << QStringLiteral("12") << 10;
    QTest::newRow("a multiple stays") << 5 << QStringLiteral("15") << 15;
    // 37 / 15 is 2 in whole numbers, and 2 * 15 gives 30. With -37 the same cut toward zero gives
    // -30, not -45.
    QTest::newRow("quarter hours") << 15 << QStringLiteral("37") << 30;
    QTest::newRow("negative rises to zero") << 15 << QStringLiteral("-37") << -30;
    // A step of 0 turns rounding off; it could not serve as a divisor.
    QTest::newRow("step 0 keeps the value") << 0 << QStringLiteral("12") << 12;
}

void SmallWidgetsTest::roundedSpinboxRoundsTowardZero()
{
    QFETCH(int, step);
    QFETCH(QString, typed);
    QFETCH(int, value);
    RoundedSpinbox spinBox;
    // The typed values, negative ones included, must lie inside the range, or the spin box would
    // refuse them before any rounding.
    spinBox.setRange(-100, 100);
    spinBox.setRounding(step);
    // Selects the text already in the box, so that the typed digits replace it instead of being
    // added to it.
    QTest::keyClick(&spinBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&spinBox, typed);
    // While typing, the value stays as entered: rounding 12 to 10 at this point would get in the
    // way of the next digit. Return finishes the entry and rounds it.
    QCOMPARE(spinBox.value(), typed.toInt());
    QTest::keyClick(&spinBox, Qt::Key_Return);
    QCOMPARE(spinBox.value(), value);
}

int main(int argc, char** argv)
{
    // Used instead of QTEST_MAIN, which would create a plain QApplication: the server-lost test
    // needs getInstance() to find this object. It must exist before the first widget and, declared
    // first, it also outlives `test`.
    SarvikApplicationBase application(argc, argv);
    SmallWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SmallWidgets.moc"

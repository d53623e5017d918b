// A folding filter area: what it remembers per context, and that it comes
// back at the height it had.
#include "pages/CollapsibleBoxBase.h"

#include <QFrame>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::CollapsibleBoxBase;

namespace {

// A view with a frame of fixed content height and a toggle button.
class Box : public QWidget, public CollapsibleBoxBase
{
public:
    explicit Box(bool animated = false, int expandedHeight = 0) : CollapsibleBoxBase(expandedHeight, animated)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(toggleButton = new QPushButton(QStringLiteral("toggle")));
        layout->addWidget(frame = new QFrame());
        // The box is shown and exposed before a test goes on, so that the layout has given the
        // frame a real height and isVisible can be true.
        resize(200, 200);
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    QFrame* getWidgetsWrapper() override { return frame; }
    QWidget* getToggleWidget() override { return toggleButton; }
    void onCollapsing() override { hooks << QStringLiteral("collapsing"); }
    void onExpanding() override { hooks << QStringLiteral("expanding"); }

    QFrame* frame = nullptr;
    QPushButton* toggleButton = nullptr;
    QStringList hooks;
};

QVariant stored(const QString& context)
{
    // Yields an invalid QVariant when nothing was written for the context, which differs from a
    // stored false.
    return QSettings().value(CollapsibleBoxBase::collapseStateSettingsPrefix.arg(context));
}

} // namespace

class CollapsibleBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A QSettings built without arguments finds its storage through these two names, so they
        // are set before init first clears it.
        QCoreApplication::setOrganizationName(QStringLiteral("porvane-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("collapsible_box_test"));
    }
    void init() { QSettings().clear(); }

    void foldedStateIsRememberedPerContext();
    void emptyContextFoldsWithoutWriting();
    void notCollapsibleIgnoresEveryRequest();
    void unfoldsBackToTheMeasuredHeight();
    void frameNeverFoldedStaysVisibleWhenItsStateIsRestored();
};

void CollapsibleBoxTest::foldedStateIsRememberedPerContext()
{
    {
        // The inner scope destroys the first box, so the second can learn the folded state only
        // from the settings.
        Box box;
        box.setContext(QStringLiteral("events"));
        box.collapse();
        QCOMPARE(stored(QStringLiteral("events")), QVariant(true));
        QVERIFY(box.frame->isHidden());
    }
    Box again;
    again.setContext(QStringLiteral("events"));
    QVERIFY(again.getCollapsed());
    QVERIFY(again.frame->isHidden());
    // Restoring a folded state runs the collapsing hook once, although nobody called collapse on
    // this box.
    QCOMPARE(again.hooks, QStringList{QStringLiteral("collapsing")});

    Box other;
    other.setContext(QStringLiteral("visitors"));
    QVERIFY(!other.getCollapsed());
    QVERIFY(other.frame->isVisible());
}

void CollapsibleBoxTest::emptyContextFoldsWithoutWriting()
{
    Box box;
    // No context was set. Both toggles still change the state, but neither may leave a key behind.
    box.toggle();
    QVERIFY(box.getCollapsed());
    box.toggle();
    QVERIFY(!box.getCollapsed());
    QVERIFY(box.frame->isVisible());
    QVERIFY(QSettings().allKeys().isEmpty());
}

void CollapsibleBoxTest::notCollapsibleIgnoresEveryRequest()
{
    Box box;
    box.setContext(QStringLiteral("fixed"));
    box.setIsCollapsible(false);
    box.collapse();
    box.toggle();
    QVERIFY(!box.getCollapsed());
    QVERIFY(box.frame->isVisible());
    // The box is folded while that is allowed and then locked, which shows that the lock blocks
    // unfolding as well as folding.
    box.setIsCollapsible(true);
    box.collapse();
    box.setIsCollapsible(false);
    box.expand();
    QVERIFY(box.getCollapsed());
}

void CollapsibleBoxTest::unfoldsBackToTheMeasuredHeight()
{
    Box box(true);
    const int height = box.frame->height();
    QVERIFY(height > 0);
    box.collapse();
    // With animation the frame is hidden only some time after collapse returns, so this polls. On
    // expand it must be visible at once and then grow until its maximum and actual height match
    // the height measured at the start.
    QTRY_VERIFY(box.frame->isHidden());
    box.expand();
    QVERIFY(box.frame->isVisible());
    QTRY_COMPARE(box.frame->maximumHeight(), height);
    QTRY_COMPARE(box.frame->height(), height);
}

void CollapsibleBoxTest::frameNeverFoldedStaysVisibleWhenItsStateIsRestored()
{
    // Restoring an unfolded state unfolds at once; with nothing measured yet
    // the frame must keep its height rather than animate to none.
    Box box(true);
    const int height = box.frame->height();
    box.setContext(QStringLiteral("fresh"));
    // The wait gives an animation started by the restore time to alter the frame before its height
    // is compared.
    QTest::qWait(200);
    QVERIFY(box.frame->isVisible());
    QCOMPARE(box.frame->height(), height);
    // Setting a context alone ends up storing false, and the write may come later than the call,
    // so the value is polled.
    QTRY_COMPARE_WITH_TIMEOUT(stored(QStringLiteral("fresh")), QVariant(false), 10000);
}

QTEST_MAIN(CollapsibleBoxTest)
#include "tst_CollapsibleBox.moc"

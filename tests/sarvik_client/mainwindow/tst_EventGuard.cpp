// The application's event guard: the mouse's history buttons and exceptions
// that escape event handlers, through an application whose notify uses it
// as the program's does.
#include "mainwindow/EventGuard.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/RemoteException.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <stdexcept>

// Qt Test carries data columns through the meta-type system, so both column types have to be
// declared to it.
Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(Qt::MouseButton)

using sarvik::client::EventGuard;

namespace {

class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Delivery is handed over as a callable, so the guard can act before it and catch what it
        // throws.
        return EventGuard::notify(receiver, event, [&] { return QApplication::notify(receiver, event); });
    }
};

class PressTarget : public QWidget
{
public:
    PressTarget() { setObjectName(QStringLiteral("pressTarget")); }

    std::function<void()> onPress;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        // The base handler is not called: it would ignore the press, which here stays accepted and
        // goes no further up.
        ++presses;
        if (onPress)
            onPress();
    }
};

// Throws what it is given from its mouse press handler. A plain object, not a
// widget: an exception that crosses Qt's delivery of a press to a widget
// skips the clean-up of what that delivery holds (Qt's widgets are built
// without unwinding), which the sanitizer run would report as our leak.
class ThrowingReceiver : public QObject
{
public:
    // The critical line names the receiver by this object name, and the expected patterns look for
    // it.
    ThrowingReceiver() { setObjectName(QStringLiteral("receiver")); }

    std::function<void()> onPress;
    int presses = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return QObject::event(event);
        // Counted before the handler can throw, so a failed delivery is counted as well.
        ++presses;
        if (onPress)
            onPress();
        // True comes back through notify() and sendEvent(), which lets press() tell a normal
        // delivery from a failed one.
        return true;
    }
};

// The critical lines written while it lives.
class CriticalLines
{
public:
    // The handler is global to the process. While this object lives, nothing reaches the previous
    // handler, and messages of other types are dropped.
    CriticalLines() { previous = qInstallMessageHandler(&CriticalLines::record); }
    ~CriticalLines()
    {
        qInstallMessageHandler(previous);
        // The list is static and outlives the object; without clearing, the next row would find
        // this row's line in it.
        lines().clear();
    }
    static QStringList& lines()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtCriticalMsg)
            lines() << message;
    }
    QtMessageHandler previous;
};

bool press(QObject& receiver, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack and
    // the handler has ended by the return.
    return QCoreApplication::sendEvent(&receiver, &event);
}

} // namespace

class tst_EventGuard : public QObject
{
    Q_OBJECT

private slots:
    void historyButtonsAnnounceTheirStep_data();
    void historyButtonsAnnounceTheirStep();
    void aPressFromTheWindowSystemIsOneStep();
    void escapingExceptionEndsAsOneCriticalLine_data();
    void escapingExceptionEndsAsOneCriticalLine();
    void threadDescriptionNamesTheThread();
};

void tst_EventGuard::historyButtonsAnnounceTheirStep_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("forward");
    // XButton1 and XButton2 are Qt's other names for the back and forward buttons. The remaining
    // rows must announce nothing.
    QTest::newRow("back button") << Qt::XButton1 << 1 << 0;
    QTest::newRow("forward button") << Qt::XButton2 << 0 << 1;
    QTest::newRow("left") << Qt::LeftButton << 0 << 0;
    QTest::newRow("right") << Qt::RightButton << 0 << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0 << 0;
}

void tst_EventGuard::historyButtonsAnnounceTheirStep()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, back);
    QFETCH(int, forward);
    PressTarget target;
    QSignalSpy backSteps(EventGuard::instance(), &EventGuard::historyBack);
    QSignalSpy forwardSteps(EventGuard::instance(), &EventGuard::historyForward);
    // Announced before delivery: a handler already sees the step.
    int announcedBeforeDelivery = -1;
    // The -1 would remain if the handler never ran, so rows that expect 0 cannot pass by default.
    // For the back button the handler sees 1 + 0 = 1.
    target.onPress = [&] { announcedBeforeDelivery = backSteps.count() + forwardSteps.count(); };

    QTest::mousePress(&target, button);
    QTest::mouseRelease(&target, button);

    QCOMPARE(target.presses, 1);
    QCOMPARE(backSteps.count(), back);
    QCOMPARE(forwardSteps.count(), forward);
    QCOMPARE(announcedBeforeDelivery, back + forward);
}

// Delivered to the window first, then to the widget under the pointer.
void tst_EventGuard::aPressFromTheWindowSystemIsOneStep()
{
    PressTarget target;
    target.resize(40, 40);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    QSignalSpy backSteps(EventGuard::instance(), &EventGuard::historyBack);

    // Both deliveries pass through notify(), so announcing a step for each would give two steps
    // for one click.
    QTest::mouseClick(target.windowHandle(), Qt::BackButton, Qt::NoModifier, QPoint(5, 5));

    QCOMPARE(target.presses, 1);
    QCOMPARE(backSteps.count(), 1);
}

void tst_EventGuard::escapingExceptionEndsAsOneCriticalLine_data()
{
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("line");
    // The type name is matched loosely: other characters may stand around the class name, but no
    // space.
    const QString event = QStringLiteral("\\S*QMouseEvent\\S*");
    const QString receiver = QStringLiteral("receiver \\(\\S*ThrowingReceiver\\S*\\)");
    const QString mainThread = QStringLiteral(" - thread: 0x[0-9a-f]+ .*main thread$");
    // Wrapped explicitly because a data value must have exactly the column's type, and a bare
    // lambda is not a std::function.
    QTest::newRow("standard exception") << std::function<void()>([] {
        throw std::runtime_error("disk gone");
    }) << "^Error disk gone sending event " + event + " to object " + receiver + mainThread;
    // An int is no std::exception and carries no text, hence the placeholder in the expected line.
    QTest::newRow("anything else") << std::function<void()>([] { throw 42; })
                                   << "^Error <unknown> sending event " + event + " to object " + receiver + mainThread;
    QTest::newRow("API error") << std::function<void()>(
        [] { throw sarvik::common::APIException(sarvik::common::APIException::InvalidData, "no such door"); })
                               << QStringLiteral("^API-level error \\(%1\\) occurred: no such door")
                                      .arg(sarvik::common::APIException::InvalidData.first)
            + mainThread;
    QTest::newRow("remote error") << std::function<void()>([] {
        throw sarvik::common::RemoteException(QStringLiteral("peer closed"));
    }) << "^Remote error occurred: peer closed" + mainThread;
}

void tst_EventGuard::escapingExceptionEndsAsOneCriticalLine()
{
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, line);
    ThrowingReceiver target;
    target.onPress = fail;
    // Its destructor restores the previous handler, so that happens even when a check below
    // returns early.
    CriticalLines critical;

    // The exception does not get this far: the guard ends it and the delivery counts as not
    // handled.
    QVERIFY(!press(target, Qt::LeftButton));

    QCOMPARE(CriticalLines::lines().size(), 1);
    QVERIFY2(QRegularExpression(line).match(CriticalLines::lines().first()).hasMatch(),
             qPrintable(CriticalLines::lines().first()));
    // The program goes on: the next event is delivered as usual.
    target.onPress = nullptr;
    QVERIFY(press(target, Qt::LeftButton));
    // One press that threw and one that did not.
    QCOMPARE(target.presses, 2);
}

void tst_EventGuard::threadDescriptionNamesTheThread()
{
    QVERIFY(EventGuard::describeCurrentThread().endsWith(QLatin1String("main thread")));
    QString onWorker;
    std::unique_ptr<QThread> worker(QThread::create([&] { onWorker = EventGuard::describeCurrentThread(); }));
    // Named before the start, so the name is there when the thread describes itself.
    worker->setObjectName(QStringLiteral("exporter"));
    worker->start();
    // onWorker is written on the other thread, so it must not be read until that thread has ended.
    QVERIFY(worker->wait(5000));
    QVERIFY2(QRegularExpression(QStringLiteral("^0x[0-9a-f]+ exporter$")).match(onWorker).hasMatch(),
             qPrintable(onWorker));
}

int main(int argc, char* argv[])
{
    // QTEST_MAIN would create a plain QApplication, whose notify() does not go through the guard.
    GuardedApplication application(argc, argv);
    tst_EventGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EventGuard.moc"

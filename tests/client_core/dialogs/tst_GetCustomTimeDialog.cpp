// The custom time dialog over the program's in-process backend: the page
// its context shows, the caption and message, the values every editor
// answers, and a run opened through the UI factory from a row like the
// program's, answered by typing and clicking OK or Cancel.
#include "ScreenFixture.h"

#include "registration/ProviderProtocol.h"
#include "ui/UIFactory.h"
#include "dialogs/GetCustomTimeDialog.h"
#include "widgets/TimeComboBox.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

using namespace sarvik;
using client::FactoryGetCustomTimeDialog;
using common::IGetCustomTimeDialog;
using Arguments = std::tuple<IGetCustomTimeDialog::Context, QString, QString, QDateTime>;

namespace {

// A one-digit month and day show whether the date editor pads them: it has to read 2024.03.05. and
// not 2024.3.5.
const QDateTime initialValue(QDate(2024, 3, 5), QTime(10, 30));

// Matches both the type and the object name and gives null when either differs. One test relies on
// that null to see that the message label is gone.
template <typename T>
T* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Null if the box has no such button; it also needs a "buttonBox" in the dialog, which isn't
// checked.
QPushButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(which);
}

} // namespace

// One backend serves all tests and there is no init() between them, so each test sets the acting
// operator itself and leaves no dialog behind for the next.
class GetCustomTimeDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsThePageOfItsContext_data();
    void showsThePageOfItsContext();
    void aRunThroughTheFactory_data();
    void aRunThroughTheFactory();

private:
    fixtures::ScreenFixture backend;
};

void GetCustomTimeDialogTest::initTestCase()
{
    backend.start();
    // openDialog() is called with the interface alone, so it needs this binding to know which
    // class to create. Only the test that goes through the factory depends on it; the other one
    // constructs the dialog directly.
    client::registration::bindDialog<IGetCustomTimeDialog, FactoryGetCustomTimeDialog>();
}

void GetCustomTimeDialogTest::cleanupTestCase()
{
    // The bindings belong to the factory class and not to this object, so they would outlive the
    // test if they were left in place.
    client::UIFactory::dialogBindings.clear();
    backend.stop();
}

void GetCustomTimeDialogTest::showsThePageOfItsContext_data()
{
    // An int column, so that a row can carry a value such as 7, which is meant to be no known
    // context.
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("page");
    QTest::newRow("time, no message") << int(IGetCustomTimeDialog::Time) << "Custom accounted time"
                                      << ""
                                      << "timePage";
    QTest::newRow("date with a message") << int(IGetCustomTimeDialog::Date) << "Day"
                                         << "Pick the day off"
                                         << "datePage";
    QTest::newRow("date and time") << int(IGetCustomTimeDialog::DateTime) << "Since"
                                   << ""
                                   << "dateTimePage";
    // A context outside the known ones still has to give a usable dialog, and the time page is the
    // fallback.
    QTest::newRow("unknown context: time") << 7 << "Caption"
                                           << ""
                                           << "timePage";
    // The labels hold placeholder text from the form. An empty caption must overwrite it, so
    // "nothing given" may not be treated as "leave as it is".
    QTest::newRow("empty caption replaces the placeholders") << int(IGetCustomTimeDialog::Date) << ""
                                                             << ""
                                                             << "datePage";
}

void GetCustomTimeDialogTest::showsThePageOfItsContext()
{
    QFETCH(int, context);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QString, page);
    backend.actAs(backend.warden);
    // The dialog is created without a parent here, so the test owns it and deletes it at the end.
    QPointer<FactoryGetCustomTimeDialog> dialog = new FactoryGetCustomTimeDialog(
        backend.bundle(), backend.tasks(), IGetCustomTimeDialog::Context(context), caption, message, initialValue);
    dialog->initialize();
    QTRY_VERIFY(dialog->isInitialized());

    // The caption goes to the labels and not to the window title, which keeps its default. That is
    // why the callback in aRunThroughTheFactory() sets the title itself.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(), page);
    // All three pages receive the caption, not just the one on show.
    for (const char* name : {"customTimeLabel", "customDateTimeLabel", "customDateLabel"})
        QCOMPARE(child<QLabel>(dialog, name)->text(), caption);
    // Without a message the label is destroyed, not just hidden, so the lookup by name must come
    // back null. The check is repeated for a while because the deletion may be carried out later
    // by the event loop.
    if (message.isEmpty())
        QTRY_VERIFY(!child<QLabel>(dialog, "messageLabel"));
    else
        QCOMPARE(child<QLabel>(dialog, "messageLabel")->text(), message);

    // Every editor answers, whichever one is shown.
    QCOMPARE(dialog->time(), QTime(10, 30));
    // The date answer holds on the time page too, where its editor is out of sight: all three
    // answers come from the one initial value.
    QCOMPARE(dialog->date(), QDate(2024, 3, 5));
    QCOMPARE(dialog->dateTime(), initialValue);
    QCOMPARE(child<client::TimeComboBox>(dialog, "timeComboBox")->currentText(), QStringLiteral("10:30"));
    QCOMPARE(child<QDateEdit>(dialog, "dateEdit")->text(), QStringLiteral("2024.03.05."));
    // The dialog reports the interface and not its own class, the same type a caller passes to
    // openDialog().
    QCOMPARE(dialog->interfaceType(), std::type_index(typeid(IGetCustomTimeDialog)));
    // The signals live on a separate object, so it is the signal object and not the dialog that
    // has to cast to the interface's meta class.
    QVERIFY(qobject_cast<common::details::IGetCustomTimeDialogMeta*>(dialog->signalObject()));
    delete dialog;
}

void GetCustomTimeDialogTest::aRunThroughTheFactory_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::addColumn<QTime>("time");
    // Typed without the colon: the first two digits are the hour and the last two the minutes, so
    // 1745 becomes 17:45.
    QTest::newRow("typed time, OK") << "1745" << true << int(QDialog::Accepted) << QTime(17, 45);
    // Hour 25 and minute 99 exist in no day. OK still accepts, and the answer is the 8:00 the run
    // was opened with, neither a null time nor a clipped one.
    QTest::newRow("no such time, OK: the initial one") << "2599" << true << int(QDialog::Accepted) << QTime(8, 0);
    // The time is read only after acceptance, so a valid entry followed by Cancel leaves the
    // answer null.
    QTest::newRow("Cancel") << "1745" << false << int(QDialog::Rejected) << QTime();
}

void GetCustomTimeDialogTest::aRunThroughTheFactory()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(int, result);
    QFETCH(QTime, time);
    backend.actAs(backend.warden);
    // Differs from Rejected (0), Accepted (1) and the -2 of the give-up path, so the final wait
    // can't be satisfied before the dialog has really run.
    int ran = -1;
    QTime answered;
    // Copies what it needs, because it is run later from a timer inside the dialog's own event
    // loop.
    const auto answer = [typed, ok](QDialog* window) {
        auto* box = child<client::TimeComboBox>(window, "timeComboBox");
        // The editor already holds the initial time. Selecting it all makes the typed digits
        // replace it instead of being added to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        QPushButton* pressed = button(window, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        // OK waits for the dialog's (empty) editing locks; a dialog that
        // never gets them is closed, and the run's result tells.
        if (!QTest::qWaitFor([pressed] { return pressed->isEnabled(); }, 10000)) {
            // Ends exec() with a result no data row expects. Otherwise the modal loop would keep
            // running and the test would hang instead of failing.
            window->done(-2);
            return;
        }
        QTest::mouseClick(pressed, Qt::LeftButton);
    };
    // The callback writes to ran and answered by reference, so this function may not return before
    // the callback is through. The wait after the call sees to that.
    client::UIFactory::openDialog<IGetCustomTimeDialog>(
        nullptr,
        Arguments(IGetCustomTimeDialog::Time, QStringLiteral("Custom accounted time"), QString(),
                  QDateTime(QDate(2000, 1, 1), QTime(8, 0))),
        [&](IGetCustomTimeDialog* dialog) {
            // The callback receives the interface; the window to title, show and click is reached
            // through dialog().
            QDialog* window = dialog->dialog();
            window->setWindowTitle(QStringLiteral("Custom accounted time"));
            window->setModal(true);
            // exec() blocks, so the answer has to be queued before it and is run by the loop that
            // exec() starts. With the window as context object the call is dropped if the window
            // is gone.
            QTimer::singleShot(0, window, [window, answer] { answer(window); });
            ran = window->exec();
            if (ran == QDialog::Accepted)
                answered = dialog->time();
        });
    // Longer than the 10 seconds the answer waits for its button, so a dialog whose button stays
    // disabled is reported as -2 against the expected result.
    QTRY_COMPARE_WITH_TIMEOUT(ran, result, 15000);
    QCOMPARE(answered, time);
    // The type is free again once the dialog went.
    QTRY_VERIFY(client::UIFactory::openedDialogs.isEmpty());
}

QTEST_MAIN(GetCustomTimeDialogTest)
#include "tst_GetCustomTimeDialog.moc"

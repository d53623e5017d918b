// The logged-in operator and clock widgets of the main window's header,
// clicked and read offscreen.
#include "FixedAuthContext.h"

#include "chrome/LoggedInAdminWidget.h"
#include "chrome/TimeWidget.h"

#include "sarvik/common/Localizer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::LoggedInAdminWidget;
using sarvik::client::TimeWidget;

namespace {

// The tests keep the returned pointer and change the names on it later, while the widget holds the
// same object.
std::shared_ptr<FixedAuthContext> operatorNamed(const QString& fullName)
{
    auto auth = std::make_shared<FixedAuthContext>();
    auth->fullName = fullName;
    auth->groupName = QStringLiteral("[Administrators]");
    return auth;
}

template <typename T>
T* child(QWidget& widget, const char* name)
{
    auto* found = widget.findChild<T*>(QLatin1String(name));
    // QVERIFY cannot be used here, because it returns without a value and this function has to
    // return one.
    Q_ASSERT(found);
    return found;
}

} // namespace

class HeaderWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // The locale is global and one test switches it to Hungarian. Setting it before each test
    // keeps the English texts expected here independent of the order of the tests.
    void init() { sarvik::common::Localizer::setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The test clock is global too, and one test's clock refers to a local variable of that test,
    // so it must not stay installed.
    void cleanup() { TimeWidget::setClockForTesting({}); }

    void orientationArrangesTheOperatorWidget_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QString>("settingsText");
        QTest::addColumn<QString>("logoutText");
        QTest::addColumn<bool>("oneRow");
        // The vertical form leaves the buttons without text; the tool tips, checked for both
        // forms, then have to say what they do.
        QTest::newRow("vertical") << Qt::Vertical << QString() << QString() << false;
        QTest::newRow("horizontal") << Qt::Horizontal << QStringLiteral("settings") << QStringLiteral("log out")
                                    << true;
    }

    void orientationArrangesTheOperatorWidget()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QString, settingsText);
        QFETCH(QString, logoutText);
        QFETCH(bool, oneRow);
        LoggedInAdminWidget widget(orientation, operatorNamed(QStringLiteral("Ann Warden")));
        QCOMPARE(widget.objectName(), QStringLiteral("loggedInAdminWidget"));
        auto* settings = child<QPushButton>(widget, "adminPreferencesButton");
        auto* logout = child<QPushButton>(widget, "logoutButton");
        QCOMPARE(settings->text(), settingsText);
        QCOMPARE(logout->text(), logoutText);
        QCOMPARE(settings->toolTip(), QStringLiteral("Change operator settings"));
        QCOMPARE(logout->toolTip(), QStringLiteral("Logout"));
        // These are dynamic properties looked up by name. A misspelt name gives no error, just an
        // empty string, which these comparisons would catch.
        QCOMPARE(logout->property("operation").toString(), QStringLiteral("logout"));
        QCOMPARE(settings->property("operation").toString(), QStringLiteral("change-admin-prefs"));
        QCOMPARE(settings->property("main-menu").toString(), QStringLiteral("operation"));

        auto* group = child<QLabel>(widget, "operatorGroupLabel");
        // The expected text goes through the same localizer as the program's texts, so the check
        // holds whether or not a translation is loaded.
        QCOMPARE(
            group->text(),
            sarvik::common::Localizer::localize(QStringLiteral("[Administrators]"), QStringLiteral("OperatorGroups")));
        // In one row the labels leave the frame's grid for the widget's own.
        auto* mainGrid = qobject_cast<QGridLayout*>(widget.layout());
        // indexOf() gives -1 for a widget that is not directly in this grid, which is the vertical
        // case, where the label sits in the frame's own grid.
        const int index = mainGrid->indexOf(group);
        QCOMPARE(index >= 0, oneRow);
        if (oneRow) {
            int row, column, rowSpan, columnSpan;
            mainGrid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // The point holds the column as x and the row as y, so this expects the third column
            // of the first row.
            QCOMPARE(QPoint(column, row), QPoint(2, 0));
        }
    }

    // Each button asks its own question once; the widget does nothing itself.
    void buttonsAskTheHost_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("logouts");
        QTest::addColumn<int>("settings");
        QTest::newRow("log out") << QStringLiteral("logoutButton") << 1 << 0;
        QTest::newRow("settings") << QStringLiteral("adminPreferencesButton") << 0 << 1;
    }

    void buttonsAskTheHost()
    {
        QFETCH(QString, button);
        QFETCH(int, logouts);
        QFETCH(int, settings);
        const auto auth = operatorNamed(QStringLiteral("Ann Warden"));
        LoggedInAdminWidget widget(Qt::Horizontal, auth);
        QSignalSpy logoutSpy(&widget, &LoggedInAdminWidget::logoutRequested);
        QSignalSpy settingsSpy(&widget, &LoggedInAdminWidget::adminPreferencesRequested);
        QTest::mouseClick(widget.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(logoutSpy.count(), logouts);
        QCOMPARE(settingsSpy.count(), settings);
        // A click on the log-out button only sends the request; the session itself must still be
        // open afterwards.
        QVERIFY(auth->isLoggedIn());
    }

    // The name follows the label's width, and the operator's current name.
    void longNameIsElidedAndFollowsTheWidth()
    {
        const QString name = QStringLiteral("Annabel Wardenworth-Featherstonehaugh of the Night Shift");
        const auto auth = operatorNamed(name);
        LoggedInAdminWidget widget(Qt::Vertical, auth);
        widget.resize(160, 93);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        auto* label = child<QLabel>(widget, "operatorNameLabel");
        // Kept as the yardstick: after widening, the text must have more characters than this.
        const QString narrow = label->text();
        QVERIFY(narrow.endsWith(QChar(0x2026)));
        // The shortened name must leave at least 20 pixels of the label free, so it may not fill
        // the whole width.
        QVERIFY(label->fontMetrics().horizontalAdvance(narrow) <= label->width() - 20);

        widget.resize(400, 93);
        QTRY_VERIFY(label->text().size() > narrow.size());
        // Changing the name on the session does not announce anything by itself; the next resize
        // makes the widget read it again. Every step uses a new width, because a resize to the
        // same size would send no event.
        auth->fullName = QStringLiteral("Bo");
        widget.resize(420, 93);
        QTRY_COMPARE(label->text(), QStringLiteral("Bo"));
        // No full name: the log-in name stands in.
        auth->name = QStringLiteral("keeper");
        auth->fullName.clear();
        // An empty display name means that none is given, so the widget turns to the session. The
        // full name is empty there as well, which leaves the log-in name.
        widget.setAdminDisplayname(QString());
        QCOMPARE(label->text(), QStringLiteral("keeper"));
        widget.resize(440, 93);
        QTRY_COMPARE(label->text(), QStringLiteral("keeper"));
        // A name given later (changed in the operator's settings) outlives a resize.
        widget.setAdminDisplayname(QStringLiteral("Kate"));
        // A decoy: if the resize went back to the session's name, "Old name" would appear instead
        // of "Kate".
        auth->fullName = QStringLiteral("Old name");
        widget.resize(460, 93);
        QTRY_COMPARE(label->text(), QStringLiteral("Kate"));
    }

    // In a row the label takes its width from the name, which therefore
    // shows whole instead of shrinking at each pass.
    void nameInARowShowsWhole()
    {
        const auto auth = operatorNamed(QStringLiteral("Kate Keeper"));
        LoggedInAdminWidget widget(Qt::Horizontal, auth);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.resize(widget.sizeHint());
        // Lets the event loop run for several layout passes. A label that shortened its text to
        // its own width, and then took its width from that text, would have shrunk by now.
        QTest::qWait(20);
        auto* name = child<QLabel>(widget, "operatorNameLabel");
        QCOMPARE(name->text(), QStringLiteral("Kate Keeper"));
        // A gap between the name and the group.
        QVERIFY(child<QLabel>(widget, "operatorGroupLabel")->geometry().left() > name->geometry().right() + 1);
    }

    // Both bars' pictures come out of the resources.
    void iconsShow()
    {
        LoggedInAdminWidget admin(Qt::Horizontal, operatorNamed(QStringLiteral("Kate Keeper")));
        TimeWidget clock(Qt::Horizontal);
        for (QLabel* icon : {child<QLabel>(admin, "operatorIcon"), child<QLabel>(clock, "currentDateIcon")}) {
            // A picture missing from the resources would leave the label with a null pixmap.
            QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
        }
        // No empty panel is drawn over the icons in a row.
        for (QWidget* widget : {static_cast<QWidget*>(&admin), static_cast<QWidget*>(&clock)})
            QVERIFY(child<QFrame>(*widget, "widgetBg")->isHidden());
    }

    void clockShowsTimeAndDateAndTicks()
    {
        QDateTime now(QDate(2024, 3, 5), QTime(9, 7, 3));
        // The clock reads the local variable by reference, so changing it below moves the widget's
        // time. The widget is declared after it and is therefore destroyed first.
        TimeWidget::setClockForTesting([&now] { return now; });
        TimeWidget widget(Qt::Horizontal);
        QCOMPARE(widget.objectName(), QStringLiteral("timeWidget"));
        auto* time = child<QLabel>(widget, "currentDateTime");
        auto* date = child<QLabel>(widget, "currentDateDate");
        QCOMPARE(time->text(), QStringLiteral("09:07:03"));
        QCOMPARE(date->text(), QStringLiteral("2024.03.05. Tuesday"));
        now = now.addSecs(1);
        // Nothing here asks the widget to update, so the new second can only come from its own
        // ticking.
        QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("09:07:04"), 2500);
    }

    // The day is named in the session's language, not the computer's.
    void clockNamesTheDayInTheSessionsLanguage()
    {
        // The same date as in the test before, so "Tuesday" and "kedd" differ by the language
        // alone.
        TimeWidget::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); });
        // Set before the widget is made, because the text is compared straight after construction
        // without waiting for a tick.
        sarvik::common::Localizer::setCurrentLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
        TimeWidget widget(Qt::Horizontal);
        QCOMPARE(child<QLabel>(widget, "currentDateDate")->text(), QStringLiteral("2024.03.05. kedd"));
    }
};

QTEST_MAIN(HeaderWidgetsTest)
#include "tst_HeaderWidgets.moc"

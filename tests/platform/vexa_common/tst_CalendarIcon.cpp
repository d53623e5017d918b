// Calendar icons travel as resource paths: made from day types, day-off
// types and stored names, and taken back unchanged from their own text.
#include "sarvik/common/CalendarIcon.h"

#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"

#include <QtTest>

using sarvik::common::CalendarIcon;
namespace db = sarvik::db;

// Each slot whose name ends in _data fills a table, and Qt Test then runs the slot of the same
// name once for each row. The entity check and the check for distinct pictures have no table and
// run once.
class CalendarIconTest : public QObject
{
    Q_OBJECT

private slots:
    void pathsFromTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("greyed");
        QTest::addColumn<QString>("path");
        // A bare name gets the calendar folder in front and .svg behind. With the flag set,
        // _greyed goes before the extension, so sick_leave-2 becomes sick_leave-2_greyed.svg.
        QTest::newRow("stored name") << "vacation" << false << ":/images/calendar/vacation.svg";
        QTest::newRow("greyed") << "sick_leave-2" << true << ":/images/calendar/sick_leave-2_greyed.svg";
        // A text that is already a resource path passes through whole and the greyed flag is
        // ignored. The round trip at the end of the test function depends on this, or a second
        // pass would add the folder or _greyed again.
        QTest::newRow("resource path kept") << ":/images/x.png" << true << ":/images/x.png";
        // From here on the rows expect the null icon: an empty text, dots, slashes or a blank give
        // an empty path instead of a path to nothing.
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("climbs out") << "../secret" << false << "";
        QTest::newRow("file path") << "/tmp/icon" << false << "";
        QTest::newRow("blank inside") << "day off" << false << "";
    }
    void pathsFromTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, greyed);
        QFETCH(QString, path);
        const CalendarIcon icon(text, greyed);
        QCOMPARE(icon.toString(), path);
        QCOMPARE(QString(icon), path);
        QCOMPARE(icon.isNull(), path.isEmpty());
        // Its own text gives the same icon back, whatever the second argument.
        QCOMPARE(CalendarIcon(icon.toString(), !greyed).toString(), path);
    }

    void pathsFromEntities()
    {
        const auto dayType = std::make_shared<db::DayType>(true, nullptr, 1);
        // The name plays no part in the path: "Bridge day" still gives the one day-type picture,
        // although its blank would be refused in a stored icon name.
        dayType->setName("Bridge day");
        QCOMPARE(CalendarIcon(dayType, false).toString(), QString(":/images/calendar/day-type.svg"));
        QCOMPARE(CalendarIcon(dayType, true).toString(), QString(":/images/calendar/day-type_greyed.svg"));
        QVERIFY(CalendarIcon(std::shared_ptr<db::DayType>(), false).isNull());

        const auto dayOff = std::make_shared<db::DayOffType>(true, nullptr, 2);
        // A day-off type without a stored icon name gives the null icon, just as a null pointer
        // does. Once the name is set, a newly built icon picks it up.
        QVERIFY(CalendarIcon(dayOff, false).isNull());
        dayOff->setIcon("vacation");
        QCOMPARE(CalendarIcon(dayOff, false).toString(), QString(":/images/calendar/vacation.svg"));
        QVERIFY(CalendarIcon(std::shared_ptr<db::DayOffType>(), false).isNull());
    }

    void statusPictures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requestState");
        QTest::addColumn<int>("greyed");
        QTest::addColumn<QString>("path");
        QTest::newRow("no data") << 6 << 0 << 0 << ":/images/calendar/status-no-data.svg";
        QTest::newRow("plain") << 3 << 0 << 0 << ":/images/calendar/status-plain.svg";
        QTest::newRow("plain, the other picture") << 8 << 0 << 0 << ":/images/calendar/status-plain-alternate.svg";
        // Request state 1 adds _req to the file name, while state 2 further down leaves the name
        // plain.
        QTest::newRow("pending request") << 5 << 1 << 0 << ":/images/calendar/status-warning_req.svg";
        QTest::newRow("greyed") << 1 << 0 << 1 << ":/images/calendar/status-ok_greyed.svg";
        QTest::newRow("other request states") << 4 << 2 << 0 << ":/images/calendar/status-problem.svg";
        QTest::newRow("unknown status") << 42 << 0 << 0 << "";
    }
    void statusPictures()
    {
        QFETCH(int, status);
        QFETCH(int, requestState);
        QFETCH(int, greyed);
        QFETCH(QString, path);
        QCOMPARE(CalendarIcon(db::DayStatusIcons(status), requestState, greyed, nullptr).toString(), path);
    }

    void everyStatusHasItsOwnPicture()
    {
        // The set drops duplicates, so its size equals the number of statuses only if no two of
        // them share a path.
        QSet<QString> paths;
        for (const db::DayStatusIcons status : db::getAllDayStatusIconsValues())
            paths << CalendarIcon(status, 0, 0, nullptr).toString();
        QCOMPARE(paths.size(), db::getAllDayStatusIconsValues().size());
        QVERIFY(!paths.contains(QString()));
    }
};

QTEST_GUILESS_MAIN(CalendarIconTest)
#include "tst_CalendarIcon.moc"

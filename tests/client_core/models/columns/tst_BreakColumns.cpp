// The break-rule columns of a work shift: time window, activity code, work
// threshold and the total and per-break limits.
#include "ColumnFixture.h"

#include "models/columns/BreakActivityCodeColumn.h"
#include "models/columns/BreakApplicabilityColumn.h"
#include "models/columns/BreakThresholdColumn.h"
#include "models/columns/BreakTotalLimitColumn.h"
#include "models/columns/BreakUnitLimitColumn.h"

#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Breaktime.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeShift.h"

#include <QtTest>

#include <functional>

using namespace sarvik;
using namespace sarvik::client::core;
using columntest::ColumnFixture;

class BreakColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void window_data();
    void window();
    void threshold_data();
    void threshold();
    void activityCode();
    void limits_data();
    void limits();
    void onlyBreaksAndTheDisplayRoleAnswer();
};

void BreakColumnsTest::window_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<QTime>("closing");
    QTest::addColumn<QString>("expected");

    const QTime none;
    QTest::newRow("whole day") << QTime(0, 0) << QTime(23, 59) << QTime(17, 0) << "anytime";
    QTest::newRow("whole day to the last second") << QTime(0, 0) << QTime(23, 59, 59) << QTime(17, 0) << "anytime";
    QTest::newRow("a minute short of the whole day") << QTime(0, 0) << QTime(23, 58) << QTime(17, 0) << "00:00 - 23:58";
    QTest::newRow("no start") << none << QTime(12, 0) << QTime(17, 0) << "anytime";
    QTest::newRow("no end") << QTime(12, 0) << none << QTime(17, 0) << "anytime";
    QTest::newRow("empty window") << QTime(10, 0) << QTime(10, 0) << QTime(17, 0) << "-";
    QTest::newRow("ends just before closing")
        << QTime(12, 0) << QTime(12, 59, 30) << QTime(13, 0, 15) << "12:00 - 13:00";
    QTest::newRow("closing more than a minute later")
        << QTime(12, 0) << QTime(12, 59, 30) << QTime(13, 1) << "12:00 - 12:59";
    QTest::newRow("closing at midnight") << QTime(23, 0) << QTime(23, 59, 30) << QTime(0, 0) << "23:00 - 00:00";
    QTest::newRow("closing at midnight, no move")
        << QTime(12, 0) << QTime(12, 59, 30) << QTime(0, 0) << "12:00 - 12:59";
    QTest::newRow("ends in the last minute") << QTime(22, 0) << QTime(23, 59, 30) << QTime(17, 0) << "22:00 - 00:00";
    QTest::newRow("past closing") << QTime(13, 0) << QTime(14, 0) << QTime(13, 0, 15) << "13:00 - 14:00";
}

void BreakColumnsTest::window()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(QTime, closing);
    QFETCH(QString, expected);

    ColumnFixture store;
    auto shift = store.make<db::WorktimeShift>();
    shift->setClosingTime(closing);
    auto rule = store.make<db::Breaktime>();
    rule->setStart(start);
    rule->setEnd(end);
    BreakApplicabilityColumn column(QStringLiteral("Applicability"), shift);
    QCOMPARE(column.data(rule, Qt::DisplayRole), QVariant(expected));
}

void BreakColumnsTest::threshold_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0 << "always";
    QTest::newRow("negative") << -30 << "always";
    QTest::newRow("five minutes") << 5 << "if work >= 0:05";
    QTest::newRow("an hour") << 60 << "if work >= 1:00";
    QTest::newRow("an hour and a half") << 90 << "if work >= 1:30";
    QTest::newRow("over ten hours") << 615 << "if work >= 10:15";
}

void BreakColumnsTest::threshold()
{
    QFETCH(int, minutes);
    QFETCH(QString, expected);

    ColumnFixture store;
    auto rule = store.make<db::Breaktime>();
    rule->setBreakThreshold(minutes);
    BreakThresholdColumn column(QStringLiteral("Threshold"));
    QCOMPARE(column.data(rule, Qt::DisplayRole), QVariant(expected));
}

void BreakColumnsTest::activityCode()
{
    ColumnFixture store;
    auto code = store.make<db::ActivityCode>();
    code->setName(QStringLiteral("Lunch"));
    code->setCode(12);
    auto withCode = store.make<db::Breaktime>();
    withCode->setActivityCode(code);
    auto withoutCode = store.make<db::Breaktime>();

    BreakActivityCodeColumn column(QStringLiteral("Activity"));
    QCOMPARE(column.data(withCode, Qt::DisplayRole), QVariant(QStringLiteral("Lunch (12)")));
    QCOMPARE(column.data(withoutCode, Qt::DisplayRole), QVariant(QStringLiteral("(any not paid)")));
}

void BreakColumnsTest::limits_data()
{
    QTest::addColumn<int>("code"); // 1: work time, 0: not work time, -1: no activity code
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("unit");

    const QString none = QStringLiteral("No rules");
    const QString total = QStringLiteral("Rules applied!");
    const QString unit = QStringLiteral("Unit rules applied!");
    QTest::newRow("work time, nothing set") << 1 << "" << none << none;
    QTest::newRow("work time, paid") << 1 << "PaidDuration" << total << none;
    QTest::newRow("work time, maximum") << 1 << "MaxDuration" << total << none;
    QTest::newRow("work time, minimum does not count") << 1 << "MinDuration" << none << none;
    QTest::newRow("work time, per-break paid") << 1 << "UnitPaidDuration" << none << unit;
    QTest::newRow("work time, per-break minimum does not count") << 1 << "UnitMinDuration" << none << none;
    QTest::newRow("not work time, paid does not count") << 0 << "PaidDuration" << none << none;
    QTest::newRow("not work time, minimum") << 0 << "MinDuration" << total << none;
    QTest::newRow("not work time, maximum") << 0 << "MaxDuration" << total << none;
    QTest::newRow("not work time, per-break paid does not count") << 0 << "UnitPaidDuration" << none << none;
    QTest::newRow("not work time, per-break minimum") << 0 << "UnitMinDuration" << none << unit;
    QTest::newRow("per-break maximum") << 0 << "UnitMaxDuration" << none << unit;
    QTest::newRow("breaks per day") << 1 << "MaxBreaksPerDay" << none << unit;
    QTest::newRow("no code reads as not work time") << -1 << "MinDuration" << total << none;
    QTest::newRow("no code, paid does not count") << -1 << "PaidDuration" << none << none;
}

void BreakColumnsTest::limits()
{
    QFETCH(int, code);
    QFETCH(QString, limit);
    QFETCH(QString, total);
    QFETCH(QString, unit);

    ColumnFixture store;
    auto rule = store.make<db::Breaktime>();
    if (code >= 0) {
        auto activity = store.make<db::ActivityCode>();
        activity->setIsWorktime(code == 1);
        rule->setActivityCode(activity);
    }
    using Setter = std::function<void(db::Breaktime&, int)>;
    const QHash<QString, Setter> setters{{"PaidDuration", &db::Breaktime::setPaidDuration},
                                         {"MinDuration", &db::Breaktime::setMinDuration},
                                         {"MaxDuration", &db::Breaktime::setMaxDuration},
                                         {"UnitPaidDuration", &db::Breaktime::setUnitPaidDuration},
                                         {"UnitMinDuration", &db::Breaktime::setUnitMinDuration},
                                         {"UnitMaxDuration", &db::Breaktime::setUnitMaxDuration},
                                         {"MaxBreaksPerDay", &db::Breaktime::setMaxBreaksPerDay}};
    if (!limit.isEmpty())
        setters.value(limit)(*rule, 15);

    BreakTotalLimitColumn totalColumn(QStringLiteral("Total"));
    BreakUnitLimitColumn unitColumn(QStringLiteral("Unit"));
    QCOMPARE(totalColumn.data(rule, Qt::DisplayRole), QVariant(total));
    QCOMPARE(unitColumn.data(rule, Qt::DisplayRole), QVariant(unit));
}

void BreakColumnsTest::onlyBreaksAndTheDisplayRoleAnswer()
{
    ColumnFixture store;
    auto shift = store.make<db::WorktimeShift>();
    auto rule = store.make<db::Breaktime>();
    auto user = store.make<db::User>();
    BreakApplicabilityColumn window(QString(), shift);
    BreakActivityCodeColumn activity{QString()};
    BreakThresholdColumn threshold{QString()};
    BreakTotalLimitColumn total{QString()};
    BreakUnitLimitColumn unit{QString()};
    for (EntityModelColumn* column : QList<EntityModelColumn*>{&window, &activity, &threshold, &total, &unit}) {
        const char* name = column->metaObject()->className();
        QVERIFY2(column->data(rule, Qt::DisplayRole).isValid(), name);
        QVERIFY2(!column->data(rule, Qt::ToolTipRole).isValid(), name);
        QVERIFY2(!column->data(user, Qt::DisplayRole).isValid(), name);
        QVERIFY2(!column->data(nullptr, Qt::DisplayRole).isValid(), name);
        QVERIFY2(column->isSortable(), name);
    }
}

QTEST_GUILESS_MAIN(BreakColumnsTest)
#include "tst_BreakColumns.moc"

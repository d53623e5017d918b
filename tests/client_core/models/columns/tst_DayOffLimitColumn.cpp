// A day-off limit in four figures, with its warning and the dates a pending
// registration touches.
#include "models/CustomRoles.h"
#include "models/columns/DayOffLimitInfoColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using client::core::DayOffLimitInfoColumn;
using common::DayOffLimitInfo;

namespace {

// Nothing ties the four numbers together, so a row may pass figures that do not add up.
// isHourBased_ and isUnlimited_ keep their defaults, and a caller sets them afterwards where
// needed.
DayOffLimitInfo dayBased(int limit, int used, int available, int registering)
{
    DayOffLimitInfo info;
    info.limit_ = limit;
    info.daysUsed_ = used;
    info.available_ = available;
    info.registering_ = registering;
    return info;
}

// The amounts here are minutes, while daysUsed stays a count of days: a limit of 7200 is expected
// to read as 120:00.
DayOffLimitInfo hourBased(int limit, int daysUsed, int used, int available, int registering)
{
    DayOffLimitInfo info = dayBased(limit, daysUsed, available, registering);
    info.isHourBased_ = true;
    info.used_ = used;
    return info;
}

// Expected dates go through the shared format constant, so the list test follows a change of the
// default format.
QString dateText(const QDate& date)
{
    return date.toString(common::DateTimeFormats::defaultDateFormat);
}

} // namespace

// Each test fills a map of records keyed by user id, hands the shared pointer to a column and
// reads the answers by role. The last constructor argument of the user has to equal the map key,
// otherwise the column finds no record.
class tst_DayOffLimitColumn : public QObject
{
    Q_OBJECT

private slots:
    void display_data();
    void display();
    void infoListsTheAffectedDates();
    void warningOnlyWhenExceeding();
    void rowsWithoutRecordStayEmpty();
    void followsTheCallersRecords();
};

void tst_DayOffLimitColumn::display_data()
{
    QTest::addColumn<DayOffLimitInfo>("info");
    // The mode is a plain int so that the last row can pass 4, and the text is a QVariant so that
    // a row can expect no value at all.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariant>("text");
    using M = DayOffLimitInfoColumn;
    QTest::newRow("used, one day") << dayBased(10, 1, 9, 0) << int(M::Used) << QVariant("1 day");
    // Zero is worded by figure: a use or limit of 0 reads "0 day", an available amount of 0 reads
    // "0 days".
    QTest::newRow("used, none") << dayBased(10, 0, 10, 0) << int(M::Used) << QVariant("0 day");
    // The days come from daysUsed (3) and the time from the 330 used minutes: 5 * 60 + 30 gives
    // 05:30.
    QTest::newRow("used, hour based") << hourBased(600, 3, 330, 270, 0) << int(M::Used) << QVariant("3 days, 05:30");
    QTest::newRow("used, hour based, one day")
        << hourBased(600, 1, 0, 600, 0) << int(M::Used) << QVariant("1 day, 00:00");
    QTest::newRow("limit 0") << dayBased(0, 0, 0, 0) << int(M::Limit) << QVariant("0 day");
    QTest::newRow("limit 1") << dayBased(1, 0, 1, 0) << int(M::Limit) << QVariant("1 day");
    QTest::newRow("limit 2") << dayBased(2, 0, 2, 0) << int(M::Limit) << QVariant("2 days");
    // Hours do not roll over into days: 7200 / 60 stays 120.
    QTest::newRow("limit in hours") << hourBased(7200, 0, 0, 7200, 0) << int(M::Limit) << QVariant("120:00");
    QTest::newRow("available 1") << dayBased(5, 4, 1, 0) << int(M::Available) << QVariant("1 day");
    QTest::newRow("available 0") << dayBased(5, 5, 0, 0) << int(M::Available) << QVariant("0 days");
    // An overdrawn limit is shown as nothing left. The -2 here and the -30 minutes in the next row
    // both stop at zero instead of showing a minus sign.
    QTest::newRow("available below 0") << dayBased(5, 7, -2, 0) << int(M::Available) << QVariant("0 days");
    QTest::newRow("available hours below 0") << hourBased(60, 2, 90, -30, 0) << int(M::Available) << QVariant("00:00");
    QTest::newRow("available hours") << hourBased(120, 0, 45, 75, 0) << int(M::Available) << QVariant("01:15");
    QTest::newRow("registering one day") << dayBased(5, 0, 5, 1) << int(M::Registering) << QVariant("1 day");
    QTest::newRow("registering days") << dayBased(5, 0, 5, 3) << int(M::Registering) << QVariant("3 days");
    // The day count can only come from the three affected dates, since daysUsed is 0. The 450
    // minutes read 07:30 and agree with 3 * 150.
    DayOffLimitInfo threeDates = hourBased(6000, 0, 0, 6000, 450);
    for (int day = 1; day <= 3; ++day)
        threeDates.affectedDays_.insert(QDate(2024, 5, day), 150);
    QTest::newRow("registering hours") << threeDates << int(M::Registering) << QVariant("3 days, 07:30");
    // With limit and available at 0, the unlimited flag has to win over the numbers, while the
    // used and registering figures are still counted.
    DayOffLimitInfo unlimited = dayBased(0, 4, 0, 2);
    unlimited.isUnlimited_ = true;
    QTest::newRow("unlimited limit") << unlimited << int(M::Limit) << QVariant("Unlimited");
    QTest::newRow("unlimited available") << unlimited << int(M::Available) << QVariant("Unlimited");
    QTest::newRow("unlimited still counts use") << unlimited << int(M::Used) << QVariant("4 days");
    QTest::newRow("unlimited still counts registering") << unlimited << int(M::Registering) << QVariant("2 days");
    QTest::newRow("unknown mode") << dayBased(5, 1, 4, 0) << 4 << QVariant();
}

void tst_DayOffLimitColumn::display()
{
    QFETCH(DayOffLimitInfo, info);
    QFETCH(int, mode);
    // Id 12 is also the key of the record below.
    const auto user = std::make_shared<db::User>(true, nullptr, 12);
    const auto infos = std::make_shared<DayOffLimitInfoColumn::Infos>();
    infos->insert(12, info);
    DayOffLimitInfoColumn column(QStringLiteral("Figure"), static_cast<DayOffLimitInfoColumn::Mode>(mode), infos,
                                 nullptr);
    // QTEST compares with the "text" cell of the current row as a QVariant, so the unknown mode
    // passes only if the column returns an invalid value, not an empty string.
    QTEST(column.data(user, Qt::DisplayRole), "text");
    QVERIFY(!column.data(user, Qt::ToolTipRole).isValid());
    QVERIFY(column.isSortable());
    QVERIFY(!column.isNumeric());
}

void tst_DayOffLimitColumn::infoListsTheAffectedDates()
{
    const auto user = std::make_shared<db::User>(true, nullptr, 3);
    const auto infos = std::make_shared<DayOffLimitInfoColumn::Infos>();
    DayOffLimitInfoColumn column(QString(), DayOffLimitInfoColumn::Used, infos, nullptr);
    DayOffLimitInfo info;
    // A record without affected dates still gives the heading and an empty list; only a user
    // without a record gets no value.
    infos->insert(3, info);
    QCOMPARE(column.data(user, client::CustomRoles::InfoTextRole).toString(),
             QStringLiteral("Selected dates: <ul></ul>"));

    const QDate first(2024, 2, 1), second(2024, 2, 2), third(2024, 2, 3), fourth(2024, 2, 4);
    // Inserted out of order: the list is by date.
    info.affectedDays_ = {{fourth, 5}, {first, 0}, {third, 90}, {second, -10}};
    infos->insert(3, info);
    // Minutes follow a date only when they are above zero: 0 and -10 leave the bare date, 90 gives
    // 1:30 and 5 gives 0:05. The hour is not padded here, unlike the 05:30 of the figures.
    const QString expected = QStringLiteral("Selected dates: <ul><li>%1</li><li>%2</li><li>%3 (1:30)</li>"
                                            "<li>%4 (0:05)</li></ul>")
                                 .arg(dateText(first), dateText(second), dateText(third), dateText(fourth));
    QCOMPARE(column.data(user, client::CustomRoles::InfoTextRole).toString(), expected);
}

void tst_DayOffLimitColumn::warningOnlyWhenExceeding()
{
    const auto user = std::make_shared<db::User>(true, nullptr, 3);
    const auto infos = std::make_shared<DayOffLimitInfoColumn::Infos>();
    DayOffLimitInfo info;
    infos->insert(3, info);
    const int role = client::CustomRoles::WarningTextRole;
    // Mode 4 is included on purpose: the warning depends on the flag in the record, not on which
    // figure is shown.
    for (int mode = 0; mode <= 4; ++mode) {
        // The flag is switched in the shared map while the column exists, so the column has to
        // read it again on each call.
        DayOffLimitInfoColumn column(QString(), static_cast<DayOffLimitInfoColumn::Mode>(mode), infos, nullptr);
        (*infos)[3].exceedsLimit_ = false;
        QVERIFY(!column.data(user, role).isValid());
        (*infos)[3].exceedsLimit_ = true;
        QCOMPARE(column.data(user, role).toString(), QStringLiteral("The limit will be exceeded after the operation."));
    }
}

void tst_DayOffLimitColumn::rowsWithoutRecordStayEmpty()
{
    const auto listed = std::make_shared<db::User>(true, nullptr, 3);
    const auto unlisted = std::make_shared<db::User>(true, nullptr, 4);
    auto infos = std::make_shared<DayOffLimitInfoColumn::Infos>();
    infos->insert(3, DayOffLimitInfo());
    DayOffLimitInfoColumn column(QString(), DayOffLimitInfoColumn::Used, infos, nullptr);
    // A null map must be accepted and treated like a user without a record.
    DayOffLimitInfoColumn withoutMap(QString(), DayOffLimitInfoColumn::Used, nullptr, nullptr);
    for (const int role :
         {int(Qt::DisplayRole), int(client::CustomRoles::InfoTextRole), int(client::CustomRoles::WarningTextRole)}) {
        // A default record has text for display and info but no warning, hence the exception for
        // that role.
        QVERIFY(column.data(listed, role).isValid() || role == client::CustomRoles::WarningTextRole);
        QVERIFY(!column.data(unlisted, role).isValid());
        QVERIFY(!column.data(nullptr, role).isValid());
        QVERIFY(!withoutMap.data(listed, role).isValid());
    }
}

void tst_DayOffLimitColumn::followsTheCallersRecords()
{
    const auto user = std::make_shared<db::User>(true, nullptr, 3);
    const auto infos = std::make_shared<DayOffLimitInfoColumn::Infos>();
    // The column is built while the map is still empty, so a copy taken in the constructor would
    // never show the records added below.
    DayOffLimitInfoColumn column(QString(), DayOffLimitInfoColumn::Limit, infos, nullptr);
    infos->insert(3, dayBased(4, 0, 4, 0));
    QCOMPARE(column.data(user, Qt::DisplayRole).toString(), QStringLiteral("4 days"));
    *infos = {{3, dayBased(1, 0, 1, 0)}};
    // Assigning to *infos replaces the content behind the same pointer. A column that kept the old
    // record or its text would still answer "4 days".
    QCOMPARE(column.data(user, Qt::DisplayRole).toString(), QStringLiteral("1 day"));
}

// Q_OBJECT in a .cpp file needs the generated moc file included at the end, or the test class has
// no meta-object to link against.
QTEST_MAIN(tst_DayOffLimitColumn)
#include "tst_DayOffLimitColumn.moc"

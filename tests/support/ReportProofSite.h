#pragma once

// The attendance site (AttendanceSite.h) whose month a simulated controller
// recorded, for proving the worktime reports' figures: two departments of 25 users each
// (Sales "S01"-"S25" on the "Office" profile, Plant "P01"-"P25" on
// "Plant"), the shifts Early 06:00-14:00, Late 14:00-22:00 and Night
// 22:00-06:00, February 2026 with the holiday "Founders' day" on the 18th,
// and the cards held to the gate's readers through the month. Everybody
// comes at 05:55 and leaves at 14:05 on each working day, but for three:
//
//   S01  02-02 in 06:20 (late)   02-03 out 13:30 (early)   02-04 "Vacation" (8 h)
//        02-05 in only
//   S02  02-18 the holiday, 05:55-10:00   02-20 no passage   02-23 "Sick leave" (no hours: the day's)
//   P01  01-31 and 02-09..02-13 the Night shift, 21:55-06:05 the next day; 02-12 an hour of
//        overtime scheduled after work, out at 07:05
//
//     fixtures::ScreenFixture screens{...};
//     fixtures::ReportProofSite site{screens};   // sets the backend's clock; before screens.start()
//     void initTestCase() { screens.start(); site.build(); }

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace sarvik::backend {
class ManualClock;
}
namespace sarvik::client {
class EntityManager;
}
namespace sarvik::common {
struct CallerContext;
}

namespace fixtures {

class AttendanceSite;
class ScreenFixture;

class ReportProofSite
{
public:
    explicit ReportProofSite(ScreenFixture& screens);
    ~ReportProofSite();
    ReportProofSite(const ReportProofSite&) = delete;
    ReportProofSite& operator=(const ReportProofSite&) = delete;

    // Stores the site and presents the month's cards; uses QVERIFY.
    void build();

    static QDate firstDay() { return QDate(2026, 2, 1); }
    static QDate lastDay() { return QDate(2026, 2, 28); }
    static QStringList staffOf(const QString& department); // "Sales" or "Plant"

    int user(const QString& name) const;
    QList<int> usersOf(const QStringList& names) const;
    int department(const QString& name) const;

    // What the report dialog offers the operator, as the service and the
    // store give it: users, departments, profiles with their balance
    // periods, day-off types.
    std::shared_ptr<sarvik::client::EntityManager> offeredTo(const sarvik::common::CallerContext& caller);

private:
    void storeStaff();
    void storeCalendars();
    void storeSite();
    void presentTheMonth();

    ScreenFixture& screens;
    std::shared_ptr<sarvik::backend::ManualClock> clock;
    std::unique_ptr<AttendanceSite> site;
};

} // namespace fixtures

// A new door-profile assignment fitted into a door's earlier ones, every
// rule and boundary: what is cut back ends a second before the start, what
// is moved starts a second after the end, so no second is covered twice.
#include "../../client_core/models/columns/ColumnFixture.h"

#include "accesscontrol/DoorProfileAssignmentFitting.h"

#include "helpers/ClientClock.h"

#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using columntest::ColumnFixture;

namespace {

// Local midnight of the test day, and the zero point for every token. Both helpers below count
// seconds from here, so a printed time can be compared with the token it was built from.
const QDateTime Day(QDate(2031, 5, 5), QTime(0, 0), Qt::LocalTime);

// "10" is 10:00:00 of the day, "10-" a second before, "10+" a second after.
QDateTime at(const QString& token)
{
    QString hours = token;
    int shift = 0;
    if (hours.endsWith(QLatin1Char('-')) || hours.endsWith(QLatin1Char('+'))) {
        shift = hours.endsWith(QLatin1Char('-')) ? -1 : 1;
        hours.chop(1);
    }
    return Day.addSecs(hours.toInt() * 3600 + shift);
}

// The reverse of at(), used to print what the door holds. A null time becomes empty text, so an
// assignment without end prints as "10..", just as the test rows write it.
QString tokenOf(const QDateTime& time)
{
    if (time.isNull())
        return {};
    const qint64 seconds = Day.secsTo(time);
    // One second is added before dividing so that "10-" rounds to hour 10 and not 9: 35999 + 1 =
    // 36000, divided by 3600 is 10, and the rest is 35999 - 36000 = -1. For "10+" the result is
    // still 10, with a rest of 1.
    const qint64 hours = (seconds + 1) / 3600;
    const qint64 rest = seconds - hours * 3600;
    return QString::number(hours) + (rest == -1 ? QStringLiteral("-") : rest == 1 ? QStringLiteral("+") : QString());
}

// One door with profiles P and Q to assign, built anew for each data row. The same short text is
// used to set up the door and to read it back, so a row of the table can be compared as a plain
// string.
struct Fixture
{
    ColumnFixture f;
    std::shared_ptr<db::Door> door = f.make<db::Door>();
    QHash<QString, std::shared_ptr<db::DoorProfile>> profiles;

    Fixture()
    {
        // The numbers must differ, because the test tells by the door's last set number which
        // profile is in force: 7 means P and 8 means Q.
        for (const auto& [name, number] : QList<QPair<QString, int>>{{"P", 7}, {"Q", 8}}) {
            auto profile = f.make<db::DoorProfile>();
            profile->setName(name);
            profile->setNumber(number);
            profiles.insert(name, profile);
        }
        // The built-in controlled profile is made through the same ColumnFixture but left out of
        // the profiles map, so no row can assign it by name. The last test does without it on
        // purpose.
        auto controlled = f.make<db::DoorProfile>();
        controlled->setName(QStringLiteral("Controlled"));
        controlled->setNumber(2);
        controlled->setIsBuiltIn(true);
    }

    // "Q 2..10 P 12.." : profile, first second, last second (none: open).
    void assign(const QString& periods)
    {
        const QStringList parts = periods.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Reads the text in pairs of profile and period. "Q 2..10- Q 20+..22" has four parts and
        // gives two assignments of the same profile, each with its own relation.
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            // "12.." splits into "12" and an empty string, and the empty end becomes a null
            // QDateTime, which stands for no end. The dots are therefore required even for an open
            // period.
            const QStringList ends = parts.at(i + 1).split(QStringLiteral(".."));
            door->addDoorProfile(profiles.value(parts.at(i)),
                                 std::make_shared<db::DoorProfileDoorRelation>(
                                     at(ends.at(0)), ends.at(1).isEmpty() ? QDateTime() : at(ends.at(1))));
        }
    }

    // Prints the door's assignments in the notation that assign() reads, in order of start, so the
    // expected text does not depend on the order in which the door returns its relations.
    QString assignments() const
    {
        // The start comes first in the tuple as a real time and not as text. Sorted as text,
        // "10.." would come before "2..".
        QList<std::tuple<QDateTime, QString, QString>> rows;
        for (const auto& [profile, relation] : door->getDoorProfiles<1>()) {
            rows << std::make_tuple(relation->getValidFrom(), profile->getName(),
                                    tokenOf(relation->getValidFrom()) + QStringLiteral("..")
                                        + tokenOf(relation->getValidTo()));
        }
        std::sort(rows.begin(), rows.end());
        QStringList text;
        for (const auto& row : rows)
            text << std::get<1>(row) + QLatin1Char(' ') + std::get<2>(row);
        return text.join(QLatin1Char(' '));
    }

    // No second lies in two assignments.
    bool disjoint() const
    {
        QList<QPair<QDateTime, QDateTime>> periods;
        for (const auto& [profile, relation] : door->getDoorProfiles<1>())
            periods << qMakePair(relation->getValidFrom(), relation->getValidTo());
        // Once sorted by start, it is enough to compare each period with the one before it.
        std::sort(periods.begin(), periods.end());
        for (int i = 1; i < periods.size(); ++i) {
            const QDateTime end = periods.at(i - 1).second;
            // Ends are inclusive, hence <= and not <: an end at 10 and a start at 10 share that
            // second, while "10-" followed by "10" passes. An open period with another one after
            // it fails too, since it covers everything later.
            if (end.isNull() || periods.at(i).first <= end)
                return false;
        }
        return true;
    }
};

} // namespace

// Table-driven test of fitDoorProfileAssignment() on entities in memory, with the clock held still
// so that the profile in force is known.
class tst_DoorProfileAssignmentFitting : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Fixes the present at 15:00 of the test day. That lies inside the 10..20 interval, so the
        // number the door ends up with can be predicted in each row.
        client::ClientClock::setSource([] { return Day.addSecs(15 * 3600); });
    }
    // An empty source takes the fixed time away again after each test function.
    void cleanup() { client::ClientClock::setSource({}); }
    void fitting_data();
    void fitting();
    void withoutTheControlledProfileTheNumberStays();
};

// The column "assigned" is the period given to P, while "before" and "after" list the door's
// assignments. "after" must be written in order of start, because assignments() prints it that
// way.
void tst_DoorProfileAssignmentFitting::fitting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("after");

    // P from 10:00 with no end.
    QTest::newRow("open: other ends before the start") << "Q 2..9"
                                                       << "10.."
                                                       << "Q 2..9 P 10..";
    // The tightest case that needs no change: Q's last second is 09:59:59 and P's first is
    // 10:00:00.
    QTest::newRow("open: other ends a second before") << "Q 2..10-"
                                                      << "10.."
                                                      << "Q 2..10- P 10..";
    QTest::newRow("open: other starts at the start, removed") << "Q 10..12"
                                                              << "10.."
                                                              << "P 10..";
    // P's own later assignment goes as well as Q's, so the door is left with one row for P and not
    // two.
    QTest::newRow("open: same starts later, removed") << "P 12.. Q 14..16"
                                                      << "10.."
                                                      << "P 10..";
    QTest::newRow("open: other open since before, cut back") << "Q 2.."
                                                             << "10.."
                                                             << "Q 2..10- P 10..";
    QTest::newRow("open: same open since before, kept") << "P 2.."
                                                        << "10.."
                                                        << "P 2..";
    // Q's last second is the very second P starts, so exactly one second is cut.
    QTest::newRow("open: other ends at the start itself, cut back") << "Q 2..10"
                                                                    << "10.."
                                                                    << "Q 2..10- P 10..";
    QTest::newRow("open: other runs past the start, cut back") << "Q 2..14"
                                                               << "10.."
                                                               << "Q 2..10- P 10..";
    // With the same profile nothing is cut: the earlier start at 2 stays and the end is dropped,
    // which leaves one assignment where two would overlap.
    QTest::newRow("open: same runs past the start, stretched") << "P 2..14"
                                                               << "10.."
                                                               << "P 2..";

    // P from 10:00 to 20:00 (last second), earlier assignment without end.
    QTest::newRow("to T: other open, starts inside, moved") << "Q 12.."
                                                            << "10..20"
                                                            << "P 10..20 Q 20+..";
    QTest::newRow("to T: other open, starts at the start") << "Q 10.."
                                                           << "10..20"
                                                           << "P 10..20 Q 20+..";
    // T is the last second P covers, so Q, starting on it, has to move by one second to 20:00:01.
    QTest::newRow("to T: other open, starts at T itself, moved") << "Q 20.."
                                                                 << "10..20"
                                                                 << "P 10..20 Q 20+..";
    QTest::newRow("to T: other open, starts after T, kept") << "Q 20+.."
                                                            << "10..20"
                                                            << "P 10..20 Q 20+..";
    // The result takes the earlier start and the later end. As the old assignment had no end, the
    // 20 of the new one does not limit it.
    QTest::newRow("to T: same open, starts inside, stretched") << "P 12.."
                                                               << "10..20"
                                                               << "P 10..";
    // One assignment becomes two with P between them, and the later part keeps Q's open end.
    QTest::newRow("to T: other open since before, split") << "Q 2.."
                                                          << "10..20"
                                                          << "Q 2..10- P 10..20 Q 20+..";
    QTest::newRow("to T: same open since before, kept") << "P 2.."
                                                        << "10..20"
                                                        << "P 2..";

    // P from 10:00 to 20:00, earlier assignment with an end.
    QTest::newRow("to T: other inside, removed") << "Q 12..18"
                                                 << "10..20"
                                                 << "P 10..20";
    QTest::newRow("to T: other exactly the interval, removed") << "Q 10..20"
                                                               << "10..20"
                                                               << "P 10..20";
    QTest::newRow("to T: other covers the start, cut back") << "Q 2..12"
                                                            << "10..20"
                                                            << "Q 2..10- P 10..20";
    QTest::newRow("to T: other ends at the start itself, cut back") << "Q 2..10"
                                                                    << "10..20"
                                                                    << "Q 2..10- P 10..20";
    // The union of 2..12 and 10..20, held as one assignment.
    QTest::newRow("to T: same covers the start, stretched") << "P 2..12"
                                                            << "10..20"
                                                            << "P 2..20";
    QTest::newRow("to T: other covers the end, moved") << "Q 12..22"
                                                       << "10..20"
                                                       << "P 10..20 Q 20+..22";
    QTest::newRow("to T: other starts at T itself, moved") << "Q 20..22"
                                                           << "10..20"
                                                           << "P 10..20 Q 20+..22";
    QTest::newRow("to T: same covers the end, stretched") << "P 12..22"
                                                          << "10..20"
                                                          << "P 10..22";
    // Like the open split, but the later part keeps Q's own end at 22.
    QTest::newRow("to T: other covers all, split") << "Q 2..22"
                                                   << "10..20"
                                                   << "Q 2..10- P 10..20 Q 20+..22";
    QTest::newRow("to T: same covers all, kept") << "P 2..22"
                                                 << "10..20"
                                                 << "P 2..22";
    // The gap between the two Q periods is exactly 10:00:00 to 20:00:00, so P fits in without
    // touching either.
    QTest::newRow("to T: other before and after, kept") << "Q 2..10- Q 20+..22"
                                                        << "10..20"
                                                        << "Q 2..10- P 10..20 Q 20+..22";
}

void tst_DoorProfileAssignmentFitting::fitting()
{
    QFETCH(QString, before);
    QFETCH(QString, assigned);
    QFETCH(QString, after);
    Fixture fixture;
    fixture.assign(before);
    const QStringList ends = assigned.split(QStringLiteral(".."));
    // An assignment without end is passed as nullopt, whereas the relations in assign() express
    // the same with a null QDateTime.
    client::fitDoorProfileAssignment(fixture.f.manager, fixture.door, fixture.profiles.value("P"), at(ends.at(0)),
                                     ends.at(1).isEmpty() ? std::nullopt : std::optional<QDateTime>(at(ends.at(1))));
    QCOMPARE(fixture.assignments(), after);
    QVERIFY(fixture.disjoint());
    // At 15:00 P is in force in every case.
    QCOMPARE(fixture.door->getLastSetDoorProfile(), 7);
}

// Uses a bare ColumnFixture, since Fixture would add the controlled profile. The new assignment
// must still be stored, but the door's number stays 5 and does not become the 9 of a profile that
// only starts the next day.
void tst_DoorProfileAssignmentFitting::withoutTheControlledProfileTheNumberStays()
{
    ColumnFixture f;
    auto door = f.make<db::Door>();
    door->setLastSetDoorProfile(5);
    auto profile = f.make<db::DoorProfile>();
    profile->setNumber(9);
    // Tomorrow: nothing is in force now, and no built-in controlled profile stands in.
    client::fitDoorProfileAssignment(f.manager, door, profile, Day.addDays(1), std::nullopt);
    QCOMPARE(door->getDoorProfiles().size(), 1);
    QCOMPARE(door->getLastSetDoorProfile(), 5);
}

// Entities and times need no window system, so a main without GUI is enough.
QTEST_GUILESS_MAIN(tst_DoorProfileAssignmentFitting)
#include "tst_DoorProfileAssignmentFitting.moc"

// The users-by-days table of calendar assignments.
#include "UserCalendarFixture.h"

#include "calendar/WorkShiftModel.h"

#include "sarvik/common/ReportColors.h"
#include "sarvik/db/UserCalendarLocking.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik;
using client::WorkShiftModel;
using Status = db::AttendanceRequestStatus;

namespace {

// A table of two users and seven days. Ann is row 0 and Bob row 1, in different groups, so a test
// can take away the right to read one of them. Column 0 is Monday, 28 February 2028, which puts
// the 29th in column 1 and the weekend in columns 5 and 6.
struct Table : UserCalendarFixture
{
    std::shared_ptr<db::User> ann = user(QStringLiteral("Ann"), office);
    std::shared_ptr<db::User> bob = user(QStringLiteral("Bob"), lab);
    WorkShiftModel model{manager, 31, auth};

    // Tests normally create their entries before this call, because cells keep what they show
    // until the model is updated, refreshed or given guesses.
    void show() { model.update(day(0), day(6), {ann, bob}); }
    QVariant at(int row, int offset, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, offset), role);
    }
};

} // namespace

class WorkShiftModelTest : public QObject
{
    Q_OBJECT

private slots:
    void shapeUnderTester();
    void outOfRangeGivesEmptyValues();
    void display_data();
    void display();
    void foreground_data();
    void foreground();
    void unreadableUserShowsOnlyNoAccess();
    void tooltipEscapesNames();
    void lockedDays();
    void overtimeMarker();
    void guessedShifts();
    void shownAgainAfterRefreshOrReset();
    void automaticShiftNeedsNoEntry();
    void assignmentData();
};

void WorkShiftModelTest::shapeUnderTester()
{
    Table t;
    // Attached before the first update, so the change from an empty table to a filled one and the
    // later shrinking are watched too. Broken model signals then count as test failures.
    QAbstractItemModelTester tester(&t.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Before any update there are no rows, but still one column.
    QCOMPARE(t.model.rowCount(), 0);
    QCOMPARE(t.model.columnCount(), 1);
    t.shiftEntry(t.ann, t.day(1), t.early);
    t.show();
    QCOMPARE(t.model.rowCount(), 2);
    QCOMPARE(t.model.columnCount(), 7);
    QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString().left(3), QStringLiteral("29-"));
    QCOMPARE(t.model.headerData(1, Qt::Vertical).toString(), QStringLiteral("Bob"));
    // The header reads the user at the time of the call: the prefix appears with no update in
    // between.
    t.bob->setHistoricValidTo(QDateTime(t.day(0), QTime(12, 0)));
    QCOMPARE(t.model.headerData(1, Qt::Vertical).toString(), QStringLiteral("[Deleted] Bob"));
    // Fewer users and fewer days at once: rows go from 2 to 1 and columns from 7 to 3.
    t.model.update(t.day(0), t.day(2), {t.bob});
    QCOMPARE(t.model.rowCount(), 1);
    QCOMPARE(t.model.columnCount(), 3);
    // No result is compared here; the tester watches the signals of an update that keeps the users
    // and days.
    t.model.update();
}

void WorkShiftModelTest::outOfRangeGivesEmptyValues()
{
    Table t;
    t.shiftEntry(t.ann, t.day(1), t.early);
    t.show();
    // The stranger is in Ann's group and differs from her just in not being among the users passed
    // to update().
    const auto stranger = t.user(QStringLiteral("Cid"), t.office);
    QCOMPARE(t.model.getShift(t.ann, t.day(1)), t.early);
    QCOMPARE(t.model.getShift(stranger, t.day(1)), nullptr);
    QCOMPARE(t.model.getShift(t.ann, t.day(9)), nullptr);
    // A day before the first column has to be caught as well as one after the last, since its
    // offset is negative.
    QCOMPARE(t.model.getShift(t.ann, t.day(-1)), nullptr);
    QCOMPARE(int(t.model.isRestDay(t.day(40), t.ann)), 0);
    // A user outside the table gets an empty list of shifts, unlike a shown day without a shift,
    // whose list holds one null pointer (see assignmentData).
    QVERIFY(t.model.getAssignmentData(stranger, t.day(1)).shifts.isEmpty());
    // Valid sections are 0 to 6 for days and 0 to 1 for users, so 7 and 2 are the first ones past
    // the end.
    QVERIFY(!t.model.headerData(7, Qt::Horizontal).isValid());
    QVERIFY(!t.model.headerData(2, Qt::Vertical).isValid());

    // An index of a bigger table reaches past this one's cells.
    QStandardItemModel bigger(10, 40);
    const QModelIndex far = bigger.index(9, 39);
    QVERIFY(!t.model.data(far).isValid());
    QVERIFY(!t.model.isShiftGuessed(far));
    // The second index has a valid row and fails by its column alone, one past the last day.
    QVERIFY(t.model.collectDatesAndUsersByIndices({far, bigger.index(0, 7)}, false).isEmpty());
    // Passes when the call returns: neither the date nor the user has a cell to reset.
    t.model.resetGuessedShiftStore(t.day(30), stranger->getId());
}

// The scenario number selects the entries that display() creates, always on column 1; offset is
// the column that is read. The Saturday row therefore reuses scenario 0 and looks at column 5,
// which has no entry.
void WorkShiftModelTest::display_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("shaded");
    QTest::addColumn<bool>("pictured");

    QTest::newRow("assigned shift") << 0 << 1 << "E" << false << false;
    QTest::newRow("pending shift request") << 1 << 1 << "E?" << false << false;
    QTest::newRow("declined shift request") << 2 << 1 << "" << false << false;
    QTest::newRow("pending day off hides the shift") << 3 << 1 << "" << true << true;
    QTest::newRow("accepted day off keeps the shift letter") << 4 << 1 << "E" << true << true;
    QTest::newRow("declined day off is ignored") << 5 << 1 << "E" << false << false;
    QTest::newRow("day off without a type") << 6 << 1 << "" << false << false;
    QTest::newRow("Saturday") << 0 << 5 << "" << true << false;
    // The hours are rounded to the nearest whole number with the exact half going down: 510
    // minutes is 8:30 and shows 8, 511 minutes is 8:31 and shows 9.
    QTest::newRow("hours of a day off at 8:30") << 7 << 1 << "8" << true << true;
    QTest::newRow("hours of a day off at 8:31") << 8 << 1 << "9" << true << true;
}

void WorkShiftModelTest::display()
{
    QFETCH(int, scenario);
    QFETCH(int, offset);
    QFETCH(QString, display);
    QFETCH(bool, shaded);
    QFETCH(bool, pictured);

    Table t;
    const QDate date = t.day(offset);
    // Indexed by scenario: 0 is a shift without a request, 1 a pending and 3 a declined one.
    // Scenarios 7 and 8 lie past the end of the list and get no shift entry, so the day off stands
    // alone.
    const QList<int> shiftRequest{0, 1, 3, 0, 0, 0, 0};
    if (scenario < shiftRequest.size())
        t.shiftEntry(t.ann, t.day(1), t.early, shiftRequest.at(scenario));
    // Scenarios 3, 4 and 5 map to request states 1, 2 and 3, that is pending, accepted and
    // declined, over a shift that is itself assigned.
    if (scenario >= 3 && scenario <= 5)
        t.dayOff(t.ann, t.day(1), t.holiday, QList<int>{1, 2, 3}.at(scenario - 3));
    if (scenario == 6)
        t.dayOff(t.ann, t.day(1), nullptr);
    if (scenario >= 7) {
        // The accounted time turns into the cell's text when the profile counts absences by the
        // hour, so the switch is set before the table is shown.
        t.profile->setHourlyAbsenceAccounting(true);
        t.dayOff(t.ann, t.day(1), t.holiday)->setAccountedTime(scenario == 7 ? 510 : 511);
    }
    t.show();

    QCOMPARE(t.at(0, offset).toString(), display);
    QCOMPARE(t.at(0, offset, Qt::BackgroundRole).isValid(), shaded);
    // An icon made from a file name can be non-null and still have no picture to draw, so the
    // pixmap is checked as well.
    const auto picture = qvariant_cast<QIcon>(t.at(0, offset, Qt::DecorationRole));
    QCOMPARE(!picture.isNull() && !picture.pixmap(16).isNull(), pictured);
    QCOMPARE(t.model.getDate(t.model.index(0, offset)), date);
    // Holds in each scenario, including the Saturday without entries.
    QVERIFY(t.at(0, offset, Qt::ToolTipRole).toString().endsWith(QStringLiteral("<br/>")));
}

void WorkShiftModelTest::foreground_data()
{
    QTest::addColumn<int>("shiftRequest"); // -1: no shift entry
    QTest::addColumn<bool>("deletionPending");
    QTest::addColumn<QColor>("colour");

    // The three-argument colour has alpha 255, and the comparison includes alpha, so a shift
    // colour passed on without being made opaque would fail here.
    QTest::newRow("a shift in its own colour, opaque") << 0 << false << QColor(0x33, 0x66, 0x99);
    QTest::newRow("pending shift request") << 1 << false << QColor(0, 0, 0, 92);
    QTest::newRow("pending deletion of the shift") << 0 << true << QColor(255, 0, 0, 92);
    // An invalid colour is also what qvariant_cast yields for an empty variant, so this row
    // expects the role to have no value.
    QTest::newRow("no shift") << -1 << false << QColor();
}

void WorkShiftModelTest::foreground()
{
    QFETCH(int, shiftRequest);
    QFETCH(bool, deletionPending);
    QFETCH(QColor, colour);

    Table t;
    // Stored without alpha, as a colour picker's RGB value is.
    t.early->setColor(0x336699);
    if (shiftRequest >= 0) {
        // The entry is kept so that the deletion request can be attached before the table is
        // shown.
        const auto entry = t.shiftEntry(t.ann, t.day(1), t.early, shiftRequest);
        if (deletionPending)
            entry->addWorktimeShiftDeletionRequest(t.request<db::WorktimeShiftDeletionRequest>(Status::Pending));
    }
    t.show();
    QCOMPARE(qvariant_cast<QColor>(t.at(0, 1, Qt::ForegroundRole)), colour);
}

void WorkShiftModelTest::unreadableUserShowsOnlyNoAccess()
{
    Table t;
    // Leaves Ann readable and Bob, who is in the lab, not.
    t.limitTo(t.office);
    t.shiftEntry(t.ann, t.day(1), t.early, 1);
    // Bob gets the same pending shift as Ann, plus overtime, so each role checked below would have
    // something to show if the right were ignored.
    t.shiftEntry(t.bob, t.day(1), t.early, 1);
    t.overtime(t.bob, t.day(1), 30);
    t.show();

    QCOMPARE(t.at(0, 1).toString(), QStringLiteral("E?"));
    QVERIFY(t.at(0, 1, Qt::ForegroundRole).isValid());
    QCOMPARE(t.at(1, 1).toString(), QString());
    QCOMPARE(t.at(1, 1, Qt::ToolTipRole).toString(), QStringLiteral("No access"));
    QVERIFY(!qvariant_cast<QIcon>(t.at(1, 1, Qt::DecorationRole)).pixmap(16).isNull());
    QVERIFY(!t.at(1, 1, Qt::BackgroundRole).isValid());
    QVERIFY(!t.at(1, 1, Qt::ForegroundRole).isValid());
    QVERIFY(!qvariant_cast<QFont>(t.at(1, 1, Qt::FontRole)).bold());
    // The marker roles are consecutive numbers; a failure prints the number of the role that
    // returned a value.
    for (int role = WorkShiftModel::MarkerColorRole; role <= WorkShiftModel::MarkerHeightRole; ++role)
        QVERIFY2(!t.at(1, 1, role).isValid(), qPrintable(QString::number(role)));
}

void WorkShiftModelTest::tooltipEscapesNames()
{
    Table t;
    t.early->setName(QStringLiteral("<b>Night</b> & day"));
    t.shiftEntry(t.ann, t.day(1), t.early);
    t.show();
    const QString tip = t.at(0, 1, Qt::ToolTipRole).toString();
    // The name is escaped but the line break after it is not: the tooltip is rich text, and an
    // unescaped name would be drawn as bold type.
    QVERIFY2(tip.contains(QStringLiteral("Shift: &lt;b&gt;Night&lt;/b&gt; &amp; day<br/>")), qPrintable(tip));
}

void WorkShiftModelTest::lockedDays()
{
    Table t;
    auto lock = t.add<db::UserCalendarLocking>();
    lock->setFromDate(QDate(2028, 3, 1));
    // The lock belongs to Ann's calendar and starts on 1 March with no end date set, which is
    // column 2 of the table.
    t.ann->getCalendar()->addLocking(lock);
    t.show();
    // Compares pictures as QImage because that type compares by pixel content, which QPixmap does
    // not offer.
    const auto pattern = [&](int offset) {
        return qvariant_cast<QBrush>(t.at(0, offset, Qt::BackgroundRole)).texture().toImage();
    };
    // February is open; March's work days and rest days show their patterns.
    QVERIFY(!t.at(0, 1, Qt::BackgroundRole).isValid());
    // Column 3 is Thursday, 2 March, and column 5 is Saturday, 4 March.
    QCOMPARE(pattern(3), QPixmap(QStringLiteral(":/images/lock_bg_w.png")).toImage());
    QCOMPARE(pattern(5), QPixmap(QStringLiteral(":/images/lock_bg_g.png")).toImage());
    QVERIFY(t.at(0, 3, Qt::ToolTipRole).toString().endsWith(QStringLiteral("\n(Locked)")));
}

void WorkShiftModelTest::overtimeMarker()
{
    Table t;
    t.overtime(t.ann, t.day(1), 45);
    // Declined overtime is left out of the sum: the text below says 45 minutes and not 75.
    t.overtime(t.ann, t.day(1), 30, int(Status::Declined));
    t.show();
    QCOMPARE(qvariant_cast<QColor>(t.at(0, 1, WorkShiftModel::MarkerColorRole)), common::ReportColors::Overtime);
    QCOMPARE(t.at(0, 1, WorkShiftModel::MarkerTextRole).toString(), QStringLiteral("Scheduled 45 minutes of overtime"));
    QCOMPARE(t.at(0, 1, WorkShiftModel::MarkerHeightRole).toInt(), 106);
    QVERIFY(!t.at(0, 2, WorkShiftModel::MarkerColorRole).isValid());
}

void WorkShiftModelTest::guessedShifts()
{
    Table t;
    t.show();
    // The result pairs the first and last day of the table with a multimap from user id to days
    // that still lack a shift. With no entries Ann has all seven, the weekend included.
    const auto open = t.model.collectAllUserDataForShiftGuessing();
    QCOMPARE(open.first.first, t.day(0));
    QCOMPARE(open.first.second, t.day(6));
    QCOMPARE(open.second.count(t.ann->getId()), 7);

    // An answer naming a user the table does not show is of another table.
    t.model.loadGuessedShiftStore({{t.day(1), {{t.ann->getId(), t.late->getId()}, {999, t.late->getId()}}}});
    // One unknown user discards the whole answer, so Ann's otherwise usable guess is not shown
    // either.
    QCOMPARE(t.at(0, 1).toString(), QString());

    // A shift id of -1 gives Bob no guess, and his cell stays empty without spoiling Ann's.
    t.model.loadGuessedShiftStore({{t.day(1), {{t.ann->getId(), t.late->getId()}, {t.bob->getId(), -1}}}});
    QCOMPARE(t.at(0, 1).toString(), QStringLiteral("L*"));
    QVERIFY(t.model.isShiftGuessed(t.model.index(0, 1)));
    QCOMPARE(t.model.getGuessedShift(t.model.index(0, 1)), t.late);
    QCOMPARE(t.at(1, 1).toString(), QString());
    // The guessed day no longer counts as open: 7 - 1 = 6.
    QCOMPARE(t.model.collectAllUserDataForShiftGuessing().second.count(t.ann->getId()), 6);
    // With true as the second argument the day that already has a guess is skipped, leaving day 2
    // of the two selected.
    QCOMPARE(t.model.collectDatesAndUsersByIndices({t.model.index(0, 1), t.model.index(0, 2)}, true).value(t.ann),
             QList<QDate>{t.day(2)});
    QCOMPARE(int(t.model.getAssignmentData(t.ann, t.day(1)).shiftDetectionMethod),
             int(db::ShiftDetectionMethods::DetectedAutomatically));

    // A shift assigned later replaces the guess.
    t.shiftEntry(t.ann, t.day(1), t.early);
    // Without an answer the call reads the entries again, which is how the new shift gets into a
    // table already shown.
    t.model.loadGuessedShiftStore();
    QCOMPARE(t.at(0, 1).toString(), QStringLiteral("E"));
    QVERIFY(!t.model.isShiftGuessed(t.model.index(0, 1)));

    t.model.resetGuessedShiftStore(t.day(1), t.ann->getId());
    // Still 6 and not 7: resetting drops a guess, but day 1 now has an assigned shift.
    QCOMPARE(t.model.collectAllUserDataForShiftGuessing().second.count(t.ann->getId()), 6);
}

// What a cell shows is kept between updates: a refresh and a dropped guess
// must show the entities' state again.
void WorkShiftModelTest::shownAgainAfterRefreshOrReset()
{
    Table t;
    t.shiftEntry(t.ann, t.day(1), t.early);
    t.show();
    t.early->setCode(QStringLiteral("N"));
    // The cell keeps its old text after the shift's code changes, until refresh() rebuilds it.
    QCOMPARE(t.at(0, 1).toString(), QStringLiteral("E"));
    t.model.refresh();
    QCOMPARE(t.at(0, 1).toString(), QStringLiteral("N"));
    QVERIFY(qvariant_cast<QFont>(t.at(0, 1, Qt::FontRole)).bold());
    QVERIFY(!qvariant_cast<QFont>(t.at(0, 2, Qt::FontRole)).bold());

    t.model.loadGuessedShiftStore({{t.day(2), {{t.ann->getId(), t.late->getId()}}}});
    QCOMPARE(t.at(0, 2).toString(), QStringLiteral("L*"));
    // Dropping a guess must clear the kept text by itself; no refresh follows.
    t.model.resetGuessedShiftStore(t.day(2), t.ann->getId());
    QCOMPARE(t.at(0, 2).toString(), QString());
}

void WorkShiftModelTest::automaticShiftNeedsNoEntry()
{
    Table t;
    // Such a shift fills the work days by itself, so Monday shows it although Ann has no entry,
    // while Saturday stays empty.
    t.early->setCanBeAssignedAutomatically(true);
    t.show();
    QCOMPARE(t.at(0, 0).toString(), QStringLiteral("E"));
    QCOMPARE(t.at(0, 5).toString(), QString());
    // The day already has the automatic shift, so the guess is ignored and the cell gets no
    // asterisk.
    t.model.loadGuessedShiftStore({{t.day(0), {{t.ann->getId(), t.late->getId()}}}});
    QCOMPARE(t.at(0, 0).toString(), QStringLiteral("E"));
    QVERIFY(!t.model.isShiftGuessed(t.model.index(0, 0)));
}

void WorkShiftModelTest::assignmentData()
{
    Table t;
    const auto entry = t.shiftEntry(t.ann, t.day(1), t.early);
    t.show();
    const auto none = t.model.getAssignmentData(t.ann, t.day(0));
    // A shown day without a shift gives a list holding one null pointer, not an empty list, so
    // callers have to check the element as well as the size.
    QVERIFY(none.shifts == QList<std::shared_ptr<db::WorktimeShift>>{nullptr});
    // The detection method alone does not prove that a shift exists: an empty day reports the same
    // value as an assigned one.
    QCOMPARE(int(none.shiftDetectionMethod), int(db::ShiftDetectionMethods::AssignedInCalendar));
    const auto assigned = t.model.getAssignmentData(t.ann, t.day(1));
    QVERIFY(assigned.shifts == QList<std::shared_ptr<db::WorktimeShift>>{t.early});
    QCOMPARE(assigned.shiftEntries.size(), 1);
    // The entries are held by their abstract base, and QCOMPARE needs both sides to have the same
    // type, hence the cast.
    QCOMPARE(assigned.shiftEntries.first().get(), static_cast<db::UserCalendarEntryAbstract*>(entry.get()));
    QVERIFY(t.model.getAssignmentData(t.ann, t.day(5)).isRestDay);
}

QTEST_MAIN(WorkShiftModelTest)
#include "tst_WorkShiftModel.moc"

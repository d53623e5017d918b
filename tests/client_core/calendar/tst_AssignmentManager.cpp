// The assignment manager's menu over a work week of three users, clicked as
// the operator does: what reaches the entity manager and its change export,
// what is asked, and what is refused.
#include "AssignmentTestBed.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"
#include "sarvik/common/ui/ICopyEntriesDialog.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/IRepeatEntriesDialog.h"
#include "sarvik/common/ui/ITakeDayOffDialog.h"
#include "sarvik/common/ui/details/ICalendarEntryCollisionDialogMeta.h"
#include "sarvik/common/ui/details/ICopyEntriesDialogMeta.h"
#include "sarvik/common/ui/details/IGetCustomTimeDialogMeta.h"
#include "sarvik/common/ui/details/IRepeatEntriesDialogMeta.h"
#include "sarvik/common/ui/details/ITakeDayOffDialogMeta.h"

#include <QtTest>

using namespace sarvik;
using namespace caltest;

namespace {

class TakeDayOff : public StandInDialog<common::ITakeDayOffDialog, common::details::ITakeDayOffDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
};

class CustomTime : public StandInDialog<common::IGetCustomTimeDialog, common::details::IGetCustomTimeDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
    QTime time() override { return answer; }
    QDate date() override { return {}; }
    QDateTime dateTime() override { return {}; }
    static inline QTime answer;
};

} // namespace

class AssignmentManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void assignsToEveryUserDay_data();
    void assignsToEveryUserDay();
};

void AssignmentManagerTest::assignsToEveryUserDay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shift") << "SHIFT_early" << "CalendarShiftEntry %1 %2 Early";
}

void AssignmentManagerTest::assignsToEveryUserDay()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TestBed bed;
    key.replace(QStringLiteral("early"), QString::number(bed.early->getId()));
    QVERIFY(bed.choose(bed.selection(bed.users), key));
    QStringList want;
    for (const auto& user : bed.users)
        for (const QDate& date : workWeek())
            want << expected.arg(user->getDisplayName(), date.toString(QStringLiteral("MM-dd")));
    want.sort();
    QCOMPARE(bed.entries(bed.users), want);
}

QTEST_MAIN(AssignmentManagerTest)
#include "tst_AssignmentManager.moc"

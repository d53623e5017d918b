// The one-line description of a scheduled overtime; the corrections taken
// from the balance and the question before removing them.
#include "MessageBoxAnswers.h"

#include "entitymanager/EntityManager.h"
#include "calendar/BasicReportsHelper.h"
#include "text/ModalMessageBox.h"

#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeShift.h"

#include <QtTest>

using namespace sarvik;
using client::BasicReportsHelper;
using Placement = db::OvertimeScheduleRelativePlacement;
using Status = db::AttendanceRequestStatus;

namespace {

// A schedule in an entity manager, with what the rows give.
struct Fixture
{
    // Declared before schedule on purpose: members are initialised in declaration order, and the
    // initialiser of schedule calls add, which already needs the manager.
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    std::shared_ptr<db::OvertimeSchedule> schedule = add<db::OvertimeSchedule>(1);

    // The entity gets the manager and is also registered with it under its own type number. The
    // returned pointer is the registered object itself, so fields set later are seen through the
    // manager too. Callers pick the ids: 1 to 3 for single rows, from 10 for deletion requests,
    // from 100 for corrections.
    template <typename T>
    std::shared_ptr<T> add(int id)
    {
        auto entity = std::make_shared<T>(true, manager, id);
        manager->add(int(T::type), entity);
        return entity;
    }

    // Until this is called the schedule has no overtime type at all, which differs from a type
    // with an empty name.
    void addType(const QString& name)
    {
        auto type = add<db::OvertimeType>(2);
        type->setName(name);
        schedule->setOvertimeType(type);
    }

    // The id is fixed at 3 and the schedule takes one request through a setter, so call this at
    // most once per fixture.
    void addRequest(Status status)
    {
        auto request = add<db::OvertimeScheduleRequest>(3);
        request->setStatus(status);
        schedule->setScheduleRequest(request);
    }

    // Ids count up from 10, clear of the fixed ids above: Declined and Pending become 10 and 11
    // and are attached in list order.
    void addDeletionRequests(const QList<Status>& statuses)
    {
        int id = 10;
        for (Status status : statuses) {
            auto request = add<db::OvertimeScheduleDeletionRequest>(id++);
            request->setStatus(status);
            schedule->addDeletionRequest(request);
        }
    }
};

// An invalid time gives a null shift, so a data row can ask for the call without a shift by
// leaving the time unset. The shift belongs to no entity manager.
std::shared_ptr<db::WorktimeShift> shiftClosingAt(const QTime& closing)
{
    if (!closing.isValid())
        return nullptr;
    auto shift = std::make_shared<db::WorktimeShift>(true, nullptr, 5);
    shift->setClosingTime(closing);
    return shift;
}

} // namespace

// Checks the helper's texts and choices row by row: the _data slot fills a table, and the slot of
// the same name runs once per row with a new Fixture. The schedule rows compare the complete
// sentence, while the correction rows compare both the filtered list and the answer given to a
// scripted message box.
class BasicReportsHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void placements_data();
    void placements();
    void typeMessageAndRequests_data();
    void typeMessageAndRequests();
    void noScheduleNoText();
    void balanceCorrections_data();
    void balanceCorrections();
};

void BasicReportsHelperTest::placements_data()
{
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<QTime>("closing"); // invalid: no shift
    QTest::addColumn<QString>("text");
    // A default QTime is invalid, so it serves both as an unset start or end and as the sign for
    // no shift.
    const QTime none;
    QTest::newRow("fixed times") << Placement::StartAndEnd << QTime(8, 0) << QTime(10, 0) << none
                                 << "Scheduled overtime at 08:00 - 10:00";
    // Closing at 09:00 lies between 08:00 and 10:00, so the overtime would begin within the shift
    // and is marked. The next row fixes the boundary: closing exactly at the end, 10:00, gives no
    // mark.
    QTest::newRow("shift closes inside") << Placement::StartAndEnd << QTime(8, 0) << QTime(10, 0) << QTime(9, 0)
                                         << "Scheduled overtime at 08:00 - 10:00 (Invalid)";
    QTest::newRow("shift closes at the end") << Placement::StartAndEnd << QTime(8, 0) << QTime(10, 0) << QTime(10, 0)
                                             << "Scheduled overtime at 08:00 - 10:00";
    // The end, 02:00, is earlier than the start, 22:00. Beside a shift this is marked invalid; the
    // same times without a shift in the next row are not.
    QTest::newRow("past midnight beside a shift") << Placement::StartAndEnd << QTime(22, 0) << QTime(2, 0)
                                                  << QTime(6, 0) << "Scheduled overtime at 22:00 - 02:00 (Invalid)";
    QTest::newRow("past midnight without shift")
        << Placement::StartAndEnd << QTime(22, 0) << QTime(2, 0) << none << "Scheduled overtime at 22:00 - 02:00";
    // Relative placements take their text from the duration of 30 minutes set in the test, so
    // start and end stay unset. The shift closing at 09:00 adds no mark here.
    QTest::newRow("before work") << Placement::BeforeWork << none << none << QTime(9, 0)
                                 << "Scheduled 30 minutes of overtime before work";
    QTest::newRow("after work") << Placement::AfterWork << none << none << none
                                << "Scheduled 30 minutes of overtime after work";
    QTest::newRow("duration") << Placement::Duration << none << none << none << "Scheduled 30 minutes of overtime";
    // The cast makes a value outside the placements used above; the answer is an empty text, not
    // an error.
    QTest::newRow("unknown placement") << Placement(7) << none << none << none << "";
}

void BasicReportsHelperTest::placements()
{
    QFETCH(Placement, placement);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(QTime, closing);
    QFETCH(QString, text);
    Fixture f;
    f.schedule->setRelativePlacement(placement);
    f.schedule->setStart(start);
    f.schedule->setEnd(end);
    // Set for every row, including those with fixed times, whose expected text does not mention
    // it.
    f.schedule->setDuration(30);
    QCOMPARE(BasicReportsHelper::getOvertimeScheduleInfo(f.schedule, shiftClosingAt(closing)), text);
}

void BasicReportsHelperTest::typeMessageAndRequests_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<Status>>("request"); // none or one
    QTest::addColumn<QList<Status>>("deletions");
    QTest::addColumn<QString>("suffix");
    // Fixes the order of the parts: type, quoted message, request, deletion request. Of the two
    // deletion requests one is declined and one pending, so a single pending one is enough for the
    // note, and it appears once.
    QTest::newRow("everything") << "Weekend"
                                << "Inventory" << QList<Status>{Status::Pending}
                                << QList<Status>{Status::Declined, Status::Pending}
                                << " (Weekend) \"Inventory\" (Request pending) (Deletion request pending)";
    // Accepted and Declined add nothing, and neither do an empty type and message: no empty
    // brackets or quotes remain.
    QTest::newRow("decided requests are not pending")
        << ""
        << "" << QList<Status>{Status::Accepted} << QList<Status>{Status::Declined} << "";
    QTest::newRow("message only") << ""
                                  << "Late delivery" << QList<Status>{} << QList<Status>{} << " \"Late delivery\"";
}

void BasicReportsHelperTest::typeMessageAndRequests()
{
    QFETCH(QString, type);
    QFETCH(QString, message);
    QFETCH(QList<Status>, request);
    QFETCH(QList<Status>, deletions);
    QFETCH(QString, suffix);
    Fixture f;
    f.schedule->setRelativePlacement(Placement::AfterWork);
    f.schedule->setDuration(45);
    f.schedule->setMessage(message);
    // An empty name in the row means no type is linked, so the branch for a missing type is the
    // one tested.
    if (!type.isEmpty())
        f.addType(type);
    for (Status status : request)
        f.addRequest(status);
    f.addDeletionRequests(deletions);
    // Placement and duration are the same in all rows, so the beginning of the sentence is
    // constant and the rows list just what follows it.
    QCOMPARE(BasicReportsHelper::getOvertimeScheduleInfo(f.schedule, nullptr),
             "Scheduled 45 minutes of overtime after work" + suffix);
}

void BasicReportsHelperTest::noScheduleNoText()
{
    // A shift alone is not enough for a text. QString equality treats null and empty alike, so
    // either would pass.
    QCOMPARE(BasicReportsHelper::getOvertimeScheduleInfo(nullptr, shiftClosingAt(QTime(9, 0))), QString());
}

void BasicReportsHelperTest::balanceCorrections_data()
{
    // Minutes converted from the balance per correction; -1 stands for a null entry.
    QTest::addColumn<QList<int>>("converted");
    // Indexes into the converted list, not minutes.
    QTest::addColumn<QList<int>>("kept");
    // The button the scripted box gives, while the next column is what the helper must return.
    // They differ where no question is expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    // The scripted answer is Cancel but Yes is expected, so a box shown by mistake would change
    // the result as well as the count of questions.
    QTest::newRow("none") << QList<int>{} << QList<int>{} << cancel << yes;
    QTest::newRow("plain corrections only: no question") << QList<int>{0, 0} << QList<int>{} << cancel << yes;
    // Of 30, 0, null and 15 minutes, the entries at 0 and 3 have something converted. The zero and
    // the null entry are dropped and the order stays.
    QTest::newRow("converted ones in order, kept") << QList<int>{30, 0, -1, 15} << QList<int>{0, 3} << no << no;
    QTest::newRow("cancel") << QList<int>{45} << QList<int>{0} << cancel << cancel;
}

void BasicReportsHelperTest::balanceCorrections()
{
    QFETCH(QList<int>, converted);
    QFETCH(QList<int>, kept);
    QFETCH(int, answer);
    QFETCH(int, result);
    Fixture f;
    QList<std::shared_ptr<db::WorktimeCorrection>> corrections;
    for (const int minutes : converted) {
        std::shared_ptr<db::WorktimeCorrection> correction;
        // A negative number leaves the pointer null, and the null is still appended, so the
        // indexes in the kept column stay right.
        if (minutes >= 0) {
            correction = f.add<db::WorktimeCorrection>(100 + corrections.size());
            correction->setBalanceConverted(minutes);
        }
        corrections << correction;
    }
    QList<std::shared_ptr<db::WorktimeCorrection>> expected;
    for (const int index : kept)
        expected << corrections.at(index);
    // Shared pointers compare by address, so this demands the same objects in the same order, not
    // equal copies.
    QCOMPARE(BasicReportsHelper::getBalanceCorrections(corrections), expected);

    // Must exist before the call below: it holds the button to give and afterwards lists the
    // questions asked.
    const fixtures::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};
    const auto chosen = BasicReportsHelper::balanceCorrectionConfirmation(corrections, nullptr);
    QCOMPARE(int(chosen), result);
    QCOMPARE(answers.asked.size(), kept.isEmpty() ? 0 : 1);
    // Without a question there is no first entry to read.
    if (answers.asked.isEmpty())
        return;
    QCOMPARE(answers.asked.first().title, QStringLiteral("Removing converted overtime"));
    QCOMPARE(int(answers.asked.first().buttons), int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    // The text has six line breaks, hence seven lines. The fixed lines are compared by position,
    // so a line added above them breaks the test too.
    const QStringList lines = answers.asked.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(2), QStringLiteral("Are you sure? "));
    QCOMPARE(lines.at(3), QString());
    QCOMPARE(lines.at(6), QStringLiteral("Press \"Cancel\" to abort the whole operation."));
}

QTEST_MAIN(BasicReportsHelperTest)
#include "tst_BasicReportsHelper.moc"

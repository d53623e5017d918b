// The work-shift model as the assignment manager's data provider: what the
// menu clicks assign shows in the cells once the table follows the
// manager's signal, as the work-shift tab does, and the menu's current
// assignments are the model's entries.
#include "AssignmentTestBed.h"

#include "calendar/WorkShiftModel.h"

#include <QtTest>

using namespace sarvik;
using caltest::TestBed;
using client::AssignmentManager;
using client::WorkShiftModel;

namespace {

QStringList fiveTimes(const QString& text)
{
    return QStringList{text, text, text, text, text};
}

// bed comes before model because the model's initializer reads bed.entities and bed.auth.
struct Grid
{
    TestBed bed;
    WorkShiftModel model{bed.entities, 31, bed.auth};

    Grid()
    {
        bed.early->setCode(QStringLiteral("E"));
        bed.manager = std::make_unique<AssignmentManager>(bed.entities, bed.settings, bed.auth, bed.hooks, &model,
                                                          &bed.host, nullptr);
        // Plays the part of the tab: after a finished action the guesses for the changed days are
        // dropped, the store is reloaded, and update() without arguments shows the same users and
        // days again. Without this connection the cells would keep the texts from before the
        // click.
        QObject::connect(bed.manager.get(), &AssignmentManager::actionFinished, &model,
                         [this](const QList<QPair<int, QDate>>& changed) {
                             // The pairs hold user id and date, while the store wants the date
                             // first, hence second before first.
                             for (const auto& userDay : changed)
                                 model.resetGuessedShiftStore(userDay.second, userDay.first);
                             model.loadGuessedShiftStore();
                             model.update();
                         });
        // The order of bed.users is the row order, so row(1) belongs to users.at(1).
        model.update(caltest::workWeek().first(), caltest::workWeek().last(), bed.users);
    }
    // Walks columnCount() columns, so a table with more or fewer than five days also fails a
    // comparison with fiveTimes.
    QStringList row(int user) const
    {
        QStringList texts;
        for (int day = 0; day < model.columnCount(); ++day)
            texts << model.data(model.index(user, day)).toString();
        return texts;
    }
};

} // namespace

class WorkShiftAssignmentsTest : public QObject
{
    Q_OBJECT

private slots:
    void assignedShiftsShowInTheCells();
    void currentAssignmentsComeFromTheModel();
};

void WorkShiftAssignmentsTest::assignedShiftsShowInTheCells()
{
    Grid g;
    QCOMPARE(g.row(1), fiveTimes(QString()));
    QVERIFY(g.bed.choose(g.bed.selection(g.bed.users),
                         AssignmentManager::SHIFT_MENU_PREFIX + QString::number(g.bed.early->getId())));
    for (int user = 0; user < g.bed.users.size(); ++user)
        QCOMPARE(g.row(user), fiveTimes(QStringLiteral("E")));

    // Index 1 of the work week is also column 1 of the table, read below as index(1, 1).
    const QDate tuesday = caltest::workWeek().at(1);
    QVERIFY(g.bed.choose(g.bed.selection({g.bed.users.at(1)}, {tuesday}), AssignmentManager::REST_DAY_KEY));
    QCOMPARE(int(g.model.isRestDay(tuesday, g.bed.users.at(1))), int(client::RestdayState::Restday));
    // The rest day replaces the E that the first choice put here, while user 0 keeps all five.
    QCOMPARE(g.model.data(g.model.index(1, 1)).toString(), QString());
    QCOMPARE(g.row(0), fiveTimes(QStringLiteral("E")));
}

void WorkShiftAssignmentsTest::currentAssignmentsComeFromTheModel()
{
    Grid g;
    const QDate monday = caltest::workWeek().first();
    QVERIFY(g.bed.choose(g.bed.selection({g.bed.users.at(0)}, {monday}),
                         AssignmentManager::SHIFT_MENU_PREFIX + QString::number(g.bed.late->getId())));
    // A menu opened anew over the same user and day lists what is assigned now, as disabled
    // entries.
    QMenu* menu = g.bed.open(g.bed.selection({g.bed.users.at(0)}, {monday}));
    QVERIFY(menu);
    const QStringList shown = TestBed::disabledTexts(menu);
    menu->close();
    QVERIFY2(shown.contains(QStringLiteral("Shift: Late")), qPrintable(shown.join(QLatin1Char('|'))));
}

QTEST_MAIN(WorkShiftAssignmentsTest)
#include "tst_WorkShiftAssignments.moc"

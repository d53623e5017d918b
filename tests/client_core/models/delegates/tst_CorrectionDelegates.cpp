// The worktime correction delegates in a real table view: what an editor
// shows for a cell, what a change writes (or only reports), that opening an
// editor writes and reports nothing, and the revert button.
#include "DelegateTestSupport.h"

#include "delegates/BalanceDelegate.h"
#include "delegates/DropdownDelegate.h"
#include "delegates/SecondsSpinboxCorrectionDelegate.h"
#include "delegates/TimeCorrectionDelegate.h"
#include "widgets/TimeComboBox.h"

#include "sarvik/common/AttendanceReportModel.h"
#include "sarvik/widgets/SecondsSpinBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

using namespace sarvik;
using namespace sarvik::client::core;
using delegatetest::ViewFixture;
using widgets::SecondsSpinBox;

namespace {

// The first two kinds both build a TimeCorrectionDelegate and differ in the cell value it is set
// up for: minutes of the day or a full date and time.
enum class Kind { TimeMinutes, TimeDateTime, Seconds, Balance, Dropdown };

// QMap hands out its entries sorted by key, so "a" comes before "b" although it is listed second.
// The dropdown test relies on that order for its first entry.
QMap<QString, QVariant> letters()
{
    return {{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}};
}

// The delegate and the name of the signal that reports an edit.
QPair<BasicDelegate*, QByteArray> makeDelegate(Kind kind, bool signalsOnly = false, bool hideRevert = false)
{
    // The delegates are created without a parent, so whoever takes the result also has to see to
    // its lifetime. The signal travels as a SIGNAL() string because the returned base pointer does
    // not show which subclass declares it, and QSignalSpy can look a signal up by such a string at
    // run time.
    switch (kind) {
    case Kind::TimeMinutes:
    case Kind::TimeDateTime:
        return {new TimeCorrectionDelegate(
                    nullptr,
                    kind == Kind::TimeMinutes ? TimeCorrectionDelegate::Minutes : TimeCorrectionDelegate::DateTime,
                    hideRevert, signalsOnly ? TimeCorrectionDelegate::SignalsOnly : TimeCorrectionDelegate::WriteModel),
                SIGNAL(timeEdited(QModelIndex, QTime))};
    case Kind::Seconds:
        return {new SecondsSpinboxCorrectionDelegate(nullptr, hideRevert,
                                                     signalsOnly ? SecondsSpinboxCorrectionDelegate::SignalsOnly
                                                                 : SecondsSpinboxCorrectionDelegate::WriteModel),
                SIGNAL(timeEdited(QModelIndex, int))};
    // For this kind the reported signal is the revert request, which a changed value does not
    // send. That is why the balance rows further down expect 0 reports.
    case Kind::Balance:
        return {new BalanceDelegate(nullptr, hideRevert,
                                    signalsOnly ? BalanceDelegate::SignalsOnly : BalanceDelegate::WriteModel),
                SIGNAL(revertRequested(QModelIndex))};
    case Kind::Dropdown:
        return {new DropdownDelegate(nullptr, letters(), hideRevert,
                                     signalsOnly ? DropdownDelegate::SignalsOnly : DropdownDelegate::WriteModel),
                SIGNAL(valueEdited(QModelIndex, QString))};
    }
    return {};
}

// Changes the value widget the way the operator's pick does.
void change(Kind kind, QWidget* editor)
{
    // The value widgets are looked up by object name and used without a null check, so these names
    // must match the ones the delegates give their widgets. Each new value differs from what the
    // tests put in the cell, because setting an equal value would not count as a change.
    switch (kind) {
    case Kind::TimeMinutes:
    case Kind::TimeDateTime:
        // Stored as minutes, 8:10 becomes 8 * 60 + 10 = 490.
        editor->findChild<client::TimeComboBox*>(QStringLiteral("timeEditor"))->setTime(QTime(8, 10));
        break;
    case Kind::Seconds:
        // 5459 seconds are 90 minutes and 59 seconds, so the value shows whether the rest is
        // dropped (90) or rounded up (91).
        editor->findChild<SecondsSpinBox*>(QStringLiteral("timeEditor"))->setValue(5459);
        break;
    case Kind::Balance:
        // -61 seconds tell truncation from rounding down: toward zero gives -1 minute, rounding
        // down would give -2.
        editor->findChild<SecondsSpinBox*>(QStringLiteral("balanceEditor"))->setValue(-61);
        break;
    case Kind::Dropdown:
        editor->findChild<QComboBox*>(QStringLiteral("comboboxEditor"))->setCurrentText(QStringLiteral("a"));
        break;
    }
}

// An attendance report whose column 1 holds signed balances.
class ReportModel : public common::AttendanceReportModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }
    // Values are minutes: 90 in column 0 and -90 in column 1. The sign matters, as the negative
    // one fits just the range of a balance editor.
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::EditRole || role == Qt::DisplayRole ? QVariant(index.column() == 1 ? -90 : 90) : QVariant();
    }
    // Without the editable flag the view would refuse to open an editor through edit(). The base
    // flags come straight from QAbstractTableModel, past whatever the report model itself would
    // answer.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    // The column type is what sets the two cells apart for the seconds editor: Balance allows
    // negative values, Arrival is a time of day.
    std::optional<common::ReportColumn> getColumn(const QModelIndex& index) const override
    {
        common::ReportColumn column;
        column.columnType_ =
            index.column() == 1 ? common::ReportColumnTypes::Balance : common::ReportColumnTypes::Arrival;
        return column;
    }
};

} // namespace

// Needed so that Kind can be a test data column and be read back with QFETCH. The macro has to
// stand at global scope, after the enum and before the first addColumn<Kind>.
Q_DECLARE_METATYPE(Kind)

class CorrectionDelegatesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as test functions. A slot with the suffix _data fills the
    // table for the slot of the same name, which then runs once per row.
    void openingAnEditorWritesAndReportsNothing_data();
    void openingAnEditorWritesAndReportsNothing();
    void changeWritesOrOnlyReports_data();
    void changeWritesOrOnlyReports();
    void timeEditorShowsTheCell_data();
    void timeEditorShowsTheCell();
    void dateTimeCorrectionKeepsTheRowsDate_data();
    void dateTimeCorrectionKeepsTheRowsDate();
    void secondsEditorFollowsTheReportColumn();
    void balanceRangeReachesOnlyLaterEditors();
    void dropdownListsKeysAndReportsAfterWriting();
    void revertButton();
};

void CorrectionDelegatesTest::openingAnEditorWritesAndReportsNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role");
    // 465 minutes are 7:45, the same time of day as in the date-time row.
    QTest::newRow("minutes") << Kind::TimeMinutes << QVariant(465) << int(Qt::EditRole);
    QTest::newRow("date-time") << Kind::TimeDateTime << QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 45)))
                               << int(Qt::EditRole);
    QTest::newRow("seconds") << Kind::Seconds << QVariant(90) << int(Qt::EditRole);
    QTest::newRow("balance") << Kind::Balance << QVariant(-30) << int(Qt::EditRole);
    // The dropdown finds its entry by the display text, so this row fills and checks the display
    // role while the others use the edit role.
    QTest::newRow("dropdown") << Kind::Dropdown << QVariant(QStringLiteral("b")) << int(Qt::DisplayRole);
}

void CorrectionDelegatesTest::openingAnEditorWritesAndReportsNothing()
{
    QFETCH(Kind, kind);
    QFETCH(QVariant, value);
    QFETCH(int, role);
    const auto [delegate, editSignal] = makeDelegate(kind);
    ViewFixture fixture(delegate);
    fixture.set(0, value, role);
    // Both spies start after the cell is filled and before the editor opens, so they also catch a
    // signal sent while the editor is being created. commitData is the signal with which a
    // delegate asks the view to write an editor's content to the model.
    QSignalSpy edits(delegate, editSignal.constData());
    QSignalSpy updates(delegate, SIGNAL(commitData(QWidget*)));

    QWidget* editor = fixture.open(0);
    QVERIFY(editor);
    // The view fills an open editor again whenever the cell changes.
    fixture.model.setData(fixture.cell(0), value, role);
    // The test's own setData above must not count, so the counter starts again here. Running the
    // event loop afterwards gives anything that was queued the chance to show up in the checks.
    fixture.model.writes = 0;
    QCoreApplication::processEvents();

    QCOMPARE(fixture.model.writes, 0);
    QCOMPARE(edits.count(), 0);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(fixture.model.data(fixture.cell(0), role), value);
}

void CorrectionDelegatesTest::changeWritesOrOnlyReports_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("signalsOnly");
    QTest::addColumn<int>("reports");
    // Each kind gets two rows, such as "minutes" and "minutes signals only". The column "written"
    // applies to the first mode; in the second the cell has to keep "value".
    for (const bool only : {false, true}) {
        const char* mode = only ? " signals only" : "";
        QTest::addRow("minutes%s", mode) << Kind::TimeMinutes << QVariant(465) << QVariant(490) << only << 1;
        // Seconds below a whole minute are dropped.
        QTest::addRow("seconds%s", mode) << Kind::Seconds << QVariant(90) << QVariant(90) << only << 1;
        // Truncated toward zero; the balance reports no edit of its own.
        QTest::addRow("balance%s", mode) << Kind::Balance << QVariant(7) << QVariant(-1) << only << 0;
    }
}

// No commit is made here: the change itself has to write or report while the editor is still open.
void CorrectionDelegatesTest::changeWritesOrOnlyReports()
{
    QFETCH(Kind, kind);
    QFETCH(QVariant, value);
    QFETCH(QVariant, written);
    QFETCH(bool, signalsOnly);
    QFETCH(int, reports);
    const auto [delegate, editSignal] = makeDelegate(kind, signalsOnly);
    ViewFixture fixture(delegate);
    fixture.set(0, value);
    QSignalSpy edits(delegate, editSignal.constData());
    QWidget* editor = fixture.open(0);

    change(kind, editor);

    QCOMPARE(edits.count(), reports);
    // The balance rows expect no report, and first() must not be called on an empty list.
    if (reports)
        QCOMPARE(edits.first().first().toModelIndex(), fixture.cell(0));
    QCOMPARE(fixture.model.data(fixture.cell(0)), signalsOnly ? value : written);
    // Nothing resets the counter in this test, so filling the cell and opening the editor must not
    // add to it. In the seconds row this is the check that proves the write, because 5459 seconds
    // end up as 90 minutes, the value the cell had before.
    QCOMPARE(fixture.model.writes, signalsOnly ? 0 : 1);
}

void CorrectionDelegatesTest::timeEditorShowsTheCell_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QTime>("shown");
    QTest::newRow("minutes") << QVariant(465) << QTime(7, 45);
    // 1440 minutes are 24 * 60, one more than the last minute of a day (1439), and are shown as
    // midnight instead of wrapping or failing. Negative and empty cells end up there too.
    QTest::newRow("a day or more") << QVariant(1440) << QTime(0, 0);
    QTest::newRow("negative") << QVariant(-30) << QTime(0, 0);
    QTest::newRow("time") << QVariant(QTime(13, 5)) << QTime(13, 5);
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(22, 15))) << QTime(22, 15);
    QTest::newRow("nothing") << QVariant() << QTime(0, 0);
}

// The delegate is in minutes mode for all rows, so the rows with a QTime or QDateTime show that
// reading goes by the type of the cell's value and not by the mode.
void CorrectionDelegatesTest::timeEditorShowsTheCell()
{
    QFETCH(QVariant, value);
    QFETCH(QTime, shown);
    ViewFixture fixture(makeDelegate(Kind::TimeMinutes).first);
    fixture.set(0, value);
    QWidget* editor = fixture.open(0);
    QCOMPARE(editor->findChild<client::TimeComboBox*>(QStringLiteral("timeEditor"))->time(), shown);
}

void CorrectionDelegatesTest::dateTimeCorrectionKeepsTheRowsDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDate>("date");
    QTest::newRow("a past day") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 45))) << QDate(2024, 3, 5);
    // An empty cell has no date to keep, so the picked time is combined with today's date.
    QTest::newRow("no date in the cell") << QVariant() << QDate::currentDate();
}

void CorrectionDelegatesTest::dateTimeCorrectionKeepsTheRowsDate()
{
    QFETCH(QVariant, value);
    QFETCH(QDate, date);
    ViewFixture fixture(makeDelegate(Kind::TimeDateTime).first);
    fixture.set(0, value);
    change(Kind::TimeDateTime, fixture.open(0));
    // The picked 8:10 replaces the time alone: 2024-03-05 7:45 becomes 2024-03-05 8:10.
    QCOMPARE(fixture.model.data(fixture.cell(0)).toDateTime(), QDateTime(date, QTime(8, 10), Qt::LocalTime));
}

void CorrectionDelegatesTest::secondsEditorFollowsTheReportColumn()
{
    ReportModel report;
    QTableView view;
    view.setModel(&report);
    auto* delegate = makeDelegate(Kind::Seconds).first;
    // A view does not take ownership of its item delegate, so the parent is set here to have the
    // delegate deleted together with the view.
    delegate->setParent(&view);
    view.setItemDelegate(delegate);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Opens the editor of a cell and returns the limits of its spin box. The editor stays open
    // afterwards, which lets the next check read its value.
    const auto rangeOf = [&view](const QModelIndex& index) {
        view.setCurrentIndex(index);
        view.edit(index);
        auto* box = view.indexWidget(index)->findChild<SecondsSpinBox*>(QStringLiteral("timeEditor"));
        return qMakePair(box->minimum(), box->maximum());
    };
    QCOMPARE(rangeOf(report.index(0, 1)), qMakePair(-180000000, 180000000));
    // The cell holds -90 minutes and the editor works in seconds: -90 * 60 = -5400.
    QCOMPARE(view.indexWidget(report.index(0, 1))->findChild<SecondsSpinBox*>()->value(), -5400);
    QCOMPARE(rangeOf(report.index(0, 0)), qMakePair(0, 86399));

    // With a model that is no attendance report the editor takes the time-of-day range, 0 to 86399
    // (24 * 3600 - 1). The -90 minutes in the cell lie below it and are shown as 0.
    ViewFixture plain(makeDelegate(Kind::Seconds).first);
    plain.set(0, -90);
    auto* box = plain.open(0)->findChild<SecondsSpinBox*>();
    QCOMPARE(qMakePair(box->minimum(), box->maximum()), qMakePair(0, 86399));
    QCOMPARE(box->value(), 0);
}

void CorrectionDelegatesTest::balanceRangeReachesOnlyLaterEditors()
{
    auto* delegate = new BalanceDelegate(nullptr, false, BalanceDelegate::WriteModel);
    ViewFixture fixture(delegate, 2);
    fixture.set(0, 10);
    fixture.set(1, 600);
    auto* first = fixture.open(0)->findChild<SecondsSpinBox*>(QStringLiteral("balanceEditor"));
    // One step is 60 seconds, the smallest change that reaches the cell, since balances are stored
    // in whole minutes.
    QCOMPARE(first->singleStep(), 60);
    // The range is applied when an editor is created. The first editor is already open and keeps
    // its old minimum; the one opened next gets 0 to 3600.
    delegate->setEditorRange(0, 3600);
    QCOMPARE(first->minimum(), -180000000);
    fixture.view.openPersistentEditor(fixture.cell(1));
    auto* second = fixture.view.indexWidget(fixture.cell(1))->findChild<SecondsSpinBox*>();
    QCOMPARE(qMakePair(second->minimum(), second->maximum()), qMakePair(0, 3600));
    // 600 minutes are 36000 seconds, which the new maximum cuts down to 3600.
    QCOMPARE(second->value(), 3600);
}

void CorrectionDelegatesTest::dropdownListsKeysAndReportsAfterWriting()
{
    auto* delegate = makeDelegate(Kind::Dropdown).first;
    ViewFixture fixture(delegate, 2);
    fixture.set(0, QStringLiteral("b"), Qt::DisplayRole);
    fixture.set(1, QStringLiteral("c"), Qt::DisplayRole);
    // Both handlers append to this one list, so it records the order of the two signals and not
    // just that they came.
    QStringList order;
    auto* dropdown = static_cast<DropdownDelegate*>(delegate);
    connect(dropdown, &DropdownDelegate::valueUpdated, this, [&order](const QModelIndex&, const QVariant& value) {
        order << QStringLiteral("updated %1").arg(value.toInt());
    });
    connect(dropdown, &DropdownDelegate::valueEdited, this,
            [&order](const QModelIndex&, const QString& text) { order << QStringLiteral("edited ") + text; });

    auto* combo = fixture.open(0)->findChild<QComboBox*>(QStringLiteral("comboboxEditor"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("a"));
    QCOMPARE(combo->currentText(), QStringLiteral("b"));
    combo->setCurrentText(QStringLiteral("a"));
    QCOMPARE(order, QStringList({QStringLiteral("updated 1"), QStringLiteral("edited a")}));
    // The text "a" selects the entry, but its mapped number 1 is what goes to the edit role.
    QCOMPARE(fixture.model.data(fixture.cell(0), Qt::EditRole), QVariant(1));

    // A display text that is no key opens on the first entry.
    QCOMPARE(fixture.open(1)->findChild<QComboBox*>()->currentText(), QStringLiteral("a"));
}

void CorrectionDelegatesTest::revertButton()
{
    for (const bool hide : {false, true}) {
        auto* delegate = makeDelegate(Kind::Seconds, false, hide).first;
        // Each round needs its own delegate, because hiding the button is decided in the
        // constructor.
        ViewFixture fixture(delegate);
        fixture.set(0, 30);
        QSignalSpy reverts(delegate, SIGNAL(revertRequested(QModelIndex)));
        QWidget* editor = fixture.open(0);
        const auto buttons = editor->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), hide ? 0 : 1);
        QCOMPARE(editor->property("background").toString(), QStringLiteral("solid"));
        // Without a button there is nothing to click, and first() on the empty list would be
        // invalid. The background property above is checked in both rounds.
        if (hide)
            continue;
        QCOMPARE(buttons.first()->property("worktimeOperation").toString(), QStringLiteral("revert"));
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        QCOMPARE(reverts.count(), 1);
        QCOMPARE(reverts.first().first().toModelIndex(), fixture.cell(0));
        // The click just reports the cell. The value stays at 30, so putting the old value back is
        // up to whoever receives the signal.
        QCOMPARE(fixture.model.data(fixture.cell(0)), QVariant(30));
    }
}

// The test class with its Q_OBJECT macro is declared in a source file, so the moc file has to be
// included below for the class to link.
QTEST_MAIN(CorrectionDelegatesTest)
#include "tst_CorrectionDelegates.moc"

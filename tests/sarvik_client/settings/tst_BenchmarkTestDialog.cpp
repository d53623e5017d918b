// The benchmark test dialog as the settings page opens it, in the program's
// main window over the in-process backend: the tool bar times all ten
// queries one after another or at once, a row's own Stop logs, a failed
// query puts its row back, and restricted access gets no tool bar.
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "settings/BenchmarkRowWidget.h"
#include "settings/BenchmarkTestDialog.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBenchmarkTestDialog.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Upper limit in milliseconds for each wait. The waits return as soon as their condition holds, so
// a large value only slows a failing test.
constexpr int Patience = 20000;
const QString Nobody = QStringLiteral("nobody");
// These ids are keys of the tool bar's button map. Tests look buttons up by them, not by text or
// position.
constexpr int ClearId = 6;
constexpr int RunAllId = 133;
constexpr int RunParallelId = 134;

// The page is identified by the privilege key of its interface, and the fixture below pairs that
// key with an access level.
QString settingsKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

// The log's lines "<name> <verb> <ms> ms" as (name, ms), in order.
QList<QPair<QString, qint64>> logLines(client::BenchmarkTestDialog& dialog, const QString& verb)
{
    QList<QPair<QString, qint64>> lines;
    // With the verb "finished in", the line "Upload history finished in 42 ms" gives ("Upload
    // history", 42). The anchors make lines with another verb drop out, so finished and stopped
    // runs can be counted separately from one log.
    const QRegularExpression line(QStringLiteral("^(.+) %1 (\\d+) ms$").arg(verb));
    auto* log = dialog.findChild<QTextBrowser*>(QStringLiteral("logMsg"));
    for (const QString& text : log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto match = line.match(text);
        if (match.hasMatch())
            lines << qMakePair(match.captured(1), match.captured(2).toLongLong());
    }
    return lines;
}

// Tests pick rows by index, so they depend on the order in which the dialog's children are found.
// Index 1 has to be "User filters with data" and index 8 "Upload history".
QList<BenchmarkRowWidget*> rowsOf(client::BenchmarkTestDialog& dialog)
{
    return dialog.findChildren<BenchmarkRowWidget*>();
}

template <typename T>
T* part(QWidget& row, const char* name)
{
    return row.findChild<T*>(QLatin1String(name));
}

// isVisible() is true only while the parents are shown too, so this needs a shown dialog. In a
// hidden one even a resting row would not count as idle.
bool isIdle(BenchmarkRowWidget& row)
{
    return part<QPushButton>(row, "runButton")->isVisible() && !part<QPushButton>(row, "stopButton")->isVisible()
        && !part<QProgressBar>(row, "progressBar")->isVisible();
}

} // namespace

// Qt Test runs initTestCase() once, then cleanup() after every test function and every data row,
// so each starts with a new main window.
class tst_BenchmarkTestDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void theToolBarTimesTenRows_data();
    void theToolBarTimesTenRows();
    void aRowsStopLogsAndClearEmptiesTheLog();
    void aFailedQueryPutsItsRowBack();
    void restrictedAccessGetsNoToolBar();

private:
    // Returns null when any step fails, which callers check with QVERIFY. The caller owns the
    // dialog, so it is destroyed when the test function returns, before cleanup() closes the main
    // window.
    std::unique_ptr<client::BenchmarkTestDialog> openDialog(const QString& operatorName);

    fixtures::ScreenFixture screens{{{settingsKey(), int(Level::ReadAccess)}}};
    // Built from screens, so it has to be declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    fixtures::ProgramScreens program{screens};
    // Operator whose main window is open, empty when none is. openDialog() compares against it to
    // decide whether the window can be reused.
    QString windowOperator;
};

void tst_BenchmarkTestDialog::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Nobody, {});
}

void tst_BenchmarkTestDialog::cleanupTestCase()
{
    program.stop();
}

void tst_BenchmarkTestDialog::cleanup()
{
    program.closeMainWindow();
    windowOperator.clear();
}

std::unique_ptr<client::BenchmarkTestDialog> tst_BenchmarkTestDialog::openDialog(const QString& operatorName)
{
    if (windowOperator != operatorName) {
        program.closeMainWindow();
        if (!program.openMainWindow(operatorName))
            return nullptr;
        windowOperator = operatorName;
    }
    auto* made = fixtures::ScreenFixture::dialog<common::IBenchmarkTestDialog>(std::tuple<>());
    // The tests need the concrete class to search its children and ask isInitialized(). If the
    // cast fails, the pointer is empty and the caller gets null.
    std::unique_ptr<client::BenchmarkTestDialog> dialog(dynamic_cast<client::BenchmarkTestDialog*>(made));
    if (!dialog)
        return nullptr;
    dialog->initialize();
    dialog->show();
    // qWaitFor() keeps processing events, so initialization may finish after initialize() has
    // returned.
    if (!QTest::qWaitFor([&dialog] { return dialog->isInitialized(); }, Patience))
        return nullptr;
    return dialog;
}

void tst_BenchmarkTestDialog::theToolBarTimesTenRows_data()
{
    // The column name must match the variable in QFETCH, which looks the value up by that name.
    QTest::addColumn<int>("button");
    QTest::newRow("run all") << RunAllId;
    QTest::newRow("run all parallel") << RunParallelId;
}

void tst_BenchmarkTestDialog::theToolBarTimesTenRows()
{
    QFETCH(int, button);
    auto dialog = openDialog(fixtures::Warden);
    QVERIFY(dialog);
    auto* toolBar = dialog->findChild<client::SmartToolBar*>();
    QVERIFY(toolBar);
    QCOMPARE(toolBar->getToolButtons().keys(), (QList<int>{ClearId, RunAllId, RunParallelId}));
    const auto rows = rowsOf(*dialog);
    QCOMPARE(rows.size(), BenchmarkRowWidget::TypeCount);
    QStringList names;
    for (int type = 0; type < BenchmarkRowWidget::TypeCount; ++type)
        names << BenchmarkRowWidget::nameOf(type);

    // The checks below follow without a wait, so the buttons have to be disabled within the click
    // itself, not by a later event.
    toolBar->getToolButton(button)->click();
    // Neither run starts again while one runs.
    QVERIFY(!toolBar->getToolButton(RunAllId)->isEnabled());
    QVERIFY(!toolBar->getToolButton(RunParallelId)->isEnabled());
    QCOMPARE(toolBar->getToolButton(RunAllId)->toolTip(),
             QStringLiteral("Tasks are already running. Please wait until they finish!"));
    QTRY_COMPARE_WITH_TIMEOUT(logLines(*dialog, QStringLiteral("finished in")).size(), 10, Patience);
    // Waited for separately, because the button may come back only after the last line is logged.
    QTRY_VERIFY_WITH_TIMEOUT(toolBar->getToolButton(RunAllId)->isEnabled(), Patience);
    takeScreenPicture(dialog.get(), QStringLiteral("benchmark-test-dialog"));

    const auto lines = logLines(*dialog, QStringLiteral("finished in"));
    QStringList logged;
    for (const auto& line : lines)
        logged << line.first;
    // Compared as sets because parallel runs may finish in any order. Together with the count of
    // ten, this also shows up a name logged twice in place of another.
    QCOMPARE(QSet<QString>(logged.begin(), logged.end()), QSet<QString>(names.begin(), names.end()));
    for (auto* row : rows) {
        auto* time = part<QLabel>(*row, "lastRunTimeLabel");
        QVERIFY2(time->isVisible(), qPrintable(row->getName()));
        // This iterator hides the outer list of the same name inside the loop only; the check
        // after the loop uses the list again.
        const auto logged =
            std::find_if(lines.begin(), lines.end(), [row](const auto& l) { return l.first == row->getName(); });
        // Label and log must show the same measurement: a logged 42 needs the text "42 ms".
        QCOMPARE(time->text(), QStringLiteral("%1 ms").arg(logged->second));
        QCOMPARE(part<QProgressBar>(*row, "progressBar")->value(), 100);
    }
    if (button == RunAllId) {
        // One after another from the same click: the log follows the rows, and each time includes the ones before.
        QCOMPARE(logged, names);
        // Equal neighbours pass, since two runs can end within the same millisecond: 12, 30, 30 is
        // accepted, 12, 30, 25 is not.
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(lines.at(i).second >= lines.at(i - 1).second);
    }
}

void tst_BenchmarkTestDialog::aRowsStopLogsAndClearEmptiesTheLog()
{
    auto dialog = openDialog(fixtures::Warden);
    QVERIFY(dialog);
    auto* row = rowsOf(*dialog).at(1);
    part<QPushButton>(*row, "runButton")->click();
    part<QPushButton>(*row, "stopButton")->click();
    // Read straight after the click with no wait, so Stop has to write its line before click()
    // returns.
    const auto stopped = logLines(*dialog, QStringLiteral("stopped after"));
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.first().first, QStringLiteral("User filters with data"));
    // Stopped, or finished just before: either way Run is back.
    QTRY_VERIFY_WITH_TIMEOUT(part<QPushButton>(*row, "runButton")->isVisible(), Patience);
    QVERIFY(!part<QPushButton>(*row, "stopButton")->isVisible());
    // A new task is ready at once.
    const int finished = logLines(*dialog, QStringLiteral("finished in")).size();
    // The first run may have logged a finish of its own, so the wait is relative to the count
    // taken above: from 0 it expects 1, from 1 it expects 2.
    part<QPushButton>(*row, "runButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(logLines(*dialog, QStringLiteral("finished in")).size(), finished + 1, Patience);

    dialog->findChild<client::SmartToolBar*>()->getToolButton(ClearId)->click();
    QCOMPARE(dialog->findChild<QTextBrowser*>(QStringLiteral("logMsg"))->toPlainText(), QString());
    // Clearing empties the log only; the row keeps its last time.
    QVERIFY(part<QLabel>(*row, "lastRunTimeLabel")->isVisible());
}

// Without the settings page the backend refuses every query.
void tst_BenchmarkTestDialog::aFailedQueryPutsItsRowBack()
{
    auto dialog = openDialog(Nobody);
    QVERIFY(dialog);
    auto* row = rowsOf(*dialog).at(6);
    part<QPushButton>(*row, "runButton")->click();
    // Checked before any wait. Otherwise a row that never started would already be idle and the
    // next check would prove nothing.
    QVERIFY(!isIdle(*row));
    QTRY_VERIFY_WITH_TIMEOUT(isIdle(*row), Patience);
    QVERIFY(logLines(*dialog, QStringLiteral("finished in")).isEmpty());
    QVERIFY(!part<QLabel>(*row, "lastRunTimeLabel")->isVisible());
    QVERIFY(dialog->findChild<client::SmartToolBar*>()->getToolButtons().isEmpty());
}

void tst_BenchmarkTestDialog::restrictedAccessGetsNoToolBar()
{
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    auto* toolBar = dialog->findChild<client::SmartToolBar*>();
    // The tool bar widget itself still exists under restricted access; it just holds no buttons.
    QVERIFY(toolBar);
    QVERIFY(toolBar->getToolButtons().isEmpty());
    // The rows still read: the benchmarks are reads.
    auto* row = rowsOf(*dialog).at(8);
    part<QPushButton>(*row, "runButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(logLines(*dialog, QStringLiteral("finished in")).size(), 1, Patience);
    QCOMPARE(logLines(*dialog, QStringLiteral("finished in")).first().first, QStringLiteral("Upload history"));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The class has Q_OBJECT
// in a source file, so its moc output must be included after it.
QTEST_MAIN(tst_BenchmarkTestDialog)
#include "tst_BenchmarkTestDialog.moc"

// The save path of an automated report: the extension kept at the end
// while typing, the variables menu and its macros per saved report, the
// output options' pop-up, the switch to a compressed file, browsing for a
// folder, and the attendance service's check of the path with its timer.
#include "reports/SavePathWidget.h"

#include "../session/FixedAuthContext.h"
#include "ForwardingAttendance.h"

#include "session/IFileDialogHandler.h"
#include "widgets/InfoButton.h"
#include "widgets/PopupWidget.h"
#include "reports/ReportType.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/SavedFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::InfoButton;
using client::SavePathWidget;

namespace {

// Answers each path check as the test sets, or fails it.
class PathChecks : public fixtures::ForwardingAttendance
{
public:
    // The base is given no service to forward to, so a test can rely only on validateSavePath,
    // which is answered here without it.
    explicit PathChecks(std::shared_ptr<qorb::common::AsyncTaskService> tasks)
        : ForwardingAttendance(nullptr), tasks(std::move(tasks))
    {
    }

    // The pattern and token are recorded during the call itself, before the task delivers
    // anything. Tests can therefore compare asked right after the key or click that triggers a
    // check, but must wait with QTRY for the answer to arrive.
    Result<QPair<QString, bool>> validateSavePath(QString pattern, Context context) override
    {
        asked << pattern;
        askedTokens << context.token;
        // Both settings are copied into the task when the check is asked. A test has to set answer
        // and fail beforehand; changing them later affects only the next check.
        return tasks->createFunction<QPair<QString, bool>>(
            [answer = answer, fail = fail](std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, bool>>> task) {
                // The exception leaves the function before setResult, so a failed check delivers
                // no pair at all, whatever answer holds.
                if (fail)
                    throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("no folder"));
                task->setResult(answer);
            });
    }

    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    QPair<QString, bool> answer{QStringLiteral("saved below /srv"), true};
    bool fail = false;
    // Both lists grow by one entry per call, so entry n of one belongs to entry n of the other.
    QStringList asked;
    QStringList askedTokens;
};

// Answers the folder chooser with a set folder ("" for a cancel).
class FolderChooser : public client::core::IFileDialogHandler
{
public:
    // The choosers other than getExistingDirectory return an empty value and record nothing, so a
    // call to one of them would not show up in asked.
    QString getSaveFileName(common::FileResult::FileType, QString) override { return {}; }
    QString getSaveFileName(common::FileResult::FileType, QWidget*, const QString&) override { return {}; }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return {};
    }
    QString getSaveFileName(QWidget*, QString, QString) override { return {}; }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return {};
    }
    // Caption and start folder are joined with a bar, which lets one string comparison cover both.
    // "Select save location|" thus means that caption with an empty start folder.
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                 QFileDialog::Options options) override
    {
        asked << caption + QLatin1Char('|') + dir;
        askedParent = parent;
        askedOptions = options;
        return answer;
    }
    QImage loadImageFromFilesystem(QWidget*, QString&) override { return {}; }

    QString answer;
    QStringList asked;
    QWidget* askedParent = nullptr;
    QFileDialog::Options askedOptions;
};

// The order of the members matters. The task service comes first because the manager and the
// checks are built from it, and the widget comes last so that it is destroyed first, while the
// manager it holds by plain pointer still exists.
struct Fixture
{
    std::shared_ptr<qorb::common::AsyncTaskService> tasks = std::make_shared<qorb::common::AsyncTaskService>();
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> manager{tasks};
    std::shared_ptr<PathChecks> checks = std::make_shared<PathChecks>(tasks);
    std::shared_ptr<FolderChooser> folders = std::make_shared<FolderChooser>();
    SavePathWidget widget{QStringLiteral("Save path"), &manager, checks,
                          std::make_shared<FixedAuthContext>(QStringLiteral("token-7")), folders};

    // The body runs before any member is destroyed, so checks still under way are cancelled while
    // the widget that waits for them is alive.
    ~Fixture() { manager.cancelAll(); }

    // The editor and the buttons are found by object name. Renaming one in the widget makes the
    // lookup return null, and the tests use the result without testing it.
    QLineEdit* edit() const { return widget.findChild<QLineEdit*>(QStringLiteral("pathEdit")); }
    QPushButton* button(const char* name) const { return widget.findChild<QPushButton*>(QLatin1String(name)); }
    // The timer is looked up by type alone, so this relies on the check's timer being the first
    // QTimer found below the widget. A second timer in the widget would need a name here.
    QTimer* timer() const { return widget.findChild<QTimer*>(); }
    // The missing-variables warning, then the validity indicator.
    InfoButton* info(int index) const { return widget.findChildren<InfoButton*>().value(index); }
    InfoButton* indicator() const { return info(1); }
    // The fixture never shows the widget, so isVisible() would be false for its children whatever
    // their state. isHidden() tells whether the button itself was shown or hidden.
    bool warned() const { return !info(0)->isHidden(); }
};

// A report of several documents unless a count is given.
std::shared_ptr<db::SavedFilter> savedReport(common::ReportTypes type, int documents = 0)
{
    auto saved = std::make_shared<db::SavedFilter>();
    auto filter = client::ReportType::getReportParams(type);
    filter.initReportGeneral()->setDocumentCount(documents);
    // The document count goes into the filter before the filter is handed over, so the saved
    // report holds it from the start.
    saved->setFilter(filter);
    return saved;
}

// Runs the action while the next pop-up menu is open; picks the entry
// whose data is the text, or closes the menu when none is given.
void whileMenuOpen(const std::function<void(QMenu*)>& action)
{
    // This has to be called before the click that opens the menu, because the click returns only
    // once the menu is closed. The zero timer fires in the menu's own event loop, and the action
    // must close the menu or the click would never return. Callers may capture their locals by
    // reference, since they are still inside the click when the action runs.
    QTimer::singleShot(0, [action] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failure here leaves only this lambda. It is recorded for the test, but the calling
        // test function carries on after its click.
        QVERIFY(menu);
        action(menu);
    });
}

// Making an entry active and pressing Return triggers it as a user would. With empty data, entries
// that carry no data, such as the header, match as well and become active, but Escape then closes
// the menu without triggering them.
void choose(QMenu* menu, const QString& data)
{
    for (QAction* entry : menu->actions()) {
        if (entry->data().toString() == data)
            menu->setActiveAction(entry);
    }
    QTest::keyClick(menu, data.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
}

// The pop-up is a window of its own, so it is searched among the application's top-level widgets.
// The visibility test skips one that was closed earlier but still exists. The result is null when
// nothing opened, which callers verify, and the caller also has to close the pop-up.
client::PopupWidget* openSettings(Fixture& f)
{
    f.button("settingsButton")->click();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<client::PopupWidget*>(top); popup && popup->isVisible())
            return popup;
    }
    return nullptr;
}

// Each box becomes its label, with " [x]" added when it is checked. One list comparison then
// covers which options are offered, their order and their states.
QStringList optionsOf(client::PopupWidget* popup)
{
    QStringList texts;
    for (const QCheckBox* box : popup->findChildren<QCheckBox*>())
        texts << box->text() + (box->isChecked() ? QStringLiteral(" [x]") : QString());
    return texts;
}

} // namespace

// Each test function builds its own Fixture, so no path, option or recorded check carries over
// from one test or data row to the next.
class SavePathWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void typingKeepsTheExtension_data();
    void typingKeepsTheExtension();
    void pathWithoutMacroIsWarned_data();
    void pathWithoutMacroIsWarned();
    void variableIsInsertedAtTheCursor();
    void savedReportChoosesMacrosOptionsAndExtension_data();
    void savedReportChoosesMacrosOptionsAndExtension();
    void compressionSwitchesTheSuffix_data();
    void compressionSwitchesTheSuffix();
    void optionsPopupStoresAndAnnounces();
    void browsingBuildsThePathAndChecksAtOnce_data();
    void browsingBuildsThePathAndChecksAtOnce();
    void checkShowsTheAnswer_data();
    void checkShowsTheAnswer();
    void noPathIsNotChecked();
    void editsReArmTheTimer();
};

void SavePathWidgetTest::typingKeepsTheExtension_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("end");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // Typing starts in an empty editor. The extension is appended behind the cursor, which stays
    // at 3, after "rep".
    QTest::newRow("first letters get the extension") << "" << false << "rep" << 0 << "rep.xlsx" << 3;
    // The text has 6 characters, 5 of them the extension, so the cursor starts at 1. End must
    // leave it there, and "b" then lands before the dot and moves the cursor to 2.
    QTest::newRow("End stops before the extension") << "a.xlsx" << true << "b" << 0 << "ab.xlsx" << 2;
    // The cursor starts at 2, and two backspaces remove "ab". The remaining ".xlsx" is not kept as
    // a path; the editor is emptied.
    QTest::newRow("only the extension left is no path") << "ab.xlsx" << true << "" << 2 << "" << 0;
    // Only the report's own extension is recognised. The 5 characters of "r.csv" count as the
    // name, so the cursor ends at 5 and ".xlsx" follows.
    QTest::newRow("a typed extension is part of the name") << "" << false << "r.csv" << 0 << "r.csv.xlsx" << 5;
}

void SavePathWidgetTest::typingKeepsTheExtension()
{
    QFETCH(QString, initial);
    QFETCH(bool, end);
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    Fixture f;
    // The spy also sees whatever is emitted before the last key, so only the last signal is
    // compared further down, not their number.
    QSignalSpy changes(&f.widget, &SavePathWidget::savePathChanged);
    f.widget.initSavePath(initial);
    // Coming into the editor puts the cursor before the extension.
    QFocusEvent focusIn(QEvent::FocusIn);
    // The widget is never shown and gets no real focus, so the event is sent by hand. sendEvent
    // delivers it before returning, which lets the next line compare the cursor at once.
    QApplication::sendEvent(f.edit(), &focusIn);
    // The extension ".xlsx" takes 5 characters: "ab.xlsx" gives 7 - 5 = 2. An empty path would
    // give -5, which qMax raises to 0.
    QCOMPARE(f.edit()->cursorPosition(), qMax(0, initial.size() - 5));
    if (end)
        QTest::keyClick(f.edit(), Qt::Key_End);
    QTest::keyClicks(f.edit(), typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(f.edit(), Qt::Key_Backspace);

    QCOMPARE(f.edit()->text(), text);
    QCOMPARE(f.widget.savePath(), text);
    QCOMPARE(f.edit()->cursorPosition(), cursor);
    QCOMPARE(changes.last().first().toString(), text);
    QVERIFY(f.widget.isPathValidityPending());
    // None of the typed names holds a macro, so the warning depends only on whether any text is
    // left. The check is pending in each row, also in the one where the edit emptied the path.
    QCOMPARE(f.warned(), !text.isEmpty());
}

void SavePathWidgetTest::pathWithoutMacroIsWarned_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("warned");

    QTest::newRow("plain name") << "/srv/monthly.xlsx" << true;
    QTest::newRow("subject date") << "/srv/[DATE].xlsx" << false;
    // The whole path is searched, not just the file name, so a macro in a folder's name is enough
    // to avoid the warning.
    QTest::newRow("creation date in a folder") << "/srv/[CREATED]/monthly.xlsx" << false;
    QTest::newRow("lower-case is no macro") << "/srv/[date].xlsx" << true;
    // The warning concerns a path that lacks a macro; with no path at all there is nothing to warn
    // about.
    QTest::newRow("no path") << "" << false;
}

void SavePathWidgetTest::pathWithoutMacroIsWarned()
{
    QFETCH(QString, path);
    QFETCH(bool, warned);

    Fixture f;
    // Setting the path from code refreshes the text and the warning but does not count as an edit.
    // A keystroke, by contrast, would mark the check as pending.
    f.widget.initSavePath(path);
    QCOMPARE(f.warned(), warned);
    QCOMPARE(f.edit()->text(), path);
    // Shown without a check being asked.
    QVERIFY(f.checks->asked.isEmpty());
    QVERIFY(!f.widget.isPathValidityPending());
}

void SavePathWidgetTest::variableIsInsertedAtTheCursor()
{
    Fixture f;
    f.widget.initSavePath(QStringLiteral("/srv/monthly.xlsx"));
    QVERIFY(f.warned());
    // Position 5 lies right behind "/srv/", so the macro has to go into the middle of the text and
    // not to its end.
    f.edit()->setCursorPosition(5);

    QStringList entries;
    bool headerEnabled = true;
    // The lambda fills entries and headerEnabled by reference. They hold the menu's content once
    // the click below returns, because the menu has been closed by then.
    whileMenuOpen([&](QMenu* menu) {
        for (const QAction* entry : menu->actions()) {
            if (!entry->isSeparator())
                entries << entry->text();
        }
        headerEnabled = menu->actions().first()->isEnabled();
        choose(menu, QStringLiteral("[YEAR]"));
    });
    f.button("variablesButton")->click();

    // Without a saved report every macro is offered, lowest number first.
    QCOMPARE(entries,
             (QStringList{QStringLiteral("These will be replaced in the filename with the actual values."),
                          QStringLiteral("[DATE] - The subject date of the report"),
                          QStringLiteral("[YEAR] - The subject year of the report"),
                          QStringLiteral("[MONTH] - The subject month of the report"),
                          QStringLiteral("[DAY] - The subject day of the report"),
                          QStringLiteral("[USER] - The name of the subject user"),
                          QStringLiteral("[CREATED] - Date of the report's creation"),
                          QStringLiteral("[NEXONBER_PREFIX] - The prefix of the NexonBer file"),
                          QStringLiteral("[ABACUSBER_NAME] - The name of the AbacusBer file")}));
    // The first entry only explains the menu, so it has to be disabled and cannot be inserted.
    QVERIFY(!headerEnabled);
    QCOMPARE(f.edit()->text(), QStringLiteral("/srv/[YEAR]monthly.xlsx"));
    QCOMPARE(f.widget.savePath(), f.edit()->text());
    // The cursor moves behind the inserted text: 5 plus the 6 characters of "[YEAR]" gives 11, so
    // typing can go on from there.
    QCOMPARE(f.edit()->cursorPosition(), 11);
    QVERIFY(!f.warned());
    // Inserting a macro counts as an edit like typing does: the check becomes pending and the
    // timer runs.
    QVERIFY(f.widget.isPathValidityPending());
    QVERIFY(f.timer()->isActive());

    // A macro unknown to the table is offered as invalid; a closed menu inserts nothing.
    f.widget.setMacroPopupMenuElements({SavePathWidget::Macro(77)});
    whileMenuOpen([&](QMenu* menu) {
        entries.clear();
        // Separators are not skipped here and add empty texts, which does no harm because only the
        // last entry is compared.
        for (const QAction* entry : menu->actions())
            entries << entry->text();
        choose(menu, QString());
    });
    f.button("variablesButton")->click();
    QCOMPARE(entries.last(), QStringLiteral("[INVALID] - INVALID"));
    QCOMPARE(f.edit()->text(), QStringLiteral("/srv/[YEAR]monthly.xlsx"));
}

// Each row starts from "/srv/a.xlsx" and shows what selecting the report makes of it. The
// attendance row, for example, expects "/srv/a.pdf": the old report's extension is replaced and
// the name is kept. The lists are compared in order, so the order of the macros and of the options
// is part of the expectation.
void SavePathWidgetTest::savedReportChoosesMacrosOptionsAndExtension_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("documents"); // ReportDocumentCount: 0 several, 1 one
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<QStringList>("macros");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("path");

    const QString zip = QStringLiteral("Compressed file (.zip)");
    const QString nonEmpty = QStringLiteral("Non-empty reports only");
    const QString overwrite = QStringLiteral("Overwrite if exists");
    const QString cache = QStringLiteral("Create cache entry");
    QTest::newRow("attendance") << 1 << 0 << false << QStringList{"[CREATED]", "[YEAR]", "[MONTH]", "[USER]"}
                                << QStringList{zip, nonEmpty, overwrite, cache} << "/srv/a.pdf";
    QTest::newRow("monthly details, several documents")
        << 2 << 0 << false << QStringList{"[CREATED]", "[YEAR]", "[MONTH]", "[USER]"}
        << QStringList{zip, nonEmpty, overwrite, cache} << "/srv/a.xlsx";
    // This differs from the row before only in the document count, 1 instead of 0, and the one
    // macro that drops out is [USER].
    QTest::newRow("monthly details in one document") << 2 << 1 << false << QStringList{"[CREATED]", "[YEAR]", "[MONTH]"}
                                                     << QStringList{zip, nonEmpty, overwrite, cache} << "/srv/a.xlsx";
    QTest::newRow("users' daily details")
        << 8 << 0 << false << QStringList{"[CREATED]", "[DATE]", "[YEAR]", "[MONTH]", "[DAY]"}
        << QStringList{zip, nonEmpty, overwrite, cache} << "/srv/a.xlsx";
    QTest::newRow("NexonBer export") << 20 << 0 << false
                                     << QStringList{"[CREATED]", "[YEAR]", "[MONTH]", "[NEXONBER_PREFIX]"}
                                     << QStringList{zip, nonEmpty, overwrite, cache} << "/srv/a.csv";
    QTest::newRow("Abacus Ber export") << 25 << 0 << false
                                       << QStringList{"[CREATED]", "[DATE]", "[YEAR]", "[MONTH]", "[ABACUSBER_NAME]"}
                                       << QStringList{zip, nonEmpty, overwrite, cache} << "/srv/a.xlsx";
    // The missing first option is the compressed file; the other three options remain.
    QTest::newRow("compact export is never compressed")
        << 13 << 0 << false << QStringList{"[CREATED]"} << QStringList{nonEmpty, overwrite, cache} << "/srv/a.json";
    QTest::newRow("raw activities keep no cache entry")
        << 26 << 0 << false << QStringList{"[CREATED]", "[DATE]", "[YEAR]", "[MONTH]"}
        << QStringList{zip, nonEmpty, overwrite} << "/srv/a.xlsx";
    // The type is the same as in the first row. Compression reduces its four macros to [CREATED]
    // and puts .zip in the place of .pdf.
    QTest::newRow("compressed offers only the creation date")
        << 1 << 0 << true << QStringList{"[CREATED]"} << QStringList{zip + " [x]", nonEmpty, overwrite, cache}
        << "/srv/a.zip";
}

void SavePathWidgetTest::savedReportChoosesMacrosOptionsAndExtension()
{
    QFETCH(int, type);
    QFETCH(int, documents);
    QFETCH(bool, compressed);
    QFETCH(QStringList, macros);
    QFETCH(QStringList, options);
    QFETCH(QString, path);

    Fixture f;
    f.widget.initSavePath(QStringLiteral("/srv/a.xlsx"));
    // Compression needs a saved report first; switching it then picks the menu again.
    f.widget.setSelectedSavedFilter(savedReport(common::ReportTypes::UserMonthlyDetails));
    f.widget.setIsCompressed(compressed);
    const auto saved = savedReport(common::ReportTypes(type), documents);
    // In the compressed row the path already ends in .zip at this point. Selecting another report
    // must keep that suffix and not put the new type's extension in its place.
    f.widget.setSelectedSavedFilter(saved);
    QCOMPARE(f.widget.getSelectedSavedFilter(), saved);

    QStringList offered;
    whileMenuOpen([&](QMenu* menu) {
        for (const QAction* entry : menu->actions()) {
            // The header and the separators carry no data, so filtering on data leaves just the
            // macros.
            if (!entry->data().toString().isEmpty())
                offered << entry->data().toString();
        }
        choose(menu, QString());
    });
    f.button("variablesButton")->click();
    QCOMPARE(offered, macros);

    auto* popup = openSettings(f);
    QVERIFY(popup);
    QCOMPARE(optionsOf(popup), options);
    popup->close();

    QCOMPARE(f.widget.savePath(), path);
    QCOMPARE(f.edit()->text(), path);
    // extension() stays the report type's own extension even in the compressed row, where the path
    // itself ends in .zip. The two must not be taken for the same thing.
    QCOMPARE(f.widget.extension(), client::ReportType::getDefaultFileExtension(common::ReportTypes(type)));
    // Choosing a report rewrites the path, yet it asks for no check by itself.
    QVERIFY(f.checks->asked.isEmpty());
}

void SavePathWidgetTest::compressionSwitchesTheSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withSavedReport");
    QTest::addColumn<QString>("compressedPath");
    QTest::addColumn<bool>("announced");

    QTest::newRow("report extension to zip and back") << "/srv/[DATE].xlsx" << true << "/srv/[DATE].zip" << true;
    // The text ends in ".old", not in the report's extension, so nothing is replaced. The switch
    // itself still takes effect and is announced.
    QTest::newRow("another ending is left alone") << "/srv/[DATE].xlsx.old" << true << "/srv/[DATE].xlsx.old" << true;
    QTest::newRow("no path stays empty") << "" << true << "" << true;
    // Without a saved report the switch is ignored as a whole: the flag stays false, the path
    // stays and no signal is sent.
    QTest::newRow("nothing before a saved report") << "/srv/[DATE].xlsx" << false << "/srv/[DATE].xlsx" << false;
}

void SavePathWidgetTest::compressionSwitchesTheSuffix()
{
    QFETCH(QString, path);
    QFETCH(bool, withSavedReport);
    QFETCH(QString, compressedPath);
    QFETCH(bool, announced);

    Fixture f;
    if (withSavedReport)
        f.widget.setSelectedSavedFilter(savedReport(common::ReportTypes::UserMonthlyDetails));
    f.widget.initSavePath(path);
    // The spy starts after the report and the path are set, so it counts only the two switches
    // that follow.
    QSignalSpy compression(&f.widget, &SavePathWidget::compressionChanged);

    f.widget.setIsCompressed(true);
    QCOMPARE(f.widget.savePath(), compressedPath);
    QCOMPARE(f.edit()->text(), compressedPath);
    QCOMPARE(f.widget.getIsCompressed(), announced);
    f.widget.setIsCompressed(false);
    QCOMPARE(f.widget.savePath(), path);
    QCOMPARE(f.edit()->text(), path);
    // One signal for switching on and one for switching off; without a saved report both calls
    // stay silent.
    QCOMPARE(compression.size(), announced ? 2 : 0);
    if (announced)
        QCOMPARE(compression.first().first().toBool(), true);

    // While compressed the typed path keeps the compressed suffix.
    if (withSavedReport) {
        f.widget.setIsCompressed(true);
        // Starting from an empty path shows that the suffix comes from the compression state and
        // not from text that was there before: "x" becomes "x.zip" although the report's own
        // extension is .xlsx.
        f.widget.initSavePath(QString());
        QTest::keyClicks(f.edit(), QStringLiteral("x"));
        QCOMPARE(f.edit()->text(), QStringLiteral("x.zip"));
    }
}

void SavePathWidgetTest::optionsPopupStoresAndAnnounces()
{
    Fixture f;
    f.widget.initSavePath(QStringLiteral("/srv/[DATE].xlsx"));
    f.widget.setSelectedSavedFilter(savedReport(common::ReportTypes::UserMonthlyDetails));
    // One option is switched on before the spies exist. The pop-up therefore opens with a mixed
    // state, and the click on this box tests switching off while the other three test switching
    // on.
    f.widget.setOverwriteIfExists(true);
    QSignalSpy suppress(&f.widget, &SavePathWidget::suppressIfEmptyChanged);
    QSignalSpy overwrite(&f.widget, &SavePathWidget::overwriteIfExistsChanged);
    QSignalSpy cache(&f.widget, &SavePathWidget::createCacheEntryChanged);
    QSignalSpy compression(&f.widget, &SavePathWidget::compressionChanged);

    auto* popup = openSettings(f);
    QVERIFY(popup);
    // The boxes are made anew with the stored states.
    QCOMPARE(optionsOf(popup),
             (QStringList{"Compressed file (.zip)", "Non-empty reports only", "Overwrite if exists [x]",
                          "Create cache entry"}));
    const auto boxes = popup->findChildren<QCheckBox*>();
    // Each box is clicked exactly once, so each state is inverted and each of the four signals has
    // to come exactly once.
    for (QCheckBox* box : boxes)
        box->click();
    popup->close();

    QVERIFY(f.widget.getIsCompressed());
    QCOMPARE(f.widget.savePath(), QStringLiteral("/srv/[DATE].zip"));
    QVERIFY(f.widget.getSuppressIfEmpty());
    QVERIFY(!f.widget.getOverwriteIfExists());
    QCOMPARE(compression.size(), 1);
    QCOMPARE(suppress.size(), 1);
    QCOMPARE(suppress.first().first().toBool(), true);
    QCOMPARE(overwrite.size(), 1);
    QCOMPARE(overwrite.first().first().toBool(), false);
    QCOMPARE(cache.size(), 1);
    QCOMPARE(cache.first().first().toBool(), true);

    // Opening the pop-up again proves that the clicks reached the stored options and did not just
    // change the boxes of the first pop-up.
    popup = openSettings(f);
    QVERIFY(popup);
    QCOMPARE(optionsOf(popup),
             (QStringList{"Compressed file (.zip) [x]", "Non-empty reports only [x]", "Overwrite if exists",
                          "Create cache entry [x]"}));
    popup->close();
}

void SavePathWidgetTest::browsingBuildsThePathAndChecksAtOnce_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("path");

    // The path is folder, slash, pattern and extension. With an empty pattern just ".xlsx" remains
    // as the file name, and it is kept, unlike in the editor, where a lone extension is cleared.
    QTest::newRow("empty pattern") << "/srv/out"
                                   << ""
                                   << "/srv/out/.xlsx";
    QTest::newRow("pattern with a macro") << "/srv/out"
                                          << "Monthly [DATE]"
                                          << "/srv/out/Monthly [DATE].xlsx";
    QTest::newRow("cancelled") << ""
                               << "Monthly"
                               << "/srv/kept.xlsx";
}

void SavePathWidgetTest::browsingBuildsThePathAndChecksAtOnce()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(QString, path);

    Fixture f;
    f.widget.initSavePath(QStringLiteral("/srv/kept.xlsx"));
    // Setting the pattern alone does not touch the path. It is used once a folder is chosen, which
    // is why the cancelled row still expects the old path.
    f.widget.setDefaultFilenamePattern(pattern);
    f.folders->answer = folder;
    f.button("browsePathButton")->click();

    QCOMPARE(f.folders->asked, QStringList{QStringLiteral("Select save location|")});
    QCOMPARE(f.folders->askedParent, &f.widget);
    QCOMPARE(f.folders->askedOptions, QFileDialog::Options(QFileDialog::ShowDirsOnly));
    QCOMPARE(f.widget.savePath(), path);
    QCOMPARE(f.edit()->text(), path);
    // The check is asked within the click, without waiting for the timer. A cancelled choice asks
    // for none.
    QCOMPARE(f.checks->asked, folder.isEmpty() ? QStringList() : QStringList{path});
    if (!folder.isEmpty())
        QTRY_VERIFY(!f.widget.isPathValidityPending());
}

void SavePathWidgetTest::checkShowsTheAnswer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("shown");

    QTest::newRow("usable") << "Saved as /srv/2025-03-02.xlsx" << true << false << int(InfoButton::Check)
                            << "The current path is available for saving.\nSaved as /srv/2025-03-02.xlsx";
    // The shown text is a fixed part, a line break and the service's own text. The blank before
    // the first line break belongs to the fixed part and has to match.
    QTest::newRow("not usable") << "The save path leads outside the folder." << false << false << int(InfoButton::Error)
                                << "The current path is not accessible. \nPlease provide an existing path, or a "
                                   "location that the application can access and write.\nThe save path leads "
                                   "outside the folder.";
    // The answer is marked usable here, but the failing task never delivers it. The path must
    // therefore not end up as valid.
    QTest::newRow("failed check stays pending")
        << "" << true << true << int(InfoButton::Pending) << "The path could not be checked.";
}

void SavePathWidgetTest::checkShowsTheAnswer()
{
    QFETCH(QString, text);
    QFETCH(bool, usable);
    QFETCH(bool, fail);
    QFETCH(int, context);
    QFETCH(QString, shown);

    Fixture f;
    f.checks->answer = {text, usable};
    f.checks->fail = fail;
    f.widget.initSavePath(QStringLiteral("/srv/[DATE].xlsx"));
    QSignalSpy validated(&f.widget, &SavePathWidget::pathValidated);
    // Editing ends: the check is asked at once, with the macros as typed.
    QTest::keyClick(f.edit(), Qt::Key_Return);
    // The service gets the path with [DATE] still in it; the widget does not fill in macros before
    // asking.
    QCOMPARE(f.checks->asked, QStringList{QStringLiteral("/srv/[DATE].xlsx")});
    QCOMPARE(f.checks->askedTokens, QStringList{QStringLiteral("token-7")});
    QCOMPARE(f.indicator()->accessibleDescription(), QStringLiteral("Path check pending"));
    QVERIFY(f.widget.isPathValidityPending());

    // QTRY_COMPARE runs the event loop until the answer has arrived. The checks above this line
    // see the state between question and answer.
    QTRY_COMPARE(f.indicator()->accessibleDescription(), shown);
    QCOMPARE(int(f.indicator()->getContext()), context);
    // A failed check says nothing about the path, so it stays pending, is not valid, and
    // pathValidated is not sent. An answer of either kind ends the pending state and sends the
    // signal once.
    QCOMPARE(f.widget.isPathValidityPending(), fail);
    QCOMPARE(f.widget.getPathValidity(), !fail && usable);
    QCOMPARE(validated.size(), fail ? 0 : 1);
    if (!fail)
        QCOMPARE(validated.first().first().toBool(), usable);
}

void SavePathWidgetTest::noPathIsNotChecked()
{
    Fixture f;
    const QString noPath = QStringLiteral("No save path provided.\nThe automated reports are not going to be saved.");
    // This is the state of a new widget, before any path was set or any check asked.
    QCOMPARE(f.indicator()->accessibleDescription(), noPath);
    QCOMPARE(f.indicator()->getContext(), InfoButton::Pending);

    // A usable path checked, then removed: the answer's flags stay.
    f.widget.initSavePath(QStringLiteral("/srv/[DATE].xlsx"));
    f.widget.validatePath();
    QTRY_VERIFY(f.widget.getPathValidity());
    f.widget.initSavePath(QString());
    f.widget.validatePath();
    // The count is still 1 from the first path: validatePath() with an empty path returns to the
    // "no path" text without calling the service.
    QCOMPARE(f.checks->asked.size(), 1);
    QCOMPARE(f.indicator()->accessibleDescription(), noPath);
    QCOMPARE(f.indicator()->getContext(), InfoButton::Pending);
    // The flags still speak of the last path that was checked. Code that reads getPathValidity()
    // has to look at savePath() as well to notice that there is no path.
    QVERIFY(f.widget.getPathValidity());
    QVERIFY(!f.widget.isPathValidityPending());
}

void SavePathWidgetTest::editsReArmTheTimer()
{
    Fixture f;
    QCOMPARE(f.timer()->isSingleShot(), true);
    QTest::keyClicks(f.edit(), QStringLiteral("a"));
    QVERIFY(f.timer()->isActive());
    QCOMPARE(f.timer()->interval(), 3000);
    // A coarse timer may end up to 5% late.
    QTest::qWait(1000);
    // After 1000 of the 3000 ms about 2000 are left, or up to 2150 if the timer runs 5% late, so
    // 2300 lies above both. After the next key the full interval starts again and the rest must be
    // above 2300.
    QVERIFY(f.timer()->remainingTime() < 2300);
    QTest::keyClicks(f.edit(), QStringLiteral("b"));
    QVERIFY(f.timer()->remainingTime() > 2300);
    QVERIFY(f.checks->asked.isEmpty());
    QCOMPARE(f.indicator()->accessibleDescription(), QStringLiteral("Path check pending"));

    // The timer's end asks for the check; the answer stops it.
    f.timer()->start(0);
    QTRY_COMPARE(f.indicator()->getContext(), InfoButton::Check);
    // Two edits led to a single check, and it carries the text as it was after the second one.
    QCOMPARE(f.checks->asked, QStringList{QStringLiteral("ab.xlsx")});
    QVERIFY(!f.timer()->isActive());

    // An edit after the answer marks the check pending again; ending the
    // edit asks at once, and that answer stops the running timer.
    QTest::keyClicks(f.edit(), QStringLiteral("c"));
    QVERIFY(f.timer()->isActive());
    QVERIFY(f.widget.isPathValidityPending());
    QCOMPARE(f.indicator()->getContext(), InfoButton::Pending);
    QTest::keyClick(f.edit(), Qt::Key_Return);
    QCOMPARE(f.checks->asked.size(), 2);
    QTRY_VERIFY(!f.widget.isPathValidityPending());
    // If the answer left the timer running, its end would ask a third time for a path that has
    // just been answered.
    QVERIFY(!f.timer()->isActive());
}

QTEST_MAIN(SavePathWidgetTest)
#include "tst_SavePathWidget.moc"

// The import and export helper: exports through the real task registry onto
// real files, the messages for import findings answered through the message
// box seam, the language decision, the default formats and cell names.
#include "MessageBoxAnswers.h"
#include "TestMetaTypes.h"
#include "../session/FakePreferenceCache.h"
#include "../session/FakeSettingsCache.h"

#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"
#include "session/TaskRegistry.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Localizer.h"

#include <QDesktopServices>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <stdexcept>

using sarvik::client::ImportExportHelper;
using sarvik::client::ModalMessageBox;
using sarvik::common::FileResult;
using sarvik::common::ImportError;
using Codes = sarvik::common::ImportExportErrorCodes;

namespace {

// The message boxes answered in turn, Ok when the list runs out.
fixtures::MessageBoxAnswers::Answer inTurn(QList<QMessageBox::StandardButton> answers)
{
    // The list is captured by copy and taken from the front, so the lambda has to be mutable. With
    // {Yes, Ok} the first box gets Yes and the second Ok, and further boxes get Ok too.
    return [answers](const ModalMessageBox::Request&) mutable {
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    };
}

// Stands in for the desktop while a test runs. QDesktopServices calls its handler by method name
// through the meta-object system, so open has to stay a slot of a QObject with this signature.
class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// The inner pair is row first, then column, both counted from 1; 0 stands for a whole row or
// column. The counts feed the summary box and are independent of the number of findings.
ImportError withErrors(const QList<QPair<Codes, QPair<int, int>>>& errors, int updates = 0, int creations = 0)
{
    ImportError result;
    for (const auto& error : errors)
        result.errors_ << sarvik::common::ImportErrorErrors{error.second.first, error.second.second, error.first, {}};
    result.updateCount_ = updates;
    result.createCount_ = creations;
    return result;
}

// Cells B2, B3, ... of one code.
ImportError cells(Codes code, int count)
{
    // Rows start at 2 and the column is fixed at 2, so a count of 3 gives B2, B3 and B4, and the
    // last name is B followed by count + 1. cellListsStopAfter26 relies on that.
    QList<QPair<Codes, QPair<int, int>>> errors;
    for (int i = 0; i < count; ++i)
        errors.append({code, {i + 2, 2}});
    return withErrors(errors);
}

// A missing or unreadable file gives the same empty array as an empty file, so callers compare
// with text that is not empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs init and cleanup around each data row, on one object for the whole run. The
// service, the registry and the gate are therefore new for each row, while folder and urls carry
// over, and tests that reuse a path have to remove leftovers themselves.
class ImportExportHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cellNames_data();
    void cellNames();
    void cellListsStopAfter26_data();
    void cellListsStopAfter26();
    void criticalFindings_data();
    void criticalFindings();
    void warningsAndSummary_data();
    void warningsAndSummary();
    void language_data();
    void language();
    void defaultFormats();
    void exportWritesTheFileAndOffersToOpenIt_data();
    void exportWritesTheFileAndOffersToOpenIt();
    void cancelledFileDialogCancelsTheExport_data();
    void cancelledFileDialogCancelsTheExport();
    void failedExportLeavesTheTargetAlone_data();
    void failedExportLeavesTheTargetAlone();
    void unwritableTargetIsReported();

private:
    // An export task whose body waits until released, then delivers the
    // bytes or fails.
    std::shared_ptr<qorb::common::AsyncFunction<FileResult>> exportTask(const QByteArray& bytes, bool fail = false);
    // Gives null when the registry holds no task, so a test checks the result before using it
    // unless an entry is sure to exist.
    std::shared_ptr<sarvik::client::core::TaskEntry> lastEntry() const;

    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    std::shared_ptr<sarvik::client::core::TaskRegistry> registry;
    // Holds task bodies back until a test releases a permit. It is shared with the bodies, so it
    // stays alive for a worker that is still waiting on it.
    std::shared_ptr<QSemaphore> gate;
    UrlRecorder urls;
    QTemporaryDir folder;
};

void ImportExportHelperTest::init()
{
    tasks = std::make_shared<qorb::common::AsyncTaskService>();
    registry = std::make_shared<sarvik::client::core::TaskRegistry>(tasks, nullptr, nullptr);
    gate = std::make_shared<QSemaphore>();
    // File URLs go to the recorder instead of starting a desktop application. The recorder
    // outlives single rows, so its list is emptied here.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    urls.opened.clear();
}

void ImportExportHelperTest::cleanup()
{
    // A test that fails early returns before it releases the gate. The spare permits let a body
    // still blocked in acquire run to its end, so that the shutdown below does not have to wait
    // for a stuck worker.
    gate->release(100);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The registry was built on the task service, so this reference to it is dropped before the
    // service is shut down.
    registry.reset();
    tasks->shutdown(5000);
    tasks.reset();
}

std::shared_ptr<qorb::common::AsyncFunction<FileResult>> ImportExportHelperTest::exportTask(const QByteArray& bytes,
                                                                                            bool fail)
{
    // Only creates the task; it starts when the helper or a test runs it. The lambda copies the
    // shared pointer to the semaphore and does not capture this, so the body does not touch the
    // fixture from the worker thread.
    return tasks->createFunction<FileResult>([gate = gate, bytes, fail](auto task) {
        // Blocks the worker until the test calls release, which leaves time to check the Running
        // state, or to cancel, before there is a result.
        gate->acquire();
        if (fail)
            throw std::runtime_error("the service failed");
        FileResult file;
        file.data_ = bytes;
        task->setResult(file);
    });
}

std::shared_ptr<sarvik::client::core::TaskEntry> ImportExportHelperTest::lastEntry() const
{
    const auto entries = registry->getTasks();
    return entries.isEmpty() ? nullptr : entries.last();
}

void ImportExportHelperTest::cellNames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    // Letters count in base 26 without a zero: 26 is Z, 27 = 1 * 26 + 1 is AA, 52 = 1 * 26 + 26 is
    // AZ, and 53 = 2 * 26 + 1 is BA.
    QTest::newRow("first letter") << 5 << 1 << "A5";
    QTest::newRow("last single letter") << 5 << 26 << "Z5";
    QTest::newRow("first pair") << 5 << 27 << "AA5";
    QTest::newRow("AZ") << 5 << 52 << "AZ5";
    QTest::newRow("BA") << 5 << 53 << "BA5";
    // 675 = 25 * 26 + 25 gives YY, the highest column expected in letters here. The next one, 676,
    // is expected in the numeric form with R and C.
    QTest::newRow("last pair") << 5 << 675 << "YY5";
    QTest::newRow("beyond the pairs") << 5 << 676 << "R5C676";
    // A zero means the whole extent: column 0 names a row, row 0 names a column, and both together
    // name every cell. A negative number on either side makes the cell unknown, even when the
    // other side is valid.
    QTest::newRow("whole row") << 12 << 0 << "(row) 12";
    QTest::newRow("whole column") << 0 << 2 << "(column) B";
    // With no row to name, the numeric form keeps just its column part, so 700 becomes C700
    // without an R.
    QTest::newRow("whole column beyond the pairs") << 0 << 700 << "(column) C700";
    QTest::newRow("every cell") << 0 << 0 << "(all cell)";
    QTest::newRow("unknown row") << -1 << 3 << "(unknown)";
    QTest::newRow("unknown column") << 3 << -1 << "(unknown)";
}

void ImportExportHelperTest::cellNames()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QCOMPARE(ImportExportHelper::rc2AnNotation(row, column), name);
}

void ImportExportHelperTest::cellListsStopAfter26_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("ellipsis");
    QTest::newRow("25") << 25 << 25 << false;
    // The ellipsis comes with the 26th name, not with the first one left out, so exactly 26
    // findings end the same way as 30.
    QTest::newRow("exactly 26") << 26 << 26 << true;
    QTest::newRow("30") << 30 << 26 << true;
}

void ImportExportHelperTest::cellListsStopAfter26()
{
    QFETCH(int, count);
    QFETCH(int, listed);
    QFETCH(bool, ellipsis);
    fixtures::MessageBoxAnswers answers;
    // InvalidData is critical, so the helper returns true, meaning that the import has to stop.
    QVERIFY(ImportExportHelper::handleCommonCriticalImportErrors(nullptr, cells(Codes::InvalidData, count), {}, {}));
    QCOMPARE(answers.asked.size(), 1);
    QString text = answers.asked.first().text;
    QVERIFY(text.startsWith(QLatin1String("Invalid data in some cells: B2, B3")));
    QCOMPARE(text.endsWith(QLatin1String(", ...")), ellipsis);
    // Takes off the five characters of the ellipsis with its comma and space; otherwise the split
    // below would count the dots as one more cell name.
    if (ellipsis)
        text.chop(5);
    // The names start after the first colon and space. For 30 findings the split gives 26 names,
    // and the last is B27, because the rows begin at 2.
    const QStringList names = text.mid(text.indexOf(QLatin1String(": ")) + 2).split(QStringLiteral(", "));
    QCOMPARE(names.size(), listed);
    QCOMPARE(names.last(), QStringLiteral("B%1").arg(listed + 1));
}

void ImportExportHelperTest::criticalFindings_data()
{
    QTest::addColumn<ImportError>("errors");
    QTest::addColumn<QString>("idColumn"); // empty: none given
    QTest::addColumn<QList<Codes>>("skipped");
    QTest::addColumn<QString>("message"); // empty: no box, and the import goes on

    // An arbitrary position for the findings whose message names no cell.
    const QPair<int, int> at{2, 3};
    const QList<Codes> none;
    // Both codes are left to the non-critical handler, so this one shows nothing and returns
    // false.
    QTest::newRow("warnings only") << withErrors(
        {{Codes::UnknownColumn, at}, {Codes::CreatorFoundNonexistantEntity, at}})
                                   << "" << none << "";
    // The duplicate comes first in the list, yet the missing end is reported. The helper's own
    // order of checks decides, not the order of the findings, and one box is shown at most.
    QTest::newRow("end of document before duplicates")
        << withErrors({{Codes::DuplicatedItem, at}, {Codes::NoEndOfDocument, at}}) << "Id" << none
        << "Can't find the end of the document.";
    // Skipping a code moves on to the next check, so the same two findings now report the
    // duplicate.
    QTest::newRow("skipped end, duplicates with the column")
        << withErrors({{Codes::DuplicatedItem, at}, {Codes::NoEndOfDocument, at}}) << "Id"
        << QList<Codes>{Codes::NoEndOfDocument}
        << "There are duplicated items in the document. \nPlease check the id column:Id";
    // Without a column name the text simply ends after the colon.
    QTest::newRow("duplicates without a column")
        << withErrors({{Codes::DuplicatedItem, at}}) << "" << none
        << "There are duplicated items in the document. \nPlease check the id column:";
    QTest::newRow("columns twice") << withErrors({{Codes::DuplicatedColumn, at}}) << "" << none
                                   << "There are duplicated columns in the document.";
    QTest::newRow("identifier columns, named") << withErrors({{Codes::MoreThenOneCreatorColumns, at}}) << "Id" << none
                                               << "There are more than one identifier (Id) columns.";
    QTest::newRow("identifier columns, unnamed") << withErrors({{Codes::MoreThenOneCreatorColumns, at}}) << "" << none
                                                 << "There are more than one identifier columns.";
    // Cell names come from the same notation as in cellNames: {2, 2} is B2 and {0, 0} is the whole
    // sheet.
    QTest::newRow("invalid cells") << withErrors({{Codes::InvalidData, {2, 2}}, {Codes::InvalidData, {0, 0}}}) << ""
                                   << none << "Invalid data in some cells: B2, (all cell)";
    QTest::newRow("e-mail addresses") << withErrors(
        {{Codes::DuplicatedEmailAddress,
          at}}) << "" << none << "There are duplicated items in the document. \nPlease check the e-mail column!";
    QTest::newRow("external ids") << withErrors(
        {{Codes::DuplicatedExternalId,
          at}}) << "" << none << "There are duplicated items in the document. \nPlease check the external id column!";
    QTest::newRow("other code: its description")
        << withErrors({{Codes::MandatoryColumnMissing, at}}) << "" << none << "Error: A mandatory column not found.";
    // Skipping turns off the code's own message but does not let the import pass: with no other
    // finding left, the general message with the description of the first one still stops it.
    QTest::newRow("skipped code: still the description of the first")
        << withErrors({{Codes::NoEndOfDocument, at}}) << "" << QList<Codes>{Codes::NoEndOfDocument}
        << "Error: There is no end of document";
    // A code without a description still stops the import, and the text then ends after the prefix
    // and its space.
    QTest::newRow("code without description") << withErrors({{Codes::InvalidDate, at}}) << "" << none << "Error: ";
}

void ImportExportHelperTest::criticalFindings()
{
    QFETCH(ImportError, errors);
    QFETCH(QString, idColumn);
    QFETCH(QList<Codes>, skipped);
    QFETCH(QString, message);
    QWidget parent;
    fixtures::MessageBoxAnswers answers;
    // An empty table cell becomes nullopt, so these rows test an absent column name and not an
    // empty one.
    const bool stop = ImportExportHelper::handleCommonCriticalImportErrors(
        &parent, errors, idColumn.isEmpty() ? std::nullopt : std::optional<QString>(idColumn), skipped);
    QCOMPARE(stop, !message.isEmpty());
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Runs no checks when no box is expected. The parent is compared by address, which shows that
    // the helper hands on the widget it was given.
    for (const auto& request : answers.asked) {
        QCOMPARE(request.title, QStringLiteral("Import error"));
        QCOMPARE(request.icon, QMessageBox::Warning);
        QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(request.parent, &parent);
    }
}

void ImportExportHelperTest::warningsAndSummary_data()
{
    QTest::addColumn<ImportError>("errors");
    QTest::addColumn<QList<Codes>>("skipped");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("stop");

    // The 2 in the text is the number of findings, not the update or creation count, which are 1
    // and 4 in the rows that use it.
    const QString question = QStringLiteral(
        "There are some (2) lines in the import file with and identifier (Id) that does not exists in the database. "
        "Some of the faulty cells:\n\nB2, B3\n\nAre you sure you wanted to create these entities instead of updating "
        "them?");
    ImportError unknownIds = cells(Codes::CreatorFoundNonexistantEntity, 2);
    unknownIds.updateCount_ = 1;
    unknownIds.createCount_ = 4;
    const QString summary = QStringLiteral("1 entity will be updated\n4 entities will be created");
    using B = QList<QMessageBox::StandardButton>;
    // Zero, one and more have wordings of their own in both lines of the summary. The summary is
    // shown even when nothing would change.
    QTest::newRow("nothing to change") << withErrors({}) << QList<Codes>() << B{QMessageBox::Ok}
                                       << QStringList{"No one will be updated.\nNo one will be created."} << false;
    QTest::newRow("none updated, one created")
        << withErrors({}, 0, 1) << QList<Codes>() << B{QMessageBox::Ok}
        << QStringList{"No one will be updated.\n1 entity will be created"} << false;
    QTest::newRow("summary cancelled") << withErrors({}, 7, 0) << QList<Codes>() << B{QMessageBox::Cancel}
                                       << QStringList{"7 entities will be updated\nNo one will be created."} << true;
    // Declining the question ends the handling at once: the list of expected texts holds no
    // summary.
    QTest::newRow("unknown ids declined")
        << unknownIds << QList<Codes>() << B{QMessageBox::No} << QStringList{question} << true;
    // Accepting leads on to the summary, so two answers are needed, and the import goes on only
    // after both.
    QTest::newRow("unknown ids accepted") << unknownIds << QList<Codes>() << B{QMessageBox::Yes, QMessageBox::Ok}
                                          << QStringList{question, summary} << false;
    // Skipping the code drops the question but not the summary, which still gets its own answer.
    QTest::newRow("unknown ids skipped") << unknownIds << QList<Codes>{Codes::CreatorFoundNonexistantEntity}
                                         << B{QMessageBox::Ok} << QStringList{summary} << false;
}

void ImportExportHelperTest::warningsAndSummary()
{
    QFETCH(ImportError, errors);
    QFETCH(QList<Codes>, skipped);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, texts);
    QFETCH(bool, stop);
    fixtures::MessageBoxAnswers given(inTurn(answers));
    QCOMPARE(ImportExportHelper::handleCommonNonCriticalImportErrors(nullptr, errors, QStringLiteral("Id"), skipped),
             stop);
    QCOMPARE(given.texts(), texts);
    for (const auto& request : given.asked) {
        // The title tells the two kinds of box apart: the warning offers Yes and No, the summary
        // Ok and Cancel. Any other title fails the check below.
        const bool question = request.title == QLatin1String("Import warning");
        QVERIFY2(question || request.title == QLatin1String("Import"), qPrintable(request.title));
        QCOMPARE(request.buttons,
                 question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok | QMessageBox::Cancel);
    }
}

void ImportExportHelperTest::language_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message"); // empty: no box

    // The outcome is one string that holds either a language code or one of the two marks from
    // ImportError, and the helper returns its result in the same form.
    const QString detect = sarvik::common::Localizer::detectLanguage;
    const QString notDetected = ImportError::notDetected;
    const QString mismatch = ImportError::doesNotMatch;
    const QString question =
        QStringLiteral("Language of the document doesn't match selected language. Continue anyway?");
    QTest::newRow("detected") << detect << "hu" << QMessageBox::Ok << "hu"
                              << "";
    QTest::newRow("not detectable") << detect << notDetected << QMessageBox::Ok << notDetected
                                    << "Can't detect language. Please set it manually and try again.";
    QTest::newRow("as selected") << "pl"
                                 << "pl" << QMessageBox::Ok << "pl"
                                 << "";
    // Going on returns the mismatch mark itself, not the selected language. Stopping returns the
    // not-detected mark, so a caller sees the same value as after a failed detection.
    QTest::newRow("mismatch, go on") << "en" << mismatch << QMessageBox::Ok << mismatch << question;
    QTest::newRow("mismatch, stop") << "en" << mismatch << QMessageBox::Cancel << notDetected << question;
}

void ImportExportHelperTest::language()
{
    QFETCH(QString, selected);
    QFETCH(QString, outcome);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, result);
    QFETCH(QString, message);
    fixtures::MessageBoxAnswers answers(inTurn({answer}));
    QCOMPARE(ImportExportHelper::handleLanguageError(selected, outcome, nullptr), result);
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void ImportExportHelperTest::defaultFormats()
{
    // The card format and the language come from the user's preferences, the name format from the
    // settings. The result is compared with an ExportFormats that is otherwise default-built.
    auto preferences = std::make_shared<FakePreferenceCache>();
    preferences->displayFormat = 4;
    preferences->interfaceLanguage = QStringLiteral("pl");
    auto settings = std::make_shared<FakeSettingsCache>();
    settings->values.insert(sarvik::db::SettingsDataKey::NameDisplayFormat, QStringLiteral("%L, %F"));
    sarvik::common::ExportFormats expected;
    expected.cardFormat = 4;
    expected.language = QStringLiteral("pl");
    expected.nameFormat = QStringLiteral("%L, %F");
    QCOMPARE(ImportExportHelper::initDefaultFormats(preferences, settings), expected);
}

void ImportExportHelperTest::exportWritesTheFileAndOffersToOpenIt_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("opened"); // "file", "folder" or empty
    // The button labelled Ok is the Cancel button of the box, so this answer closes it without
    // opening anything.
    QTest::newRow("ok") << QMessageBox::Cancel << "";
    QTest::newRow("open the file") << QMessageBox::Open << "file";
    QTest::newRow("open its folder") << QMessageBox::Apply << "folder";
}

void ImportExportHelperTest::exportWritesTheFileAndOffersToOpenIt()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, opened);
    const QString path = folder.filePath(QStringLiteral("reports/events.xlsx"));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The data rows share the folder. A file left by the row before would break the check below
    // that nothing is written while the task is running.
    QFile::remove(path);
    fixtures::MessageBoxAnswers answers(inTurn({answer}));
    auto task = exportTask("PK spreadsheet bytes");
    ImportExportHelper::exportToXlsxInBackground(nullptr, registry, task, path);

    // The entry has to be in the registry as soon as the helper returns, before the task has
    // delivered anything.
    const auto entry = lastEntry();
    QVERIFY(entry);
    QCOMPARE(entry->getTaskName(), QStringLiteral("Export: events.xlsx"));
    QCOMPARE(entry->getTaskInfoSuccess(), QStringLiteral("Use the document icon to open the exported file"));
    QCOMPARE(entry->getTaskInfoFailure(), QStringLiteral("The task did not finish properly, please try again!"));
    QCOMPARE(entry->getTaskInfoProgress(), QStringLiteral("Report is being generated."));
    QVERIFY(entry->getCancellable());
    QCOMPARE(entry->getActions().size(), 2);
    QCOMPARE(entry->getActions()[0]->getActionStyleName(), QStringLiteral("OpenFile"));
    QCOMPARE(entry->getActions()[1]->getActionStyleName(), QStringLiteral("OpenFileLocation"));
    // Waits until the worker has entered the body, where the closed gate holds it. The target must
    // not exist yet, so the helper may not create it in advance.
    QTRY_COMPARE(task->getState(), qorb::common::AsyncTask::Running);
    QVERIFY(!QFile::exists(path));

    // One permit lets the body deliver its bytes. The box is expected after the file is written,
    // so its contents can be compared as soon as the box has been asked.
    gate->release();
    QTRY_COMPARE(answers.asked.size(), 1);
    QCOMPARE(contentsOf(path), QByteArray("PK spreadsheet bytes"));
    const auto& box = answers.asked.first();
    QCOMPARE(box.title, QStringLiteral("Export"));
    QCOMPARE(box.text, QStringLiteral("Report exported succesfully!\nDo you wish to open the file or its location?"));
    QCOMPARE(box.buttonTexts.value(QMessageBox::Cancel), QStringLiteral("Ok"));
    QCOMPARE(box.buttonTexts.value(QMessageBox::Open), QStringLiteral("Open file"));
    QCOMPARE(box.buttonTexts.value(QMessageBox::Apply), QStringLiteral("Open file location"));
    QCOMPARE(box.buttons, QMessageBox::Cancel | QMessageBox::Open | QMessageBox::Apply);
    // For the folder answer the URL is the directory holding the file, here the reports folder,
    // and not the file itself.
    const QList<QUrl> expected = opened.isEmpty()
        ? QList<QUrl>()
        : QList<QUrl>{QUrl::fromLocalFile(opened == QLatin1String("file") ? path : QFileInfo(path).absolutePath())};
    QCOMPARE(urls.opened, expected);
}

void ImportExportHelperTest::cancelledFileDialogCancelsTheExport_data()
{
    QTest::addColumn<bool>("running"); // the request was sent before the file dialog
    QTest::addColumn<int>("state");
    QTest::newRow("not started") << false << int(qorb::common::AsyncTask::CanceledBeforeStart);
    QTest::newRow("running") << true << int(qorb::common::AsyncTask::Canceled);
}

void ImportExportHelperTest::cancelledFileDialogCancelsTheExport()
{
    QFETCH(bool, running);
    QFETCH(int, state);
    fixtures::MessageBoxAnswers answers;
    auto task = exportTask("bytes");
    if (running) {
        // Starts the task without the registry, so the registry count checked below stays at zero
        // in this row as well.
        task->runUnmanaged();
        QTRY_COMPARE(task->getState(), qorb::common::AsyncTask::Running);
    }
    // The empty path stands for a cancelled file dialog. The helper then has to cancel the task it
    // was given instead of registering it.
    ImportExportHelper::exportToXlsxInBackground(nullptr, registry, task, QString());
    gate->release();
    QCOMPARE(registry->count(), 0);
    QTRY_COMPARE(int(task->getState()), state);
    // The released body may still finish after the cancellation. The state is read again after a
    // pause to show that a late result does not replace the cancelled state.
    QTest::qWait(50);
    QCOMPARE(int(task->getState()), state);
    QVERIFY(answers.asked.isEmpty());
}

void ImportExportHelperTest::failedExportLeavesTheTargetAlone_data()
{
    QTest::addColumn<bool>("cancel"); // else the task fails
    QTest::addColumn<bool>("existing");
    QTest::newRow("failed, over an existing file") << false << true;
    QTest::newRow("failed, no file yet") << false << false;
    QTest::newRow("cancelled, over an existing file") << true << true;
    QTest::newRow("cancelled, no file yet") << true << false;
}

// A failed or cancelled export neither truncates nor deletes a file that is
// already at the target, and creates none.
void ImportExportHelperTest::failedExportLeavesTheTargetAlone()
{
    QFETCH(bool, cancel);
    QFETCH(bool, existing);
    const QString path = folder.filePath(QStringLiteral("kept.xlsx"));
    // Clears what the row before left, since the folder is shared; the rows without an existing
    // file depend on it.
    QFile::remove(path);
    // The inner scope closes the file before the export starts, so its text is on disk and no
    // handle is left open.
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the operator's own workbook");
    }
    fixtures::MessageBoxAnswers answers;
    // The body fails only in the rows that do not cancel. In the cancelled rows it would deliver
    // good bytes, so an untouched target there is due to the cancellation alone.
    auto task = exportTask("new bytes", !cancel);
    ImportExportHelper::exportToXlsxInBackground(nullptr, registry, task, path);
    // Cancelling has to hit a body that has started and is waiting at the gate. The cancel call
    // therefore comes after this wait and before the release; in the other order the bytes could
    // arrive first.
    QTRY_COMPARE(task->getState(), qorb::common::AsyncTask::Running);
    if (cancel)
        task->cancel();
    gate->release();
    QTRY_VERIFY(task->isEnded());
    QVERIFY(lastEntry()->isFailed() || cancel);
    QTest::qWait(50); // the main-thread continuations
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(contentsOf(path), QByteArray("the operator's own workbook"));
    QVERIFY(answers.asked.isEmpty());
    // Counts the files directly in the folder, which also catches a temporary file left beside the
    // target. The reports subfolder of the export test is not counted.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), existing ? 1 : 0);
}

// The target cannot be written: an error box, nothing written, no success box.
void ImportExportHelperTest::unwritableTargetIsReported()
{
    const QString path = folder.filePath(QStringLiteral("taken.xlsx"));
    // A directory of that name cannot be opened for writing, whatever rights the user running the
    // test has.
    QVERIFY(QDir().mkpath(path)); // a folder where the file should go
    fixtures::MessageBoxAnswers answers;
    auto task = exportTask("bytes");
    ImportExportHelper::exportToXlsxInBackground(nullptr, registry, task, path);
    gate->release();
    QTRY_COMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Error"));
    QCOMPARE(answers.asked.first().text,
             QStringLiteral("Unable to open the selected file. Try another location or file."));
    QVERIFY(QFileInfo(path).isDir());
    // The folder is shared with the tests before, so this zero also needs the last row of
    // failedExportLeavesTheTargetAlone to leave no file behind. Keep that in mind when reordering
    // rows or tests.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
    QVERIFY(urls.opened.isEmpty());
}

// The tests need the application object this macro creates, for the widget and for the event loop.
// The moc file is included below because the classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(ImportExportHelperTest)
#include "tst_ImportExportHelper.moc"

// The report providers' delivery of produced files: directly where the
// operator chose, or in one zip archive; and the report of a failed export.

#include "MessageBoxAnswers.h"
#include "ReportTestDoubles.h"

#include "reports/BuiltInReportProviderBase.h"
#include "reports/ReportFileDelivery.h"

#include "../session/FakeSettingsCache.h"
#include "../session/FixedAuthContext.h"

#include "sarvik/backend/store/files/ZipEntryChecker.h"
#include "sarvik/backend/store/files/ZipEntryDevice.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::ReportFileDelivery;
using FileType = common::FileResult::FileType;
using reporttest::file;

namespace {

// A file that is missing or can't be opened gives the same empty result as an empty file, so tests
// that must tell these apart also ask QFile::exists.
QByteArray contents(const QString& path)
{
    QFile stored(path);
    return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
}

// A failing QVERIFY records the failure but returns only from this helper, and the calling test
// goes on. The file is closed when target goes out of scope, so the bytes are on disk when the
// caller continues.
void write(const QString& path, const QByteArray& bytes)
{
    QFile target(path);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write(bytes);
}

// A provider of no report: the base's export and failure report.
class PlainProvider : public client::BuiltInReportProviderBase
{
public:
    using BuiltInReportProviderBase::BuiltInReportProviderBase;
    // The export test expects this value in the params that reach the service, although it never
    // sets it there itself.
    common::ReportTypes reportType() const override { return common::ReportTypes::RawActivities; }
    QString name() const override { return QStringLiteral("plain"); }
    db::SavedFilterFilterType filterType() const override { return db::SavedFilterFilterType::RawActivities; }

protected:
    // With no parameters of its own, the request consists of what the base class puts in and what
    // the test passes.
    ParamProviders initParamProviders(QWidget*) override { return {}; }
};

} // namespace

// The folder lives as long as the test object, so files written by one row are still there for the
// next. Each row therefore uses file names of its own; a shared name would let an existence or
// content check see an earlier row's file.
class ReportDeliveryTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;
    std::shared_ptr<reporttest::MainWindow> mainWindow = std::make_shared<reporttest::MainWindow>();
    // Null until init() has run.
    std::shared_ptr<reporttest::FileDialogs> dialogs;

    // Only builds the path and creates no directory, which is what makes a target below "missing/"
    // impossible to write.
    QString target(const QString& name) const { return folder.filePath(name); }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row. Without a new object, the
    // row with three files would still find one.xlsx as the first recorded request.
    void init() { dialogs = std::make_shared<reporttest::FileDialogs>(); }

    // The first file keeps the chosen path and the numbering starts at 2 for the second.
    void directDeliveryWritesEveryFileToItsOwnPath_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("one file") << 1 << QStringList{"one.xlsx"};
        QTest::newRow("three files never share the chosen path")
            << 3 << QStringList{"three.xlsx", "three_2.xlsx", "three_3.xlsx"};
    }
    void directDeliveryWritesEveryFileToItsOwnPath()
    {
        QFETCH(int, count);
        QFETCH(QStringList, written);
        const fixtures::MessageBoxAnswers boxes;
        QList<common::FileResult> files;
        // Each file holds its own index as text, so a swapped or overwritten file shows up:
        // f1.xlsx contains "1" and has to end up in three_2.xlsx.
        for (int index = 0; index < count; ++index)
            files.append(file(QStringLiteral("f%1.xlsx").arg(index), QByteArray::number(index)));

        QVERIFY(ReportFileDelivery::direct(mainWindow, dialogs, FileType::Xlsx, files, target(written.first())));

        for (int index = 0; index < count; ++index) {
            // value() gives an empty string for an index that was never asked for, so a missing
            // request fails the comparison instead of reading out of range.
            QCOMPARE(dialogs->asked.value(index), target(written[index]));
            QCOMPARE(contents(target(written[index])), QByteArray::number(index));
        }
        QCOMPARE(dialogs->askedTypes, QVector<FileType>(count, FileType::Xlsx).toList());
        // One box is shown for each file written and not one for the whole delivery, so three
        // files give three titles.
        QCOMPARE(boxes.titles(), QVector<QString>(count, QStringLiteral("Export")).toList());
    }

    // The dialog double returns the path unchanged, so the failure arises only when the file is
    // opened for writing. Two error boxes for two files show that the first failure doesn't end
    // the delivery, though the result is false.
    void directDeliveryShowsAFileThatCannotBeWritten()
    {
        const fixtures::MessageBoxAnswers boxes;
        const QString missing = target("missing/report.xlsx");
        QVERIFY(!ReportFileDelivery::direct(mainWindow, dialogs, FileType::Xlsx, {file("a", "1"), file("b", "2")},
                                            missing));
        QCOMPARE(boxes.titles(), QStringList({"File saving error", "File saving error"}));
        QVERIFY(!QFile::exists(missing));
    }

    // The two ways differ when there is nothing to deliver: direct delivery answers false and
    // writes nothing, while the archive is still created, empty, and counts as a success. Without
    // a window both refuse.
    void deliveryWithoutWindowOrFiles_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");
        QTest::newRow("direct, no files") << true << false << 0 << false;
        QTest::newRow("direct, no window") << false << false << 1 << false;
        QTest::newRow("archive, no window") << false << true << 1 << false;
        QTest::newRow("archive, no files: an empty archive") << true << true << 0 << true;
    }
    void deliveryWithoutWindowOrFiles()
    {
        QFETCH(bool, withWindow);
        QFETCH(bool, archive);
        QFETCH(int, count);
        QFETCH(bool, result);
        const fixtures::MessageBoxAnswers boxes;
        // The row's name makes the path unique in the shared folder, so the existence check can't
        // be met by another row's file.
        const QString path = target(QStringLiteral("none%1.zip").arg(QTest::currentDataTag()).remove(' '));
        const auto window = withWindow ? mainWindow : nullptr;
        const QList<common::FileResult> files =
            count ? QList<common::FileResult>{file("a", "1")} : QList<common::FileResult>{};

        const bool delivered = archive ? ReportFileDelivery::archive(window, files, path)
                                       : ReportFileDelivery::direct(window, dialogs, FileType::Xlsx, files, path);

        QCOMPARE(delivered, result);
        QCOMPARE(QFile::exists(path), result);
        if (result) {
            QCOMPARE(sarvik::backend::ZipEntryChecker::check(contents(path)), QStringList());
            QCOMPARE(boxes.titles(), QStringList{"Export"});
        } else {
            // These refusals bring up no box; the caller learns of them from the returned value
            // alone.
            QCOMPARE(boxes.titles(), QStringList());
        }
    }

    // Directories are cut off at both kinds of separator, so C:\temp\b.xlsx and dir/b.xlsx both
    // come down to b.xlsx, and the second becomes b (2).xlsx. An empty name is replaced by report.
    void archiveHoldsEveryFileUnderASafeDistinctName()
    {
        const fixtures::MessageBoxAnswers boxes;
        // Twelve bytes repeated 2000 times make 24000 bytes that compress very well, in contrast
        // to the first file's single byte.
        const QByteArray repetitive = QByteArray("worked 8:00;").repeated(2000);
        const QList<common::FileResult> files = {file("../../escape.xlsx", "e"), file("C:\\temp\\b.xlsx", "b1"),
                                                 file("dir/b.xlsx", "b2"), file("", "empty name"),
                                                 file("month.csv", repetitive)};
        const QString path = folder.filePath("nested/archive.zip");
        // The archive's folder has to exist beforehand, since delivery doesn't create it.
        QVERIFY(QDir(folder.path()).mkpath("nested"));

        QVERIFY(ReportFileDelivery::archive(mainWindow, files, path));

        const QByteArray archive = contents(path);
        const auto entries = sarvik::backend::ZipEntryChecker::entries(archive, {});
        QStringList names;
        for (const auto& entry : entries)
            names.append(entry.name);
        // A mismatch ends the test here, so in the loop below there are exactly as many entries as
        // files, in the same order, and files[index] is in range.
        QCOMPARE(names, QStringList({"escape.xlsx", "b.xlsx", "b (2).xlsx", "report", "month.csv"}));
        for (int index = 0; index < entries.size(); ++index) {
            sarvik::backend::ZipEntryDevice device(archive, entries[index].dataOffset, entries[index].packedSize,
                                                   entries[index].deflated);
            QCOMPARE(device.readAll(), files[index].data_);
        }
        // Compression is chosen per entry: the long repetitive file is deflated, while the single
        // byte is stored as it is.
        QVERIFY(entries.last().deflated);
        QVERIFY(!entries.first().deflated);
        QVERIFY(!QFile::exists(folder.filePath("escape.xlsx")));
        QCOMPARE(boxes.titles(), QStringList{"Export"});
    }

    void archiveThatCannotBeCreatedIsShown()
    {
        const fixtures::MessageBoxAnswers boxes;
        QVERIFY(!ReportFileDelivery::archive(mainWindow, {file("a", "1")}, target("missing/archive.zip")));
        QCOMPARE(boxes.titles(), QStringList({"File saving error"}));
        // The full text is compared, so a change of wording has to be made here as well.
        QCOMPARE(boxes.texts(),
                 QStringList({"Error occurred while saving the file, please make "
                              "sure, that the selected location is available"}));
    }

    // The chosen file is the operator's until an export replaces it whole.
    void failedExportIsReported_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("title");
        QTest::newRow("nothing to export") << "nothing"
                                           << "Nothing to export";
        QTest::newRow("another API error is shown") << "api"
                                                    << "Export failed";
        QTest::newRow("any other error") << "other"
                                         << "Unknown error";
    }
    void failedExportIsReported()
    {
        QFETCH(QString, error);
        QFETCH(QString, title);
        const fixtures::MessageBoxAnswers boxes;
        auto attendance = std::make_shared<reporttest::ExportingAttendance>();
        // The error column is a key for the exception to throw: "other" is one that isn't an
        // APIException, "api" an APIException with InvalidData, and "nothing" one with
        // NothingToExport, which has a title of its own.
        if (error == "other")
            attendance->failure = std::make_exception_ptr(std::runtime_error("disk"));
        else
            attendance->failure = std::make_exception_ptr(common::APIException(
                error == "api" ? common::APIException::InvalidData : common::APIException::NothingToExport, "why"));
        const QString path = target(QStringLiteral("failed-%1.xlsx").arg(error));
        // Existing content is needed to notice that a failed export has truncated or replaced the
        // file.
        write(path, "old");
        PlainProvider provider(attendance, nullptr, std::make_shared<FixedAuthContext>(),
                               std::make_shared<FakeSettingsCache>(), common::IReportDialog::BatchExport);
        const auto task = provider.getExportTask({}, {}, nullptr);
        // The exception thrown inside the task leaves it unfinished. The same task is then passed
        // to onFailed, which gets no separate error argument.
        task->runSync(false);
        QVERIFY(!task->isFinished());

        provider.onFailed(task, mainWindow, path);

        QCOMPARE(boxes.titles(), QStringList{title});
        QCOMPARE(contents(path), QByteArray("old"));
        // Only this row expects the exception's own message at the end of the text. Reading the
        // first box is valid because the comparison of titles has already shown that there is
        // exactly one.
        if (error == "api")
            QVERIFY(boxes.asked.first().text.endsWith("why"));
    }

    void exportIsAskedAsTheProvidersOperator()
    {
        auto attendance = std::make_shared<reporttest::ExportingAttendance>();
        attendance->answer = {file("a.xlsx", "1")};
        PlainProvider provider(attendance, nullptr, std::make_shared<FixedAuthContext>("own-token", "ann"),
                               std::make_shared<FakeSettingsCache>(), common::IReportDialog::BatchExport);
        common::WorktimeReportParams params;
        common::ExportFormats formats;
        QCOMPARE(provider.buildRequest(params, formats), QString());
        // Set after buildRequest, so it can't be overwritten there and has to reach the service as
        // it is.
        formats.language = "hu";

        // Another operator's login is passed in on purpose: the service must still be asked with
        // own-token, the one the provider was constructed with.
        const auto task = provider.getExportTask(params, formats, std::make_shared<FixedAuthContext>("other", "bob"));
        task->runSync(true);

        QCOMPARE(task->result, attendance->answer);
        QCOMPARE(attendance->askedParams.reportType_, common::ReportTypes::RawActivities);
        QCOMPARE(attendance->askedParams.requiredReportLevel_, common::ReportLevel::Accepted);
        QCOMPARE(attendance->askedFormats.language, QString("hu"));
        QCOMPARE(attendance->askedContext.token, QString("own-token"));
    }
};

// The application object is created before the test object, which is necessary because the
// mainWindow member already constructs a QWidget.
QTEST_MAIN(ReportDeliveryTest)
#include "tst_ReportDelivery.moc"

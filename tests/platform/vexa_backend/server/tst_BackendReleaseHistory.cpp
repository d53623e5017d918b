// The release history compiled into the program, the latest release judged
// against the running version, and the container probe.
#include "sarvik/backend/server/AdditionalCoreService.h"
#include "sarvik/backend/server/ReleaseHistory.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/db/LatestRepositoryData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using sarvik::backend::AdditionalCoreService;
using sarvik::backend::ReleaseHistory;
using sarvik::common::ReleaseNote;

namespace {

using Releases = QList<QPair<QString, int>>;

// Uses the release number as the day in January 2026, so each date can be worked out from its
// number: 3 gives 3 January. Numbers must stay within 1 to 31 to give a valid date.
QList<ReleaseNote> notesOf(const Releases& releases)
{
    QList<ReleaseNote> notes;
    for (const auto& [version, number] : releases) {
        ReleaseNote note;
        note.version_ = version;
        note.number_ = number;
        note.releaseDate_ = QDate(2026, 1, number);
        notes << note;
    }
    return notes;
}

// Replaces what the file held, which lets a test overwrite its own file. The file is closed on
// return, so a reader opened afterwards sees the whole content. False means it could not be opened
// or took fewer bytes.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The functions under test are static, so no backend or database is started. The tests give them
// lists, paths or files of their own.
class tst_backend_release_history : public QObject
{
    Q_OBJECT

private slots:
    void latestRelease_data();
    void latestRelease();
    void compiledInHistoryNamesTheRunningVersion();
    void historyReadFromAnotherFile();
    void containerProbe_data();
    void containerProbe();
};

void tst_backend_release_history::latestRelease_data()
{
    QTest::addColumn<Releases>("releases");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("upgrade");
    // The highest number, 3, stands in the middle, so taking the first or the last entry would
    // give the wrong release.
    QTest::newRow("newest by number, not by place") << Releases{{"0.2.0", 2}, {"0.3.0", 3}, {"0.1.0", 1}} << "0.1.0"
                                                    << "0.3.0" << true;
    QTest::newRow("running the newest") << Releases{{"0.1.0", 1}} << "0.1.0"
                                        << "0.1.0" << false;
    // The latest release is still reported as 0.1.0, but a program already at 0.2.0 must not be
    // offered it as an upgrade.
    QTest::newRow("running a newer one") << Releases{{"0.1.0", 1}} << "0.2.0"
                                         << "0.1.0" << false;
    // Compared as text, 0.10.0 would sort before 0.9.0 and the upgrade would be missed.
    QTest::newRow("versions compare by number") << Releases{{"0.9.0", 1}, {"0.10.0", 2}} << "0.9.0"
                                                << "0.10.0" << true;
}

void tst_backend_release_history::latestRelease()
{
    QFETCH(Releases, releases);
    QFETCH(QString, own);
    QFETCH(QString, latest);
    QFETCH(bool, upgrade);
    const auto data = ReleaseHistory::latest(notesOf(releases), own);
    QVERIFY(data);
    QCOMPARE(data->getVersion(), latest);
    QCOMPARE(data->getIsUpgrade(), upgrade);
    // Works out the expected date from the highest number: with 2, 3 and 1 it is 3 January. Each
    // row needs at least one release, as the result of the search is dereferenced.
    QCOMPARE(data->getReleaseDate().date(),
             QDate(2026, 1, std::max_element(releases.begin(), releases.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->second));
    // An empty history gives a null result, which callers have to check for.
    QVERIFY(!ReleaseHistory::latest({}, own));
}

// A version bump without its release in the history would leave the
// upgrade page without an installed release.
void tst_backend_release_history::compiledInHistoryNamesTheRunningVersion()
{
    const QList<ReleaseNote> releases = ReleaseHistory::releases();
    QVERIFY(!releases.isEmpty());
    // Keeps the part before the first " - ", or the whole text if there is none, since the history
    // lists bare versions.
    const QString running = sarvik::common::AppConfig::VersionNumber.section(QStringLiteral(" - "), 0, 0);
    QVERIFY(std::any_of(releases.begin(), releases.end(), [&running](const ReleaseNote& note) {
        return note.version_ == running && note.releaseDate_.isValid() && !note.description_.isEmpty();
    }));
    // The running version must be no older than the newest release listed.
    const auto latest = ReleaseHistory::latest(releases, running);
    QVERIFY(latest && !latest->getIsUpgrade());
}

void tst_backend_release_history::historyReadFromAnotherFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("releases.json"));
    QVERIFY(writeFile(path, R"({"releases": [
        {"version": "9.0.0", "number": 90, "date": "2030-05-06", "notes": "<p>Big</p>",
         "controllerFirmware": true, "terminalFirmware": true, "worktime": true},
        {"version": "8.0.0", "number": 80, "date": "2029-01-02", "notes": "Small"}]})"));
    const QString before = ReleaseHistory::setSource(path);
    // The source is shared by the whole process. The guard puts it back even when a failed check
    // leaves the function early, so later tests read the usual history.
    const auto restore = qScopeGuard([before] { ReleaseHistory::setSource(before); });

    const QList<ReleaseNote> releases = ReleaseHistory::releases();
    QCOMPARE(releases.size(), 2);
    QCOMPARE(releases[0].version_, QStringLiteral("9.0.0"));
    QCOMPARE(releases[0].number_, 90);
    QCOMPARE(releases[0].releaseDate_, QDate(2030, 5, 6));
    QCOMPARE(releases[0].description_, QStringLiteral("<p>Big</p>"));
    QVERIFY(releases[0].newControllerFirmware_ && releases[0].newTerminalFirmware_ && releases[0].worktimeChange_);
    // The second entry has none of the three flags, and a missing flag must read as false.
    QVERIFY(!releases[1].newControllerFirmware_ && !releases[1].newTerminalFirmware_ && !releases[1].worktimeChange_);

    // Unreadable or malformed: no releases, nothing made up.
    QVERIFY(writeFile(path, "{\"releases\": ["));
    // The same path now holds cut-off JSON. An empty list here also shows that the file is read
    // again on each call.
    QVERIFY(ReleaseHistory::releases().isEmpty());
    ReleaseHistory::setSource(dir.filePath(QStringLiteral("missing.json")));
    QVERIFY(ReleaseHistory::releases().isEmpty());

    // With no path set, releases are found again although the last file named does not exist.
    ReleaseHistory::setSource(QString());
    QVERIFY(!ReleaseHistory::releases().isEmpty());
}

void tst_backend_release_history::containerProbe_data()
{
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QByteArray>("cgroup");
    QTest::addColumn<bool>("container");
    QTest::newRow("marker file") << true << QByteArray() << true;
    // The marker is absent here, so the docker path in the control group file has to be enough by
    // itself.
    QTest::newRow("docker control group") << false << QByteArray("12:cpuset:/docker/4f2a9c\n0::/\n") << true;
    QTest::newRow("host control groups") << false << QByteArray("12:cpuset:/\n0::/init.scope\n") << false;
    QTest::newRow("neither file") << false << QByteArray() << false;
}

void tst_backend_release_history::containerProbe()
{
    QFETCH(bool, marker);
    QFETCH(QByteArray, cgroup);
    QFETCH(bool, container);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString markerPath = dir.filePath(QStringLiteral(".dockerenv"));
    const QString cgroupPath = dir.filePath(QStringLiteral("cgroup"));
    // The marker is written empty: its existence counts, not its content. A row with an empty
    // cgroup gets no such file at all, which is how "neither file" is set up.
    if (marker)
        QVERIFY(writeFile(markerPath, {}));
    if (!cgroup.isEmpty())
        QVERIFY(writeFile(cgroupPath, cgroup));
    // Both paths are passed in, so the answer does not depend on whether the tests themselves run
    // in a container.
    QCOMPARE(AdditionalCoreService::runsInContainer(markerPath, cgroupPath), container);
}

QTEST_GUILESS_MAIN(tst_backend_release_history)
#include "tst_BackendReleaseHistory.moc"

// Two processes on one SQLite file hear each other's saves within a second.
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/db/User.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <mutex>

using namespace sarvik;
using backend::ChangeRecord;
using backend::StoreEntityService;

namespace {

// As the first argument, it makes this same program run as the peer instead of the test.
const char* peerArgument = "--follow-then-save";
constexpr int peerSaves = 20;
// The peer hears a commit within a second; the bound leaves a sanitizer
// build on a busy machine and a slow disk its margin.
constexpr int heardWithinMs = 5000;

common::DatabaseConnectionData sqliteFile(const QString& path)
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = path;
    return data;
}

int saveUser(StoreEntityService& store, const QString& name)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    store.persist(db::EntityType::User, user);
    return user->getId();
}

void say(const QString& line)
{
    std::puts(qPrintable(line));
    // Output to a pipe is usually held back in a buffer; without the flush the test would wait for
    // lines still kept here.
    std::fflush(stdout);
}

// The peer: says what it hears of the other process, and once it heard
// something saves users of its own, one save each.
int followThenSave(const QString& path)
{
    auto store = StoreEntityService::create();
    store->setConnection(sqliteFile(path));
    QSemaphore heard;
    store->changeFeed().onRemoteCommit([&heard](const QList<ChangeRecord>& commit) {
        for (const ChangeRecord& record : commit) {
            for (int id : record.ids)
                say(QStringLiteral("heard %1").arg(id));
        }
        // Released after the lines are out, so the first heard line comes before any saved line.
        heard.release();
    });
    // Said only once the handler is registered, because the test saves as soon as it reads this.
    say(QStringLiteral("ready"));
    if (!heard.tryAcquire(1, 10000))
        return 1;
    for (int i = 0; i < peerSaves; ++i)
        say(QStringLiteral("saved %1").arg(saveUser(*store, QStringLiteral("Peer %1").arg(i))));
    say(QStringLiteral("done"));
    return 0;
}

} // namespace

class tst_ChangeFeedProcesses : public QObject
{
    Q_OBJECT

private slots:
    void twoProcessesHearEachOther();

private:
    static QByteArray nextLine(QProcess& peer);
};

// Gives one line without its line end, or a null array when 10 seconds bring no new output or the
// peer has ended. A read may bring half a line, hence the loop.
QByteArray tst_ChangeFeedProcesses::nextLine(QProcess& peer)
{
    while (!peer.canReadLine()) {
        if (!peer.waitForReadyRead(10000))
            return QByteArray();
    }
    return peer.readLine().trimmed();
}

void tst_ChangeFeedProcesses::twoProcessesHearEachOther()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.db"));
    auto store = StoreEntityService::create();
    store->setConnection(sqliteFile(path));
    std::mutex mutex;
    QList<int> heard;
    store->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const ChangeRecord& record : commit)
            heard << record.ids;
    });
    const auto heardHere = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return heard;
    };

    QProcess peer;
    peer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(peerArgument), path});
    QVERIFY(peer.waitForStarted());
    QCOMPARE(nextLine(peer), QByteArray("ready"));
    const int mine = saveUser(*store, QStringLiteral("Here"));
    // Started after the save has returned, so the save's own duration is not counted.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(nextLine(peer), QStringLiteral("heard %1").arg(mine).toUtf8());
    QVERIFY2(timer.elapsed() < heardWithinMs, "the peer heard soon after the commit");

    QList<int> saved;
    // A silent peer yields an empty line, which is not "done" but fails the check for "saved ", so
    // the loop cannot run on.
    for (QByteArray line = nextLine(peer); line != "done"; line = nextLine(peer)) {
        QVERIFY2(line.startsWith("saved "), line.constData());
        // The prefix is six characters long: "saved 12" gives 12.
        saved << line.mid(6).toInt();
    }
    // The peer's last line may be read before its last commit is heard here, so the count is
    // waited for. The comparison after it then checks the order, and that this side's own save is
    // not among the ids.
    QTRY_COMPARE_WITH_TIMEOUT(heardHere().size(), peerSaves, heardWithinMs);
    QCOMPARE(heardHere(), saved);
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first.
    QVERIFY(peer.state() == QProcess::NotRunning || peer.waitForFinished(10000));
    QCOMPARE(peer.exitCode(), 0);
}

int main(int argc, char** argv)
{
    // Checked before QTest parses the arguments, since this one is not among its options.
    if (argc >= 3 && qstrcmp(argv[1], peerArgument) == 0) {
        QCoreApplication app(argc, argv);
        return followThenSave(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    tst_ChangeFeedProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ChangeFeedProcesses.moc"

/*
 * Checks how an event's recording row becomes clip entries, a yes or no for the icons, and
 * snapshot maps. The rows are built by rowOf from short value lists, passed through the database
 * types and handed over as a QVariant, the form the functions under test take. An invalid QVariant
 * stands for an event without recordings. The set of viewable cameras is a separate argument, so
 * one row can be judged for different operators.
 */
#include "recordings/EventRecordingChoices.h"

#include "sarvik/db/RecordingInfo.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/VariantValue.h"

#include <QtTest>

using namespace sarvik;
using client::core::EventRecordingChoices;
using Entries = QList<EventRecordingChoices::ClipEntry>;

namespace {

constexpr int Gate = 5; // a camera the operator may view
constexpr int Vault = 6; // one he may not

// Filled by position, so the order of the fields matters to every row below. Empty braces leave an
// optional unset, and the terminal may be left out.
struct Made
{
    int id;
    bool video;
    int state;
    std::optional<int> camera;
    std::optional<QString> cameraName;
    std::optional<int> length;
    std::optional<int> size;
    std::optional<int> terminal = std::nullopt;
};

QVariant rowOf(const QList<Made>& made)
{
    QList<db::RecordingInfo> list;
    for (const Made& each : made) {
        db::RecordingInfo info;
        info.setId(each.id);
        info.setIsVideo(each.video);
        info.setState(each.state);
        info.setCameraId(each.camera);
        info.setCameraName(each.cameraName);
        info.setLength(each.length);
        info.setSize(each.size);
        info.setTerminalId(each.terminal);
        // Derived from the id, so a test can tell that a result carries its own recording's file:
        // id 2 gives file-2.
        info.setFileName(QStringLiteral("file-%1").arg(each.id));
        list << info;
    }
    db::RecordingInfoArray array;
    array.setRecordings(list);
    return db::toVariant(array);
}

QStringList textsOf(const Entries& entries)
{
    QStringList texts;
    // The enabled flag is folded into the text, so one list comparison covers wording, order and
    // state.
    for (const auto& entry : entries)
        texts << entry.text + (entry.enabled ? QString() : QStringLiteral(" | off"));
    return texts;
}

} // namespace

class EventRecordingChoicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clipEntries_data();
    void clipEntries();
    void iconsNeedAViewableRecordingOfTheirKind();
    void snapshotsSplitByTerminal();
};

void EventRecordingChoicesTest::clipEntries_data()
{
    QTest::addColumn<QVariant>("row");
    QTest::addColumn<bool>("downloadable");
    QTest::addColumn<QStringList>("texts");
    const QString gate = QStringLiteral("Gate");
    // 10485760 bytes / 1048576 = 10.00 MB.
    QTest::newRow("ready, named, sized") << rowOf({{1, true, 1, Gate, gate, 12, 10485760}}) << true
                                         << QStringList{"Gate (12s, 10.00 MB)"};
    QTest::newRow("ready, nothing known")
        << rowOf({{1, true, 1, {}, {}, {}, {}}}) << true << QStringList{" (0s, 0.00 MB)"};
    // State 0 is shown as in progress and 2 as failed. The second has a length and a size, yet
    // neither appears in its text.
    QTest::newRow("in progress and failed") << rowOf({{1, true, 0, Gate, gate, {}, {}}, {2, true, 2, Gate, gate, 3, 9}})
                                            << true << QStringList{"Gate (In progress) | off", "Gate (Failed) | off"};
    // Id 7 is in the deleted set that clipEntries() passes for every row; the entry stays listed
    // but is off.
    QTest::newRow("deleted on the server")
        << rowOf({{7, true, 1, Gate, gate, 12, 1048576}}) << true << QStringList{"[Deleted] Gate (12s, 1.00 MB) | off"};
    // Neither Vault nor 0 is in the viewable set, but only Vault is dropped: camera 0 does not
    // count as a hidden camera. Recording 3 is no video, so it gives no entry. Five bytes round to
    // 0.00 MB.
    QTest::newRow("a camera not viewable, a camera 0, snapshots")
        << rowOf({{1, true, 1, Vault, QStringLiteral("Vault"), 5, 5},
                  {2, true, 1, 0, QStringLiteral("Old"), 5, 5},
                  {3, false, 1, Gate, gate, {}, {}}})
        << true << QStringList{"Old (5s, 0.00 MB)"};
    QTest::newRow("no endpoint: all off")
        << rowOf({{1, true, 1, Gate, gate, 12, 10485760}}) << false << QStringList{"Gate (12s, 10.00 MB) | off"};
    QTest::newRow("no recordings") << QVariant() << true << QStringList{};
}

void EventRecordingChoicesTest::clipEntries()
{
    QFETCH(QVariant, row);
    QFETCH(bool, downloadable);
    QFETCH(QStringList, texts);
    const Entries entries = EventRecordingChoices::clipEntries(row, {Gate}, {7}, downloadable);
    QCOMPARE(textsOf(entries), texts);
    for (const auto& entry : entries)
        QCOMPARE(entry.fileName, QStringLiteral("file-%1").arg(entry.id));
}

void EventRecordingChoicesTest::iconsNeedAViewableRecordingOfTheirKind()
{
    // The clip is on the hidden camera and the snapshot on the viewable one, so the answer flips
    // with the kind asked for: true for clips, false for snapshots.
    const QVariant hiddenClip = rowOf({{1, true, 1, Vault, {}, {}, {}}, {2, false, 1, Gate, {}, {}, {}}});
    QVERIFY(!EventRecordingChoices::hasViewable(hiddenClip, true, {Gate}));
    QVERIFY(EventRecordingChoices::hasViewable(hiddenClip, false, {Gate}));
    QVERIFY(EventRecordingChoices::hasViewable(hiddenClip, true, {Gate, Vault}));
    // A recording without a camera counts as viewable even when the set is empty; only its kind
    // can rule it out.
    const QVariant noCamera = rowOf({{1, true, 1, {}, {}, {}, {}}});
    QVERIFY(EventRecordingChoices::hasViewable(noCamera, true, {}));
    QVERIFY(!EventRecordingChoices::hasViewable(noCamera, false, {}));
    QVERIFY(!EventRecordingChoices::hasViewable(QVariant(), true, {Gate}));
}

void EventRecordingChoicesTest::snapshotsSplitByTerminal()
{
    const QVariant row = rowOf({{1, false, 1, Gate, {}, {}, {}},
                                {2, false, 1, {}, {}, {}, {}, 40},
                                {3, false, 1, Vault, {}, {}, {}},
                                {4, true, 1, Gate, {}, {}, {}}});
    // Recording 3 falls out by its camera and 4 for being a video. The maps are keyed by recording
    // id, so the terminal's snapshot is found under 2, not under 40.
    const auto maps = EventRecordingChoices::snapshotMaps(row, {Gate});
    QCOMPARE(maps.cameraRecordings, (QMap<int, QString>{{1, "file-1"}}));
    QCOMPARE(maps.terminalRecordings, (QMap<int, QString>{{2, "file-2"}}));
    const auto none = EventRecordingChoices::snapshotMaps(QVariant(), {Gate});
    QVERIFY(none.cameraRecordings.isEmpty() && none.terminalRecordings.isEmpty());
}

QTEST_GUILESS_MAIN(EventRecordingChoicesTest)
#include "tst_EventRecordingChoices.moc"

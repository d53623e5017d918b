// The controller helper: AUX input and output texts (with readers or doors
// missing at set positions), door-mode counts, the immediate-upload
// callback, the manual, which never overwrites the operator's files, and the
// shared controller facts: time spans, type compatibility, address
// patterns, door order and reader ports.
#include "helpers/ACUHelper.h"
#include "helpers/OpenManualHelper.h"

#include "MessageBoxAnswers.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Callback.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"

#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::ACUHelper;
using Result = common::UploadRequestResult;

namespace {

// Readers by position: 1 at "North", 2 without a door, 3 at "South",
// nothing at 4.
struct Readers
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    ACUHelper::ReadersByPosition byPosition;
    int nextId = 1;

    Readers()
    {
        manager->setAsOwnerOfEntities(true);
        byPosition.insert(1, reader(QStringLiteral("R-North"), QStringLiteral("North")));
        byPosition.insert(2, reader(QStringLiteral("R-Loose"), QString()));
        byPosition.insert(3, reader(QStringLiteral("R-South"), QStringLiteral("South")));
    }
    template <typename T>
    std::shared_ptr<T> make()
    {
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
    std::shared_ptr<db::Reader> reader(const QString& name, const QString& doorName)
    {
        auto reader = make<db::Reader>();
        reader->setDerivedName(name);
        if (!doorName.isNull()) {
            auto door = make<db::Door>();
            door->setName(doorName);
            door->addReader(reader);
        }
        return reader;
    }
};

int configuration(int function, int parameter, int timing = 0)
{
    return int(quint32(function) | quint32(parameter) << 8 | quint32(timing) << 16);
}

// Receives what the desktop is asked to open.
class Desktop : public QObject
{
    Q_OBJECT

public:
    Desktop() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Desktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ACUHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void auxInput_data();
    void auxInput();
    void auxOutput_data();
    void auxOutput();
    void doorModeCounts_data();
    void doorModeCounts();
    void uploadCallbackShowsQueuedAndLateFailure();
    void manualIsCopiedToTheCache_data();
    void manualIsCopiedToTheCache();
    void unwritableCacheOpensNothing();
    void timeSpanRoundTrips();
    void controllerTypesCompatible_data();
    void controllerTypesCompatible();
    void patterns_data();
    void patterns();
    void doorsInOrderAndPorts();
};

void ACUHelperTest::auxInput_data()
{
    QTest::addColumn<int>("configuration");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("text");
    QTest::newRow("disabled") << 0 << true << "Disabled";
    QTest::newRow("normally open, active") << 1 << true << "Normally open, active";
    QTest::newRow("normally closed, inactive") << 2 << false << "Normally closed, inactive";
    QTest::newRow("unknown") << 7 << true << "Invalid settings";
}

void ACUHelperTest::auxInput()
{
    QFETCH(int, configuration);
    QFETCH(bool, active);
    QFETCH(QString, text);
    QCOMPARE(ACUHelper::auxInputToString(configuration, active), text);
}

void ACUHelperTest::auxOutput_data()
{
    QTest::addColumn<int>("configuration");
    QTest::addColumn<bool>("event");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("text");

    QTest::newRow("disabled ignores timing and event") << configuration(0, 1, 5) << true << true << "Disabled, active";
    QTest::newRow("AUX input with timing and event")
        << configuration(3, 1, 5) << true << true
        << "AUX IN activated - AUX Input 1, Timing: 500 ms, Generate event, active";
    QTest::newRow("AUX input 2") << configuration(5, 2) << false << false << "AUX IN changed - AUX Input 2, inactive";
    QTest::newRow("doors at positions 1 and 3")
        << configuration(12, 0b0101) << false << false << "Door open - North, South, inactive";
    QTest::newRow("no position: the dash goes") << configuration(13, 0) << false << true << "Door close , active";
    QTest::newRow("followed door: the lowest position")
        << configuration(11, 0b0110) << false << true << "Follow door opening sensor, active";
    QTest::newRow("followed door at 3") << configuration(21, 0b0100) << false << true
                                        << "Follow door relay - South, active";
    QTest::newRow("readers by name") << configuration(40, 0b0111) << false << true
                                     << "Unknown card on reader - R-North, R-Loose, R-South, active";
    QTest::newRow("no door and no reader at the set positions")
        << configuration(22, 0b1010) << false << true << "On door unlock , active";
    QTest::newRow("a missing reader among others")
        << configuration(47, 0b1001) << false << true << "Invalid or unknown card on reader - R-North, active";
    QTest::newRow("longest timing, no suffix for periodic")
        << configuration(55, 3, 0xFFFF) << false << false << "Periodic, Timing: 6553500 ms, inactive";
    QTest::newRow("unknown function") << configuration(99, 1) << false << true << "(Unknown), active";
}

void ACUHelperTest::auxOutput()
{
    QFETCH(int, configuration);
    QFETCH(bool, event);
    QFETCH(bool, active);
    QFETCH(QString, text);
    Readers readers;
    QCOMPARE(ACUHelper::auxOutputToString(configuration, readers.byPosition, event, active), text);
}

void ACUHelperTest::doorModeCounts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("doors");
    QTest::addColumn<int>("readers");
    const QList<QList<int>> table{{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 3},
                                  {5, 2, 4}, {6, 3, 3}, {7, 3, 4}, {8, 4, 4}, {9, 0, 0}};
    for (const auto& row : table)
        QTest::addRow("mode %d", row[0]) << row[0] << row[1] << row[2];
}

void ACUHelperTest::doorModeCounts()
{
    QFETCH(int, mode);
    QFETCH(int, doors);
    QFETCH(int, readers);
    QCOMPARE(ACUHelper::doorModeToDoorNum(static_cast<db::ACUDoorMode>(mode)), doors);
    QCOMPARE(ACUHelper::doorModeToReaderNum(static_cast<db::ACUDoorMode>(mode)), readers);
}

// A failure reported well after the request, when the upload had waited in
// the queue, still reaches the operator; the end of the upload ends the
// callback.
void ACUHelperTest::uploadCallbackShowsQueuedAndLateFailure()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    const auto callback = ACUHelper::getImmediateUploadCallback();
    callback->call(Result::Started);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.titles(), QStringList());
    callback->call(Result::Queued);
    QTRY_COMPARE(boxes.titles(), QStringList{"Upload queued"});

    QTest::qWait(10500);
    callback->call(Result::Failed);
    QTRY_COMPARE(boxes.titles(), (QStringList{"Upload queued", "Upload failed"}));
    QCOMPARE(boxes.asked.last().text,
             QStringLiteral("Last upload was unsuccessful. Modified users and cards may have their previous access "
                            "privileges (if there were any) until a manually started upload fixes this issue."));

    QTest::qWait(20); // the holder goes once the failure has been shown
    callback->call(Result::Queued);
    QTest::qWait(20);
    QCOMPARE(boxes.asked.size(), 2);
}

void ACUHelperTest::manualIsCopiedToTheCache_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opens");
    QTest::newRow("English") << ":/help/Manual_en.pdf" << true;
    QTest::newRow("Polish falls back to English") << ":/help/Manual_pl.pdf" << true;
    QTest::newRow("no manual at all") << ":/nohelp/Manual_pl.pdf" << false;
}

void ACUHelperTest::manualIsCopiedToTheCache()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".cache"))));
    const QString own = home.filePath(QStringLiteral("Manual.pdf"));
    {
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the operator's own file");
    }
    Desktop desktop;
    QCOMPARE(client::core::OpenManualHelper::openManual(path), opens);

    QCOMPARE(contentOf(own), QByteArray("the operator's own file"));
    QCOMPARE(desktop.opened.size(), opens ? 1 : 0);
    if (!opens)
        return;
    const QString copy = desktop.opened[0].toLocalFile();
    QVERIFY2(copy.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + '/'), qPrintable(copy));
    const QByteArray english = contentOf(QStringLiteral(":/help/Manual_en.pdf"));
    QVERIFY(english.startsWith("%PDF-"));
    QCOMPARE(contentOf(copy), english);
}

void ACUHelperTest::unwritableCacheOpensNothing()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A file where the cache folder should be: nothing can be written below it.
    const QString blocked = home.filePath(QStringLiteral("cache-is-a-file"));
    {
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocked));
    Desktop desktop;
    QVERIFY(!client::core::OpenManualHelper::openManual(QStringLiteral(":/help/Manual_en.pdf")));
    QVERIFY(desktop.opened.isEmpty());
}

void ACUHelperTest::timeSpanRoundTrips()
{
    using Common = common::ACUHelper;
    for (int unit = 1; unit <= 4; ++unit) {
        for (int value = 0; value <= 99; ++value) {
            const auto span = Common::getAcuTimeSpan(value, Common::TimeUnit(unit));
            const auto parsed = Common::parseAcuTimeSpan(span);
            QCOMPARE(parsed.first, value);
            QCOMPARE(int(parsed.second), unit);
        }
    }
    // Distinct units never share a span.
    QVERIFY(Common::getAcuTimeSpan(5, Common::TimeUnit::Second) != Common::getAcuTimeSpan(5, Common::TimeUnit::Minute));
}

void ACUHelperTest::controllerTypesCompatible_data()
{
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("compatible");
    QTest::newRow("same type") << "M2-00A1"
                               << "M2-00B2" << true;
    QTest::newRow("other type") << "M2-00A1"
                                << "VX-00B2" << false;
    QTest::newRow("configured in advance") << ""
                                           << "TX-1234" << true;
    QTest::newRow("placeholder serial") << "later"
                                        << "SD-ABCD" << true;
    QTest::newRow("replacement without a serial") << "M2-00A1"
                                                  << "" << false;
    QTest::newRow("unknown model") << ""
                                   << "ZZ-1234" << false;
}

void ACUHelperTest::controllerTypesCompatible()
{
    QFETCH(QString, replaced);
    QFETCH(QString, replacement);
    QFETCH(bool, compatible);
    QCOMPARE(common::ACUHelper::isControllerTypesCompatible(replaced, replacement), compatible);
}

void ACUHelperTest::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("ip") << "ip"
                        << "192.168.1.254" << true;
    QTest::newRow("ip octet too big") << "ip"
                                      << "192.168.1.256" << false;
    QTest::newRow("ip three parts") << "ip"
                                    << "10.0.1" << false;
    QTest::newRow("ip empty") << "ip"
                              << "" << false;
    QTest::newRow("optional ip empty") << "ip?"
                                       << "" << true;
    QTest::newRow("optional ip") << "ip?"
                                 << "10.0.0.1" << true;
    QTest::newRow("optional ip junk") << "ip?"
                                      << "10.0.0.x" << false;
    QTest::newRow("host name") << "host?"
                               << "acu-3.site.local" << true;
    QTest::newRow("host ip") << "host?"
                             << "10.1.2.3" << true;
    QTest::newRow("host empty") << "host?"
                                << "" << true;
    QTest::newRow("host with blank") << "host?"
                                     << "acu 3" << false;
    QTest::newRow("host trailing dash") << "host?"
                                        << "acu-" << false;
    // A plate reader's address: an all-digit last label is a mistyped address, not a host.
    QTest::newRow("plate reader ip") << "host"
                                     << "192.168.1.20" << true;
    QTest::newRow("plate reader host") << "host"
                                       << "lpr-1.gate" << true;
    QTest::newRow("plate reader octet over 255") << "host"
                                                 << "999.1.1.1" << false;
    QTest::newRow("plate reader three octets") << "host"
                                               << "10.0.1" << false;
    QTest::newRow("plate reader empty") << "host"
                                        << "" << false;
    QTest::newRow("custom one") << "1-100"
                                << "x" << true;
    QTest::newRow("custom empty") << "1-100"
                                  << "" << false;
    QTest::newRow("custom too long") << "1-100" << QString(101, QLatin1Char('a')) << false;
}

void ACUHelperTest::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    using R = common::RegexValidation;
    const QMap<QString, QRegExp> patterns{{"ip", R::REGEX_IPADDRESS},
                                          {"ip?", R::REGEX_IPADDRESS_OPTIONAL},
                                          {"host?", R::REGEX_CUSTOMHOST_OPTIONAL},
                                          {"host", R::REGEX_HOST},
                                          {"1-100", R::REGEX_CUSTOM_1_100}};
    QCOMPARE(patterns.value(pattern).exactMatch(text), matches);
}

// Two doors whose relay codes order them against their ids, a fingerprint
// reader, and a reader on port 4 without a door.
void ACUHelperTest::doorsInOrderAndPorts()
{
    Readers fixture;
    auto acu = fixture.make<db::ACU>();
    auto wire = [&](int port, const std::shared_ptr<db::Door>& door, db::ReaderKind kind) {
        auto reader = fixture.make<db::Reader>();
        reader->setKind(kind);
        auto relation = std::make_shared<db::ReaderACURelation>();
        relation->setNumber(port);
        acu->addReader(reader, relation);
        if (door)
            door->addReader(reader);
        return reader;
    };
    auto first = fixture.make<db::Door>();
    first->setPrimaryRelayCode(2);
    auto second = fixture.make<db::Door>();
    second->setPrimaryRelayCode(1);
    const auto r1 = wire(1, first, db::ReaderKind::CardReader);
    const auto r2 = wire(2, second, db::ReaderKind::FingerprintKeyboard);
    const auto r3 = wire(3, second, db::ReaderKind::CardReader);
    const auto r4 = wire(4, nullptr, db::ReaderKind::Fingerprint);

    const auto doors = common::ACUHelper::getDoorsInOrder(acu);
    QCOMPARE(doors.size(), 2);
    QCOMPARE(doors.at(0).door, second);
    QCOMPARE(doors.at(0).readers.keys(), (QList<int>{2, 3}));
    QCOMPARE(doors.at(1).door, first);
    QCOMPARE(doors.at(1).readers.value(1), r1);

    const auto ports = common::ACUHelper::getReaderMapping(acu);
    QCOMPARE(ports.keys(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(ports.value(1).doorIndex, 1);
    QCOMPARE(ports.value(3).reader, r3);
    QCOMPARE(ports.value(3).doorIndex, 0);
    QCOMPARE(ports.value(4).door, nullptr);
    QCOMPARE(ports.value(4).doorIndex, -1);

    QCOMPARE(common::ACUHelper::getAssignedFingerprintReaders(acu).keys(), (QList<int>{2, 4}));
    QCOMPARE(common::ACUHelper::getFingerprintReaderCount(acu), 2);
    QCOMPARE(common::ACUHelper::getFingerprintReaderCount(nullptr), 0);
}

QTEST_MAIN(ACUHelperTest)
#include "tst_ACUHelper.moc"

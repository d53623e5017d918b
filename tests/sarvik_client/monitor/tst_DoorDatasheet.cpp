// The door datasheet as the program opens it (the door helper), over the
// in-process backend: what each section shows from the stored door: zones,
// relays, readers, special features, alerts, profiles, the last events and
// the title, the privileges and managers page by page.

#include "DoorDatasheetFixture.h"
#include "NextDialog.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/ChangeAccessPrivileges.h"
#include "accesscontrol/DoorProfileRulesOverview.h"
#include "helpers/ClientClock.h"
#include "injection/InjectorHelper.h"
#include "monitor/DoorDatasheet.h"
#include "monitor/DoorPrivilegesModel.h"
#include "monitoring/AbstractMonitoringWidget.h"
#include "session/IAuthContext.h"
#include "ui/ReloadOnChange.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardConfigReaderRelation.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace sarvik;
using namespace doordatasheet;
using Level = db::AdminPrivilegeAccessLevel;

class tst_DoorDatasheet : public QObject, public DoorDatasheetFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void cleanup() { end(); }

    void zoneTexts_data();
    void zoneTexts();
    void relays_data();
    void relays();
    void readers();
    void readersOnTheDefaultsShowTheSettings();
    void features();
    void alertTexts_data();
    void alertTexts();
    void profiles();
    void aKeptDoorShowsTheProfileThatKeepsIt();
    void lastEventsAndTitle();
    void privilegesAndManagers();
    void closingPrivilegeDialogReloads();
    void privilegesComePageByPage();
    void vexaFieldsHidden();
};

void tst_DoorDatasheet::zoneTexts_data()
{
    QTest::addColumn<QList<ZoneSpec>>("zones");
    QTest::addColumn<QList<ReaderSpec>>("readers");
    QTest::addColumn<QString>("expected");
    const ReaderSpec exitIn{1, db::ReaderKind::CardReader, db::ReaderRole::Exit};
    QTest::newRow("one zone on both sides")
        << QList<ZoneSpec>{{"Lobby", 0}} << QList<ReaderSpec>{} << "Internal: Lobby";
    QTest::newRow("inside and outside zones")
        << QList<ZoneSpec>{{"Office", 1}, {"Street", -1}} << QList<ReaderSpec>{} << "Street > Office";
    QTest::newRow("only an inside zone") << QList<ZoneSpec>{{"Office", 1}} << QList<ReaderSpec>{}
                                         << "(not set) > Office";
    QTest::newRow("no zone, an exit reader inside")
        << QList<ZoneSpec>{} << QList<ReaderSpec>{exitIn} << "(not set) > (outside)";
    QTest::newRow("no zone, no reader") << QList<ZoneSpec>{} << QList<ReaderSpec>{} << "(not set)";
}

void tst_DoorDatasheet::zoneTexts()
{
    QFETCH(QList<ZoneSpec>, zones);
    QFETCH(QList<ReaderSpec>, readers);
    QFETCH(QString, expected);
    const int door = makeDoor(QStringLiteral("Zoned %1").arg(QTest::currentDataTag()), readers, zones);
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "zoneLabel"), expected);
}

void tst_DoorDatasheet::relays_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("relay");
    QTest::addColumn<QString>("handicapped");
    const QString byDefault = QStringLiteral("(Default) %1 ms");
    const int system = settingValue(db::SettingsDataKey::RelayDelay);
    const int systemHandicap = settingValue(db::SettingsDataKey::HandicapRelayDelay);
    QTest::newRow("own delays") << int(db::DoorKind::Door) << 300 << 900 << true << "300 ms"
                                << "900 ms";
    QTest::newRow("defaults, own handicapped delay ignored")
        << int(db::DoorKind::Door) << -1 << 700 << true << byDefault.arg(system) << byDefault.arg(systemHandicap);
    QTest::newRow("bistable door") << 1 << 300 << 900 << false << "300 ms"
                                   << "900 ms";
}

void tst_DoorDatasheet::relays()
{
    QFETCH(int, kind);
    QFETCH(int, delay);
    QFETCH(int, handicap);
    QFETCH(bool, shown);
    QFETCH(QString, relay);
    QFETCH(QString, handicapped);
    const int door = makeDoor(QStringLiteral("Relays %1").arg(QTest::currentDataTag()), {}, {}, [&](db::Door& each) {
        each.setKind(db::DoorKind(kind));
        each.setRelayDelay(delay);
        each.setRelayDelayHandicap(handicap);
    });
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    for (const char* name : {"relayHeader", "relayLabel", "relayHandicappedHeader", "relayHandlicappedLabel"})
        QCOMPARE(isShown(sheet, name), shown);
    QCOMPARE(text(sheet, "relayLabel"), relay);
    QCOMPARE(text(sheet, "relayHandlicappedLabel"), handicapped);
}

void tst_DoorDatasheet::readers()
{
    const int door = makeDoor(QStringLiteral("Readers"),
                              {{1, db::ReaderKind::CardReaderKeyboard, db::ReaderRole::Entrance},
                               {-1, db::ReaderKind::CardReader, db::ReaderRole::Exit}},
                              {});
    // The IN reader keeps its own codes, the OUT one follows the defaults.
    for (const auto& reader : storedDoor(door)->getReaders<1>(common::EntityQueryMethod::All)) {
        auto stored = reader.first;
        const bool in = int(reader.second->getDirection()) == 1;
        stored->setDefaultSupercodeEnabled(!in);
        stored->setIsSupercodeEnabled(in);
        stored->setDefaultThreatcodeEnabled(!in);
        stored->setIsThreatcodeEnabled(false);
        stored->setDefaultBruteforceProtectionEnabled(!in);
        stored->setIsBruteforceProtectionEnabled(in);
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({stored}, common::DataSet::updatedTag + stored->getTypeName());
        screens.store().persistDataSet(set);
    }
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    QVERIFY(isShown(sheet, "readerWrapper") && isShown(sheet, "outReaderWrapper"));
    QVERIFY(isShown(sheet, "inReaderTypeLabel") && isShown(sheet, "outReaderTypeLabel"));
    QCOMPARE(text(sheet, "supercodeLabel"), QStringLiteral("Enabled"));
    QCOMPARE(text(sheet, "threatcodeLabel"), QStringLiteral("Disabled"));
    QCOMPARE(text(sheet, "bruteForceLabel"), QStringLiteral("Enabled"));
    // No keyboard: no codes, whatever the settings.
    QCOMPARE(text(sheet, "supercodeLabel_out"), QStringLiteral("(No keyboard)"));
    QCOMPARE(text(sheet, "threatcodeLabel_out"), QStringLiteral("(No keyboard)"));
    const bool bruteForce = settingValue(db::SettingsDataKey::BruteforceProtectionEnabled) != 0;
    QCOMPARE(text(sheet, "bruteForceLabel_out"),
             QStringLiteral("Default settings %1").arg(bruteForce ? "(Enabled)" : "(Disabled)"));
    // Without zones the roles decide: an exit reader outside, an entrance reader inside.
    QCOMPARE(text(sheet, "zoneLabel"), QStringLiteral("(outside) > (not set)"));

    // A door with only an IN reader hides the OUT side.
    auto* single = openSheet(makeDoor(QStringLiteral("One reader"), {{1}}, {}));
    QVERIFY(single);
    QVERIFY(!isShown(single, "outReaderWrapper"));
    QVERIFY(!isShown(single, "outReaderTypeLabel") && !isShown(single, "specialOutReaderHeader"));
}

// Both readers were made card readers in "Card"; the IN one follows the
// defaults, which then became a keypad in "Card + PIN".
void tst_DoorDatasheet::readersOnTheDefaultsShowTheSettings()
{
    using Key = db::SettingsDataKey;
    const int door = makeDoor(QStringLiteral("On the defaults"), {{1}, {-1}}, {});
    for (const auto& [reader, relation] : storedDoor(door)->getReaders<1>(common::EntityQueryMethod::All)) {
        reader->setMode(db::ReaderMode::Card);
        reader->setDefaultReaderSettings(int(relation->getDirection()) == 1);
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({reader}, common::DataSet::updatedTag + reader->getTypeName());
        screens.store().persistDataSet(set);
    }
    const QMap<Key, QVariant> before{{Key::DefaultReaderKind, settingValue(Key::DefaultReaderKind)},
                                     {Key::DefaultReaderMode, settingValue(Key::DefaultReaderMode)}};
    setSettings({{Key::DefaultReaderKind, int(db::ReaderKind::CardReaderKeyboard)},
                 {Key::DefaultReaderMode, int(db::ReaderMode::CardPin)}});
    const auto restore = qScopeGuard([&] { setSettings(before); });
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "inReaderTypeLabel"), QStringLiteral("Card reader + keyboard"));
    QCOMPARE(text(sheet, "readerKindLabel"), QStringLiteral("Card reader + keyboard"));
    QCOMPARE(text(sheet, "readerModeLabel"), QStringLiteral("Card + PIN"));
    QVERIFY(text(sheet, "supercodeLabel") != QStringLiteral("(No keyboard)"));
    QCOMPARE(text(sheet, "outReaderTypeLabel"), QStringLiteral("Card reader"));
    QCOMPARE(text(sheet, "readerKindLabel_out"), QStringLiteral("Card reader"));
    QCOMPARE(text(sheet, "readerModeLabel_out"), QStringLiteral("Card"));
    QCOMPARE(text(sheet, "supercodeLabel_out"), QStringLiteral("(No keyboard)"));
}

void tst_DoorDatasheet::features()
{
    const int door = makeDoor(QStringLiteral("Featured"), {{1}, {-1}}, {});
    Fill fill(screens.store());
    auto interlock = fill.add<db::InterlockConfig>();
    interlock->setName(QStringLiteral("Airlock"));
    fill.link<db::InterlockConfigDoorsRelation>(interlock->getId(), door);
    for (const auto& [reader, relation] : storedDoor(door)->getReaders<1>(common::EntityQueryMethod::All)) {
        const bool in = int(relation->getDirection()) == 1;
        auto multicard = fill.add<db::MulticardConfig>();
        multicard->setName(in ? QStringLiteral("Two cards") : QStringLiteral("Off rule"));
        multicard->setIsDisabled(!in);
        fill.link<db::MulticardConfigReaderRelation>(multicard->getId(), reader->getId());
    }
    fill.store_();
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    QCOMPARE(featureTexts(sheet, "specialDoorFeaturesLayout"), QStringList{"Airlock"});
    QCOMPARE(featureTexts(sheet, "specialInReaderFeaturesLayout"), QStringList{"Two cards"});
    // A disabled configuration gives no row.
    QCOMPARE(featureTexts(sheet, "specialOutReaderFeaturesLayout"), QStringList{"(none)"});

    auto* plain = openSheet(makeDoor(QStringLiteral("Unfeatured"), {{1}}, {}));
    QVERIFY(plain);
    QCOMPARE(featureTexts(plain, "specialDoorFeaturesLayout"), QStringList{"(none)"});
    QCOMPARE(featureTexts(plain, "specialInReaderFeaturesLayout"), QStringList{"(none)"});
    QCOMPARE(featureTexts(plain, "specialOutReaderFeaturesLayout"), QStringList{});
}

void tst_DoorDatasheet::alertTexts_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<int>("longDoorTime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("invalid card and forced open") << 16 + 1 << false << 0 << "Invalid card; Forced open; ";
    QTest::newRow("every kind, in order") << 1 + 2 + 4 + 8 + 16 + 32 + 64 << false << 30
                                          << "Invalid card; Unknown card; Lost card; Bruteforce protection; "
                                             "Threatcode; Forced open; Open too long (30 secs)";
    QTest::newRow("open too long without a time") << 2 << false << 0 << "No alert set";
    QTest::newRow("defaults without a list") << 2 << true << 0 << "Default settings apply;  ";
    QTest::newRow("defaults with a list") << 8 << true << 0 << "Default settings apply;  Unknown card; ";
}

void tst_DoorDatasheet::alertTexts()
{
    QFETCH(int, mask);
    QFETCH(bool, defaults);
    QFETCH(int, longDoorTime);
    QFETCH(QString, expected);
    const int door = makeDoor(QStringLiteral("Alerts %1").arg(QTest::currentDataTag()), {}, {}, [&](db::Door& each) {
        each.setAlertsMask(db::DoorAlertsMask(mask));
        each.setDefaultAlerts(defaults);
        each.setLongDoorTime(longDoorTime);
    });
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "alertSettingsLabel"), expected);
}

void tst_DoorDatasheet::profiles()
{
    const int door = makeDoor(QStringLiteral("Scheduled"), {{1}}, {});
    const QDateTime now = client::ClientClock::now();
    Fill fill(screens.store());
    const auto assign = [&](const QString& name, const QDateTime& from, const QDateTime& to) {
        auto profile = fill.add<db::DoorProfile>();
        profile->setName(name);
        auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
        assignment->setValidFrom(from);
        assignment->setValidTo(to);
        fill.link(profile->getId(), door, assignment);
        return from;
    };
    const QDateTime since = assign(QStringLiteral("Office"), now.addDays(-3), QDateTime());
    assign(QStringLiteral("Ended"), now.addDays(-9), now.addDays(-4));
    assign(QStringLiteral("Later"), now.addDays(9), QDateTime());
    const QDateTime next = assign(QStringLiteral("Sooner"), now.addDays(2), QDateTime());
    fill.store_();
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    const QString shown = text(sheet, "currentProfileLabel");
    QVERIFY2(shown.startsWith(QStringLiteral("Office (since ")) && shown.contains(" will be replaced to Sooner on "),
             qPrintable(shown));
    QVERIFY(shown.contains(since.toString(common::DateTimeFormats::defaultDateTimeFormat)));
    QVERIFY(shown.endsWith(next.toString(common::DateTimeFormats::defaultDateTimeFormat)));
    auto* overview = sheet->findChild<client::DoorProfileRulesOverview*>();
    QVERIFY(overview && !overview->isHidden());
    QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("doorProfilePreviewWrapper"))->isAncestorOf(overview));

    const int unscheduled = makeDoor(QStringLiteral("Unscheduled"), {{1}}, {});
    auto* none = openSheet(unscheduled);
    QVERIFY(none);
    QCOMPARE(text(none, "currentProfileLabel"), QStringLiteral("Controlled"));
    // Without a profile in force the sheet follows the assignments.
    Fill later(screens.store());
    auto profile = later.add<db::DoorProfile>();
    profile->setName(QStringLiteral("Assigned later"));
    auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
    assignment->setValidFrom(now.addDays(-1));
    later.link(profile->getId(), unscheduled, assignment);
    later.store_();
    QTRY_VERIFY_WITH_TIMEOUT(text(none, "currentProfileLabel").startsWith(QStringLiteral("Assigned later (since ")),
                             Patience);
}

// Kept closed by a remote command, the door runs the built-in profile its
// status reports until it is given back to its own; the sheet follows the
// status without reloading the rest.
void tst_DoorDatasheet::aKeptDoorShowsTheProfileThatKeepsIt()
{
    const int back = doorNamed(QStringLiteral("Back"));
    auto* sheet = openSheet(back);
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "currentProfileLabel"), QStringLiteral("Controlled"));
    const int reloads = sheet->reloads().startedCount();
    const auto monitor = ProgramHarness::facade<common::IMonitorAPIService>();
    const auto context = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();

    QCOMPARE(ProgramHarness::failureOf(monitor->closePermanently(back, context)), QString());
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "currentProfileLabel"), QStringLiteral("Keep closed"), Patience);
    QCOMPARE(ProgramHarness::failureOf(monitor->useDoorProfile(back, context)), QString());
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "currentProfileLabel"), QStringLiteral("Controlled"), Patience);
    QCOMPARE(sheet->reloads().startedCount(), reloads);
}

void tst_DoorDatasheet::lastEventsAndTitle()
{
    auto* sheet = openSheet(front);
    QVERIFY(sheet);
    auto* events = sheet->findChild<client::core::AbstractMonitoringWidget*>();
    QVERIFY(events);
    QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("lastEventsWrapper"))->isAncestorOf(events));
    int acu = 0;
    for (const auto& controller : screens.stored<db::ACU>())
        if (controller->getName() == QStringLiteral("Hall"))
            acu = controller->getId();
    QCOMPARE(events->getFilterDoorIds(), QList<int>{front});
    QCOMPARE(events->getFilterAcuIds(), QList<int>{acu});
    QCOMPARE(text(sheet, "controllerLabel"), QStringLiteral("Hall"));
    QCOMPARE(sheet->getContainerTitle(), QStringLiteral("Hall - Front - Door datasheet"));
    sheet->window()->resize(900, 1400);
    QTRY_VERIFY(events->findChild<QTableView*>(QStringLiteral("monitoringTableView")));
    QTest::qWait(300);
    takeScreenPicture(sheet->window(), QStringLiteral("door-datasheet"));
}

void tst_DoorDatasheet::privilegesAndManagers()
{
    const int door = makeDoor(QStringLiteral("Guarded"), {{1}, {-1}}, {{QStringLiteral("Yard"), -1}});
    const int anna = screens.storeUser(QStringLiteral("Anna"));
    const int bela = screens.storeUser(QStringLiteral("Bela"));
    const int cecil = screens.storeUser(QStringLiteral("Cecil"));
    Fill fill(screens.store());
    auto hours = fill.add<db::TimeProfile>();
    hours->setName(QStringLiteral("Office hours"));
    auto cleaners = fill.add<db::AccessGroup>();
    cleaners->setName(QStringLiteral("Cleaners"));
    int inReader = 0;
    for (const auto& [reader, relation] : storedDoor(door)->getReaders<1>(common::EntityQueryMethod::All))
        if (int(relation->getDirection()) == 1)
            inReader = reader->getId();
    const auto grant = [&](int owner, bool zone, int user, int group, int timeProfile) {
        auto privilege = fill.add<db::AccessPrivilege>();
        if (zone)
            fill.link<db::ZonePrivilegesRelation>(owner, privilege->getId());
        else
            fill.link<db::ReaderPrivilegesRelation>(owner, privilege->getId());
        if (user)
            fill.link<db::UserPrivilegesRelation>(user, privilege->getId());
        if (group)
            fill.link<db::AccessGroupPrivilegesRelation>(group, privilege->getId());
        if (timeProfile)
            fill.link<db::PrivilegesTimeProfileRelation>(timeProfile, privilege->getId());
    };
    grant(inReader, false, anna, 0, hours->getId());
    grant(inReader, false, 0, cleaners->getId(), 0);
    const auto zones = storedDoor(door)->getZones(common::EntityQueryMethod::All);
    QCOMPARE(zones.size(), 1);
    grant(zones.first()->getId(), true, bela, 0, 0);
    fill.link<db::DoorFirstCardUsersRelation>(door, cecil);
    fill.store_();

    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    auto* in = sheet->findChild<QTableView*>(QStringLiteral("inPrivilegesTableView"));
    auto* out = sheet->findChild<QTableView*>(QStringLiteral("outPrivilegesTableView"));
    QStringList subjects = column(in, 0);
    subjects.sort();
    QCOMPARE(subjects.size(), 2);
    QVERIFY2(subjects[0].contains("Anna") && subjects[1].contains("Cleaners"), qPrintable(subjects.join('|')));
    QStringList timeProfiles = column(in, 1);
    timeProfiles.sort();
    QCOMPARE(timeProfiles, (QStringList{"None", "Office hours"}));
    QCOMPARE(column(in, 2), (QStringList{"None", "None"}));
    // The OUT side lies in a zone: its privileges are the zone's, changed there.
    QCOMPARE(column(out, 0).size(), 1);
    QVERIFY(column(out, 0).first().contains("Bela"));
    QVERIFY(isShown(sheet, "editPrivilegesButton"));
    QVERIFY(!isShown(sheet, "editPrivilegesButton_out"));
    const QStringList managers = column(sheet->findChild<QListView*>(QStringLiteral("firstcardUsersList")), 0);
    QCOMPARE(managers.size(), 1);
    QVERIFY(managers.first().contains("Cecil"));
}

void tst_DoorDatasheet::closingPrivilegeDialogReloads()
{
    auto* sheet = openSheet(front);
    QVERIFY(sheet);
    const int before = sheet->reloads().startedCount();
    inNextDialog<client::ChangeAccessPrivileges>([](client::ChangeAccessPrivileges& dialog) { dialog.reject(); });
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("editPrivilegesButton")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->reloads().startedCount(), before + 1, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->reloads().isBusy(), Patience);
}

// More privileges than a page: the table holds the first page, the next
// one comes as it scrolls to its end, and a header click asks the store for
// rows it never held.
void tst_DoorDatasheet::privilegesComePageByPage()
{
    constexpr int privileges = client::DoorPrivilegesModel::PageSize * 2 + 50;
    const int door = makeDoor(QStringLiteral("Busy"), {{1}}, {});
    int reader = 0;
    for (const auto& [each, relation] : storedDoor(door)->getReaders<1>(common::EntityQueryMethod::All))
        reader = each->getId();
    Fill fill(screens.store());
    auto nights = fill.add<db::TimeProfile>();
    nights->setName(QStringLiteral("Nights"));
    for (int i = 0; i < privileges; ++i) {
        auto user = fill.add<db::User>();
        user->setDisplayName(QStringLiteral("Holder %1").arg(i, 3, 10, QLatin1Char('0')));
        auto privilege = fill.add<db::AccessPrivilege>();
        fill.link<db::ReaderPrivilegesRelation>(reader, privilege->getId());
        fill.link<db::UserPrivilegesRelation>(user->getId(), privilege->getId());
        // Only the last holder's privilege is limited: it sorts first by profile, descending.
        if (i == privileges - 1)
            fill.link<db::PrivilegesTimeProfileRelation>(nights->getId(), privilege->getId());
    }
    fill.store_();

    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    auto* view = sheet->findChild<QTableView*>(QStringLiteral("inPrivilegesTableView"));
    auto* model = dynamic_cast<client::DoorPrivilegesModel*>(view->model());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), client::DoorPrivilegesModel::PageSize);
    QCOMPARE(model->totalCount(), privileges);
    QCOMPARE(column(view, 0).first(), QStringLiteral("Holder 000"));
    for (const int held : {2 * client::DoorPrivilegesModel::PageSize, privileges}) {
        view->scrollToBottom();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), held, Patience);
    }
    QCOMPARE(column(view, 0).last(), QStringLiteral("Holder %1").arg(privileges - 1));
    QVERIFY(!model->canFetchMore({}));

    // A new column sorts up first, a second click down.
    QHeaderView* header = view->horizontalHeader();
    const QPoint profileHeader(header->sectionViewportPosition(1) + 5, header->height() / 2);
    for (const auto& [ordering, first] :
         {std::make_pair(client::DoorPrivilegesModel::Ordering::privilege_timeProfile_name_Ascending,
                         QStringLiteral("Holder 000")),
          std::make_pair(client::DoorPrivilegesModel::Ordering::privilege_timeProfile_name_Descending,
                         QStringLiteral("Holder %1").arg(privileges - 1))}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, profileHeader);
        QCOMPARE(model->ordering(), ordering);
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), client::DoorPrivilegesModel::PageSize, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(column(view, 0).first(), first, Patience);
    }
    QCOMPARE(column(view, 1).first(), QStringLiteral("Nights"));
    QCOMPARE(column(view, 1).at(1), QStringLiteral("None"));
}

void tst_DoorDatasheet::vexaFieldsHidden()
{
    auto* sheet = openSheet(front);
    QVERIFY(sheet);
    for (const char* name : {"zonesHeader", "zoneLabel", "bruteForceHeader", "bruteForceHeader_out", "bruteForceLabel",
                             "bruteForceLabel_out"})
        QVERIFY2(!isShown(sheet, name), name);
    for (const char* name : {"doorLabel", "controllerLabel", "supercodeLabel", "supercodeLabel_out"})
        QVERIFY2(isShown(sheet, name), name);
    QCOMPARE(text(sheet, "doorLabel"), QStringLiteral("Front"));
}

QTEST_MAIN(tst_DoorDatasheet)
#include "tst_DoorDatasheet.moc"

// The ready-made columns of controller, card and door tables, read over a
// small real entity manager.
#include "../session/FakeSettingsCache.h"
#include "../session/FixedAuthContext.h"
#include "../widgets/TestServices.h"
#include "columns/ColumnFixture.h"

#include "models/AcuDelegates.h"
#include "models/CardDelegates.h"
#include "models/CustomRoles.h"
#include "models/DoorDelegates.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QtTest>

using namespace sarvik;
using client::EntityTableColumn;
using columntest::Build;
using columntest::ColumnFixture;
using columntest::drawn;
using columntest::EntityPtr;

namespace {

// The controller of the sort-key examples: id 12.
std::shared_ptr<db::ACU> controller(ColumnFixture& f)
{
    // The id is fixed because the expected sort keys end in it: the name "Main" sorts as "Main12".
    auto acu = std::make_shared<db::ACU>(true, nullptr, 12);
    acu->setName(QStringLiteral("Main"));
    acu->setSerial(QStringLiteral("M2-0042"));
    acu->setMacAddress(QStringLiteral("00:1A:2B:3C:4D:5E"));
    // The address is packed with its first part in the highest byte: 0x0A, 0x00, 0x01, 0x05 reads
    // as 10.0.1.5.
    acu->setIpAddress(int(0x0A000105));
    acu->setUdpPort(8000);
    acu->setAcuType(db::ACUAcuType::SingleDoor);
    // This controller is constructed directly, to fix its id, and so has to be added to the
    // manager by hand.
    f.manager->add(int(db::EntityType::ACU), acu);
    return acu;
}

// Returns a recipe, not a controller: data rows are set up before the fixture of their test run
// exists. The change runs last, so it can override the defaults, for example by emptying the
// serial.
Build acuWith(std::function<void(db::ACU&)> change)
{
    return [change](ColumnFixture& f) -> EntityPtr {
        auto acu = controller(f);
        change(*acu);
        return acu;
    };
}

// Lets a data row name its column by a string. The map is built when a test asks for it and not as
// a static, because the card number column takes the settings and the authorisation context that
// initTestCase() puts in place. The first member of a column is the function that answers a row
// and a role.
QMap<QString, EntityTableColumn> columnsByName()
{
    using client::AcuDelegates;
    using client::CardDelegates;
    using client::DoorDelegates;
    // The text the door columns are given for a side that has no camera, reader or zone; the tests
    // expect it back as "-".
    const QString unset = QStringLiteral("-");
    return {
        {"acuName", AcuDelegates::acuName(false)},
        {"acuType", AcuDelegates::acuType},
        {"acuSerial", AcuDelegates::acuSerial},
        {"acuMAC", AcuDelegates::acuMAC},
        {"acuHardware", AcuDelegates::acuHardwareVersion},
        {"acuFirmware", AcuDelegates::acuFirmwareVersion},
        {"acuIP", AcuDelegates::acuIPAddress},
        {"acuPort", AcuDelegates::acuUDPPort},
        {"acuStatus", AcuDelegates::acuCommStatus},
        {"cardNumber",
         CardDelegates::cardNumber(fixtures::Given<client::core::ISettingsCache>::instance,
                                   fixtures::Given<client::core::IAuthContext>::instance)},
        {"cardType", CardDelegates::type},
        {"cardFunction", CardDelegates::function},
        {"cardValidTo", CardDelegates::validTo},
        {"cardStatus", CardDelegates::status},
        {"doorName", DoorDelegates::doorName(true)},
        {"insideCamera", DoorDelegates::doorInsideCamera(QStringLiteral("In cam"), unset, true)},
        {"outsideCamera", DoorDelegates::doorOutsideCamera(QStringLiteral("Out cam"), unset, true)},
        {"outsideAlert", DoorDelegates::doorCameraShowOnAlert(true, QStringLiteral("Alert"), true)},
        {"outsideAlertHidden", DoorDelegates::doorCameraShowOnAlert(true, QStringLiteral("Alert"), false)},
        {"inReader", DoorDelegates::doorInReader(QStringLiteral("In"), unset, true)},
        {"outReader", DoorDelegates::doorOutReader(QStringLiteral("Out"), unset, true)},
        {"insideZone",
         DoorDelegates::doorInsideZone(QStringLiteral("Zone in"), unset, true, QStringLiteral("implied"), true)},
        {"outsideZone",
         DoorDelegates::doorOutsideZone(QStringLiteral("Zone out"), unset, true, QStringLiteral("implied"), true)},
        {"insideZoneNoCheck",
         DoorDelegates::doorInsideZone(QStringLiteral("Zone in"), unset, false, QStringLiteral("implied"), true)},
    };
}

QVariant icon(const QString& path)
{
    return QIcon(path);
}

// Icons are compared by what they draw; everything else by value and type.
void compareCell(const QVariant& actual, const QVariant& expected)
{
    // The expected value decides the kind of comparison. Pictures end here, since two separately
    // built QIcon objects would not compare equal as variants even when they draw the same.
    if (expected.userType() == qMetaTypeId<QIcon>()) {
        QCOMPARE(actual.userType(), qMetaTypeId<QIcon>());
        QCOMPARE(drawn(actual), drawn(expected));
        return;
    }
    // Validity is compared first, because an invalid variant (no answer) and a valid but empty
    // string are different answers in these tables.
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid()) {
        // QVariant may convert when it compares, so a number could pass for its text. The type
        // check keeps 8000 apart from "8000".
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }
}

// Role and direction are set independently: the role gives the "(Entrance)" or "(Exit)" prefix,
// the direction puts the reader on a side of the door. An exit reader on the inside is therefore
// possible, and the implied zone tests use one.
void addReader(ColumnFixture& f, db::Door& door, db::ReaderRole role, db::DoorReaderRelationDirection direction)
{
    auto reader = f.make<db::Reader>();
    reader->setRole(role);
    auto relation = std::make_shared<db::DoorReaderRelation>();
    relation->setDirection(direction);
    door.addReader(reader, relation);
}

// The direction belongs to the relation and not to the zone, so it is set there before the pair is
// attached to the door.
void addZone(ColumnFixture& f, db::Door& door, const QString& name, db::ZoneDoorRelationDirection direction)
{
    auto zone = f.make<db::AccessZone>();
    zone->setName(name);
    auto relation = std::make_shared<db::ZoneDoorRelation>();
    relation->setDirection(direction);
    door.addZone(zone, relation);
}

// The alert flag sits on the relation beside the direction, so it describes this camera at this
// door and not the camera as such.
void addCamera(ColumnFixture& f, db::Door& door, const QString& name, db::DoorCameraRelationDirection direction,
               bool showOnAlert)
{
    auto camera = f.make<db::Camera>();
    camera->setName(name);
    door.addCamera(camera, std::make_shared<db::DoorCameraRelation>(direction, showOnAlert));
}

// Works like acuWith(), but the change also receives the fixture, so that it can make readers,
// zones or cameras in the same manager as the door.
Build doorWith(std::function<void(ColumnFixture&, db::Door&)> change)
{
    return [change](ColumnFixture& f) -> EntityPtr {
        auto door = f.make<db::Door>();
        door->setName(QStringLiteral("Lobby"));
        change(f, *door);
        return door;
    };
}

// The tests treat the profile with number 2 and the built-in flag as the controlled one, to which
// a door without a current assignment falls back; the others use 5 or 6 and are not built in.
std::shared_ptr<db::DoorProfile> profile(ColumnFixture& f, const QString& name, int number, bool builtIn)
{
    auto entity = f.make<db::DoorProfile>();
    entity->setName(name);
    entity->setNumber(number);
    entity->setIsBuiltIn(builtIn);
    return entity;
}

// A null end time makes the assignment open-ended, which the table shows as "(unlimited)".
void assign(db::Door& door, const std::shared_ptr<db::DoorProfile>& profile, const QDateTime& from, const QDateTime& to)
{
    door.addDoorProfile(profile, std::make_shared<db::DoorProfileDoorRelation>(from, to));
}

} // namespace

// The settings and the authorisation context are shared by the test functions, so a function that
// changes them affects those that run later. Entities are not shared: the functions that need them
// make their own ColumnFixture.
class TableColumnsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void cells_data();
    void cells();
    void listOrderDecides();
    void communicationStatus_data();
    void communicationStatus();
    void otherRowTypesAreEmpty();
    void cardNumbers_data();
    void cardNumbers();
    void doorProfile_data();
    void doorProfile();

private:
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
};

void TableColumnsTest::initTestCase()
{
    // The instances are put in place before the injector is built, since its bindings refer to
    // them through bindGiven().
    fixtures::Given<client::core::ISettingsCache>::instance = settings;
    fixtures::Given<client::core::IAuthContext>::instance = auth;
    // An injector left from before is dropped first, so that the one requested next is made by the
    // builder below.
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            fixtures::bindGiven<client::core::ISettingsCache>(binder);
            fixtures::bindGiven<client::core::IAuthContext>(binder);
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    // With this format the number 1193046 is shown in ten digits, as "0001193046". The value can
    // be set after the injector is built, because the injector and the test share the same
    // settings object.
    settings->values[db::SettingsDataKey::DefaultCardDisplayFormat] = int(common::CardDisplayFormat::F6h10d);
}

// The injector goes first and the instances it was bound to afterwards. Those objects live on
// until the test object itself is destroyed, as it holds them too.
void TableColumnsTest::cleanupTestCase()
{
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
    fixtures::Given<client::core::IAuthContext>::instance.reset();
}

// A row names a column, a recipe for the entity, a role and the exact answer. QVariant() as the
// expected value means that the column must give no answer at all for that role.
void TableColumnsTest::cells_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const int display = Qt::DisplayRole;
    const int decoration = Qt::DecorationRole;
    const int id = client::EntityIdRole;
    const int sorter = client::SorterRole;
    const int exitReader = client::ExitReaderRole;
    // Many rows share this recipe without sharing a controller, because cells() runs it again for
    // each row.
    const Build acu = acuWith([](db::ACU&) {});

    // Controllers: sort keys are the text followed by the id; some columns
    // answer the id role with their text, others with the controller id.
    QTest::newRow("name") << "acuName" << acu << display << QVariant("Main");
    QTest::newRow("name id role") << "acuName" << acu << id << QVariant("Main");
    QTest::newRow("name sort key") << "acuName" << acu << sorter << QVariant("Main12");
    QTest::newRow("name no icon") << "acuName" << acu << decoration << QVariant();
    QTest::newRow("type") << "acuType" << acu << display << QVariant(db::getDescription(db::ACUAcuType::SingleDoor));
    QTest::newRow("type id role") << "acuType" << acu << id << QVariant(12);
    QTest::newRow("serial") << "acuSerial" << acu << display << QVariant("M2-0042");
    QTest::newRow("serial no id") << "acuSerial" << acu << id << QVariant();
    // An empty serial is replaced by a notice, and the sort key is built from that notice: "(Not
    // provided yet)" followed by 12.
    QTest::newRow("serial empty") << "acuSerial" << acuWith([](db::ACU& a) { a.setSerial({}); }) << display
                                  << QVariant("(Not provided yet)");
    QTest::newRow("serial empty sort key")
        << "acuSerial" << acuWith([](db::ACU& a) { a.setSerial({}); }) << sorter << QVariant("(Not provided yet)12");
    QTest::newRow("serial invalid") << "acuSerial" << acuWith([](db::ACU& a) { a.setSerial("later"); }) << display
                                    << QVariant("(Invalid)");
    // The text contains a well-formed serial after the x, so this row fails if the check merely
    // searches for a match instead of testing the whole text.
    QTest::newRow("serial partly valid") << "acuSerial" << acuWith([](db::ACU& a) { a.setSerial("xM2-0042"); })
                                         << display << QVariant("(Invalid)");
    QTest::newRow("mac id role") << "acuMAC" << acu << id << QVariant("00:1A:2B:3C:4D:5E");
    // The sort key puts the id straight after the text: "h2" and 12 give "h212".
    QTest::newRow("hardware") << "acuHardware" << acuWith([](db::ACU& a) { a.setHardwareVersion("h2"); }) << sorter
                              << QVariant("h212");
    QTest::newRow("firmware") << "acuFirmware" << acuWith([](db::ACU& a) { a.setFirmwareVersion("4.1"); }) << display
                              << QVariant("4.1");
    QTest::newRow("ip dotted") << "acuIP" << acu << display << QVariant("10.0.1.5");
    QTest::newRow("ip id role") << "acuIP" << acu << id << QVariant(12);
    // This value does not fit a positive int, so it is stored as a negative number. The bytes must
    // still come out unsigned: 0xC0, 0xA8, 0x01, 0x64 is 192.168.1.100.
    QTest::newRow("high ip") << "acuIP" << acuWith([](db::ACU& a) { a.setIpAddress(int(0xC0A80164)); }) << display
                             << QVariant("192.168.1.100");
    // The display answer is an int, while the sort key below is text, "8000" followed by "12";
    // compareCell() tells the two apart by type.
    QTest::newRow("port is a number") << "acuPort" << acu << display << QVariant(8000);
    QTest::newRow("port sort key") << "acuPort" << acu << sorter << QVariant("800012");
    QTest::newRow("port no icon") << "acuPort" << acu << decoration << QVariant();

    // Cards and fingerprint templates: display role only.
    const auto card = [](std::function<void(ColumnFixture&, db::Card&)> change) -> Build {
        // The number is set before the change runs, so a recipe may replace it. The change is
        // captured by value, because the recipe runs after cells_data() has returned.
        return [change](ColumnFixture& f) -> EntityPtr {
            auto entity = f.make<db::Card>();
            entity->setNumber(QStringLiteral("1193046"));
            change(f, *entity);
            return entity;
        };
    };
    const auto typed = card([](ColumnFixture& f, db::Card& c) {
        auto cardType = f.make<db::CardType>();
        cardType->setKind(db::CardTypeKind::Pin);
        cardType->setFunction(db::CardTypeFunction::SeasonTicket);
        c.setCardType(cardType);
    });
    const auto bare = card([](ColumnFixture&, db::Card&) {});
    // The number is stored on the relation to a user, not on the template, so a user has to be
    // made even though the row is about the fingerprint.
    const auto fingerprint = [](int number) -> Build {
        return [number](ColumnFixture& f) -> EntityPtr {
            auto entity = f.make<db::FingerprintTemplate>();
            entity->setFunction(db::FingerprintTemplateFunction::VisitorFingerprint);
            auto relation = std::make_shared<db::FingerprintUserRelation>();
            relation->setNumber(number);
            entity->setUser(f.make<db::User>(), relation);
            return entity;
        };
    };
    const QDateTime ownerEnd(QDate(2027, 5, 1), QTime(18, 30));
    // The date is captured by copy: this lambda runs in cells(), when the local variables of
    // cells_data() are gone.
    const auto owned = card([ownerEnd](ColumnFixture& f, db::Card& c) {
        auto owner = f.make<db::User>();
        owner->setValidTo(ownerEnd);
        c.setUser(owner);
    });
    const QDateTime cardEnd(QDate(2026, 1, 2), QTime(8, 0));
    // Both the owner and the card have an end here, on different dates, so the expected text shows
    // which of them was used.
    const auto ownedWithEnd = card([ownerEnd, cardEnd](ColumnFixture& f, db::Card& c) {
        auto owner = f.make<db::User>();
        owner->setValidTo(ownerEnd);
        c.setUser(owner);
        c.setValidTo(cardEnd);
    });
    const auto lost = card([](ColumnFixture& f, db::Card& c) {
        auto status = f.make<db::CardStatus>();
        status->setState(db::CardStatusState::Lost);
        c.setStatus(status);
    });
    const QString format = common::DateTimeFormats::defaultDateTimeFormat;
    QTest::newRow("card kind") << "cardType" << typed << display << QVariant(db::getDescription(db::CardTypeKind::Pin));
    QTest::newRow("card function") << "cardFunction" << typed << display
                                   << QVariant(db::getDescription(db::CardTypeFunction::SeasonTicket));
    QTest::newRow("card without type: kind") << "cardType" << bare << display << QVariant("No kind");
    QTest::newRow("card without type: function") << "cardFunction" << bare << display << QVariant("No function");
    // For a role other than display the column stays silent, although the card has a type.
    QTest::newRow("card kind other role") << "cardType" << typed << id << QVariant();
    QTest::newRow("fingerprint kind") << "cardType" << fingerprint(0) << display << QVariant("Fingerprint");
    QTest::newRow("fingerprint function")
        << "cardFunction" << fingerprint(0) << display
        << QVariant(db::getDescription(db::FingerprintTemplateFunction::VisitorFingerprint));
    // A relation number of 0 counts as not yet numbered: the number column shows "#" and the
    // status column "Added". With 3 they show "3" and "Existing".
    QTest::newRow("fingerprint without number") << "cardNumber" << fingerprint(0) << display << QVariant("#");
    QTest::newRow("fingerprint numbered") << "cardNumber" << fingerprint(3) << display << QVariant("3");
    QTest::newRow("fingerprint added") << "cardStatus" << fingerprint(0) << display << QVariant("Added");
    QTest::newRow("fingerprint existing") << "cardStatus" << fingerprint(3) << display << QVariant("Existing");
    // A fingerprint gets no answer at all, whereas a card with no end of its own and no owner gets
    // a valid empty text further down.
    QTest::newRow("fingerprint no end") << "cardValidTo" << fingerprint(3) << display << QVariant();
    QTest::newRow("owner's end") << "cardValidTo" << owned << display << QVariant(ownerEnd.toString(format));
    QTest::newRow("card's own end first")
        << "cardValidTo" << ownedWithEnd << display << QVariant(cardEnd.toString(format));
    QTest::newRow("no end at all") << "cardValidTo" << bare << display << QVariant(QString());
    QTest::newRow("card status") << "cardStatus" << lost << display
                                 << QVariant(db::getDescription(db::CardStatusState::Lost));
    QTest::newRow("card without status") << "cardStatus" << bare << display << QVariant("Added");
    QTest::newRow("card status other role") << "cardStatus" << lost << sorter << QVariant();

    // Doors: the first relation of the side wins; zones on direction 0 are on
    // both sides; readers imply a zone only when the column checks them.
    using CamDir = db::DoorCameraRelationDirection;
    using ReaderDir = db::DoorReaderRelationDirection;
    using ZoneDir = db::ZoneDoorRelationDirection;
    // The outside camera is added first and carries the alert flag. The inside column therefore
    // has to skip it by its direction, and the alert column has to take its flag from the outside
    // camera, not from "First".
    const auto twoInsideCameras = doorWith([](ColumnFixture& f, db::Door& d) {
        addCamera(f, d, "Back", CamDir::Outside, true);
        addCamera(f, d, "First", CamDir::Inside, false);
    });
    const auto empty = doorWith([](ColumnFixture&, db::Door&) {});
    const QVariant question = icon(":/images/common-icons/blue-question_mark.png");
    QTest::newRow("door name") << "doorName" << empty << display << QVariant("Lobby");
    QTest::newRow("door name no id") << "doorName" << empty << id << QVariant();
    QTest::newRow("inside camera") << "insideCamera" << twoInsideCameras << display << QVariant("First");
    QTest::newRow("outside camera") << "outsideCamera" << twoInsideCameras << display << QVariant("Back");
    QTest::newRow("no camera") << "insideCamera" << empty << display << QVariant("-");
    // An empty side answers the id role with 0, while the door name column gives that role no
    // answer at all.
    QTest::newRow("no camera id") << "insideCamera" << empty << id << QVariant(0);
    QTest::newRow("no camera icon") << "insideCamera" << empty << decoration << question;
    QTest::newRow("alert shown") << "outsideAlert" << twoInsideCameras << display << QVariant("Yes");
    // The same door as in the row before; the last argument of the column is false, and that alone
    // empties the cell.
    QTest::newRow("alert not shown") << "outsideAlertHidden" << twoInsideCameras << display << QVariant();
    // With no camera the shown alert column gives an empty text, which is not the same as the
    // missing answer of the hidden one.
    QTest::newRow("alert without camera") << "outsideAlert" << empty << display << QVariant(QString(""));
    QTest::newRow("alert without camera id") << "outsideAlert" << empty << id << QVariant(0);

    const auto readers = doorWith([](ColumnFixture& f, db::Door& d) {
        addReader(f, d, db::ReaderRole::Entrance, ReaderDir::In);
        addReader(f, d, db::ReaderRole::Exit, ReaderDir::Out);
    });
    QTest::newRow("entrance reader") << "inReader" << readers << display << QVariant("(Entrance) Reader");
    QTest::newRow("entrance is no exit") << "inReader" << readers << exitReader << QVariant(false);
    QTest::newRow("exit reader") << "outReader" << readers << display << QVariant("(Exit) Reader");
    QTest::newRow("exit flag") << "outReader" << readers << exitReader << QVariant(true);
    // The General role adds no prefix, so the text is the bare "Reader".
    QTest::newRow("plain reader") << "inReader" << doorWith([](ColumnFixture& f, db::Door& d) {
        addReader(f, d, db::ReaderRole::General, ReaderDir::In);
    }) << display << QVariant("Reader");
    QTest::newRow("no reader") << "outReader" << empty << display << QVariant("-");
    QTest::newRow("no reader id") << "outReader" << empty << id << QVariant(0);
    QTest::newRow("no reader icon") << "outReader" << empty << decoration
                                    << icon(":/images/common-icons/blue-button.png");

    // One relation serves both columns: a zone with direction Both must appear inside and outside.
    const auto bothSides = doorWith([](ColumnFixture& f, db::Door& d) { addZone(f, d, "Hall", ZoneDir::Both); });
    QTest::newRow("zone on both: inside") << "insideZone" << bothSides << display << QVariant("Hall");
    QTest::newRow("zone on both: outside") << "outsideZone" << bothSides << display << QVariant("Hall");
    const auto outsideOnly = doorWith([](ColumnFixture& f, db::Door& d) { addZone(f, d, "Street", ZoneDir::Outside); });
    QTest::newRow("zone of the other side") << "insideZone" << outsideOnly << display << QVariant("-");
    // An exit reader implies a zone on its own side, an entrance reader one on the opposite side.
    // This door has an exit reader inside and no zone, so the inside column says "implied" and the
    // outside column stays at "-".
    const auto insideExit =
        doorWith([](ColumnFixture& f, db::Door& d) { addReader(f, d, db::ReaderRole::Exit, ReaderDir::In); });
    QTest::newRow("implied by an exit reader") << "insideZone" << insideExit << display << QVariant("implied");
    // An implied zone has no entity behind it and answers -1, which keeps it apart from the 0 of a
    // side with no zone at all.
    QTest::newRow("implied id") << "insideZone" << insideExit << id << QVariant(-1);
    QTest::newRow("not implied on the other side") << "outsideZone" << insideExit << display << QVariant("-");
    // The door is the same, but this column was created without the reader check, so the missing
    // zone is shown as missing.
    QTest::newRow("readers not checked") << "insideZoneNoCheck" << insideExit << display << QVariant("-");
    QTest::newRow("readers not checked id") << "insideZoneNoCheck" << insideExit << id << QVariant(0);
    QTest::newRow("no readers") << "insideZone" << empty << display << QVariant("-");
    QTest::newRow("no readers id") << "insideZone" << empty << id << QVariant(0);
    QTest::newRow("no readers icon") << "insideZone" << empty << decoration << question;
}

void TableColumnsTest::cells()
{
    QFETCH(QString, column);
    QFETCH(Build, build);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    // The fixture is made before the recipe runs and outlives the entity, whose manager it holds.
    ColumnFixture f;
    const EntityPtr entity = build(f);
    const auto columns = columnsByName();
    // QMap::value() would return a default-made column for a misspelt name, so the name is checked
    // before its function is called.
    QVERIFY(columns.contains(column));
    // The comparison comes last because a failed QCOMPARE inside a helper leaves the helper only,
    // not this function.
    compareCell(columns.value(column).first({int(entity->getType()), entity}, role), expected);
}

// Of several relations on one side the manager's list order decides: the
// first camera, the last reader for the implied zone, the last profile
// assignment in force.
void TableColumnsTest::listOrderDecides()
{
    // The expected values are worked out from the lists the door returns and not from the order of
    // the add calls, so the test holds whatever order the manager keeps.
    ColumnFixture f;
    const EntityPtr entity = doorWith([](ColumnFixture& f, db::Door& d) {
        addCamera(f, d, "One", db::DoorCameraRelationDirection::Inside, false);
        addCamera(f, d, "Two", db::DoorCameraRelationDirection::Inside, true);
        addCamera(f, d, "Three", db::DoorCameraRelationDirection::Outside, true);
        addReader(f, d, db::ReaderRole::Entrance, db::DoorReaderRelationDirection::Out);
        addReader(f, d, db::ReaderRole::Exit, db::DoorReaderRelationDirection::Out);
    })(f);
    const auto door = std::static_pointer_cast<db::Door>(entity);
    QString firstInside;
    // The break keeps the first inside camera; the reader and profile loops below have no break
    // and so end with the last entry.
    for (const auto& [camera, relation] : door->getCameras<1>()) {
        if (relation->getDirection() == db::DoorCameraRelationDirection::Inside) {
            firstInside = camera->getName();
            break;
        }
    }
    // The direction needs no check here, because both readers were added on the outside.
    bool lastOutsideIsExit = false;
    for (const auto& [reader, relation] : door->getReaders<1>())
        lastOutsideIsExit = reader->getRole() == db::ReaderRole::Exit;
    // Two assignments in force: the later in the list is the current one.
    const QDateTime now = QDateTime::currentDateTime();
    // "Early" began two days ago and has no end, "Late" began yesterday and ends in two days. Both
    // cover the present moment, so dates alone do not decide between them.
    door->addDoorProfile(profile(f, "Early", 5, false),
                         std::make_shared<db::DoorProfileDoorRelation>(now.addDays(-2), QDateTime()));
    door->addDoorProfile(profile(f, "Late", 6, false),
                         std::make_shared<db::DoorProfileDoorRelation>(now.addDays(-1), now.addDays(2)));
    QString lastProfile;
    for (const auto& [profile, relation] : door->getDoorProfiles<1>())
        lastProfile = profile->getName();
    const auto columns = columnsByName();
    const client::AbstractEntityModel::InnerStructure row{int(db::EntityType::Door), door};
    QCOMPARE(client::DoorDelegates::profileColumnDelegate(f.manager, row, Qt::DisplayRole).toString(), lastProfile);
    // The end must belong to the same assignment as the name: no end for "Early", a date for
    // "Late". The format stops at the minutes, and the expected text closes with a fixed ":59".
    QCOMPARE(client::DoorDelegates::profileValidToColumnDelegate(f.manager, row, Qt::DisplayRole).toString(),
             lastProfile == QLatin1String("Early") ? QStringLiteral("(unlimited)")
                                                   : now.addDays(2).toString("yyyy.MM.dd. (hh:mm") + ":59)");
    QCOMPARE(columns.value("insideCamera").first(row, Qt::DisplayRole).toString(), firstInside);
    // An exit reader outside implies the outside zone, an entrance reader
    // outside the inside zone.
    QCOMPARE(columns.value("outsideZone").first(row, Qt::DisplayRole).toString(),
             lastOutsideIsExit ? QStringLiteral("implied") : QStringLiteral("-"));
    // The outcome mirrors the outside zone: the last reader implies exactly one of the two, so one
    // cell says "implied" and the other "-".
    QCOMPARE(columns.value("insideZone").first(row, Qt::DisplayRole).toString(),
             lastOutsideIsExit ? QStringLiteral("-") : QStringLiteral("implied"));
}

// A status of -1 is no real value; it tells the test to attach no status record. The others are
// cast to the status type as they stand, and several of them share one picture.
void TableColumnsTest::communicationStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("image");
    QTest::newRow("no status record") << -1 << "grayCircle";
    QTest::newRow("not determined") << 0 << "grayCircle";
    QTest::newRow("best effort") << 1 << "yellowCircle";
    QTest::newRow("reliable") << 2 << "greenCircle";
    QTest::newRow("receive problems") << 3 << "orangeCircle";
    QTest::newRow("transmit problems") << 4 << "orangeCircle";
    QTest::newRow("offline") << 5 << "redCircle";
    QTest::newRow("discovery only") << 6 << "redCircle";
    QTest::newRow("heartbeat only") << 7 << "redCircle";
    QTest::newRow("detecting") << 8 << "grayCircle";
}

void TableColumnsTest::communicationStatus()
{
    QFETCH(int, status);
    QFETCH(QString, image);
    ColumnFixture f;
    const auto acu = controller(f);
    // For -1 the controller keeps no current status, which must look like status 0.
    if (status >= 0) {
        auto record = f.make<db::ACUStatus>();
        record->setCommunicationStatus(db::DeviceCommunicationStatus(status));
        acu->setCurrentStatus(record);
    }
    const auto column = client::AcuDelegates::acuCommStatus.first;
    const client::AbstractEntityModel::InnerStructure row{int(db::EntityType::ACU), acu};
    // qMax turns -1 into 0, so a controller without a record is expected to show the text of the
    // status "not determined" and to sort by it.
    const QString text = db::getDescription(db::DeviceCommunicationStatus(qMax(status, 0)));
    QCOMPARE(column(row, Qt::DisplayRole).toString(), text);
    QCOMPARE(column(row, client::SorterRole).toString(), text + QStringLiteral("12"));
    QCOMPARE(column(row, client::EntityIdRole), QVariant(12));
    QCOMPARE(drawn(column(row, Qt::DecorationRole)),
             drawn(icon(QStringLiteral(":/images/controllers/%1.png").arg(image))));
    // A misspelt image path could leave both sides blank and equal. This line makes sure that the
    // expected picture really draws something.
    QVERIFY(!drawn(icon(QStringLiteral(":/images/controllers/%1.png").arg(image))).isNull());
}

void TableColumnsTest::otherRowTypesAreEmpty()
{
    ColumnFixture f;
    const auto columns = columnsByName();
    const EntityPtr user = f.make<db::User>();
    const EntityPtr door = f.make<db::Door>();
    const EntityPtr acu = controller(f);
    // The list includes roles that only some columns answer, so a column that forgets to check the
    // row type is caught in whichever role it replies.
    const QList<int> roles{Qt::DisplayRole,    Qt::DecorationRole,     client::EntityIdRole,
                           client::SorterRole, client::ExitReaderRole, client::ColumnEntityIdRole};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // Each family meets a row of a type it does not serve.
        const EntityPtr foreign = it.key().startsWith(QLatin1String("acu")) ? door
            : it.key().startsWith("card")                                   ? acu
                                                                            : user;
        // Controller columns meet a door, card columns a controller and door columns a user, so no
        // column sees a type it serves.
        for (int role : roles) {
            const QVariant value = it.value().first({int(foreign->getType()), foreign}, role);
            // The card type and function columns name what such a row lacks.
            if (role == Qt::DisplayRole && (it.key() == "cardType" || it.key() == "cardFunction")) {
                QCOMPARE(value.toString(),
                         it.key() == "cardType" ? QStringLiteral("No kind") : QStringLiteral("No function"));
                // The exception covers the display role alone; in the other roles these two
                // columns must be empty like the rest.
                continue;
            }
            // One function runs through many combinations, so the message names the column, the
            // role and the row type that failed.
            if (value.isValid())
                QFAIL(qPrintable(QStringLiteral("%1 answers role %2 for a %3 row")
                                     .arg(it.key())
                                     .arg(role)
                                     .arg(foreign->getTypeName())));
        }
    }
    // These two functions take the manager as an argument and are therefore not in the map, so
    // they are tried separately, on a user row.
    for (const auto& function :
         {client::DoorDelegates::profileColumnDelegate, client::DoorDelegates::profileValidToColumnDelegate})
        QVERIFY(!function(f.manager, {int(db::EntityType::User), user}, Qt::DisplayRole).isValid());
}

// The same eight asterisks stand for three cases: the viewer may not see the number, the number is
// zero, or the text is not a number as a whole, as with "12ab".
void TableColumnsTest::cardNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("mayView");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default format") << "1193046" << true << "0001193046";
    QTest::newRow("hidden without the privilege") << "1193046" << false << "********";
    QTest::newRow("number zero") << "0" << true << "********";
    QTest::newRow("not a number") << "12ab" << true << "********";
}

void TableColumnsTest::cardNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, mayView);
    QFETCH(QString, expected);
    // The context is shared between runs, so the privileges are cleared and the flag set anew for
    // each row before the column is asked.
    auth->privileges = {};
    auth->privileges.hasAllPrivileges_ = mayView;
    ColumnFixture f;
    auto card = f.make<db::Card>();
    card->setNumber(number);
    // Built from the shared settings, so the number follows the display format that initTestCase()
    // stored.
    const auto column = client::CardDelegates::cardNumber(settings, auth).first;
    QCOMPARE(column({int(db::EntityType::Card), card}, Qt::DisplayRole).toString(), expected);
    QVERIFY(!column({int(db::EntityType::Card), card}, client::SorterRole).isValid());
    // Leaves the privilege switched on for the functions that run after this one.
    auth->privileges.hasAllPrivileges_ = true;
}

// The fourth value is the plain profile name, used to find the expected id. It differs from the
// shown text in the fallback rows, where "(Controlled)" stands for the profile "Controlled".
void TableColumnsTest::doorProfile_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("profileText");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QString>("profileName");

    const QDateTime now = QDateTime::currentDateTime();
    // A fixed time of day three days ahead keeps the assignment in force whenever the test runs,
    // and gives an end text closing with "(17:30:59)".
    const QDateTime end(now.date().addDays(3), QTime(17, 30));
    // The returned profile is dropped on purpose: it has no relation to the door, and the column
    // has to find it through the manager.
    const auto withControlled = [](ColumnFixture& f) { profile(f, "Controlled", 2, true); };
    // The controlled profile is present here too, so the row also shows that an assignment in
    // force takes precedence over the fallback.
    QTest::newRow("assignment in force") << doorWith([=](ColumnFixture& f, db::Door& d) {
        withControlled(f);
        assign(d, profile(f, "Office hours", 5, false), now.addDays(-1), end);
    }) << "Office hours" << end.toString("yyyy.MM.dd. (hh:mm") + ":59)"
                                         << "Office hours";
    QTest::newRow("open-ended") << doorWith([=](ColumnFixture& f, db::Door& d) {
        withControlled(f);
        assign(d, profile(f, "Always", 5, false), now.addDays(-1), QDateTime());
    }) << "Always"
                                << "(unlimited)"
                                << "Always";
    // The assignment starts tomorrow. It must not count yet, and the fallback is shown as
    // "(Controlled)" with no end.
    QTest::newRow("not begun falls back to the controlled profile") << doorWith([=](ColumnFixture& f, db::Door& d) {
        withControlled(f);
        assign(d, profile(f, "Tomorrow", 5, false), now.addDays(1), QDateTime());
    }) << "(Controlled)"
                                                                    << "(unlimited)"
                                                                    << "Controlled";
    // This assignment ran out yesterday, so the door is back at the fallback although the relation
    // still exists.
    QTest::newRow("ended") << doorWith([=](ColumnFixture& f, db::Door& d) {
        withControlled(f);
        assign(d, profile(f, "Past", 5, false), now.addDays(-3), now.addDays(-1));
    }) << "(Controlled)"
                           << "(unlimited)"
                           << "Controlled";
    // The manager lacks the controlled profile: the cell says so instead of
    // throwing out of the model's data call.
    QTest::newRow("no controlled profile") << doorWith([](ColumnFixture&, db::Door&) {}) << "(Controlled)"
                                           << "(unlimited)" << QString();
}

void TableColumnsTest::doorProfile()
{
    QFETCH(Build, build);
    QFETCH(QString, profileText);
    QFETCH(QString, endText);
    QFETCH(QString, profileName);
    ColumnFixture f;
    const EntityPtr door = build(f);
    const client::AbstractEntityModel::InnerStructure row{int(db::EntityType::Door), door};
    QVariant text;
    // An exception would otherwise end the run without saying much; here it becomes an ordinary
    // failure carrying its message. This is the first call to the column, so a lookup that throws
    // is caught here.
    try {
        text = client::DoorDelegates::profileColumnDelegate(f.manager, row, Qt::DisplayRole);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    QCOMPARE(text.toString(), profileText);
    QCOMPARE(client::DoorDelegates::profileValidToColumnDelegate(f.manager, row, Qt::DisplayRole).toString(), endText);
    // The two id roles differ: EntityIdRole answers with the door of the row, ColumnEntityIdRole
    // with the profile shown in the cell.
    QCOMPARE(client::DoorDelegates::profileColumnDelegate(f.manager, row, client::EntityIdRole),
             QVariant(door->getId()));
    // The id is looked up by name, since made profiles get their ids from the fixture. For the row
    // without a controlled profile the name is empty, nothing matches, and 2 remains the expected
    // answer.
    int expectedId = 2;
    for (const auto& candidate : f.manager->getAll<db::DoorProfile>())
        if (candidate->getName() == profileName)
            expectedId = candidate->getId();
    QCOMPARE(client::DoorDelegates::profileColumnDelegate(f.manager, row, client::ColumnEntityIdRole),
             QVariant(expectedId));
}

// The tests build and draw icons, which needs a GUI application object.
QTEST_MAIN(TableColumnsTest)
#include "tst_TableColumns.moc"

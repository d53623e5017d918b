// How entities look in the entity lists: texts, icon paths, greyed rows and
// sort keys by entity type.

#include "FakeAlertsManager.h"

#include "models/EntityListModel.h"
#include "models/PseudoEntity.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/Scenario.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"

#include <QFont>
#include <QIcon>
#include <QtTest>

#include "sarvik/common/EntitySignalProxy.h"

using sarvik::client::AbstractEntityModel;
using sarvik::client::PseudoEntity;
using sarvik::db::EntityType;
using EntityPtr = std::shared_ptr<sarvik::db::Entity>;
namespace db = sarvik::db;

namespace {

// Open alarms on the doors the test names.
class AlertsOnDoors : public FakeAlertsManager
{
public:
    // Looks at the id alone, so a test can raise alerts for a door by number before or after
    // creating it.
    bool hasAlertsOnDoor(int doorId) override { return doors.contains(doorId); }
    QSet<int> doors;
};

// Builds an entity with an id and, where the type has one, a name. The branches are chosen at
// compile time because the setters differ: a user takes a display name, while for a card or a
// reader the name argument is dropped without notice.
template <typename T>
std::shared_ptr<T> make(int id, const QString& name = QString())
{
    auto entity = std::make_shared<T>();
    entity->setId(id);
    if constexpr (std::is_same_v<T, db::User>)
        entity->setDisplayName(name);
    else if constexpr (!std::is_same_v<T, db::Card> && !std::is_same_v<T, db::Reader>)
        entity->setName(name);
    return entity;
}

// Marks the given entity itself as deleted by ending its validity now; no copy is made, so any
// other pointer to it sees the change. The result is widened to EntityPtr to fit the test table's
// column.
EntityPtr deleted(std::shared_ptr<db::HistoricEntity> entity)
{
    entity->setHistoricValidTo(QDateTime::currentDateTime());
    return entity;
}

EntityPtr door(int id, db::DoorKind kind, bool isDeleted = false)
{
    auto made = make<db::Door>(id, "Front");
    made->setKind(kind);
    return isDeleted ? deleted(made) : made;
}

// Readers get their text through the derived name, since make() sets none for them. The role comes
// in as a plain number: -1 is an exit reader, 1 an entrance reader, and 0 stands for neither.
EntityPtr reader(int role)
{
    auto made = make<db::Reader>(3);
    made->setRole(db::ReaderRole(role));
    made->setDerivedName("Lobby in");
    return made;
}

QString image(const char* name)
{
    return QStringLiteral(":/images/common-icons/%1.png").arg(name);
}

} // namespace

class EntityDisplayTextsTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<AlertsOnDoors> alerts;

    // Asks the shared static function directly, without a model, always passing the entity's own
    // type. The alerts manager is lent as a raw pointer, so the fixture keeps it alive through its
    // shared pointer.
    QVariant shown(const EntityPtr& entity, int role)
    {
        return AbstractEntityModel::dataByEntity(entity, entity->getType(), role, alerts.get());
    }

private slots:
    void initTestCase() { alerts = std::make_shared<AlertsOnDoors>(); }
    // QtTest runs init() before each data row but after the _data function, so door ids put into
    // the set while building the table would be gone again. Tests therefore fill the set in their
    // own body.
    void init() { alerts->doors.clear(); }

    void textsAndIcons_data()
    {
        QTest::addColumn<EntityPtr>("entity");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        auto disabled = make<db::Scenario>(1, "Lift");
        disabled->setIsDisabled(true);
        // Id 2 and code 7 differ on purpose of the check: the expected text "7 : Break" can only
        // come from the code.
        auto code = make<db::ActivityCode>(2, "Break");
        code->setCode(7);
        auto guestType = make<db::GuestType>(3, "Visitor");
        guestType->setIsBuiltIn(true);
        auto builtInProfile = make<db::TimeProfile>(4, "Always");
        builtInProfile->setIsBuiltIn(true);
        auto protectedZone = make<db::AccessZone>(5, "Vault");
        protectedZone->setIsProtected(true);
        const int display = Qt::DisplayRole;
        const int path = sarvik::client::IconPathRole;

        QTest::newRow("user") << EntityPtr(make<db::User>(1, "Ann")) << display << QVariant("Ann");
        // The deleted mark stands before the name for users and readers but after it for doors, as
        // the next two rows show.
        QTest::newRow("deleted user") << deleted(make<db::User>(1, "Ann")) << display << QVariant("[Deleted] Ann");
        QTest::newRow("deleted door") << door(1, db::DoorKind::Door, true) << display << QVariant("Front [Deleted]");
        // reader() returns the base pointer, while deleted() wants a historic entity. The static
        // cast holds because reader() always builds a db::Reader.
        QTest::newRow("deleted reader") << deleted(std::static_pointer_cast<db::Reader>(reader(0))) << display
                                        << QVariant("[Deleted] Lobby in");
        QTest::newRow("disabled scenario") << EntityPtr(disabled) << display << QVariant("Lift (Disabled)");
        QTest::newRow("activity code") << EntityPtr(code) << display << QVariant("7 : Break");
        // Built-in entries are shown in brackets; this row and the next cover the two types that
        // are marked built-in here.
        QTest::newRow("built-in guest type") << EntityPtr(guestType) << display << QVariant("(Visitor)");
        QTest::newRow("built-in time profile") << EntityPtr(builtInProfile) << display << QVariant("(Always)");
        QTest::newRow("door profile") << EntityPtr(make<db::DoorProfile>(6, "Night")) << display << QVariant("Night");
        QTest::newRow("department") << EntityPtr(make<db::Department>(7, "Sales")) << display << QVariant("Sales");
        QTest::newRow("pseudo") << EntityPtr(PseudoEntity::create(-1, "All", ":/x.svg", true, 0)) << display
                                << QVariant("All");
        // A type without a display text does not give an empty cell but this message, so it is
        // visible in the list.
        QTest::newRow("card") << EntityPtr(make<db::Card>(8)) << display
                              << QVariant("Entity type not handled in AbstractEntityModel!");

        // The test body raises alerts on door 41 only. Door 40 therefore gets the blue picture,
        // and the doors with id 41 below get the red one of their kind.
        QTest::newRow("barrier without alerts")
            << door(40, db::DoorKind::Barrier) << path << QVariant(image("blue-barrier"));
        QTest::newRow("barrier with alerts")
            << door(41, db::DoorKind::Barrier) << path << QVariant(image("red-barrier"));
        QTest::newRow("gate with alerts") << door(41, db::DoorKind::Gate) << path << QVariant(image("red-gate"));
        QTest::newRow("exit reader") << reader(-1) << path << QVariant(image("blue-reader-exit"));
        QTest::newRow("entrance reader") << reader(1) << path << QVariant(image("blue-reader-entrance"));
        QTest::newRow("other reader") << reader(0) << path << QVariant(image("blue-reader"));
        QTest::newRow("protected zone") << EntityPtr(protectedZone) << path
                                        << QVariant(image("blue-location_protected"));
        // A pseudo entity brings its own icon path, which is handed back unchanged.
        QTest::newRow("pseudo icon") << EntityPtr(PseudoEntity::create(-1, "All", ":/x.svg", true, 0)) << path
                                     << QVariant(":/x.svg");
        QTest::newRow("day type") << EntityPtr(make<db::DayType>(9, "Bridge day")) << path
                                  << QVariant(":/images/calendar/day-type.svg");
        // No path means an invalid variant, not an empty string. QCOMPARE tells the two apart, so
        // returning "" would fail these rows.
        QTest::newRow("time profile has none") << EntityPtr(builtInProfile) << path << QVariant();
        QTest::newRow("card has none") << EntityPtr(make<db::Card>(8)) << path << QVariant();
        QTest::newRow("card has no decoration")
            << EntityPtr(make<db::Card>(8)) << int(Qt::DecorationRole) << QVariant();
    }
    void textsAndIcons()
    {
        QFETCH(EntityPtr, entity);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        // Set for every row, including those that are not doors, where it has no effect on the
        // expected value.
        alerts->doors = {41};
        QCOMPARE(shown(entity, role), expected);
        // Background and edit data belong to no entity.
        QVERIFY(!shown(entity, Qt::BackgroundRole).isValid());
        QVERIFY(!shown(entity, Qt::EditRole).isValid());
    }

    void doorIconFollowsItsAlerts()
    {
        // The same door object is asked twice with only the alerts changing in between, so the
        // picture has to be worked out at each request and cannot be kept with the entity.
        const auto barrier = door(9, db::DoorKind::Barrier);
        alerts->doors = {9};
        QCOMPARE(shown(barrier, sarvik::client::IconPathRole), QVariant(image("red-barrier")));
        alerts->doors.clear();
        QCOMPARE(shown(barrier, sarvik::client::IconPathRole), QVariant(image("blue-barrier")));
    }

    // A list shows the alerts of the manager its page set on it, none before.
    void aListShowsTheAlertsOfItsManager()
    {
        // An empty entity manager pointer is enough here, because the door is handed to the list
        // directly.
        sarvik::client::EntityListModel model(std::shared_ptr<sarvik::client::EntityManager>{});
        model.addNonTypedEntity(door(9, db::DoorKind::Gate), false);
        alerts->doors = {9};
        // Reads the cell anew at each call, so the two comparisons see the state before and after
        // the manager is set.
        const auto iconPath = [&] { return model.index(0, 0).data(sarvik::client::IconPathRole); };
        // The fake already reports an alert on door 9, but the list does not know the fake yet and
        // shows the quiet picture.
        QCOMPARE(iconPath(), QVariant(image("blue-gate")));
        model.setAlertsManager(alerts);
        QCOMPARE(iconPath(), QVariant(image("red-gate")));
    }

    // The calendar picture of a day type is one of ours, so the row shows it.
    void dayTypeDecorationIsDrawn()
    {
        const auto dayType = make<db::DayType>(9, "Bridge day");
        // A path starting with ":/" is looked up in the compiled-in resources, so this fails if
        // the picture is renamed or not linked into the test program.
        QVERIFY(QFile::exists(shown(dayType, sarvik::client::IconPathRole).toString()));
        QVERIFY(!shown(dayType, Qt::DecorationRole).value<QIcon>().isNull());
    }

    void timeProfileDecorationIsAnEmptyIcon()
    {
        // A time profile answers with a valid variant that holds a null icon. That differs from
        // the card in the table above, whose decoration is an invalid variant, so code testing
        // only isValid() would treat the two differently.
        const QVariant decoration = shown(make<db::TimeProfile>(1, "Day"), Qt::DecorationRole);
        QVERIFY(decoration.canConvert<QIcon>());
        QVERIFY(decoration.value<QIcon>().isNull());
    }

    void deletedAndDisabledRowsAreGreyItalics_data()
    {
        QTest::addColumn<EntityPtr>("entity");
        QTest::addColumn<bool>("greyed");
        auto disabled = make<db::Scenario>(1, "Lift");
        disabled->setIsDisabled(true);
        QTest::newRow("deleted user") << deleted(make<db::User>(1, "Ann")) << true;
        QTest::newRow("deleted door") << door(1, db::DoorKind::Door, true) << true;
        QTest::newRow("disabled scenario") << EntityPtr(disabled) << true;
        QTest::newRow("scenario") << EntityPtr(make<db::Scenario>(2, "Fire")) << false;
        QTest::newRow("user") << EntityPtr(make<db::User>(1, "Ann")) << false;
    }
    void deletedAndDisabledRowsAreGreyItalics()
    {
        QFETCH(EntityPtr, entity);
        QFETCH(bool, greyed);
        const QVariant font = shown(entity, Qt::FontRole);
        const QVariant colour = shown(entity, Qt::ForegroundRole);
        // Ordinary rows must give invalid variants for both roles, which leaves the view's own
        // font and colour in force. Returning a default QFont or QColor instead would fail this
        // check.
        QCOMPARE(font.isValid(), greyed);
        QCOMPARE(colour.isValid(), greyed);
        if (greyed) {
            QVERIFY(font.value<QFont>().italic());
            QCOMPARE(colour.value<QColor>(), QColor(128, 128, 128, 255));
        }
    }

    // Codes sort as numbers, pseudo rows first, deleted users last.
    void sortKeysOrderTheList()
    {
        sarvik::client::EntityListModel model(std::shared_ptr<sarvik::client::EntityManager>{});
        // Added out of order and with different digit counts: compared as plain text, "100" would
        // come before "12" and "12" before "7".
        for (int value : {12, 7, 100}) {
            auto code = make<db::ActivityCode>(value, "Code");
            code->setCode(value);
            model.addNonTypedEntity(code, true);
        }
        // By name alone Aaron would come before Zed, so his last place can only come from being
        // deleted. The pseudo row is added last for the same reason: its first place owes nothing
        // to insertion order.
        model.addNonTypedEntity(deleted(make<db::User>(1, "Aaron")), true);
        model.addNonTypedEntity(make<db::User>(2, "Zed"), true);
        model.addNonTypedEntity(PseudoEntity::create(-1, "Zero", 0), true);
        QStringList order;
        for (int row = 0; row < model.rowCount(); ++row)
            order << model.index(row, 0).data().toString();
        QCOMPARE(order, (QStringList{"Zero", "7 : Code", "12 : Code", "100 : Code", "Zed", "[Deleted] Aaron"}));
        // The key has a leading space that the shown text lacks. A space sorts before digits and
        // letters, which puts "Zero" ahead of "7 : Code".
        QCOMPARE(shown(PseudoEntity::create(-1, "Zero", 0), sarvik::client::SorterRole), QVariant(" Zero"));
    }
};

QTEST_MAIN(EntityDisplayTextsTest)
#include "tst_EntityDisplayTexts.moc"

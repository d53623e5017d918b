// The entity list's order, constraints, look-ups, roles, signalling and the
// service signals it follows without an entity manager.

#include "FakeEntityService.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityListModel.h"
#include "models/PseudoEntity.h"

#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include "sarvik/common/EntitySignalProxy.h"

using namespace sarvik::client;
using sarvik::db::EntityType;
using sarvik::db::User;
using EntityPtr = std::shared_ptr<sarvik::db::Entity>;

namespace {

// Every call makes a new object, so user(1, "Ann") written twice gives two entities with equal
// type and id but different addresses. The uniqueness and pointer look-up tests rely on that.
std::shared_ptr<User> user(int id, const QString& name)
{
    auto entity = std::make_shared<User>();
    entity->setId(id);
    entity->setDisplayName(name);
    return entity;
}

// Sets the id alone and returns the concrete type, so a test can still call that type's setters
// before the pointer is converted to EntityPtr.
template <typename T>
std::shared_ptr<T> entity(int id)
{
    auto made = std::make_shared<T>();
    made->setId(id);
    return made;
}

// Reads the display role, the default of data(), from top to bottom, so one comparison checks row
// count, order and text together.
QStringList texts(const QAbstractItemModel& model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, 0).data().toString();
    return shown;
}

// A service that answers getMany from what the test puts in and has a
// persisted and an updated signal object per type.
class SignallingService : public FakeEntityService
{
public:
    // The type and the query method are ignored: the predicate alone picks the result. A test can
    // therefore see whether the model's predicate narrows to the ids that were signalled.
    EntityList getMany(EntityType, sarvik::common::Predicate predicate, sarvik::common::EntityQueryMethod) override
    {
        EntityList matching;
        // The range expression is evaluated before the loop variable comes into scope, so
        // qAsConst(stored) names the member and not the variable of the same name.
        for (const auto& stored : qAsConst(stored))
            if (predicate.isSatisfiedBy(*stored))
                matching << stored;
        return matching;
    }
    // Both getters ignore the type and hand out one shared object each, so an emit on it reaches
    // whatever the model connected, for whichever type.
    std::shared_ptr<sarvik::common::IDSignalProxy> persistedSignal(EntityType) override { return persisted; }
    std::shared_ptr<sarvik::common::IDSignalProxy> updatedSignal(EntityType) override { return updated; }

    EntityList stored;
    // Created together with the service, so the signal objects exist before a model asks for them
    // and a test can emit on the same instance the model got.
    std::shared_ptr<sarvik::common::IDSignalProxy> persisted = std::make_shared<sarvik::common::IDSignalProxy>();
    std::shared_ptr<sarvik::common::IDSignalProxy> updated = std::make_shared<sarvik::common::IDSignalProxy>();
};

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, init and the _data slot.
// Tests share only the manager, and that is replaced before each of them.
class EntityListModelTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<EntityManager> manager;

private slots:
    // QSignalSpy looks up the argument types when it is constructed. Without these registrations
    // the spies on layoutChanged could not record their arguments, so this has to run before the
    // first spy is made.
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }
    // Runs before every test function and every data row, so entities added to the manager by one
    // test are not seen by the next.
    void init() { manager = std::make_shared<EntityManager>(); }

    // The expected order is pseudo entities, then the department (type 23), then the users (type
    // 63), and by text within a type.
    void ordersByTypeThenSortKey()
    {
        EntityListModel model(manager);
        auto deleted = user(5, "Aaron");
        // The historic end date is what makes the shown text "[Deleted] Aaron". It is set before
        // the add, so the row enters with its final text, and it is expected after both Mias
        // although "Aaron" alone would come before "Ann".
        deleted->setHistoricValidTo(QDateTime::currentDateTime());
        auto sales = entity<sarvik::db::Department>(2);
        sales->setName("Sales");
        const auto firstMia = user(1, "Mia");
        const auto secondMia = user(4, "Mia");
        // The entities go in out of order, so the expected list can only come from the model's
        // sorting. Ids do not decide between the pseudo entities: "All" has -3 and "Any" has -4,
        // yet "All" is first.
        for (const EntityPtr& added : QList<EntityPtr>{firstMia, sales, deleted, PseudoEntity::create(-3, "All", 0),
                                                       user(3, "Ann"), secondMia, PseudoEntity::create(-4, "Any", 0)})
            QVERIFY(model.addNonTypedEntity(added, true));

        QCOMPARE(texts(model), (QStringList{"All", "Any", "Sales", "Ann", "Mia", "Mia", "[Deleted] Aaron"}));
        // The two Mias show the same text, so the objects are compared: id 1, added first, has to
        // be in row 4 and id 4 in row 5.
        QCOMPARE(model.getEntity(model.index(4, 0)), EntityPtr(firstMia));
        QCOMPARE(model.getEntity(model.index(5, 0)), EntityPtr(secondMia));
        // A plain reversal would put "[Deleted] Aaron" on top. The pseudo entity has to stay first
        // in descending order too.
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(texts(model).first(), QStringLiteral("All"));
    }

    // The first column holds only a name, which the test function turns into a predicate. Several
    // entities are shared between rows, so the test must not change them.
    void constraintsDecideWhatEnters_data()
    {
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<EntityPtr>("added");
        QTest::addColumn<bool>("stored");
        auto guest = user(1, "Guest");
        guest->setIsGuest(true);
        auto builtIn = entity<sarvik::db::DoorProfile>(2);
        builtIn->setIsBuiltIn(true);
        // Kind 0 is the case validReader refuses; the entrance reader with kind 1 is its accepted
        // counterpart.
        auto noKind = entity<sarvik::db::Reader>(3);
        noKind->setKind(sarvik::db::ReaderKind(0));
        // This reader and the entrance reader below have the same kind and differ in role, -1
        // against 1, so it is the role that makes noExit refuse one and accept the other.
        auto exitReader = entity<sarvik::db::Reader>(4);
        exitReader->setKind(sarvik::db::ReaderKind(1));
        exitReader->setRole(sarvik::db::ReaderRole(-1));
        auto entrance = entity<sarvik::db::Reader>(5);
        entrance->setKind(sarvik::db::ReaderKind(1));
        entrance->setRole(sarvik::db::ReaderRole(1));

        // The explicit EntityPtr conversions are required: operator<< deduces the type of its
        // argument, and Qt Test rejects a value whose type differs from that of the column.
        QTest::newRow("types: user refused") << "types" << EntityPtr(user(9, "Ann")) << false;
        QTest::newRow("types: card") << "types" << EntityPtr(entity<sarvik::db::Card>(9)) << true;
        // The pseudo entity gets in through the list {19, 192} with true as second argument, while
        // a user, type 63, is refused by the same predicate.
        QTest::newRow("types: pseudo") << "types" << EntityPtr(PseudoEntity::create("All")) << true;
        QTest::newRow("exclude: user refused") << "exclude" << EntityPtr(user(9, "Ann")) << false;
        QTest::newRow("exclude: card") << "exclude" << EntityPtr(entity<sarvik::db::Card>(9)) << true;
        QTest::newRow("not guest: guest refused") << "notGuest" << EntityPtr(guest) << false;
        QTest::newRow("not guest: user") << "notGuest" << EntityPtr(user(9, "Ann")) << true;
        // A constraint about one type has to let other types through: the door profile passes
        // notGuest here and noExit in the last row.
        QTest::newRow("not guest: other type") << "notGuest" << EntityPtr(builtIn) << true;
        QTest::newRow("built-in profile refused") << "noBuiltIn" << EntityPtr(builtIn) << false;
        QTest::newRow("profile") << "noBuiltIn" << EntityPtr(entity<sarvik::db::DoorProfile>(8)) << true;
        QTest::newRow("reader without kind refused") << "validReader" << EntityPtr(noKind) << false;
        QTest::newRow("reader with kind") << "validReader" << EntityPtr(entrance) << true;
        QTest::newRow("exit reader refused") << "noExit" << EntityPtr(exitReader) << false;
        QTest::newRow("entrance reader") << "noExit" << EntityPtr(entrance) << true;
        QTest::newRow("no exit: door profile") << "noExit" << EntityPtr(builtIn) << true;
    }
    void constraintsDecideWhatEnters()
    {
        QFETCH(QString, constraint);
        QFETCH(EntityPtr, added);
        QFETCH(bool, stored);
        // The keys must match the names in the data table exactly, since QMap::value returns a
        // default-constructed predicate for an unknown name instead of failing.
        const QMap<QString, AbstractEntityModel::ConstraintPredicate> predicates{
            {"types", AbstractEntityModel::typeConstraint({19, 192}, true)},
            {"exclude", AbstractEntityModel::excludeTypeConstraint({63})},
            {"notGuest", AbstractEntityModel::getUserNotGuestConstraint()},
            {"noBuiltIn", AbstractEntityModel::getBuiltinDoorProfileConstraint()},
            {"validReader", AbstractEntityModel::getValidReaderConstraint()},
            {"noExit", AbstractEntityModel::getNonExtiReadersConstraint()},
        };
        EntityListModel model(manager);
        model.addConstraint(predicates.value(constraint), 3);
        // The return value and the row count are checked together, so a refused entity has to
        // report false and also leave no row behind.
        QCOMPARE(model.addNonTypedEntity(added, true), stored);
        QCOMPARE(model.rowCount(), stored ? 1 : 0);
    }

    // An empty list means that no type is allowed, not that the types are unrestricted.
    void emptyTypeListAcceptsNothing()
    {
        EntityListModel model(manager);
        model.addConstraint(AbstractEntityModel::typeConstraint({}, false), 3);
        QVERIFY(!model.addNonTypedEntity(user(1, "Ann"), true));
    }

    void uniquenessCanBeLifted()
    {
        EntityListModel model(manager);
        // Set twice on purpose: the single setIsUnique(false) further down has to lift it, so the
        // calls must not be counted.
        model.setIsUnique(true);
        model.setIsUnique(true);
        QVERIFY(model.addNonTypedEntity(user(1, "Ann"), true));
        // Another object with another name but the same type and id is refused, so type and id
        // make the identity here, not the address or the text.
        QVERIFY(!model.addNonTypedEntity(user(1, "Ann again"), true));
        QVERIFY(model.addNonTypedEntity(user(2, "Bob"), true));

        model.setIsUnique(false);
        QVERIFY(model.addNonTypedEntity(user(1, "Ann again"), true));
        QCOMPARE(model.rowCount(), 3);
        // With duplicates the first row answers.
        QCOMPARE(model.findEntity(63, 1).data().toString(), QStringLiteral("Ann"));
    }

    // The model gets its rows through the manager; the test does not add to the model itself.
    void updateThatFailsAConstraintDropsTheRow()
    {
        EntityListModel model(manager);
        model.addConstraint(AbstractEntityModel::getUserNotGuestConstraint(), 3);
        const auto ann = user(1, "Ann");
        manager->add(63, ann);
        manager->add(63, user(2, "Bob"));
        QCOMPARE(model.rowCount(), 2);
        // The setter is called on the very object the manager was given, and nothing else is
        // called before the check. The change therefore has to reach the model, be tested against
        // the constraint and drop the row within this call.
        ann->setIsGuest(true);
        QCOMPARE(texts(model), QStringList{"Bob"});
    }

    // A department's change refreshes the users that depend on it, even
    // when the model does not list the department or most dependents.
    void refreshReachesEveryHeldDependent()
    {
        EntityListModel model(manager);
        // Keeps the department out of the rows, so a change to it can only show up through its
        // dependents. The manager holds two entities while the model lists one.
        model.addConstraint(AbstractEntityModel::typeConstraint({63}, false), 3);
        auto department = entity<sarvik::db::Department>(7);
        manager->add(23, department);
        const auto held = user(1, "Ann");
        manager->add(63, held);
        // These fifty users, ids 100 to 149, are never given to the manager, so the model has no
        // row for them and has to pass over them.
        QList<EntityPtr> strangers;
        for (int id = 100; id < 150; ++id)
            strangers << user(id, "Stranger");
        // The department yields 51 dependents, the held user and the fifty strangers, and any
        // other entity leads back to the department. The refresh has to end in spite of this
        // cycle. The captures are copies, so the function keeps the entities alive for as long as
        // the model keeps it.
        model.setEntityUpdateDependencies([department, held, strangers](EntityPtr changed) {
            QSet<EntityPtr> dependents;
            if (changed == department) {
                dependents << held;
                for (const auto& stranger : strangers)
                    dependents << stranger;
            } else {
                dependents << department; // back to where it started
            }
            return dependents;
        });
        QCOMPARE(model.rowCount(), 1);
        // Created after the set-up, so that only signals caused by the rename are counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        department->setName("Renamed");
        // Exactly one signal: none for the strangers, and no second one for the held user by way
        // of the cycle.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>(), model.findEntity(63, 1));
    }

    void removeRowsRemovesTheRowsAsked()
    {
        EntityListModel model(manager);
        for (int id = 1; id <= 5; ++id)
            manager->add(63, user(id, QString("User %1").arg(id)));
        // Users 1 to 5 are in rows 0 to 4. Two rows from row 4 would need a row 5, so the call is
        // refused as a whole; the final list shows that row 4 was kept.
        QVERIFY(!model.removeRows(4, 2));
        // Three rows from row 1 are rows 1, 2 and 3, that is users 2, 3 and 4.
        QVERIFY(model.removeRows(1, 3));
        QCOMPARE(texts(model), (QStringList{"User 1", "User 5"}));
    }

    void indexesOutsideTheRowsAnswerNothing()
    {
        EntityListModel model(manager);
        for (int id = 1; id <= 3; ++id)
            manager->add(63, user(id, QString("User %1").arg(id)));
        // Six rows against the model's three: row 5 is valid in its own model but past the end
        // here, so code that used the row number without checking the index's model would read
        // outside the list.
        QStringListModel other(QStringList{"a", "b", "c", "d", "e", "f"});
        const QModelIndex foreign = other.index(5, 0);
        QVERIFY(!model.index(3, 0).isValid());
        QVERIFY(!model.index(0, 1).isValid());
        QVERIFY(!model.index(-1, 0).isValid());
        // The list is flat, so a valid row has no children.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QVERIFY(!model.data(foreign).isValid());
        QVERIFY(!model.getEntity(foreign));
        // The answer for no entity is -1 because 0 is a real type, the one the ACU is added under
        // below.
        QCOMPARE(model.getEntityType(QModelIndex()), -1);
        QCOMPARE(model.getEntityType(foreign), -1);

        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        // A foreign index has to be ignored without any signal, as views would otherwise react to
        // a change that did not take place.
        model.removeRow(foreign);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(removed.count() + layout.count(), 0);
    }

    void answersItsRoles()
    {
        EntityListModel model(manager);
        auto acu = entity<sarvik::db::ACU>(4);
        acu->setName("Main");
        acu->setComment("By the stairs");
        manager->add(63, user(12, "Ann"));
        manager->add(0, acu);
        // Fetched after both adds, since a plain QModelIndex is not adjusted when rows move and
        // the ACU, type 0, sorts in front of the user.
        const QModelIndex ann = model.findEntity(63, 12);
        QCOMPARE(ann.data(EntityIdRole), QVariant(12));
        QCOMPARE(ann.data(EntityTypeRole), QVariant(63));
        QCOMPARE(ann.data(EntityIdTextRole), QVariant("12"));
        // The key joins type and id: type 63 and id 12 give "63-12x".
        QCOMPARE(ann.data(EntityKeyRole), QVariant("63-12x"));
        QCOMPARE(ann.data(Qt::SizeHintRole), QVariant(QSize(200, 34)));
        QVERIFY(!ann.data(CommentRole).isValid());
        QCOMPARE(model.findEntity(0, 4).data(CommentRole), QVariant("By the stairs"));

        // An invalid QVariant from the delegate means "not handled", and the model then answers
        // itself. The display text becomes "#12", while the id and the size hint stay as they
        // were.
        model.setListDisplayDelegate([](EntityPtr shown, int role) {
            return role == Qt::DisplayRole ? QVariant(QString("#%1").arg(shown->getId())) : QVariant();
        });
        QCOMPARE(ann.data(), QVariant("#12"));
        QCOMPARE(ann.data(EntityIdRole), QVariant(12));
        QCOMPARE(ann.data(Qt::SizeHintRole), QVariant(QSize(200, 34)));
    }

    void roleDelegatesAreExclusive()
    {
        EntityListModel model(manager);
        manager->add(63, user(1, "Ann"));
        // The delegate is given the row's structure, so the type 63 it was stored under turns into
        // "icon-63".
        model.addRoleDelegate(IconPathRole, [](const QModelIndex&, const AbstractEntityModel::InnerStructure& row) {
            return QVariant(QString("icon-%1").arg(row.type));
        });
        QCOMPARE(model.index(0, 0).data(IconPathRole), QVariant("icon-63"));
        // 259 is the value of IconPathRole, so the role is already taken. The second delegate is
        // empty, yet it is the occupied role that has to raise the error.
        QVERIFY_EXCEPTION_THROWN(model.addRoleDelegate(259, {}), std::runtime_error);
        // The macro above checks only the exception's type; this second attempt checks its
        // message.
        try {
            model.addRoleDelegate(259, {});
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString(error.what()), QStringLiteral("AbstractEntityModel: Delegate already assigned to role!"));
        }
        QCOMPARE(model.index(0, 0).data(IconPathRole), QVariant("icon-63"));
        // Clearing frees the role, so the same number can be assigned again and the new delegate
        // answers.
        model.clearRoleDelegates();
        model.addRoleDelegate(
            259, [](const QModelIndex&, const AbstractEntityModel::InnerStructure&) { return QVariant("second"); });
        QCOMPARE(model.index(0, 0).data(IconPathRole), QVariant("second"));
    }

    void silentPeriodsAreOneReset()
    {
        EntityListModel model(manager);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy added(model.getSignalProxy(), &EntityModelSignalProxy::entityAdded);

        model.setSignalingEnabled(false);
        // The add, the layout change and the forced reset all fall into the silent period and must
        // not emit anything.
        manager->add(63, user(1, "Ann"));
        model.fullLayoutChanged();
        model.forceResetModel();
        QCOMPARE(inserted.count() + layout.count() + added.count() + resets.count(), 0);
        // Enabling the signals makes up for everything that was held back with a single reset,
        // however many changes there were.
        model.setSignalingEnabled(true);
        QCOMPARE(resets.count(), 1);

        // Mass changes do not nest: after two begins the first end already restores signalling and
        // emits the reset, and the second end has nothing left to do.
        model.beginMassChange();
        model.beginMassChange();
        manager->add(63, user(2, "Bob"));
        model.endMassChange();
        QVERIFY(model.isSignalingEnabled());
        QCOMPARE(resets.count(), 2);
        model.endMassChange();
        QCOMPARE(resets.count(), 2);

        manager->add(63, user(3, "Cid"));
        // Only Cid's row is counted, as Ann and Bob were added during silent periods and were
        // covered by the resets.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.first().at(0).value<QModelIndex>(), model.findEntity(63, 3));

        EntityListModel empty(manager);
        QSignalSpy emptyResets(&empty, &QAbstractItemModel::modelReset);
        empty.forceResetModel();
        QCOMPARE(emptyResets.count(), 1);
    }

    void functionalityBits()
    {
        EntityListModel model(manager);
        QVERIFY(model.isEnabled(AbstractEntityModel::SortAfterAdd));
        // Each bit stands alone: clearing SortAfterAdd leaves FollowServiceUpdated set.
        model.disableFunctionality(AbstractEntityModel::SortAfterAdd);
        QVERIFY(!model.isEnabled(AbstractEntityModel::SortAfterAdd));
        QVERIFY(model.isEnabled(AbstractEntityModel::FollowServiceUpdated));
        model.enableFunctionality(AbstractEntityModel::SortAfterAdd);
        QVERIFY(model.isEnabled(AbstractEntityModel::SortAfterAdd));
        // Replaces the whole set of bits, so those not touched before are cleared as well.
        model.setFlags(0);
        QVERIFY(!model.isEnabled(AbstractEntityModel::FollowServicePersisted));
    }

    void lookUpsAndIteration()
    {
        EntityListModel model(manager);
        QVERIFY(model.begin() == model.end());
        QVERIFY(!model.findEntity(63, 1).isValid());
        const auto ann = user(1, "Ann");
        manager->add(63, ann);
        manager->add(63, user(2, "Bob"));
        QCOMPARE(model.findEntityByPointer(qint64(ann.get())), model.index(0, 0));
        // The temporary has the same id and name as Ann but another address, so this look-up goes
        // by object identity alone.
        QVERIFY(!model.findEntityByPointer(qint64(user(1, "Ann").get())).isValid());
        QVERIFY(model.isContainsEntity(63, 2));
        // Id 2 exists, but as a user. A look-up needs type and id together.
        QVERIFY(!model.isContainsEntity(23, 2));
        QStringList walked;
        for (auto it = model.begin(); it != model.end(); ++it)
            walked << std::static_pointer_cast<User>((*it).entity)->getDisplayName();
        QCOMPARE(walked, (QStringList{"Ann", "Bob"}));

        // The given flags are added to selectable and enabled and do not replace them.
        model.setQtFlags(Qt::ItemIsDragEnabled);
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsDragEnabled | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        model.clearModel();
        QCOMPARE(model.rowCount(), 0);
    }

    // Without a manager the model follows the service's signals, connected
    // once per type however many entities are added.
    void serviceModeFollowsServiceSignals()
    {
        const auto service = std::make_shared<SignallingService>();
        // The conversion to IEntityService selects the constructor for service mode. The braces
        // matter: with parentheses this line would declare a function taking a parameter named
        // service.
        EntityListModel model{std::shared_ptr<sarvik::common::IEntityService>(service)};
        const auto ann = user(1, "Ann");
        QVERIFY(model.addEntity<User>(ann, true));
        model.addEntities<User>({user(2, "Bob")});
        // Both users are in the service but not in the model. The signal names only id 7, so "Not
        // persisted" has to stay out.
        service->stored << user(7, "Eve") << user(8, "Not persisted");

        service->persisted->emitDirectSignal({7}, nullptr);
        QCOMPARE(texts(model), (QStringList{"Ann", "Bob", "Eve"}));

        // The spy is in place before the rename, so the setter and the service signal together may
        // cause one dataChanged only. A connection for each added user would give more.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        ann->setDisplayName("Zoe");
        service->updated->emitDirectSignal({1}, nullptr);
        QCOMPARE(changed.count(), 1);
        // With the new name the row moves from first to last, so an update signal also has to
        // re-sort.
        QCOMPARE(texts(model), (QStringList{"Bob", "Eve", "Zoe"}));

        EntityListModel quiet{std::shared_ptr<sarvik::common::IEntityService>(service)};
        // Switched off before the first add, the step at which the model starts to follow a type.
        // The same signal then leaves the row count at 1.
        quiet.disableFunctionality(AbstractEntityModel::FollowServicePersisted);
        quiet.addEntity<User>(user(3, "Cid"), true);
        service->persisted->emitDirectSignal({7}, nullptr);
        QCOMPARE(quiet.rowCount(), 1);
    }
};

// Generates main(), which creates the application object and runs the slots. The .moc file has to
// be included because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(EntityListModelTest)
#include "tst_EntityListModel.moc"

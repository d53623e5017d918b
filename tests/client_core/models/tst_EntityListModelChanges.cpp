// An entity list with a sorting proxy in front follows the entity manager
// through adds, updates, removals, persists and mass changes; after every
// step it equals a list rebuilt from scratch, and no proxy or persistent
// index is left pointing at another entity.

#include "entitymanager/EntityManager.h"
#include "models/EntityListModel.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

using sarvik::client::AbstractEntityModel;
using sarvik::client::EntityListModel;
using sarvik::client::EntityManager;
using sarvik::db::Department;
using sarvik::db::EntityType;
using sarvik::db::User;
using EntityPtr = std::shared_ptr<sarvik::db::Entity>;

namespace {

// Puts the entity key in front of the text, as in "63-1x Ann", so that two entities with the same
// name, or one entity with an outdated text, still make a difference.
QStringList rowsOf(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows << index.data(sarvik::client::EntityKeyRole).toString() + ' ' + index.data().toString();
    }
    return rows;
}

// Any kind other than 'd' becomes a user. The type is erased on return, so callers need typeOf to
// tell which one they hold.
EntityPtr makeEntity(QChar kind, int id, const QString& name)
{
    if (kind == 'd') {
        auto department = std::make_shared<Department>();
        department->setId(id);
        department->setName(name);
        return department;
    }
    auto user = std::make_shared<User>();
    user->setId(id);
    user->setDisplayName(name);
    return user;
}

// Has to make the same choice as makeEntity: the manager files the object under this type, and the
// static casts in apply rely on it.
int typeOf(QChar kind)
{
    return int(kind == 'd' ? EntityType::Department : EntityType::User);
}

} // namespace

class EntityListModelChangesTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<EntityManager> manager;
    // Users made by "new", by display name, because their id is only temporary and a later
    // "persist" step must find the same object.
    QMap<QString, EntityPtr> created;

    // One step of a sequence: "add u1 Anna", "rename u1 Zoe" (a field of the
    // held object), "replace u1 Bob" (another object under the id), "remove
    // u1", "new Carl" (a new user with a temporary id), "persist Carl 40",
    // "load u5 Eve,d6 Ops" (one mass change), "clear".
    void apply(const QString& step)
    {
        // "rename u1 Zoe" splits into verb "rename", key "u1", kind 'u', id 1 and name "Zoe".
        // "clear" has no second word, so value(1) gives an empty key where at(1) would assert.
        const QStringList words = step.split(' ');
        const QString& verb = words.at(0);
        const QString key = words.value(1);
        const QChar kind = key.isEmpty() ? QChar() : key.at(0);
        const int id = key.mid(1).toInt();
        const QString name = words.mid(2).join(' ');
        if (verb == "add") {
            manager->add(typeOf(kind), makeEntity(kind, id, name));
        } else if (verb == "rename") {
            // The result is used without a null check, so a sequence may only rename what the
            // manager holds at that moment, under its current id: after "persist Carl 40" that is
            // u40.
            const auto held = manager->findEntity(typeOf(kind), id);
            if (kind == 'd')
                std::static_pointer_cast<Department>(held)->setName(name);
            else
                std::static_pointer_cast<User>(held)->setDisplayName(name);
        } else if (verb == "replace") {
            // The same call as for "add"; what differs is that the id is already held, so the
            // manager receives a second object for it.
            manager->add(typeOf(kind), makeEntity(kind, id, name));
        } else if (verb == "remove") {
            manager->remove(typeOf(kind), manager->findEntity(typeOf(kind), id));
        } else if (verb == "new") {
            const auto user = std::static_pointer_cast<User>(manager->create(EntityType::User));
            user->setDisplayName(key);
            created.insert(key, user);
        } else if (verb == "persist") {
            const auto entity = created.value(key);
            // Read before setId overwrites it, since the handlers need the pair of old and new id
            // to re-key the entry.
            const int temporary = entity->getId();
            entity->setId(words.at(2).toInt());
            manager->getDataSetForPersist()->invokePersistedHandlers(
                {{EntityType::User, {{temporary, entity->getId()}}}});
        } else if (verb == "load") {
            EntityManager::EntitySet incoming;
            // The step was split at spaces, so the rest is joined again before it is split at
            // commas. Each item is then exactly a key and a one-word name.
            for (const QString& item : words.mid(1).join(' ').split(',')) {
                const QStringList parts = item.split(' ');
                incoming << makeEntity(parts.at(0).at(0), parts.at(0).mid(1).toInt(), parts.at(1));
            }
            manager->loadEntites(incoming, true);
        } else if (verb == "clear") {
            manager->clear();
        } else {
            // QFAIL returns from this function only, so the caller has to ask whether the test has
            // failed.
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    // Builds the reference from the manager's present content with plain adds, so it does not
    // depend on the path of earlier changes. Users are added before departments although
    // departments sort first, which leaves the order to the model.
    QStringList rebuilt()
    {
        EntityListModel fresh{std::shared_ptr<sarvik::common::IEntityService>(manager)};
        for (const auto type : {EntityType::User, EntityType::Department}) {
            for (const auto& entity : manager->getAll(type, sarvik::common::EntityQueryMethod::All))
                fresh.addNonTypedEntity(entity, true);
        }
        return rowsOf(fresh);
    }

private slots:
    void init()
    {
        manager = std::make_shared<EntityManager>();
        // The users kept here came from the previous row's manager and must not be persisted in
        // the new one.
        created.clear();
    }

    void followsTheManager_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Ends as Admin, Sales, Ann, Mia, Zed: departments first, then users, each by name.
        QTest::newRow("adds keep type, then name order")
            << QStringList{"add u1 Mia", "add d2 Sales", "add u3 Ann", "add u4 Zed", "add d5 Admin"};
        // From Ann, Bob, Cid, Dan the first row moves to the end as Zoe, the former Dan moves to
        // the front as Abe, Bob becomes Bo in place, and the replaced Cid goes to the top: Aaron,
        // Abe, Bo, Zoe.
        QTest::newRow("renames move rows both ways")
            << QStringList{"add u1 Ann",    "add u2 Bob",    "add u3 Cid",   "add u4 Dan",
                           "rename u1 Zoe", "rename u4 Abe", "rename u2 Bo", "replace u3 Aaron"};
        // The rows start as Ops, Ann, Bob, Cid. The steps take row 2, then the front row twice,
        // then the only row left, so the sequence also reaches the empty list.
        QTest::newRow("removals from the front, middle and end") << QStringList{
            "add u1 Ann", "add u2 Bob", "add u3 Cid", "add d4 Ops", "remove u2", "remove d4", "remove u1", "remove u3"};
        // Carl and Adam are listed under temporary ids first. After each persist the list must
        // hold them once, under 40 and 41, and later steps address Carl by the new id.
        QTest::newRow("persist re-keys without a duplicate")
            << QStringList{"add u1 Bob",       "new Carl",        "new Adam",  "persist Carl 40",
                           "rename u40 Aaron", "persist Adam 41", "remove u40"};
        // The second load brings u1 again, so a mass change has to replace a held entity as well
        // as add new ones. The add after "clear" shows that the model still follows the manager.
        QTest::newRow("mass changes between single changes") << QStringList{
            "add u1 Ann", "load u5 Eve,d6 Ops,u7 Abe", "rename u7 Zack", "load u1 Zora,u8 Bea", "remove u5", "clear",
            "add u9 Ida"};
    }
    void followsTheManager()
    {
        QFETCH(QStringList, steps);
        EntityListModel model(manager);
        QSortFilterProxyModel proxy;
        proxy.setSortRole(sarvik::client::SorterRole);
        proxy.setDynamicSortFilter(true);
        proxy.setSourceModel(&model);
        // Dynamic sorting takes effect only once a sort column is set, so without this call the
        // proxy would keep the source order.
        proxy.sort(0);
        // The testers check the model contract on every signal, for instance that announced rows
        // match the row count, and report a breach as a test failure.
        QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A reset invalidates persistent indexes by design, so the count tells an allowed loss
        // from a wrong one.
        int resets = 0;
        connect(&model, &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });

        // The source model gives no entity for an index of another model, so the proxy's index has
        // to be mapped first. The raw pointer serves only as an identity.
        const auto entityAt = [&](const QModelIndex& index) { return model.getEntity(proxy.mapToSource(index)).get(); };
        for (const QString& step : steps) {
            // Taken anew before each step. The keys are stored as text because the same index may
            // give another key after the step.
            QList<QPersistentModelIndex> held;
            QList<const void*> heldEntities;
            QStringList heldKeys;
            for (int row = 0; row < proxy.rowCount(); ++row) {
                held << QPersistentModelIndex(proxy.index(row, 0));
                heldEntities << entityAt(proxy.index(row, 0));
                heldKeys << proxy.index(row, 0).data(sarvik::client::EntityKeyRole).toString();
            }
            const int resetsBefore = resets;

            apply(step);
            if (QTest::currentTestFailed())
                return;

            // Compared after every step, so a failure points to the step that broke the order and
            // not just to the final state.
            QCOMPARE(rowsOf(model), rebuilt());
            QCOMPARE(proxy.rowCount(), model.rowCount());
            QSet<const void*> remaining;
            QSet<QString> remainingKeys;
            for (const auto& entity : model.getAllEntities())
                remaining << entity.get();
            for (int row = 0; row < model.rowCount(); ++row)
                remainingKeys << model.index(row, 0).data(sarvik::client::EntityKeyRole).toString();
            // An entity is the same object (a persist changes its id) or the
            // same type and id (a replaced object).
            for (int i = 0; i < held.size(); ++i) {
                // A valid index passes if either object or key is unchanged: a persist keeps the
                // object and changes the key, a replacement does the opposite. An index lost
                // without a reset is accepted only if neither its object nor its key is still in
                // the model.
                if (held.at(i).isValid())
                    QVERIFY2(entityAt(held.at(i)) == heldEntities.at(i)
                                 || held.at(i).data(sarvik::client::EntityKeyRole).toString() == heldKeys.at(i),
                             qPrintable(step + ": a persistent index moved to another entity"));
                else if (resets == resetsBefore)
                    QVERIFY2(!remaining.contains(heldEntities.at(i)) && !remainingKeys.contains(heldKeys.at(i)),
                             qPrintable(step + ": the index of a kept entity was lost"));
            }
        }
        // The mass changes must have ended their silent periods, or later single changes would go
        // unannounced.
        QCOMPARE(model.isSignalingEnabled(), true);
    }
};

QTEST_MAIN(EntityListModelChangesTest)
#include "tst_EntityListModelChanges.moc"

// Two editors, each with its own manager over the same stored users, save one
// after the other on the real backend. Each save writes only what its editor
// changed, so neither undoes the other's edits; where both changed the same
// field the later save wins, since the store writes changed fields without
// comparing versions.
#include "BackendFixture.h"
#include "EntityManagerTestSupport.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"

#include <QtTest>

using namespace sarvik;
using backend::StoreEntityService;
using client::EntityManager;
using common::DataSet;
using common::EntityQueryMethod;

namespace {

struct Edit
{
    QString user; // the name it was stored under
    QString field; // "name" or "email"
    QString value;
};

// One editor: a manager loaded with clones of every stored user, as services
// serve them, and a snapshot taken after loading.
class Editor
{
public:
    Editor(StoreEntityService& store, const QMap<QString, int>& idsByName) : store(store), idsByName(idsByName)
    {
        manager->setAsOwnerOfEntities(true);
        auto set = std::make_shared<DataSet>();
        const auto users = StoreEntityService::cloned(store.getAll(db::EntityType::User, EntityQueryMethod::Current));
        set->addEntities(DataSet::EntitySet(users.begin(), users.end()));
        manager->loadData(set);
        manager->snapshotRelations();
    }

    void apply(const Edit& edit)
    {
        const auto user = manager->getById<db::User>(idsByName.value(edit.user));
        QVERIFY2(user, qPrintable(edit.user));
        if (edit.field == QLatin1String("name"))
            user->setDisplayName(edit.value);
        else
            user->setEmail(edit.value);
    }

    void save()
    {
        auto set = manager->getDataSetForPersist();
        manager->addEntityChangesToDataSet<db::User>(set);
        store.persistDataSet(set);
    }

    std::shared_ptr<EntityManager> manager{std::make_shared<EntityManager>(std::make_shared<EntityManager>())};

private:
    StoreEntityService& store;
    QMap<QString, int> idsByName;
};

// "name <email>" of every stored user, sorted.
QStringList stored(StoreEntityService& store)
{
    QStringList out;
    for (const auto& entity : store.getAll(db::EntityType::User, EntityQueryMethod::Current)) {
        const auto user = std::static_pointer_cast<db::User>(entity);
        out << QStringLiteral("%1 <%2>").arg(user->getDisplayName(), user->getEmail());
    }
    out.sort();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class tst_EntityManagerParallelEditors : public QObject
{
    Q_OBJECT

private slots:
    void savesOneAfterTheOtherKeepBothEdits_data();
    void savesOneAfterTheOtherKeepBothEdits();
};

void tst_EntityManagerParallelEditors::savesOneAfterTheOtherKeepBothEdits_data()
{
    QTest::addColumn<Edit>("first");
    QTest::addColumn<Edit>("second");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("different users") << Edit{"Ann", "name", "Anna"} << Edit{"Ben", "name", "Benny"}
                                     << QStringList{"Anna <ann@example.org>", "Benny <ben@example.org>"};
    QTest::newRow("one user, different fields")
        << Edit{"Ann", "name", "Anna"} << Edit{"Ann", "email", "anna@example.org"}
        << QStringList{"Anna <anna@example.org>", "Ben <ben@example.org>"};
    QTest::newRow("one field: the later save wins") << Edit{"Ann", "name", "Anna"} << Edit{"Ann", "name", "Annie"}
                                                    << QStringList{"Annie <ann@example.org>", "Ben <ben@example.org>"};
}

void tst_EntityManagerParallelEditors::savesOneAfterTheOtherKeepBothEdits()
{
    QFETCH(Edit, first);
    QFETCH(Edit, second);
    QFETCH(QStringList, expected);

    BackendFixture fixture;
    BACKEND_FIXTURE_START(fixture);
    StoreEntityService& store = *fixture.runtime().store();

    QMap<QString, int> idsByName;
    {
        auto seed = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
        seed->setAsOwnerOfEntities(true);
        QList<std::shared_ptr<db::User>> users;
        for (const QString name : {"Ann", "Ben"}) {
            users << std::static_pointer_cast<db::User>(seed->create(db::EntityType::User));
            users.last()->setDisplayName(name);
            users.last()->setEmail(name.toLower() + QStringLiteral("@example.org"));
        }
        auto set = seed->getDataSetForPersist();
        seed->addEntityChangesToDataSet<db::User>(set);
        store.persistDataSet(set);
        for (const auto& user : qAsConst(users))
            idsByName.insert(user->getDisplayName(), user->getId());
    }
    QCOMPARE(stored(store), (QStringList{"Ann <ann@example.org>", "Ben <ben@example.org>"}));

    // Both load before either saves.
    Editor one(store, idsByName);
    Editor two(store, idsByName);
    one.apply(first);
    two.apply(second);
    one.save();
    two.save();
    QCOMPARE(stored(store), expected);
}

QTEST_GUILESS_MAIN(tst_EntityManagerParallelEditors)
#include "tst_EntityManagerParallelEditors.moc"

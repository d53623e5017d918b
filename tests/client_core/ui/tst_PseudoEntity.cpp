/*
 * Checks how pseudo entities get their ids, are told apart from stored entities, refuse to be
 * saved and are copied. Automatic ids come from a static pool shared by the whole process, so a
 * test that expects exact numbers must reset it first.
 */
#include "models/PseudoEntity.h"

#include "sarvik/db/User.h"

#include <QtTest>

using sarvik::client::PseudoEntity;

// Needed so that the shared pointer can be a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::shared_ptr<sarvik::db::Entity>)

class PseudoEntityTest : public QObject
{
    Q_OBJECT

private slots:
    // Automatic ids count down from -100; an explicit id leaves the pool.
    void idsComeFromThePool()
    {
        // Without this reset, ids drawn earlier in the process would shift the numbers below. The
        // explicit -1 takes nothing from the pool, so -100 is followed directly by -101.
        PseudoEntity::pseudoIdPool = PseudoEntity::baseId;
        const auto first = PseudoEntity::create(QStringLiteral("All"));
        const auto explicitId = PseudoEntity::create(-1, QStringLiteral("None"), 7);
        const auto second = PseudoEntity::create(QStringLiteral("Some"), 3);
        QCOMPARE(first->getId(), -100);
        QCOMPARE(explicitId->getId(), -1);
        QCOMPARE(second->getId(), -101);
        QCOMPARE(second->getTag(), 3);
        QVERIFY(second->isCheckable());
        QCOMPARE(int(second->getType()), -10);
        QCOMPARE(second->getTypeName(), QStringLiteral("PseudoEntity"));
    }

    // Only a pseudo entity given the id -1 counts; pooled ids do not, and
    // neither does a stored entity that happens to carry -1.
    void recognisedByType_data()
    {
        QTest::addColumn<std::shared_ptr<sarvik::db::Entity>>("entity");
        QTest::addColumn<bool>("pseudo");
        auto newUser = std::make_shared<sarvik::db::User>();
        newUser->setId(-1);
        // The cast to the base pointer is needed because a data row accepts only the exact type of
        // its column.
        QTest::newRow("pseudo, explicit -1")
            << std::shared_ptr<sarvik::db::Entity>(PseudoEntity::create(-1, "x", 0)) << true;
        QTest::newRow("pseudo, pooled id") << std::shared_ptr<sarvik::db::Entity>(PseudoEntity::create("y")) << false;
        QTest::newRow("new user, id -1") << std::shared_ptr<sarvik::db::Entity>(newUser) << false;
        QTest::newRow("null") << std::shared_ptr<sarvik::db::Entity>() << false;
    }
    void recognisedByType()
    {
        QFETCH(std::shared_ptr<sarvik::db::Entity>, entity);
        QFETCH(bool, pseudo);
        QCOMPARE(PseudoEntity::isPseudoEntity(entity), pseudo);
    }

    void refusesPersistence_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("persist") << "persist";
        QTest::newRow("update") << "update";
        QTest::newRow("remove") << "remove";
        QTest::newRow("revert") << "revert";
    }
    void refusesPersistence()
    {
        QFETCH(QString, operation);
        PseudoEntity entity(-5, QStringLiteral("Állás"), 0);
        // The lambdas hold the entity by reference, which is fine as both live until the end of
        // this function.
        const std::map<QString, std::function<void()>> calls{{"persist", [&] { entity.persist(); }},
                                                             {"update", [&] { entity.update(); }},
                                                             {"remove", [&] { entity.remove(); }},
                                                             {"revert", [&] { entity.revert(); }}};
        try {
            // A row name missing from the map throws std::out_of_range, which is not a
            // runtime_error, so it can't pass for a refusal.
            calls.at(operation)();
            QFAIL("no exception");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     "Calling " + operation + " on PseudoEntity with text: " + QStringLiteral("Állás"));
        }
    }

    void cloneKeepsEverything()
    {
        PseudoEntity entity(-7, QStringLiteral("text"), QStringLiteral("icon"), true, 4);
        // Switched off after construction, so the copy has to carry the current state and not the
        // one it was built with.
        entity.setChekable(false);
        // The cast gives null if clone() returned some other kind of entity.
        const auto copy = std::dynamic_pointer_cast<PseudoEntity>(entity.clone());
        QVERIFY(copy);
        QCOMPARE(copy->getId(), -7);
        QCOMPARE(copy->getText(), QStringLiteral("text"));
        QCOMPARE(copy->getIcon(), QStringLiteral("icon"));
        QCOMPARE(copy->getTag(), 4);
        QVERIFY(!copy->isCheckable());
    }
};

QTEST_MAIN(PseudoEntityTest)
#include "tst_PseudoEntity.moc"

// The cards to recycle: newest first, duplicates by formatted number
// refused, each row classified for recycling; rows added and removed behind
// a sorting proxy.
#include "models/CardsToRecycleModel.h"

#include "CardFormatSession.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"

#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace sarvik;
using client::CardsToRecycleModel;
using client::ValidityType;

namespace {

// Builds what the model needs, in the order of declaration: session, manager, then the model made
// from both. Destruction runs the other way, so the model goes first. Each test makes its own
// Dialog and shares no cards with the others.
struct Dialog
{
    cardformat::Session session;
    // The lambda is called on the spot, so the manager already has its ownership flag set when the
    // model receives it.
    std::shared_ptr<client::EntityManager> manager = [] {
        auto created = std::make_shared<client::EntityManager>();
        created->setAsOwnerOfEntities(true);
        return created;
    }();
    CardsToRecycleModel model{manager, session.settings, session.auth};

    template <typename T>
    std::shared_ptr<T> make()
    {
        // The cast is unchecked. It relies on T::type naming the very class that create() builds
        // for it.
        return std::static_pointer_cast<T>(manager->create(T::type));
    }
    // An empty owner leaves the card without a user, and a negative function leaves it without a
    // card type. Zero cannot mean "none", because it is a real function, used for the user card in
    // validation_data().
    std::shared_ptr<db::Card> card(const QString& number, const QString& owner = {}, int function = -1)
    {
        auto created = make<db::Card>();
        created->setNumber(number);
        if (!owner.isEmpty()) {
            auto user = make<db::User>();
            user->setDisplayName(owner);
            created->setUser(user);
        }
        if (function >= 0) {
            auto type = make<db::CardType>();
            type->setFunction(db::CardTypeFunction(function));
            created->setCardType(type);
        }
        return created;
    }
    // Texts are listed from the top row down, so the card added last comes first.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.data(model.index(row, column)).toString();
        return texts;
    }
};

} // namespace

class CardsToRecycleModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newestFirstAndDuplicatesRefused();
    void cellsAndRoles();
    void validation_data();
    void validation();
    void findAndRemove();
};

void CardsToRecycleModelTest::newestFirstAndDuplicatesRefused()
{
    Dialog dialog;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&dialog.model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spy has to exist before the first addCard(), or it would miss signals.
    QSignalSpy added(&dialog.model, &CardsToRecycleModel::newRowAdded);
    const auto first = dialog.card(QStringLiteral("1"));
    const auto second = dialog.card(QStringLiteral("2"));
    const auto third = dialog.card(QStringLiteral("3"));
    for (const auto& card : {first, second, third})
        QVERIFY(dialog.model.addCard(card));
    QCOMPARE(dialog.column(2), (QStringList{"00000003", "00000002", "00000001"}));
    QCOMPARE(dialog.model.getCards(), (QList<std::shared_ptr<db::Card>>{third, second, first}));
    QCOMPARE(added.count(), 3);
    // The signal points at the number column of the top row, where each new card lands, and
    // carries the card's id as its second argument.
    QCOMPARE(added.last().at(0).toModelIndex(), dialog.model.index(0, 2));
    QCOMPARE(added.last().at(1).toInt(), third->getId());
    QCOMPARE(proxy.rowCount(), 3);

    // Another card object whose number formats the same (the format keeps
    // the low 24 bits) is the same card.
    added.clear();
    QSignalSpy inserted(&dialog.model, &QAbstractItemModel::rowsInserted);
    // The number is 16777216 + 2; its low 24 bits are 2, so it is formatted as "00000002", like
    // the second card. Comparing objects, ids or raw numbers would let it in.
    QVERIFY(!dialog.model.addCard(dialog.card(QString::number((1ull << 24) + 2))));
    QVERIFY(!dialog.model.addCard(nullptr));
    QCOMPARE(dialog.model.rowCount(), 3);
    QCOMPARE(added.count(), 0);
    // A refusal must come before any row is announced, or views and the proxy would count a row
    // that is not there.
    QCOMPARE(inserted.count(), 0);
}

void CardsToRecycleModelTest::cellsAndRoles()
{
    Dialog dialog;
    auto owned = dialog.card(QStringLiteral("7"), QStringLiteral("Ann"), 3);
    auto bare = dialog.card(QStringLiteral("8"));
    // Each card goes in at the top, so "owned" moves down to row 1 and "bare" takes row 0; the
    // indexes below depend on this order.
    dialog.model.addCard(owned);
    dialog.model.addCard(bare);
    QCOMPARE(dialog.column(0), (QStringList{"(Nobody)", "Ann"}));
    QCOMPARE(dialog.column(1), (QStringList{"(Unknown)", "Season ticket"}));
    QVERIFY(!dialog.model.data(dialog.model.index(1, 3)).isValid());
    // The id belongs to the row: each of the four columns returns it, even the operations column,
    // which has no text.
    for (int column = 0; column < 4; ++column)
        QCOMPARE(dialog.model.data(dialog.model.index(1, column), client::EntityIdRole).toInt(), owned->getId());
    QCOMPARE(dialog.model.data(dialog.model.index(1, 0), client::SorterRole).toString(), QStringLiteral("Ann"));
    QCOMPARE(dialog.model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Operations"));

    // setData edits texts in place and says whether anything changed.
    QSignalSpy changed(&dialog.model, &QAbstractItemModel::dataChanged);
    // No role is passed, so the default one applies, which for an item model is the edit role.
    QVERIFY(dialog.model.setData(dialog.model.index(0, 0), QStringLiteral("Bob")));
    // The same text again is not a change, so the result is false and no signal follows.
    QVERIFY(!dialog.model.setData(dialog.model.index(0, 0), QStringLiteral("Bob")));
    QVERIFY(!dialog.model.setData(dialog.model.index(0, 3), QStringLiteral("x")));
    QVERIFY(!dialog.model.setData(dialog.model.index(0, 1), QStringLiteral("x"), Qt::DisplayRole));
    QCOMPARE(dialog.column(0), (QStringList{"Bob", "Ann"}));
    QCOMPARE(dialog.column(1), (QStringList{"(Unknown)", "Season ticket"}));
    // Of the four calls only the first changed something, so there is exactly one signal.
    QCOMPARE(changed.count(), 1);
    // Here the row is found by the card and not by an index: "owned" is in row 1, and Bob in row 0
    // stays.
    dialog.model.setCardOwner(owned, QStringLiteral("Cy"));
    QCOMPARE(dialog.column(0), (QStringList{"Bob", "Cy"}));
}

void CardsToRecycleModelTest::validation_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("validity");
    QTest::newRow("owned season ticket") << "Ann" << 3 << true << int(ValidityType::Valid);
    QTest::newRow("owned temporary card") << "Ann" << 4 << true << int(ValidityType::Valid);
    // Function 0 and a missing card type end the same way: both reach the row as 0, and the owned
    // card is invalid.
    QTest::newRow("owned user card") << "Ann" << 0 << true << int(ValidityType::Invalid);
    QTest::newRow("owned, no card type") << "Ann" << -1 << true << int(ValidityType::Invalid);
    // Function 3 would be valid with an owner, so here the missing owner alone makes the row
    // neutral; in the next case it is the unsaved card.
    QTest::newRow("nobody's") << "" << 3 << true << int(ValidityType::Neutral);
    QTest::newRow("not stored yet") << "Ann" << 3 << false << int(ValidityType::Neutral);
}

void CardsToRecycleModelTest::validation()
{
    QFETCH(QString, owner);
    QFETCH(int, function);
    QFETCH(bool, stored);
    QFETCH(int, validity);
    Dialog dialog;
    auto card = dialog.card(QStringLiteral("5"), owner, function);
    card->setPersistent(stored);
    // The row is built by hand and never added to the model, so getTypeValidation() has to judge
    // by its argument alone. The owner text follows the model's own "(Nobody)", and -1 for no card
    // type is raised to 0.
    CardsToRecycleModel::Data row{card, owner.isEmpty() ? QStringLiteral("(Nobody)") : owner, QString(), QString(),
                                  std::max(function, 0)};
    QCOMPARE(int(dialog.model.getTypeValidation(row)), validity);
    // A default row has no card, which must give neutral and not a crash.
    QCOMPARE(int(dialog.model.getTypeValidation(CardsToRecycleModel::Data())), int(ValidityType::Neutral));
}

void CardsToRecycleModelTest::findAndRemove()
{
    Dialog dialog;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&dialog.model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto first = dialog.card(QStringLiteral("11"));
    auto second = dialog.card(QStringLiteral("12"));
    auto third = dialog.card(QStringLiteral("13"));
    for (const auto& card : {first, second, third})
        dialog.model.addCard(card);
    // The last card added is on top, so the rows are 13, 12, 11 and the second card sits in row 1.
    QCOMPARE(dialog.model.findEntity(int(db::EntityType::Card), second->getId()), dialog.model.index(1, 0));
    // The id alone is not enough: the same id asked for as a user finds nothing.
    QVERIFY(!dialog.model.findEntity(int(db::EntityType::User), second->getId()).isValid());
    QVERIFY(!dialog.model.findEntity(int(db::EntityType::Card), 99999).isValid());
    QVERIFY(!dialog.model.isContainsEntity(int(db::EntityType::Card), second->getId()));
    QVERIFY(!dialog.model.getEntity(dialog.model.index(0, 0)));

    // With three rows the last one is 2, so 3 is the first row past the end; it is refused and
    // nothing is removed.
    QVERIFY(!dialog.model.removeCardAtRow(3));
    QCOMPARE(dialog.model.rowCount(), 3);
    // Taking out the middle row shows that the neighbours keep their order, and the tester on the
    // proxy follows the removal.
    QVERIFY(dialog.model.removeCardWithId(dialog.model.index(1, 0)));
    QCOMPARE(dialog.model.getCards(), (QList<std::shared_ptr<db::Card>>{third, first}));
    QVERIFY(dialog.model.removeCardAtRow(0));
    QCOMPARE(dialog.model.getCards(), QList<std::shared_ptr<db::Card>>{first});
    QCOMPARE(proxy.rowCount(), 1);

    // The manager's own signals leave the list alone.
    first->remove();
    QCOMPARE(dialog.model.rowCount(), 1);
}

QTEST_MAIN(CardsToRecycleModelTest)
#include "tst_CardsToRecycleModel.moc"

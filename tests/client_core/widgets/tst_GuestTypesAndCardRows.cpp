// The guest type selector over a small entity manager, and the order in which
// the publish card dialog lists a person's cards.
#include "dialogs/AbstractPublishCardDialog.h"
#include "entitymanager/EntityManager.h"
#include "widgets/GuestTypeSelectorComboBox.h"

#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeTicketRulesRelation.h"
#include "sarvik/db/TicketRule.h"

#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <random>

using namespace sarvik;
using client::EntityManager;
using client::GuestTypeSelectorComboBox;

namespace {

// Builds an entity with the given id, files it in the manager under its type and hands the manager
// to the entity as its service. The caller gets the same shared object the manager was given, so
// names, limits and flags set afterwards show up in what the manager holds.
template <typename T>
std::shared_ptr<T> held(EntityManager& manager, db::EntityType type, int id)
{
    auto entity = std::make_shared<T>(true, nullptr, id);
    manager.add(int(type), entity);
    // shared_from_this needs a manager that a shared_ptr already owns, which is why the tests
    // create it with make_shared. With an EntityManager placed on the stack this call would throw
    // std::bad_weak_ptr.
    entity->setService(manager.shared_from_this());
    return entity;
}

// Day (rules of 10, 1 and 5 entries, linked in that order), Lorry (no
// rules) and the built-in Unspecified.
struct GuestTypes
{
    // Must stay the first member: the initialisers below dereference it, and members are
    // initialised in the order of their declaration.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    std::shared_ptr<db::GuestType> day = held<db::GuestType>(*manager, db::EntityType::GuestType, 12);
    std::shared_ptr<db::GuestType> lorry = held<db::GuestType>(*manager, db::EntityType::GuestType, 13);
    std::shared_ptr<db::GuestType> unspecified = held<db::GuestType>(*manager, db::EntityType::GuestType, 14);
    QList<std::shared_ptr<db::TicketRule>> rules;

    GuestTypes()
    {
        day->setName(QStringLiteral("Day <b>pass</b>"));
        lorry->setName(QStringLiteral("Lorry"));
        unspecified->setName(QStringLiteral("Unspecified"));
        unspecified->setIsBuiltIn(true);
        // Raised before use, so the limits 10, 1 and 5 get the rule ids 21, 22 and 23. The
        // expected strings in the tests depend on these ids.
        int id = 20;
        for (const int limit : {10, 1, 5}) {
            auto rule = held<db::TicketRule>(*manager, db::EntityType::TicketRule, ++id);
            rule->setEntryLimit(limit);
            // The order of linking matters: rule 21 becomes Day's first rule although its limit is
            // the largest, which lets the tests tell "first rule" from "smallest limit".
            manager->linkRelation(db::GuestTypeTicketRulesRelation::TicketRulesHandle, day, rule,
                                  std::make_shared<db::GuestTypeTicketRulesRelation>());
            rules << rule;
        }
    }
};

// Flattens a combo box into one "text=data" string per entry, so that a single comparison covers
// texts, data and order, as in "Lorry=13:-".
QStringList entries(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i) + QLatin1Char('=') + box.itemData(i).toString();
    return texts;
}

// Adds a card and, for a function of 0 or more, a card type linked to it. A negative function
// leaves the card without a type.
std::shared_ptr<db::Card> cardOf(EntityManager& manager, int id, const QString& number, int function)
{
    auto card = held<db::Card>(manager, db::EntityType::Card, id);
    card->setNumber(number);
    if (function >= 0) {
        // The offset gives each card a type of its own: card 3 gets card type 1003.
        auto type = held<db::CardType>(manager, db::EntityType::CardType, 1000 + id);
        type->setFunction(db::CardTypeFunction(function));
        manager.linkRelation(db::CardCardTypeRelation::CardTypeHandle, card, type,
                             std::make_shared<db::CardCardTypeRelation>());
    }
    return card;
}

} // namespace

class tst_GuestTypesAndCardRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void entriesPerRuleByEntryLimit();
    void noListedGuestTypeIsAnnounced();
    void theStoredDefaultIsPreselectedAndKept_data();
    void theStoredDefaultIsPreselectedAndKept();
    void entryDataDecodes_data();
    void entryDataDecodes();
    void cardRowsFollowOneTotalOrder();
};

void tst_GuestTypesAndCardRows::initTestCase()
{
    // A default-constructed QSettings finds its storage through these two names. They are set
    // here, before the first init(), so that the tests read and write a store of their own.
    QCoreApplication::setOrganizationName(QStringLiteral("porvane-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("guest-types-and-card-rows"));
}

void tst_GuestTypesAndCardRows::init()
{
    // Runs before each test function and each data row, so a default saved by one row can't
    // preselect an entry in the next.
    QSettings().remove(GuestTypeSelectorComboBox::DefaultGuestTypeSettingsKey);
}

void tst_GuestTypesAndCardRows::entriesPerRuleByEntryLimit()
{
    GuestTypes types;
    GuestTypeSelectorComboBox box;
    // With false the built-in type 14 is left out. Day's entries come by entry limit 1, 5, 10,
    // hence rules 22, 23, 21 and not the order of linking.
    box.initVisitoryTypes(types.manager, false);
    // Names are plain text: the markup stays as typed.
    QCOMPARE(entries(box),
             (QStringList{QStringLiteral("Day <b>pass</b> (1)=12:22"), QStringLiteral("Day <b>pass</b> (5)=12:23"),
                          QStringLiteral("Day <b>pass</b> (10)=12:21"), QStringLiteral("Lorry=13:-")}));
    GuestTypeSelectorComboBox withBuiltIn;
    withBuiltIn.initVisitoryTypes(types.manager, true);
    // Three entries for Day, one for Lorry and one for Unspecified, which comes last at index 4.
    QCOMPARE(withBuiltIn.count(), 5);
    QCOMPARE(withBuiltIn.itemData(4).toString(), QStringLiteral("14:-"));
}

void tst_GuestTypesAndCardRows::noListedGuestTypeIsAnnounced()
{
    const auto manager = std::make_shared<EntityManager>();
    // The manager's one guest type is built in, so a list without built-in types ends up empty.
    held<db::GuestType>(*manager, db::EntityType::GuestType, 14)->setIsBuiltIn(true);
    GuestTypeSelectorComboBox box;
    int none = 0;
    // Connected before the box is filled, because the signal is expected during initVisitoryTypes;
    // a later connection would leave the count at 0.
    connect(&box, &GuestTypeSelectorComboBox::noValidGuestTypes, this, [&none] { ++none; });
    box.initVisitoryTypes(manager, false);
    QCOMPARE(none, 1);
    QCOMPARE(box.count(), 0);
    QVERIFY(!box.getSelectedGuestType());
}

// stored: "defaultGuestType" before. selected: the entry chosen at once;
// after: the stored value once the operator chose entry chosen.
void tst_GuestTypesAndCardRows::theStoredDefaultIsPreselectedAndKept_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("after");
    // Stored type 12 selects rule 21, the first one linked, which sits at index 2. The entry with
    // the smallest limit, 12:22, is at index 0. Index 3 is Lorry, so 13 is stored afterwards.
    QTest::newRow("its first rule, not the smallest") << 12 << true << QStringLiteral("12:21") << 3 << 13;
    // Index 1 is 12:23, another of Day's rules; what is stored is the guest type 12 without the
    // rule.
    QTest::newRow("a type without rules") << 13 << true << QStringLiteral("13:-") << 1 << 12;
    QTest::newRow("an unknown id: the first entry") << 99 << true << QStringLiteral("12:22") << 3 << 13;
    // The stored default still preselects an entry here; what auto-save decides is whether the new
    // choice is written back.
    QTest::newRow("without auto-save the default stays") << 12 << false << QStringLiteral("12:21") << 3 << 12;
}

void tst_GuestTypesAndCardRows::theStoredDefaultIsPreselectedAndKept()
{
    QFETCH(int, stored);
    QFETCH(bool, autoSave);
    QFETCH(QString, selected);
    QFETCH(int, chosen);
    QFETCH(int, after);
    // Written before the box is filled, since the preselection is made from it.
    QSettings().setValue(GuestTypeSelectorComboBox::DefaultGuestTypeSettingsKey, stored);
    GuestTypes types;
    GuestTypeSelectorComboBox box;
    box.setShouldAutoSave(autoSave);
    box.initVisitoryTypes(types.manager, false);
    QCOMPARE(box.currentData().toString(), selected);
    QList<int> announced;
    // Connected after the box is filled, so the list holds the change made by the test and not the
    // preselection.
    connect(&box, &GuestTypeSelectorComboBox::selectedGuestTypeChanged, this,
            [&announced](std::shared_ptr<db::GuestType> type) { announced << (type ? type->getId() : 0); });
    // QComboBox reports no change when the index stays the same, so a row must choose another
    // entry than the preselected one. The rows go from 2 to 3, 3 to 1, 0 to 3 and 2 to 3.
    box.setCurrentIndex(chosen);
    QCOMPARE(announced, QList<int>{chosen == 3 ? 13 : 12});
    QCOMPARE(QSettings().value(GuestTypeSelectorComboBox::DefaultGuestTypeSettingsKey).toInt(), after);
}

void tst_GuestTypesAndCardRows::entryDataDecodes_data()
{
    // Expected ids of 0 stand for a null pointer.
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("guestType");
    QTest::addColumn<int>("rule");
    QTest::newRow("type and rule") << "12:23" << 12 << 23;
    QTest::newRow("no rule") << "13:-" << 13 << 0;
    // Without the colon nothing is decoded, although guest type 12 exists.
    QTest::newRow("one part") << "12" << 0 << 0;
    QTest::newRow("unknown ids") << "77:88" << 0 << 0;
    // Id 13 exists, but as a guest type, so the rule is null while the guest type half still
    // resolves to 12.
    QTest::newRow("a rule id naming a guest type") << "12:13" << 12 << 0;
}

void tst_GuestTypesAndCardRows::entryDataDecodes()
{
    QFETCH(QString, data);
    QFETCH(int, guestType);
    QFETCH(int, rule);
    GuestTypes types;
    const auto [type, ticketRule] = GuestTypeSelectorComboBox::decodeTypeComboBoxData(data, *types.manager);
    QCOMPARE(type ? type->getId() : 0, guestType);
    QCOMPARE(ticketRule ? ticketRule->getId() : 0, rule);
}

void tst_GuestTypesAndCardRows::cardRowsFollowOneTotalOrder()
{
    // In the expected rows the function outranks the number, and cards without a type come last:
    // card 3 with "050" follows card 2 with "200", and card 7 with "001" follows card 6 with
    // "020".
    const auto manager = std::make_shared<EntityManager>();
    // (id, number, function; -1: no card type), in the order expected.
    const QList<std::tuple<int, QString, int>> expected{{1, QStringLiteral("100"), 0},  {2, QStringLiteral("200"), 0},
                                                        {3, QStringLiteral("050"), 2},  {4, QStringLiteral("300"), 2},
                                                        {5, QStringLiteral("010"), 3},  {6, QStringLiteral("020"), 4},
                                                        {7, QStringLiteral("001"), -1}, {8, QStringLiteral("002"), -1}};
    QList<std::shared_ptr<db::Card>> ordered;
    for (const auto& [id, number, function] : expected)
        ordered << cardOf(*manager, id, number, function);
    // The fixed seed repeats the same shuffles on each run, so a failure can be reproduced.
    std::mt19937 shuffle(7);
    for (int round = 0; round < 20; ++round) {
        auto cards = ordered;
        std::shuffle(cards.begin(), cards.end(), shuffle);
        // std::sort doesn't keep the order of equal elements, so two cards that compare as equal
        // could change places between rounds.
        std::sort(cards.begin(), cards.end(), &client::AbstractPublishCardDialog::cardRowLess);
        // Compares shared pointers, so the very same card objects must be back in their places.
        QCOMPARE(cards, ordered);
    }
    for (const auto& a : qAsConst(ordered)) {
        // std::sort requires a strict ordering: no card is less than itself, and no two cards are
        // each less than the other. Breaking this is undefined behaviour in the sort, so it is
        // checked directly over all pairs.
        QVERIFY(!client::AbstractPublishCardDialog::cardRowLess(a, a));
        for (const auto& b : qAsConst(ordered))
            QVERIFY(!(client::AbstractPublishCardDialog::cardRowLess(a, b)
                      && client::AbstractPublishCardDialog::cardRowLess(b, a)));
    }
}

QTEST_MAIN(tst_GuestTypesAndCardRows)
#include "tst_GuestTypesAndCardRows.moc"

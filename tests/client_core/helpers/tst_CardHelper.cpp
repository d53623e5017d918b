// Card numbers as operators see them, and the checks before a card is given out.
#include "helpers/CardHelper.h"

#include "MessageBoxAnswers.h"
#include "../session/FakeSettingsCache.h"
#include "../session/FixedAuthContext.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <optional>

using namespace sarvik;
using client::CardHelper;
using client::EntityManager;
using common::CardDisplayFormat;
using db::CardTypeFunction;

namespace {

using Levels = QMap<QString, int>;

const QString viewCardNumbers = common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey();

// A new card in an editor's manager, optionally owned by "Ann" and of a card type.
struct Cards
{
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();

    Cards() { manager->setAsOwnerOfEntities(true); }

    std::shared_ptr<db::Card> card(bool owned, std::optional<CardTypeFunction> function = std::nullopt,
                                   db::CardTypeKind kind = db::CardTypeKind::Card)
    {
        auto card = std::static_pointer_cast<db::Card>(manager->create(db::Card::type));
        card->setNumber(QStringLiteral("305419896"));
        if (owned) {
            auto user = std::static_pointer_cast<db::User>(manager->create(db::User::type));
            user->setDisplayName(QStringLiteral("Ann"));
            card->setUser(user);
        }
        if (function) {
            auto cardType = std::static_pointer_cast<db::CardType>(manager->create(db::CardType::type));
            cardType->setKind(kind);
            cardType->setFunction(*function);
            card->setCardType(cardType);
        }
        return card;
    }
};

// A manager that, like the store, keeps what it creates at once.
class CachingManager : public EntityManager
{
public:
    bool getResultsToBeCached() override { return true; }
    int persist(db::EntityType type, EntityPtr entity) override
    {
        persisted << entity;
        return EntityManager::persist(type, entity);
    }

    EntityList persisted;
};

const QString assignedToAnn = QStringLiteral("The card is already assigned to Ann.");

} // namespace

Q_DECLARE_METATYPE(std::optional<CardTypeFunction>)

class CardHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void numbersFollowTheCardNumberPrivilege_data();
    void numbersFollowTheCardNumberPrivilege();
    void defaultFormatComesFromTheSettings();
    void cardUseCheck_data();
    void cardUseCheck();
    void untrackedCardPassesUnchecked();
    void specialCardUseCheck_data();
    void specialCardUseCheck();
    void recyclableFunctions_data();
    void recyclableFunctions();
    void resetTakesOnlySavedCardsFromTheirOwner();
    void functionChangeReplacesTheCardType();
    void functionChangeKeepsTheKind();
    void functionChangeSavesAtOnceWhereTheServiceCaches();
};

void CardHelperTest::numbersFollowTheCardNumberPrivilege_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<quint64>("number");
    QTest::addColumn<CardDisplayFormat>("format");
    QTest::addColumn<QString>("text");
    const quint64 number = 0x12345678;
    const Levels mayView{{viewCardNumbers, 1}};
    QTest::newRow("every privilege") << true << Levels() << number << CardDisplayFormat::F8h10d << "0305419896";
    QTest::newRow("the card-number privilege")
        << false << mayView << number << CardDisplayFormat::F2h10d4h10d << "052,22136";
    QTest::newRow("number 0 even when allowed")
        << true << Levels() << quint64(0) << CardDisplayFormat::F6h8d << "********";
    QTest::newRow("refused: other privileges only")
        << false << Levels{{QStringLiteral("ISettingsPage"), 2}} << number << CardDisplayFormat::F8h10d << "********";
    QTest::newRow("refused: level 0") << false << Levels{{viewCardNumbers, 0}} << number << CardDisplayFormat::F16h20d
                                      << "********";
    QTest::newRow("refused: nothing") << false << Levels() << number << CardDisplayFormat::F6h10d << "********";
}

void CardHelperTest::numbersFollowTheCardNumberPrivilege()
{
    QFETCH(bool, all);
    QFETCH(Levels, levels);
    QFETCH(quint64, number);
    QFETCH(CardDisplayFormat, format);
    QFETCH(QString, text);
    auto auth = std::make_shared<FixedAuthContext>();
    auth->privileges.hasAllPrivileges_ = all;
    auth->privileges.levels_ = levels;
    QCOMPARE(CardHelper::formattedFromNumber(auth, format, number), text);

    // The card form reads the stored decimal text.
    auto card = std::make_shared<db::Card>();
    card->setNumber(QString::number(number));
    QCOMPARE(CardHelper::formattedFromNumber(auth, format, card), text);
}

void CardHelperTest::defaultFormatComesFromTheSettings()
{
    auto auth = std::make_shared<FixedAuthContext>();
    auto settings = std::make_shared<FakeSettingsCache>();
    settings->values[db::SettingsDataKey::DefaultCardDisplayFormat] = int(CardDisplayFormat::F4h10d4h10d);
    QCOMPARE(CardHelper::defaultFormattedFromNumber(settings, auth, 0x12345678), QStringLiteral("04660,22136"));
    settings->values[db::SettingsDataKey::DefaultCardDisplayFormat] = int(CardDisplayFormat::F6h8d);
    auto card = std::make_shared<db::Card>();
    card->setNumber(QStringLiteral("305419896"));
    QCOMPARE(CardHelper::defaultFormattedFromNumber(settings, auth, card), QStringLiteral("03430008"));
    // Not a number: hidden like 0.
    card->setNumber(QStringLiteral("12ab"));
    QCOMPARE(CardHelper::defaultFormattedFromNumber(settings, auth, card), QStringLiteral("********"));
}

void CardHelperTest::cardUseCheck_data()
{
    QTest::addColumn<bool>("owned");
    QTest::addColumn<std::optional<CardTypeFunction>>("function");
    QTest::addColumn<bool>("recyclableOnly");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("mayGoOn");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("asked"); // empty: no box
    QTest::addColumn<int>("buttons");

    const auto none = std::optional<CardTypeFunction>();
    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    const int closed = QMessageBox::NoButton;
    const int question = QMessageBox::Ok | QMessageBox::Cancel;
    const QString doContinue = QStringLiteral("The card is already assigned to Ann. Continue?");
    const QString onlyInEditor = QStringLiteral(
        "The card is already assigned to Ann. It can only be removed from its owner in the User editor dialog.");
    const QString emergency = QStringLiteral("The card is already used as an Emergency card.");
    const QString disaster = QStringLiteral("The card is already used as a Disaster card.");

    QTest::newRow("free card") << false << none << false << ok << true << QString() << QString() << 0;
    QTest::newRow("free visitor card") << false << std::optional(CardTypeFunction::VisitorCard) << true << ok << true
                                       << QString() << QString() << 0;
    QTest::newRow("owned, operator agrees")
        << true << none << false << ok << true << "recycle" << doContinue << question;
    QTest::newRow("owned, operator cancels")
        << true << none << false << cancel << false << assignedToAnn << doContinue << question;
    QTest::newRow("owned, box closed") << true << none << false << closed << false << assignedToAnn << doContinue
                                       << question;
    QTest::newRow("recyclable only, season ticket: asked") << true << std::optional(CardTypeFunction::SeasonTicket)
                                                           << true << ok << true << "recycle" << doContinue << question;
    QTest::newRow("recyclable only, no card type: asked")
        << true << none << true << ok << true << "recycle" << doContinue << question;
    QTest::newRow("recyclable only, user card: refused") << true << std::optional(CardTypeFunction::UserCard) << true
                                                         << ok << false << assignedToAnn << onlyInEditor << ok;
    QTest::newRow("recyclable only, function 1: refused")
        << true << std::optional(CardTypeFunction(1)) << true << ok << false << assignedToAnn << onlyInEditor << ok;
    QTest::newRow("owned emergency card: the owner rule only")
        << true << std::optional(CardTypeFunction::EmergencyCard) << false << ok << true << "recycle" << doContinue
        << question;
    QTest::newRow("free emergency card") << false << std::optional(CardTypeFunction::EmergencyCard) << false << ok
                                         << false << emergency << emergency << ok;
    QTest::newRow("free disaster card") << false << std::optional(CardTypeFunction::DisasterCard) << true << ok << false
                                        << disaster << disaster << ok;
}

void CardHelperTest::cardUseCheck()
{
    QFETCH(bool, owned);
    QFETCH(std::optional<CardTypeFunction>, function);
    QFETCH(bool, recyclableOnly);
    QFETCH(int, answer);
    QFETCH(bool, mayGoOn);
    QFETCH(QString, result);
    QFETCH(QString, asked);
    QFETCH(int, buttons);
    Cards cards;
    const auto card = cards.card(owned, function);
    QWidget parent;
    fixtures::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};

    const auto check = CardHelper::checkCardUnused(card, &parent, recyclableOnly);

    QCOMPARE(check.first, mayGoOn);
    QCOMPARE(check.second, result);
    QCOMPARE(answers.asked.size(), asked.isEmpty() ? 0 : 1);
    if (!asked.isEmpty()) {
        const auto& box = answers.asked.first();
        QCOMPARE(box.text, asked);
        QCOMPARE(int(box.buttons), buttons);
        QCOMPARE(box.title, QStringLiteral("Card issue"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.parent, &parent);
    }
    // A check changes nothing.
    QCOMPARE(bool(card->getUser()), owned);
}

void CardHelperTest::untrackedCardPassesUnchecked()
{
    // Built outside any manager and never saved: nobody can know its use.
    auto card = std::make_shared<db::Card>();
    fixtures::MessageBoxAnswers answers(QMessageBox::Cancel);
    QCOMPARE(CardHelper::checkCardUnused(card, nullptr, true), CardHelper::UseCheck(true, QString()));
    QCOMPARE(CardHelper::checkSpecialCardUnused(card, {CardTypeFunction::UserCard}, nullptr),
             CardHelper::UseCheck(true, QString()));
    QVERIFY(answers.asked.isEmpty());

    // A saved one is checked even without a manager: it has no owner here.
    card->setPersistent(true);
    QCOMPARE(CardHelper::checkCardUnused(card, nullptr, true), CardHelper::UseCheck(true, QString()));
}

void CardHelperTest::specialCardUseCheck_data()
{
    QTest::addColumn<bool>("owned");
    QTest::addColumn<std::optional<CardTypeFunction>>("function");
    QTest::addColumn<bool>("mayGoOn");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("asked");
    const QString special = QStringLiteral("The card is already used as a special card.");
    QTest::newRow("free card") << false << std::optional<CardTypeFunction>() << true << QString() << QString();
    QTest::newRow("free user card") << false << std::optional(CardTypeFunction::UserCard) << true << QString()
                                    << QString();
    QTest::newRow("owned") << true << std::optional<CardTypeFunction>() << false << assignedToAnn
                           << "The card is already assigned to Ann. It can not be used as an emergency card. Please "
                              "delete it first.";
    QTest::newRow("already special") << false << std::optional(CardTypeFunction::MasterCard) << false << special
                                     << special;
    QTest::newRow("another special") << false << std::optional(CardTypeFunction::DisasterCard) << false << special
                                     << special;
}

void CardHelperTest::specialCardUseCheck()
{
    QFETCH(bool, owned);
    QFETCH(std::optional<CardTypeFunction>, function);
    QFETCH(bool, mayGoOn);
    QFETCH(QString, result);
    QFETCH(QString, asked);
    Cards cards;
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);

    const auto check = CardHelper::checkSpecialCardUnused(
        cards.card(owned, function), {CardTypeFunction::MasterCard, CardTypeFunction::DisasterCard}, nullptr);

    QCOMPARE(check, CardHelper::UseCheck(mayGoOn, result));
    QCOMPARE(answers.asked.size(), asked.isEmpty() ? 0 : 1);
    if (!asked.isEmpty()) {
        QCOMPARE(answers.asked.first().text, asked);
        QCOMPARE(int(answers.asked.first().buttons), int(QMessageBox::Ok));
    }
}

void CardHelperTest::recyclableFunctions_data()
{
    QTest::addColumn<std::optional<CardTypeFunction>>("function");
    QTest::addColumn<bool>("recyclable");
    QTest::newRow("no card type") << std::optional<CardTypeFunction>() << true;
    QTest::newRow("visitor") << std::optional(CardTypeFunction::VisitorCard) << true;
    QTest::newRow("season ticket") << std::optional(CardTypeFunction::SeasonTicket) << true;
    QTest::newRow("temporary") << std::optional(CardTypeFunction::TemporaryCard) << true;
    QTest::newRow("user card") << std::optional(CardTypeFunction::UserCard) << false;
    QTest::newRow("emergency") << std::optional(CardTypeFunction::EmergencyCard) << false;
    QTest::newRow("master") << std::optional(CardTypeFunction::MasterCard) << false;
    QTest::newRow("disaster") << std::optional(CardTypeFunction::DisasterCard) << false;
}

void CardHelperTest::recyclableFunctions()
{
    QFETCH(std::optional<CardTypeFunction>, function);
    QFETCH(bool, recyclable);
    Cards cards;
    QCOMPARE(CardHelper::isRecyclableCard(cards.card(false, function)), recyclable);
}

void CardHelperTest::resetTakesOnlySavedCardsFromTheirOwner()
{
    Cards cards;
    const auto fresh = cards.card(true);
    CardHelper::resetCardState(fresh);
    QVERIFY(fresh->getUser());

    const auto saved = cards.card(true);
    const auto owner = saved->getUser();
    saved->setPersistent(true);
    CardHelper::resetCardState(saved);
    QVERIFY(!saved->getUser());
    QVERIFY(!owner->getCards().contains(saved));
    QCOMPARE(saved->getNumber(), QStringLiteral("305419896"));
}

void CardHelperTest::functionChangeReplacesTheCardType()
{
    Cards cards;
    const auto card = cards.card(true);
    CardHelper::setCardFunction(cards.manager, card, CardTypeFunction::EmergencyCard);

    const auto cardType = card->getCardType();
    QVERIFY(cardType);
    QCOMPARE(int(cardType->getKind()), int(db::CardTypeKind::Card));
    QCOMPARE(int(cardType->getFunction()), int(CardTypeFunction::EmergencyCard));
    // An editor's manager keeps the new card type as a pending change.
    QVERIFY(!cardType->isPersistent());
    QCOMPARE(cards.manager->getAll(db::CardType::type, common::EntityQueryMethod::Current).size(), 1);
    QVERIFY(card->getUser());
}

void CardHelperTest::functionChangeKeepsTheKind()
{
    Cards cards;
    const auto card = cards.card(false, CardTypeFunction::UserCard, db::CardTypeKind::Pin);
    const auto previous = card->getCardType();
    CardHelper::setCardFunction(cards.manager, card, CardTypeFunction::TemporaryCard);

    const auto cardType = card->getCardType();
    QVERIFY(cardType && cardType != previous);
    QCOMPARE(int(cardType->getKind()), int(db::CardTypeKind::Pin));
    QCOMPARE(int(cardType->getFunction()), int(CardTypeFunction::TemporaryCard));
    const auto held = cards.manager->getAll(db::CardType::type, common::EntityQueryMethod::Current);
    QCOMPARE(held, (QList<std::shared_ptr<db::Entity>>{cardType}));
    QCOMPARE(card->getAllCardType().size(), 1);
}

void CardHelperTest::functionChangeSavesAtOnceWhereTheServiceCaches()
{
    auto manager = std::make_shared<CachingManager>();
    manager->setAsOwnerOfEntities(true);
    auto card = std::static_pointer_cast<db::Card>(manager->create(db::Card::type));

    CardHelper::setCardFunction(manager, card, CardTypeFunction::DisasterCard);

    QCOMPARE(manager->persisted, (QList<std::shared_ptr<db::Entity>>{card->getCardType()}));
}

QTEST_MAIN(CardHelperTest)
#include "tst_CardHelper.moc"

// The add/edit user dialog's data and save: the next free user ID, the
// refusals the dialog tells apart by code and message, and the photo,
// stored new-first and read back as the dialog's photo.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"
#include "sarvik/db/User.h"

#include <QBuffer>
#include <QImage>
#include <QUuid>
#include <QtTest>

using namespace sarvik;
using common::APIException;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using E = common::EntityQueryMethod;

namespace {

template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

QByteArray picture(const char* format, QColor colour = Qt::red)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class tst_BackendUsersDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theDialogLoadsTheUserOrWhatANewOneNeeds();
    void saving_data();
    void saving();
    void aNewUserTakesTheNextFreeUserId();
    void cardsHandedOutWithoutAStateStartActive();
    void thePhotoIsStoredNewFirst();
    void aPhotoIsAJpegOrPngOfLimitedSize_data();
    void aPhotoIsAJpegOrPngOfLimitedSize();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    std::shared_ptr<DataSet> load(std::optional<int> id) const
    {
        return BackendFixture::result(service().getDataForEditUserDialog(id, fixture->operatorContext()));
    }
    void save(const std::shared_ptr<DataSet>& changes, std::optional<QByteArray> photo = std::nullopt) const
    {
        BackendFixture::run(
            service().saveDataForEditUserDialog(changes, photo, fixture->operatorContext(), false, nullptr, false));
    }
    std::shared_ptr<db::User> user(int id) const
    {
        return std::static_pointer_cast<db::User>(store().getById(EntityType::User, id, E::All));
    }
    // A set holding a stored copy of the user, as every save of the dialog does.
    std::shared_ptr<DataSet> edit(int id, const std::function<void(db::User&)>& change = {}) const
    {
        auto copy = std::static_pointer_cast<db::User>(user(id)->clone());
        if (change)
            change(*copy);
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({copy}, DataSet::updatedTag + db::User::typeName);
        return changes;
    }
    QByteArray photoOf(int id) const
    {
        return BackendFixture::result(fixture->runtime().get<common::IUploadFileService>()->getUserImage(id));
    }

    std::unique_ptr<BackendFixture> fixture;
    int ann = 0;
    int bob = 0;
    int sales = 0;
    int day = 0;
    int spareCard = 0;
    int replacedCard = 0;
    int emergencyCard = 0;
};

void tst_BackendUsersDialog::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    const auto person = [&](const QString& name, int userId, const QString& email) {
        auto made = fresh<db::User>(store());
        made->setDisplayName(name);
        made->setUserId(userId);
        made->setEmail(email);
        made->setExternalId(name.toUpper());
        set->addEntities({made}, DataSet::createdTag + db::User::typeName);
        return made;
    };
    const auto annUser = person(QStringLiteral("Ann"), 41, QStringLiteral("ann@example.org"));
    const auto bobUser = person(QStringLiteral("Bob"), 7, QStringLiteral("bob@example.org"));
    const auto delUser = person(QStringLiteral("Del"), 50, QStringLiteral("del@example.org"));
    auto company = fresh<db::Department>(store());
    company->setName(QStringLiteral("Company"));
    auto salesDepartment = fresh<db::Department>(store());
    salesDepartment->setName(QStringLiteral("Sales"));
    auto group = fresh<db::AccessGroup>(store());
    group->setName(QStringLiteral("Day"));
    set->addEntities({company, salesDepartment}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({group}, DataSet::createdTag + db::AccessGroup::typeName);
    QList<std::shared_ptr<db::Card>> cards;
    for (const auto function : {db::CardTypeFunction::UserCard, db::CardTypeFunction::UserCard,
                                db::CardTypeFunction::UserCard, db::CardTypeFunction::EmergencyCard}) {
        auto card = fresh<db::Card>(store());
        card->setNumber(QString::number(5000 + cards.size()));
        auto type = fresh<db::CardType>(store());
        type->setFunction(function);
        set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
        set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId())},
            DataSet::createdTag);
        cards << card;
    }
    auto print = fresh<db::FingerprintTemplate>(store());
    set->addEntities({print}, DataSet::createdTag + db::FingerprintTemplate::typeName);
    // Ann: Sales, Day, card 5000 and a fingerprint; card 5002 replaced card 5001, which Bob keeps.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), salesDepartment->getId(), company->getId()),
         RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), annUser->getId(), salesDepartment->getId()),
         RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), annUser->getId(), group->getId()),
         RelationWithKeys(std::make_shared<db::CardUserRelation>(), annUser->getId(), cards[0]->getId()),
         RelationWithKeys(std::make_shared<db::CardUserRelation>(), bobUser->getId(), cards[1]->getId()),
         RelationWithKeys(std::make_shared<db::CardReplacedCardRelation>(), cards[2]->getId(), cards[1]->getId()),
         RelationWithKeys(std::make_shared<db::FingerprintUserRelation>(), annUser->getId(), print->getId())},
        DataSet::createdTag);
    store().persistDataSet(set);
    auto leaving = std::make_shared<DataSet>();
    leaving->addEntities({delUser}, DataSet::deletedTag + db::User::typeName);
    store().persistDataSet(leaving);
    ann = annUser->getId();
    bob = bobUser->getId();
    sales = salesDepartment->getId();
    day = group->getId();
    spareCard = cards[2]->getId();
    replacedCard = cards[1]->getId();
    emergencyCard = cards[3]->getId();
}

void tst_BackendUsersDialog::cleanup()
{
    fixture.reset();
}

void tst_BackendUsersDialog::theDialogLoadsTheUserOrWhatANewOneNeeds()
{
    const auto blank = load(std::nullopt);
    QVERIFY(blank->getEntitiesOfType<db::User>().isEmpty());
    QCOMPARE(blank->getEntitiesOfType<db::Department>().size(), 2);
    QCOMPARE(blank->getEntitiesOfType<db::AccessGroup>().size(), 1);
    QCOMPARE(blank->getRelations().value(db::RelationType::DepartmentParentRelation).size(), 1);
    QVERIFY(load(0)->getEntitiesOfType<db::User>().isEmpty());

    const auto data = load(ann);
    QCOMPARE(data->getEntitiesOfType<db::User>().size(), 1);
    QCOMPARE(data->getEntitiesOfType<db::Department>().size(), 2);
    const auto only = [&](db::RelationType type) {
        const auto links = data->getRelations().value(type);
        return links.size() == 1 ? qMakePair(links.begin()->firstId, links.begin()->secondId) : qMakePair(0, 0);
    };
    QCOMPARE(only(db::RelationType::DepartmentUserRelation), qMakePair(ann, sales));
    QCOMPARE(only(db::RelationType::AccessGroupUserRelation), qMakePair(ann, day));
    QCOMPARE(data->getEntitiesOfType<db::Card>().size(), 1);
    QCOMPARE(data->getEntitiesOfType<db::CardType>().size(), 1);
    QCOMPARE(data->getRelations().value(db::RelationType::CardCardTypeRelation).size(), 1);
    QCOMPARE(data->getEntitiesOfType<db::FingerprintTemplate>().size(), 1);
    QCOMPARE(data->getRelations().value(db::RelationType::FingerprintUserRelation).size(), 1);

    const QString gone = QStringLiteral("%1: The user no longer exists.").arg(APIException::ResourceNotAvailable.first);
    QCOMPARE(BackendFixture::codedRefusal([&] { load(99999); }), gone);
}

// Each row edits Ann: "email TEXT", "external TEXT", "card ID" (the card is
// given to Ann), or "group" (a kind the dialog never saves).
void tst_BackendUsersDialog::saving_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("failure");
    const int invalidOperation = APIException::InvalidOperation.first;
    const QString email =
        QStringLiteral("%1: Another user has the e-mail address. Duplicated e-mail address").arg(invalidOperation);
    const QString external =
        QStringLiteral("%1: Another user has the external id. Duplicated external id").arg(invalidOperation);
    QTest::newRow("a free e-mail address") << "email ann@example.com" << QString();
    QTest::newRow("the own e-mail address") << "email ann@example.org" << QString();
    QTest::newRow("no e-mail address") << "email " << QString();
    QTest::newRow("a closed user's address") << "email del@example.org" << QString();
    QTest::newRow("another user's address") << "email bob@example.org" << email;
    QTest::newRow("another user's address in capitals") << "email BOB@example.org" << email;
    QTest::newRow("another user's external id") << "external BOB" << external;
    QTest::newRow("a free card") << "card 5002" << QString();
    QTest::newRow("a replaced card") << "card 5001"
                                     << "1: Cannot change the owner of the replaced card [5001].";
    QTest::newRow("an emergency card") << "card 5003"
                                       << "2: Cannot publish the emergency card [5003].";
    QTest::newRow("an access group") << "group"
                                     << QStringLiteral(
                                            "%1: Only a user with its cards and fingerprints can be saved here.")
                                            .arg(APIException::InvalidData.first);
}

// A refused save stores nothing, the user's own fields included.
void tst_BackendUsersDialog::saving()
{
    QFETCH(QString, step);
    QFETCH(QString, failure);
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString value = step.section(QLatin1Char(' '), 1);
    auto changes = edit(ann, [&](db::User& user) {
        user.setJobTitle(QStringLiteral("Clerk"));
        if (verb == QLatin1String("email"))
            user.setEmail(value);
        if (verb == QLatin1String("external"))
            user.setExternalId(value);
    });
    const QHash<QString, int> cards{{"5001", replacedCard}, {"5002", spareCard}, {"5003", emergencyCard}};
    if (verb == QLatin1String("card"))
        changes->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ann, cards.value(value))},
                              DataSet::createdTag);
    if (verb == QLatin1String("group"))
        changes->addEntities({store().getById(EntityType::AccessGroup, day, E::Current)},
                             DataSet::updatedTag + db::AccessGroup::typeName);
    QCOMPARE(BackendFixture::codedRefusal([&] { save(changes); }), failure);
    QCOMPARE(user(ann)->getJobTitle(), failure.isEmpty() ? QStringLiteral("Clerk") : QString());
    const auto held = store().getRelationsOf(db::HandleType::CardUserRelation_CardsHandle, {ann},
                                             common::RelationQueryMethod::Current, E::Current);
    QCOMPARE(held.value(ann).size(), verb == QLatin1String("card") && failure.isEmpty() ? 2 : 1);
}

// Ended users' IDs are never given again.
void tst_BackendUsersDialog::aNewUserTakesTheNextFreeUserId()
{
    const auto add = [&](const QString& name) {
        auto made = fresh<db::User>(store());
        made->setDisplayName(name);
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({made}, DataSet::createdTag + db::User::typeName);
        save(changes);
        const auto found = store().getOne(
            EntityType::User, common::Predicate(common::Predicate::Equal, db::User::DisplayName, name), E::Current);
        return found ? std::static_pointer_cast<db::User>(found)->getUserId() : -1;
    };
    QCOMPARE(add(QStringLiteral("Eve")), 51);
    QCOMPARE(add(QStringLiteral("Fay")), 52);
    save(edit(bob, [](db::User& user) { user.setPhone(QStringLiteral("+36 1 234")); }));
    QCOMPARE(user(bob)->getUserId(), 7);
}

// A typed new card, a stored one without a state and one already inactive,
// all given to Ann: only the inactive one keeps its state.
void tst_BackendUsersDialog::cardsHandedOutWithoutAStateStartActive()
{
    auto stateless = fresh<db::Card>(store());
    stateless->setNumber(QStringLiteral("6000"));
    auto inactive = fresh<db::CardStatus>(store());
    inactive->setState(db::CardStatusState::Inactive);
    auto before = std::make_shared<DataSet>();
    before->addEntities({stateless}, DataSet::createdTag + db::Card::typeName);
    before->addEntities({inactive}, DataSet::createdTag + db::CardStatus::typeName);
    before->addRelations({RelationWithKeys(std::make_shared<db::CardStatusRelation>(), spareCard, inactive->getId())},
                         DataSet::createdTag);
    store().persistDataSet(before);
    const int storedCard = stateless->getId();
    QVERIFY(storedCard > 0);

    auto changes = edit(ann);
    auto typed = fresh<db::Card>(store());
    typed->setNumber(QStringLiteral("7777"));
    changes->addEntities({typed}, DataSet::createdTag + db::Card::typeName);
    changes->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ann, typed->getId()),
                           RelationWithKeys(std::make_shared<db::CardUserRelation>(), ann, storedCard),
                           RelationWithKeys(std::make_shared<db::CardUserRelation>(), ann, spareCard)},
                          DataSet::createdTag);
    save(changes);

    const auto stateOf = [&](int card) {
        const auto links = store().getRelationsOf(db::HandleType::CardStatusRelation_StatusHandle, {card},
                                                  common::RelationQueryMethod::Current, E::Current);
        const auto held = links.value(card);
        return held.size() == 1 ? int(std::static_pointer_cast<db::CardStatus>(held.first().first)->getState()) : -1;
    };
    const auto typedStored = store().getOne(
        EntityType::Card, common::Predicate(common::Predicate::Equal, db::Card::Number, QStringLiteral("7777")),
        E::Current);
    QVERIFY(typedStored);
    QCOMPARE(stateOf(typedStored->getId()), int(db::CardStatusState::Active));
    QCOMPARE(stateOf(storedCard), int(db::CardStatusState::Active));
    QCOMPARE(stateOf(spareCard), int(db::CardStatusState::Inactive));
}

// The dialog reads the photo back through the upload file service; a
// replaced photo's file goes once the new one is stored.
void tst_BackendUsersDialog::thePhotoIsStoredNewFirst()
{
    backend::StoredFileStore files(fixture->runtime().store());
    const QByteArray first = picture("JPEG");
    save(edit(ann), first);
    const QUuid firstFile = QUuid::fromString(user(ann)->getPhotoUrl());
    QVERIFY(!firstFile.isNull());
    QCOMPARE(files.read(firstFile), first);
    QCOMPARE(photoOf(ann), first);

    save(edit(ann, [](db::User& user) { user.setJobTitle(QStringLiteral("Clerk")); }));
    QCOMPARE(photoOf(ann), first);

    const QByteArray second = picture("PNG", Qt::blue);
    save(edit(ann), second);
    QCOMPARE(photoOf(ann), second);
    QVERIFY(files.read(firstFile).isEmpty());

    const QUuid secondFile = QUuid::fromString(user(ann)->getPhotoUrl());
    save(edit(ann), QByteArray());
    QVERIFY(user(ann)->getPhotoUrl().isEmpty());
    QVERIFY(photoOf(ann).isEmpty());
    QVERIFY(files.read(secondFile).isEmpty());
}

void tst_BackendUsersDialog::aPhotoIsAJpegOrPngOfLimitedSize_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QString>("failure");
    const int code = APIException::InvalidOperation.first;
    const QString notAPicture = QStringLiteral("%1: The photo is not a JPEG or PNG image.").arg(code);
    QTest::newRow("a bitmap") << picture("BMP") << notAPicture;
    QTest::newRow("text") << QByteArray("<svg/>") << notAPicture;
    QByteArray huge = picture("JPEG");
    huge.append(QByteArray(4 * 1024 * 1024, '\0'));
    QTest::newRow("above 4 MiB") << huge << QStringLiteral("%1: The photo is larger than 4 MiB.").arg(code);
}

// A refused photo changes nothing: the user keeps the photo it had.
void tst_BackendUsersDialog::aPhotoIsAJpegOrPngOfLimitedSize()
{
    QFETCH(QByteArray, photo);
    QFETCH(QString, failure);
    const QByteArray kept = picture("PNG");
    save(edit(ann), kept);
    QCOMPARE(BackendFixture::codedRefusal([&] { save(edit(ann), photo); }), failure);
    QCOMPARE(photoOf(ann), kept);
}

QTEST_GUILESS_MAIN(tst_BackendUsersDialog)
#include "tst_BackendUsersDialog.moc"

// The visitors' backend: the visitors list with licence plates and card
// issuers, filtered, ordered and paged on the server and compared with what
// the test stored; plates saved through the publish card dialog; guest types
// and visitor companies kept and removed; removing visitors; who may call what.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/IUsersAPIServiceAuthorizator.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestEscortingUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeTicketRulesRelation.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserTruckRelation.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using common::APIException;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;
using E = common::EntityQueryMethod;
using Row = db::UserQuery::getProjectionForVisitorsRow;
using Ordering = db::UserQuery::getProjectionForVisitorsOrdering;

namespace {

constexpr int People = 60;
constexpr int Visitors = 48; // the rest are employees who escort
const QStringList Words{QStringLiteral("delta"), QStringLiteral("Alpha"), QStringLiteral("charlie"),
                        QStringLiteral("Bravo")};
const QStringList Companies{QStringLiteral("Zeta Ltd"), QStringLiteral("acme"), QStringLiteral("Beta")};
const QStringList Plates{QStringLiteral("KLM-001"), QStringLiteral("abc 123"), QStringLiteral("XYZ999"),
                         QStringLiteral("Abc-777")};
const QDateTime Base(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

// One stored person as the test made it; indexes into the lists above.
struct Person
{
    int id = 0;
    QString name;
    bool active = true;
    bool anonymous = false;
    std::optional<int> guestType;
    std::optional<int> company;
    std::optional<int> escort; // person index
    std::optional<int> plate;
    std::optional<qulonglong> card;
    std::optional<int> issuer; // 0: the first operator, 1: the clerk
    QDateTime validFrom;
    QDateTime validTo;
};

Person personAt(int i)
{
    Person p;
    p.name = QStringLiteral("%1 %2").arg(Words[(i * 3) % Words.size()]).arg(i % 9);
    p.active = i % 3 != 0;
    p.anonymous = i % 5 == 0;
    p.validFrom = Base.addSecs(qint64((i * 37) % People) * 3600);
    if (i % 4 != 0)
        p.validTo = Base.addDays(30 + (i * 11) % 50);
    if (i >= Visitors)
        return p;
    if (i % 7 != 0)
        p.guestType = i % 3;
    if (i % 4 != 0)
        p.company = i % 4 - 1;
    if (i % 6 == 1)
        p.escort = Visitors + i % (People - Visitors);
    if (i % 3 != 2)
        p.plate = i % Plates.size(); // vehicles are shared
    if (i % 2 == 0) {
        p.card = 100000 + qulonglong(i * 7919) % 900000;
        if (i % 8 != 4)
            p.issuer = i % 4 == 0 ? 0 : 1;
    }
    return p;
}

// The list's order: empty values first, texts in any case, the id breaking ties.
int compareKeys(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (a.userType()) {
    case QMetaType::QString:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    case QMetaType::QDateTime:
        return order(a.toDateTime(), b.toDateTime());
    case QMetaType::ULongLong:
        return order(a.toULongLong(), b.toULongLong());
    default:
        return order(a.toLongLong(), b.toLongLong());
    }
}

template <typename R>
RelationWithKeys link(int first, int second)
{
    return RelationWithKeys(std::make_shared<R>(), first, second);
}

QString invalidData(const QString& detail)
{
    return QStringLiteral("%1: %2").arg(APIException::InvalidData.first).arg(detail);
}

} // namespace

Q_DECLARE_METATYPE(Ordering)

class tst_BackendVisitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theListEqualsTheStoresMatches_data();
    void theListEqualsTheStoresMatches();
    void aPlateNamesTheVisitorsVehicle();
    void guestTypesAndCompaniesRoundTrip();
    void removalsInUseAreRefused_data();
    void removalsInUseAreRefused();
    void removedVisitorsLeaveTheListAndFreeTheirCards();
    void theReadsServeTheirScreens();
    void theFacadesRefuseWithoutThePrivilege_data();
    void theFacadesRefuseWithoutThePrivilege();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& users() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    common::IMonitorAPIService& monitor() const { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    void storePeople();
    QList<Row> expectedRows(const std::function<bool(const Person&)>& wanted, Ordering ordering) const;
    Row rowOf(const Person& p) const;
    common::ProjectionDataResponseWithAuxUserItems<Row> list(const QList<int>& companies, const QString& text,
                                                             std::optional<QPair<int, int>> page,
                                                             Ordering ordering) const;
    std::optional<QString> plateShown(int userId) const;
    // Saves the visitor unchanged but for the plate, as the publish card dialog does.
    void savePlate(int userId, const QString& plate) const;

    std::unique_ptr<BackendFixture> fixture;
    QList<Person> people;
    QList<int> guestTypeIds, companyIds, ticketRuleIds;
    QStringList issuerNames;
};

void tst_BackendVisitors::initTestCase()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    storePeople();
}

void tst_BackendVisitors::cleanupTestCase()
{
    fixture.reset();
}

void tst_BackendVisitors::storePeople()
{
    const int clerk = fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"));
    const auto first = store().getOne(
        EntityType::Administrator,
        common::Predicate(common::Predicate::Equal, db::Administrator::Username, BackendFixture::OperatorName),
        E::Current);
    const QList<int> operators{first->getId(), clerk};
    for (const int id : operators) {
        const auto admin =
            std::static_pointer_cast<db::Administrator>(store().getById(EntityType::Administrator, id, E::Current));
        issuerNames << (admin->getFullName().isEmpty() ? admin->getUsername() : admin->getFullName());
    }

    auto set = std::make_shared<DataSet>();
    const auto created = [&](EntityType type) {
        auto entity = store().create(type);
        set->addEntities({entity}, DataSet::createdTag);
        return entity;
    };
    QList<std::shared_ptr<db::Entity>> types, companies, trucks, rules;
    for (int i = 0; i < 3; ++i) {
        auto type = std::static_pointer_cast<db::GuestType>(created(EntityType::GuestType));
        type->setName(QStringLiteral("Type %1").arg(i));
        types << type;
        auto company = std::static_pointer_cast<db::VisitorCompany>(created(EntityType::VisitorCompany));
        company->setName(Companies[i]);
        companies << company;
        auto rule = std::static_pointer_cast<db::TicketRule>(created(EntityType::TicketRule));
        rule->setEntryLimit(i + 1);
        rules << rule;
        set->addRelations({link<db::GuestTypeTicketRulesRelation>(type->getId(), rule->getId())}, DataSet::createdTag);
    }
    for (const QString& plate : Plates) {
        auto truck = std::static_pointer_cast<db::Truck_Truck>(created(EntityType::Truck_Truck));
        truck->setLicensePlate(plate);
        trucks << truck;
    }
    auto visitorCard = std::static_pointer_cast<db::CardType>(created(EntityType::CardType));
    visitorCard->setFunction(db::CardTypeFunction::VisitorCard);
    QList<std::shared_ptr<db::Entity>> userEntities;
    for (int i = 0; i < People; ++i) {
        people << personAt(i);
        const Person& p = people.last();
        auto user = std::static_pointer_cast<db::User>(created(EntityType::User));
        user->setDisplayName(p.name);
        user->setIsGuest(i < Visitors);
        user->setIsActive(p.active);
        user->setIsAnonymous(p.anonymous);
        user->setValidFrom(p.validFrom);
        user->setValidTo(p.validTo);
        userEntities << user;
    }
    for (int i = 0; i < People; ++i) {
        const Person& p = people[i];
        const int user = userEntities[i]->getId();
        if (p.guestType)
            set->addRelations({link<db::GuestTypeUsersRelation>(types[*p.guestType]->getId(), user)},
                              DataSet::createdTag);
        if (p.company)
            set->addRelations({link<db::VisitorCompanyUserRelation>(companies[*p.company]->getId(), user)},
                              DataSet::createdTag);
        if (p.escort)
            set->addRelations({link<db::GuestEscortingUserRelation>(user, userEntities[*p.escort]->getId())},
                              DataSet::createdTag);
        if (p.plate)
            set->addRelations({link<db::UserTruckRelation>(user, trucks[*p.plate]->getId())}, DataSet::createdTag);
        if (p.card) {
            auto card = std::static_pointer_cast<db::Card>(created(EntityType::Card));
            card->setNumber(QString::number(*p.card));
            set->addRelations({link<db::CardUserRelation>(user, card->getId()),
                               link<db::CardCardTypeRelation>(card->getId(), visitorCard->getId())},
                              DataSet::createdTag);
            if (p.issuer)
                set->addRelations({link<db::CardIssuerRelation>(card->getId(), operators[*p.issuer])},
                                  DataSet::createdTag);
        }
    }
    const auto ids = store().persistDataSet(set);
    const auto stored = [&ids](EntityType type, const std::shared_ptr<db::Entity>& entity) {
        return ids.value(type).value(entity->getId(), entity->getId());
    };
    for (int i = 0; i < People; ++i)
        people[i].id = stored(EntityType::User, userEntities[i]);
    for (int i = 0; i < 3; ++i) {
        guestTypeIds << stored(EntityType::GuestType, types[i]);
        companyIds << stored(EntityType::VisitorCompany, companies[i]);
        ticketRuleIds << stored(EntityType::TicketRule, rules[i]);
    }
}

Row tst_BackendVisitors::rowOf(const Person& p) const
{
    Row row;
    row.userId = p.id;
    row.isAnonymous = p.anonymous;
    row.isActive = p.active;
    if (p.guestType)
        row.guestTypeId = guestTypeIds[*p.guestType];
    row.displayName = p.name;
    if (p.company)
        row.company = Companies[*p.company];
    row.validFrom = p.validFrom;
    if (p.validTo.isValid())
        row.validTo = p.validTo;
    row.cardNumber = p.card;
    if (p.escort)
        row.escortName = people[*p.escort].name;
    if (p.plate)
        row.licensePlate = Plates[*p.plate];
    if (p.issuer)
        row.cardIssuer = issuerNames[*p.issuer];
    return row;
}

QList<Row> tst_BackendVisitors::expectedRows(const std::function<bool(const Person&)>& wanted, Ordering ordering) const
{
    QList<Row> rows;
    for (int i = 0; i < Visitors; ++i) {
        if (wanted(people[i]))
            rows << rowOf(people[i]);
    }
    const std::function<QVariant(const Row&)> keys[] = {
        &Row::getUserId,   &Row::getDisplayName, &Row::getCompany,      &Row::getValidFrom, &Row::getValidTo,
        &Row::getIsActive, &Row::getCardNumber,  &Row::getLicensePlate, &Row::getCardIssuer};
    const auto& key = keys[int(ordering) / 2];
    const bool descending = int(ordering) % 2 == 1;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int order = compareKeys(key(a), key(b));
        if (order != 0)
            return descending ? order > 0 : order < 0;
        return *a.userId < *b.userId;
    });
    return rows;
}

common::ProjectionDataResponseWithAuxUserItems<Row> tst_BackendVisitors::list(const QList<int>& companies,
                                                                              const QString& text,
                                                                              std::optional<QPair<int, int>> page,
                                                                              Ordering ordering) const
{
    return BackendFixture::result(users().getDataForVisitorsTab(
        {}, companies, {}, QString(), text, common::CardDisplayFormat::F6h10d, std::nullopt, std::nullopt, false,
        fixture->operatorContext(), page, {ordering}, false, false));
}

void tst_BackendVisitors::theListEqualsTheStoresMatches_data()
{
    QTest::addColumn<int>("company"); // index, -1: any
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ordering>("ordering");
    using O = Ordering;
    QTest::newRow("all, by plate") << -1 << QString() << O::user_truck_licensePlate_Ascending;
    QTest::newRow("all, by plate descending") << -1 << QString() << O::user_truck_licensePlate_Descending;
    QTest::newRow("all, by card issuer") << -1 << QString() << O::user_cards_issuerAdmin_fullName_Ascending;
    QTest::newRow("one company, by issuer descending")
        << 1 << QString() << O::user_cards_issuerAdmin_fullName_Descending;
    QTest::newRow("a plate part in any case, by name") << -1 << QStringLiteral("ABC") << O::user_displayName_Ascending;
    QTest::newRow("a company and a plate part, by card number")
        << 2 << QStringLiteral("777") << O::user_cards_formattedNumberData_Descending;
    QTest::newRow("one company, by valid-to") << 0 << QString() << O::user_validTo_Descending;
}

// Whole and page by page: the same rows, in the same order, with the total.
void tst_BackendVisitors::theListEqualsTheStoresMatches()
{
    QFETCH(int, company);
    QFETCH(QString, text);
    QFETCH(Ordering, ordering);
    const QList<Row> expected = expectedRows(
        [&](const Person& p) {
            const auto has = [&text](const QString& value) { return value.contains(text, Qt::CaseInsensitive); };
            return (company < 0 || p.company == company)
                && (text.isEmpty() || has(p.name) || (p.company && has(Companies[*p.company]))
                    || (p.escort && has(people[*p.escort].name)) || (p.plate && has(Plates[*p.plate])));
        },
        ordering);
    QVERIFY2(expected.size() > 3, "each case must leave rows to order");
    const QList<int> companies = company < 0 ? QList<int>() : QList<int>{companyIds[company]};

    const auto all = list(companies, text, std::nullopt, ordering);
    QCOMPARE(all.totalCount_, expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        Row served = all.rows_.value(i);
        served.cardId.reset(); // the test does not know the stored card ids
        QCOMPARE(served, expected[i]);
    }
    QList<Row> paged;
    for (int page = 0; paged.size() < expected.size(); ++page) {
        const auto rows = list(companies, text, QPair<int, int>(4, page), ordering);
        QCOMPARE(rows.totalCount_, expected.size());
        QVERIFY(!rows.rows_.isEmpty() && rows.rows_.size() <= 4);
        paged << rows.rows_;
    }
    QCOMPARE(paged, all.rows_);
    const auto past = list(companies, text, QPair<int, int>(4, expected.size()), ordering);
    QVERIFY(past.rows_.isEmpty());
    QCOMPARE(past.totalCount_, expected.size());
}

std::optional<QString> tst_BackendVisitors::plateShown(int userId) const
{
    const auto rows = BackendFixture::result(users().getDataForVisitorsTab(
        {}, {}, {userId}, QString(), QString(), common::CardDisplayFormat::F6h10d, std::nullopt, std::nullopt, false,
        fixture->operatorContext(), std::nullopt, {}, false, false));
    return rows.rows_.value(0).licensePlate;
}

void tst_BackendVisitors::savePlate(int userId, const QString& plate) const
{
    auto set = std::make_shared<DataSet>();
    set->addEntities({store().getById(EntityType::User, userId, E::Current)->clone()},
                     DataSet::updatedTag + db::User::typeName);
    BackendFixture::result(users().saveDataForEditVisitorDialog(set, std::nullopt, false, plate,
                                                                fixture->operatorContext(), false, false, false));
}

void tst_BackendVisitors::aPlateNamesTheVisitorsVehicle()
{
    const int first = people[2].id; // no vehicle yet
    const int second = people[5].id;
    const auto vehicles = [this] {
        return store().getCount(EntityType::Truck_Truck, common::ConstantPredicate::All, E::All);
    };
    const int before = vehicles();
    savePlate(first, QStringLiteral(" new 77 "));
    QCOMPARE(plateShown(first), std::optional<QString>(QStringLiteral("new 77")));
    QCOMPARE(vehicles(), before + 1);
    // Another visitor's plate written otherwise names the same vehicle.
    savePlate(second, QStringLiteral("NEW-77"));
    QCOMPARE(plateShown(second), std::optional<QString>(QStringLiteral("new 77")));
    QCOMPARE(vehicles(), before + 1);
    // The publish card dialog's data holds the visitor's link to it.
    const auto data = BackendFixture::result(users().getDataForEditVisitorDialog(second, fixture->operatorContext()));
    const auto links = data->getRelations().value(db::RelationType::UserTruckRelation);
    QCOMPARE(links.size(), 1);
    const auto vehicle = data->getEntity(EntityType::Truck_Truck, links.begin()->secondId);
    QVERIFY(vehicle);
    QCOMPARE(std::static_pointer_cast<db::Truck_Truck>(vehicle)->getLicensePlate(), QStringLiteral("new 77"));
    // An empty plate leaves the visitor without a vehicle; the vehicle stays.
    savePlate(second, QString());
    QCOMPARE(plateShown(second), std::nullopt);
    QCOMPARE(plateShown(first), std::optional<QString>(QStringLiteral("new 77")));
}

void tst_BackendVisitors::guestTypesAndCompaniesRoundTrip()
{
    const auto context = fixture->operatorContext();
    // A new guest type with a ticket rule, then renamed.
    auto set = std::make_shared<DataSet>();
    auto type = std::static_pointer_cast<db::GuestType>(store().create(EntityType::GuestType));
    type->setName(QStringLiteral("Contractor"));
    type->setDefaultValidityHours(8);
    auto rule = std::static_pointer_cast<db::TicketRule>(store().create(EntityType::TicketRule));
    rule->setEntryLimit(3);
    set->addEntities({type}, DataSet::createdTag + db::GuestType::typeName);
    set->addEntities({rule}, DataSet::createdTag + db::TicketRule::typeName);
    set->addRelations({link<db::GuestTypeTicketRulesRelation>(type->getId(), rule->getId())}, DataSet::createdTag);
    BackendFixture::run(users().saveDataForEditGuestTypeDialog(set, context, false, nullptr));
    const auto tab = BackendFixture::result(users().getDataForGuestTypesTab());
    const auto types = tab->getEntitiesOfType<db::GuestType>();
    const auto made = std::find_if(types.begin(), types.end(),
                                   [](const auto& t) { return t->getName() == QLatin1String("Contractor"); });
    QVERIFY(made != types.end());
    const int typeId = (*made)->getId();
    QCOMPARE((*made)->getDefaultValidityHours(), 8);
    QCOMPARE(types.size(), 4);
    const auto rulesOf = [&](const std::shared_ptr<DataSet>& data) {
        QList<int> limits;
        for (const auto& link : data->getRelations().value(db::RelationType::GuestTypeTicketRulesRelation))
            if (link.firstId == typeId)
                limits << std::static_pointer_cast<db::TicketRule>(
                              data->getEntity(EntityType::TicketRule, link.secondId))
                              ->getEntryLimit();
        return limits;
    };
    QCOMPARE(rulesOf(tab), QList<int>{3});
    auto renamed = std::static_pointer_cast<db::GuestType>((*made)->clone());
    renamed->setName(QStringLiteral("Contractor B"));
    auto rename = std::make_shared<DataSet>();
    rename->addEntities({renamed}, DataSet::updatedTag + db::GuestType::typeName);
    BackendFixture::run(users().saveDataForEditGuestTypeDialog(rename, context, false, nullptr));
    const auto dialog = BackendFixture::result(users().getDataForEditGuestTypeDialog(typeId));
    QCOMPARE(std::static_pointer_cast<db::GuestType>(dialog->getEntity(EntityType::GuestType, typeId))->getName(),
             QStringLiteral("Contractor B"));
    QCOMPARE(rulesOf(dialog), QList<int>{3});
    // Unused, it goes with its ticket rule.
    BackendFixture::run(users().removeGuestTypes({typeId}, context));
    QVERIFY(!store().getById(EntityType::GuestType, typeId, E::All));
    QCOMPARE(store().getCount(EntityType::TicketRule, common::ConstantPredicate::All, E::All), 3);
    QCOMPARE(
        BackendFixture::codedRefusal([&] { BackendFixture::result(users().getDataForEditGuestTypeDialog(typeId)); }),
        QStringLiteral("%1: No guest type has the id.").arg(APIException::ResourceNotAvailable.first));

    // Companies: the visitors of each counted; a new one, renamed, removed.
    auto companies = BackendFixture::result(users().getVisitorCompanies(context));
    QMap<int, int> counted;
    for (int i = 0; i < Visitors; ++i)
        if (people[i].company)
            ++counted[companyIds[*people[i].company]];
    QCOMPARE(companies.second, counted);
    auto company = std::static_pointer_cast<db::VisitorCompany>(store().create(EntityType::VisitorCompany));
    company->setName(QStringLiteral("Omega"));
    auto add = std::make_shared<DataSet>();
    add->addEntities({company}, DataSet::createdTag + db::VisitorCompany::typeName);
    BackendFixture::run(users().saveVisitorCompanies(context, add));
    companies = BackendFixture::result(users().getVisitorCompanies(context));
    const auto all = companies.first->getEntitiesOfType<db::VisitorCompany>();
    const auto omega =
        std::find_if(all.begin(), all.end(), [](const auto& c) { return c->getName() == QLatin1String("Omega"); });
    QVERIFY(omega != all.end());
    QCOMPARE(companies.second.value((*omega)->getId(), -1), 0);
    auto gone = std::make_shared<DataSet>();
    gone->addEntities({(*omega)->clone()}, DataSet::deletedTag + db::VisitorCompany::typeName);
    BackendFixture::run(users().saveVisitorCompanies(context, gone));
    QCOMPARE(BackendFixture::result(users().getVisitorCompanies(context)).second, counted);
}

void tst_BackendVisitors::removalsInUseAreRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("failure");
    QTest::newRow("a guest type visitors have")
        << "guest type" << invalidData(QStringLiteral("The guest type \"Type 1\" is used by visitors."));
    QTest::newRow("a guest type removed in a save")
        << "guest type save" << invalidData(QStringLiteral("The guest type \"Type 1\" is used by visitors."));
    QTest::newRow("a company visitors have")
        << "company" << invalidData(QStringLiteral("The visitor company \"acme\" is used by visitors."));
    QTest::newRow("an employee among the visitors")
        << "employee" << invalidData(QStringLiteral("Only current visitors are removed here."));
    QTest::newRow("a guest type among other data")
        << "foreign data" << invalidData(QStringLiteral("Only guest types and their ticket rules are saved here."));
}

// A refused removal stores nothing.
void tst_BackendVisitors::removalsInUseAreRefused()
{
    QFETCH(QString, what);
    QFETCH(QString, failure);
    const auto context = fixture->operatorContext();
    const auto removed = [this](EntityType type, int id) {
        auto set = std::make_shared<DataSet>();
        const auto entity = store().getById(type, id, E::Current)->clone();
        set->addEntities({entity}, DataSet::deletedTag + entity->getTypeName());
        return set;
    };
    const int usersBefore = store().getCount(EntityType::User, common::ConstantPredicate::All, E::Current);
    QCOMPARE(
        BackendFixture::codedRefusal([&] {
            if (what == QLatin1String("guest type")) {
                BackendFixture::run(users().removeGuestTypes({guestTypeIds[1], guestTypeIds[0]}, context));
            } else if (what == QLatin1String("guest type save")) {
                BackendFixture::run(users().saveDataForEditGuestTypeDialog(
                    removed(EntityType::GuestType, guestTypeIds[1]), context, false, nullptr));
            } else if (what == QLatin1String("company")) {
                BackendFixture::run(
                    users().saveVisitorCompanies(context, removed(EntityType::VisitorCompany, companyIds[1])));
            } else if (what == QLatin1String("employee")) {
                BackendFixture::run(users().removeGuests({people[1].id, people[Visitors].id}, context, false, nullptr));
            } else {
                auto set = removed(EntityType::GuestType, guestTypeIds[2]);
                set->addEntities({store().getById(EntityType::User, people[1].id, E::Current)->clone()},
                                 DataSet::updatedTag + db::User::typeName);
                BackendFixture::run(users().saveDataForEditGuestTypeDialog(set, context, false, nullptr));
            }
        }),
        failure);
    for (const int id : guestTypeIds)
        QVERIFY(store().getById(EntityType::GuestType, id, E::Current));
    for (const int id : companyIds)
        QVERIFY(store().getById(EntityType::VisitorCompany, id, E::Current));
    QCOMPARE(store().getCount(EntityType::User, common::ConstantPredicate::All, E::Current), usersBefore);
}

void tst_BackendVisitors::removedVisitorsLeaveTheListAndFreeTheirCards()
{
    const auto context = fixture->operatorContext();
    // Visitors 44 and 46 hold cards.
    const QList<int> gone{people[44].id, people[46].id};
    const auto cardsOf = [this](const QList<int>& userIds) {
        return store()
            .getRelationsOf(HandleType::CardUserRelation_CardsHandle, userIds, common::RelationQueryMethod::Current,
                            E::Current)
            .size();
    };
    QCOMPARE(cardsOf(gone), 2);
    BackendFixture::run(users().removeGuests(gone, context, false, nullptr));
    const auto rows = BackendFixture::result(
        users().getDataForVisitorsTab({}, {}, gone, QString(), QString(), common::CardDisplayFormat::F6h10d,
                                      std::nullopt, std::nullopt, false, context, std::nullopt, {}, false, false));
    QCOMPARE(rows.totalCount_, 0);
    QCOMPARE(cardsOf(gone), 0);
    // Marked deleted, as a removed user is: the permanent deletion lists them.
    const auto marked = BackendFixture::result(users().getDataForPermanentUserDeletionDialog(true));
    for (const int id : gone)
        QVERIFY(marked.first->getEntity(EntityType::User, id));
    people[44].card.reset();
    people[46].card.reset();
}

void tst_BackendVisitors::theReadsServeTheirScreens()
{
    const auto context = fixture->operatorContext();
    // Published cards: the visitor cards someone holds, with their holders.
    const auto published =
        BackendFixture::result(monitor().getDataForPublishedCardsTab({db::CardTypeFunction::VisitorCard}, context));
    int held = 0;
    for (int i = 0; i < Visitors; ++i)
        held += people[i].card ? 1 : 0;
    QCOMPARE(published->getEntitiesOfType<db::Card>().size(), held);
    QCOMPARE(published->getRelations().value(db::RelationType::CardUserRelation).size(), held);
    QVERIFY(published->getEntity(EntityType::User, people[0].id));
    const auto none =
        BackendFixture::result(monitor().getDataForPublishedCardsTab({db::CardTypeFunction::TemporaryCard}, context));
    QVERIFY(none->getEntitiesOfType<db::Card>().isEmpty());

    // The anonymous card dialog: the guest types, and an anonymous visitor's card.
    const Person& anonymous = people[10];
    QVERIFY(anonymous.anonymous && anonymous.card);
    const auto dialog = BackendFixture::result(users().getDataForAnonymousPublisCardDialog(anonymous.id, context));
    QCOMPARE(dialog->getEntitiesOfType<db::GuestType>().size(), 3);
    QCOMPARE(dialog->getEntitiesOfType<db::TicketRule>().size(), 3);
    QCOMPARE(dialog->getEntitiesOfType<db::Card>().size(), 1);
    QCOMPARE(
        BackendFixture::codedRefusal(
            [&] { BackendFixture::result(users().getDataForAnonymousPublisCardDialog(people[1].id, context)); }),
        QStringLiteral("%1: No current anonymous visitor has the id.").arg(APIException::ResourceNotAvailable.first));

    // Users by predicate, served without their password hashes; display names counted.
    const auto guests = BackendFixture::result(users().getUsers(
        context, common::Predicate(common::Predicate::Equal, db::User::DisplayName, people[1].name), E::Current));
    QVERIFY(!guests.isEmpty());
    for (const auto& user : guests)
        QCOMPARE(user->getDisplayName(), people[1].name);
    int sameName = 0;
    for (const Person& p : qAsConst(people))
        sameName += p.name == people[1].name && p.id != people[44].id && p.id != people[46].id ? 1 : 0;
    QCOMPARE(guests.size(), sameName);
    QCOMPARE(BackendFixture::result(users().getDisplayNameUseCount(people[1].name)), sameName);
    QCOMPARE(BackendFixture::result(users().getDisplayNameUseCount(QStringLiteral("nobody at all"))), 0);
}

void tst_BackendVisitors::theFacadesRefuseWithoutThePrivilege_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("level");
    // Each letter a call let through: v visitors list, g guest types read, G guest type save,
    // r guest type removal, x visitor removal, c companies read, C companies save,
    // a anonymous dialog, p published cards, u users by predicate, n display name count.
    QTest::addColumn<QString>("allowed");
    QTest::newRow("no privilege") << QString() << 0 << QString();
    QTest::newRow("publishing at level 1 reads") << "IPublishCardsPage" << 1 << "vcapn";
    QTest::newRow("publishing at level 2") << "IPublishCardsPage" << 2 << "vxcCapn";
    QTest::newRow("guest settings at level 1 reads") << "IGuestSettingsPage" << 1 << "vgcan";
    QTest::newRow("guest settings at level 2") << "IGuestSettingsPage" << 2 << "vgGrxcCan";
    QTest::newRow("the card list reads users") << "ICardListPage" << 2 << "u";
    QTest::newRow("the users page") << "IUsersAndDepartmentsPage" << 1 << "un";
}

void tst_BackendVisitors::theFacadesRefuseWithoutThePrivilege()
{
    QFETCH(QString, page);
    QFETCH(int, level);
    QFETCH(QString, allowed);
    static int count = 0;
    const CallerContext caller =
        fixture->loggedInOperator(QStringLiteral("desk%1").arg(++count), QStringLiteral("Desk-Secret-1"),
                                  page.isEmpty() ? QMap<QString, int>() : QMap<QString, int>{{page, level}});
    const auto changes = std::make_shared<DataSet>();
    const auto usersRules = fixture->authorizator<common::IUsersAPIServiceAuthorizator>();
    const auto monitorRules = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    auto& u = *usersRules;
    const QList<QPair<char, std::function<bool()>>> calls{
        {'v',
         [&] {
             return u.getDataForVisitorsTab(caller, {}, {}, {}, QString(), QString(), common::CardDisplayFormat::F6h10d,
                                            std::nullopt, std::nullopt, false, QPair<int, int>(10, 0), {}, false,
                                            false);
         }},
        {'g', [&] { return u.getDataForGuestTypesTab(caller); }},
        {'G', [&] { return u.saveDataForEditGuestTypeDialog(caller, changes, false, nullptr); }},
        {'r', [&] { return u.removeGuestTypes(caller, {1}); }},
        {'x', [&] { return u.removeGuests(caller, {1}, false, nullptr); }},
        {'c', [&] { return u.getVisitorCompanies(caller); }},
        {'C', [&] { return u.saveVisitorCompanies(caller, changes); }},
        {'a', [&] { return u.getDataForAnonymousPublisCardDialog(caller, 1); }},
        {'p', [&] { return monitorRules->getDataForPublishedCardsTab(caller, {}); }},
        {'u', [&] { return u.getUsers(caller, common::ConstantPredicate::All, E::Current); }},
        {'n', [&] { return u.getDisplayNameUseCount(caller, QStringLiteral("x")); }},
    };
    for (const auto& [name, check] : calls) {
        bool passed = false;
        try {
            passed = check();
        } catch (const common::AccessDeniedException&) {
            passed = false;
        }
        QVERIFY2(passed == allowed.contains(QLatin1Char(name)), qPrintable(QStringLiteral("call %1").arg(name)));
    }
}

QTEST_GUILESS_MAIN(tst_BackendVisitors)
#include "tst_BackendVisitors.moc"

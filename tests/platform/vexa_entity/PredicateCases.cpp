/*
 * Provides a small set of users, departments and links, together with predicates and the ids each
 * should select from it. The evaluateInMemory overloads run a case directly on the objects and
 * return the ids found, which can be compared with the expected set. Expected ids are worked out
 * by hand from makeFixture, so a change to a user or link there means checking every case. A third
 * list holds predicates that do not fit users and therefore carries no ids.
 */
#include "PredicateCases.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/HandlePredicate.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/ModelDescriptors.h"

using namespace sarvik;
using namespace sarvik::db;
using common::Predicate;

namespace predicate_cases {

namespace {

// Noon in explicit UTC keeps the values the same whatever time zone the machine uses.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0), Qt::UTC);
}

std::shared_ptr<User> user(int id, const QString& name, int number, bool guest, const QDate& birthDay,
                           const QDateTime& validTo, const QString& email)
{
    auto u = std::make_shared<User>(true, nullptr, id);
    u->setDisplayName(name);
    u->setUserId(number);
    u->setIsGuest(guest);
    u->setBirthDay(birthDay);
    u->setValidTo(validTo);
    u->setEmail(email);
    // Comes after the setters, so that the changes they make are not left marked on a fresh
    // fixture object.
    u->clearDirty();
    return u;
}

bool isCurrent(const IHistoric* historic)
{
    // A null pointer counts as current, as does an object whose history has not ended.
    return !historic || !historic->isHistoricEnded();
}

// The relation type must exist in the latest model, because the lookup result is dereferenced
// directly.
const qorb::db::RelationDescriptor& departmentUsers()
{
    return *ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(RelationType::DepartmentUserRelation));
}

QString usersHandleName()
{
    return toString(DepartmentUserRelation::UsersHandle);
}

} // namespace

Fixture makeFixture()
{
    Fixture f;
    // The gaps are deliberate inputs for the cases. Users 1, 4 and 5 have no ValidTo, user 3 has
    // no birthday and user 2 gets a null string as email. Users 1 and 5 share a birthday, which
    // gives the date comparisons an exact boundary.
    f.users << user(1, QStringLiteral("Anna Berg"), 100, false, QDate(1990, 5, 1), QDateTime(),
                    QStringLiteral("anna@x.org"))
            << user(2, QStringLiteral("Bert Carlsson"), 200, true, QDate(1985, 12, 24), at(2030, 1, 1), QString())
            << user(3, QStringLiteral("Cecilia Berg"), 300, false, QDate(), at(2020, 6, 30),
                    QStringLiteral("cecilia@x.org"))
            << user(4, QStringLiteral("Dan"), 400, true, QDate(2001, 1, 1), QDateTime(), QStringLiteral("dan@y.com"))
            << user(5, QStringLiteral("Eva Ek"), 500, false, QDate(1990, 5, 1), QDateTime(),
                    QStringLiteral("eva@x.org"));
    // Index 3 is the user with id 4. This ends the entity's history, which is separate from
    // ValidTo: user 3 has a ValidTo in 2020 and still counts as current.
    f.users.at(3)->setHistoricValidTo(at(2022, 1, 1)); // user 4 is no longer current
    // Needed again because the setter above ran after user() had already cleared the marks.
    f.users.at(3)->clearDirty();
    for (int id : {10, 11}) {
        auto d = std::make_shared<Department>(true, nullptr, id);
        d->setName(QStringLiteral("Department %1").arg(id));
        d->clearDirty();
        f.departments << d;
    }
    // A null ended value means the relation is still current. The start date is stored twice, as a
    // plain date and as midnight UTC for the history.
    const auto link = [&](int department, int userId, const QDate& from, const QDateTime& ended) {
        auto r = std::make_shared<DepartmentUserRelation>();
        r->setValidFrom(from);
        r->setHistoricValidFrom(QDateTime(from, QTime(0, 0), Qt::UTC));
        r->setHistoricValidTo(ended);
        r->clearDirty();
        f.links << Link{department, userId, r};
    };
    // Department 10 has two current relations and one that ended, to user 3. Department 11 has a
    // current relation to user 4, whose own history has ended, so the relation and entity filters
    // can be told apart. User 5 belongs to no department.
    link(10, 1, QDate(2019, 1, 1), QDateTime());
    link(10, 2, QDate(2021, 3, 1), QDateTime());
    link(10, 3, QDate(2020, 1, 1), at(2023, 1, 1));
    link(11, 4, QDate(2018, 1, 1), QDateTime());
    return f;
}

// Each entry gives a name, a predicate, the entity method and the expected user ids. Order does
// not matter, as the results are sets.
QList<EntityCase> entityCases()
{
    using E = common::EntityQueryMethod;
    // Matches users 2 and 4, so its negation gives 1, 3 and 5. Adding a user number above 100 then
    // drops user 1 and leaves 3 and 5.
    const Predicate guest(Predicate::Equal, User::IsGuest, true);
    // Null and empty differ here. User 3 has no birthday and matches neither Greater nor NotEqual,
    // so NotEqual 1990-05-01 gives only 2 and 4. The null email of user 2, however, is expected to
    // behave as empty text: IsNull finds nobody and Equal to the empty string finds user 2. Under
    // Current, user 4 drops out, so the guest condition leaves only user 2.
    return {
        {"is null", Predicate(Predicate::IsNull, User::ValidTo), E::All, {1, 4, 5}},
        {"is not null", Predicate(Predicate::IsNotNull, User::ValidTo), E::All, {2, 3}},
        {"empty text is not null", Predicate(Predicate::IsNull, User::Email), E::All, {}},
        {"equal empty text", Predicate(Predicate::Equal, User::Email, QStringLiteral("")), E::All, {2}},
        {"less", Predicate(Predicate::Less, User::UserId, 300), E::All, {1, 2}},
        {"less or equal", Predicate(Predicate::LessOrEqual, User::UserId, 300), E::All, {1, 2, 3}},
        {"equal", Predicate(Predicate::Equal, User::UserId, 400), E::All, {4}},
        {"not equal", Predicate(Predicate::NotEqual, User::UserId, 400), E::All, {1, 2, 3, 5}},
        {"greater, null never matches",
         Predicate(Predicate::Greater, User::BirthDay, QDate(1990, 1, 1)),
         E::All,
         {1, 4, 5}},
        {"greater or equal",
         Predicate(Predicate::GreaterOrEqual, User::BirthDay, QDate(1990, 5, 1)),
         E::All,
         {1, 4, 5}},
        {"not equal, null never matches",
         Predicate(Predicate::NotEqual, User::BirthDay, QDate(1990, 5, 1)),
         E::All,
         {2, 4}},
        {"date-time less", Predicate(Predicate::Less, User::ValidTo, at(2025, 1, 1)), E::All, {3}},
        {"contains", Predicate(Predicate::Contains, User::DisplayName, QStringLiteral("Berg")), E::All, {1, 3}},
        {"contains is case-sensitive",
         Predicate(Predicate::Contains, User::DisplayName, QStringLiteral("berg")),
         E::All,
         {}},
        {"starts with", Predicate(Predicate::StartsWith, User::Email, QStringLiteral("c")), E::All, {3}},
        {"ends with", Predicate(Predicate::EndsWith, User::Email, QStringLiteral("x.org")), E::All, {1, 3, 5}},
        {"in list", Predicate(Predicate::InList, User::UserId, QVariantList{100, 300, 999}), E::All, {1, 3}},
        {"not in list", Predicate(Predicate::NotInList, User::UserId, QVariantList{100, 300}), E::All, {2, 4, 5}},
        {"empty in list", Predicate(Predicate::InList, User::UserId, QVariantList{}), E::All, {}},
        {"bool", guest, E::All, {2, 4}},
        {"and", !guest && Predicate(Predicate::Greater, User::UserId, 100), E::All, {3, 5}},
        {"or",
         Predicate(Predicate::Equal, User::UserId, 100) || Predicate(Predicate::Equal, User::UserId, 500),
         E::All,
         {1, 5}},
        {"not", !guest, E::All, {1, 3, 5}},
        {"double not", !!guest, E::All, {2, 4}},
        {"and false", guest && common::ConstantPredicate::AlwaysFalse, E::All, {}},
        {"or true", guest || common::ConstantPredicate::AlwaysTrue, E::All, {1, 2, 3, 4, 5}},
        {"all", common::ConstantPredicate::All, E::All, {1, 2, 3, 4, 5}},
        {"id", Predicate(Predicate::Equal, User::Id, 2), E::All, {2}},
        {"current entities only", common::ConstantPredicate::All, E::Current, {1, 2, 3, 5}},
        {"current and condition", guest, E::Current, {2}},
    };
}

// Each entry names the owning department and filters relations and related users separately. The
// ids expected are those of the users at the far end, not of the relations.
QList<RelationCase> relationCases()
{
    using E = common::EntityQueryMethod;
    using R = common::RelationQueryMethod;
    const auto& desc = departmentUsers();
    const QString handle = usersHandleName();
    // The first two fields belong to the relation itself and the third to the user it leads to, so
    // they read from different objects although all go through the same handle.
    const auto validFrom = common::Field::RelationField(desc, handle, QStringLiteral("validFrom"));
    const auto ended = common::Field::RelationField(desc, handle, QStringLiteral("historicValidTo"));
    const auto name = common::Field::RelatedEntityField(desc, handle, QStringLiteral("displayName"));
    // Puts a predicate into the context of the department's users handle, so that a plain user
    // field such as IsGuest is tested on the related user and not on the department.
    const auto inUsers = [](const Predicate& p) { return p.inContext(DepartmentUserRelation::UsersHandle); };
    // For department 10, starting on or after 2020-01-01 keeps user 2 (2021-03-01) and user 3
    // (exactly on the limit) but not user 1 (2019-01-01). Asking for current relations instead
    // drops user 3, whose relation ended in 2023. In department 11 the relation is current, so
    // only the entity method decides whether user 4 appears.
    return {
        {"every relation",
         10,
         common::HandlePredicate<DepartmentUserRelation::UsersHandle>(common::ConstantPredicate::All),
         R::All,
         E::All,
         {1, 2, 3}},
        {"current relations",
         10,
         common::HandlePredicate<DepartmentUserRelation::UsersHandle>(true),
         R::Current,
         E::All,
         {1, 2}},
        {"no relation", 10, common::HandlePredicate<DepartmentUserRelation::UsersHandle>(false), R::All, E::All, {}},
        {"related entity field",
         10,
         inUsers(Predicate(Predicate::Equal, User::IsGuest, false)),
         R::All,
         E::All,
         {1, 3}},
        {"related entity id", 10, inUsers(Predicate(Predicate::Equal, User::Id, 2)), R::All, E::All, {2}},
        {"relation field",
         10,
         inUsers(Predicate(Predicate::GreaterOrEqual, validFrom, QDate(2020, 1, 1))),
         R::All,
         E::All,
         {2, 3}},
        {"relation end is null", 10, inUsers(Predicate(Predicate::IsNull, ended)), R::All, E::All, {1, 2}},
        {"related entity field by name",
         10,
         inUsers(Predicate(Predicate::StartsWith, name, QStringLiteral("B"))),
         R::All,
         E::All,
         {2}},
        {"ended entity hidden", 11, common::ConstantPredicate::All, R::All, E::Current, {}},
        {"ended entity listed", 11, common::ConstantPredicate::All, R::All, E::All, {4}},
    };
}

// Predicates that cannot apply to a user query, either because the field belongs to another entity
// or starts from a department, or because the value does not fit the field's type.
QList<RefusedCase> refusedUserCases()
{
    const auto validFrom =
        common::Field::RelationField(departmentUsers(), usersHandleName(), QStringLiteral("validFrom"));
    // In the last entry the list mixes a valid 100 with a text that is no number, so a single bad
    // item is enough to put the whole predicate in this group.
    return {
        {"field of another entity", Predicate(Predicate::Equal, Card::Number, QStringLiteral("4711"))},
        {"null test of another entity's field", Predicate(Predicate::IsNull, Card::Number)},
        {"handle that starts at departments", Predicate(Predicate::IsNull, validFrom)},
        {"text for a number", Predicate(Predicate::Equal, User::UserId, QStringLiteral("abc"))},
        {"word for a flag", Predicate(Predicate::Equal, User::IsGuest, QStringLiteral("maybe"))},
        {"unreadable date", Predicate(Predicate::Less, User::BirthDay, QStringLiteral("soon"))},
        {"list for one value", Predicate(Predicate::Equal, User::UserId, QVariantList{100, 200})},
        {"unreadable list item", Predicate(Predicate::InList, User::UserId, QVariantList{100, QStringLiteral("x")})},
    };
}

// The visibility test comes first, so a predicate is never evaluated on a user that the entity
// method hides.
QSet<int> evaluateInMemory(const Fixture& fixture, const EntityCase& c)
{
    QSet<int> ids;
    for (const auto& u : fixture.users) {
        const bool visible = c.method == common::EntityQueryMethod::All || isCurrent(u.get());
        if (visible && c.predicate.isSatisfiedBy(u))
            ids.insert(u->getId());
    }
    return ids;
}

// Walks the links of one department, applies the relation filter, the entity filter and then the
// predicate, and collects the ids of the users that remain.
QSet<int> evaluateInMemory(const Fixture& fixture, const RelationCase& c)
{
    QSet<int> ids;
    // Stays null if no department has the id, so cases should name 10 or 11, the two in the
    // fixture.
    std::shared_ptr<Department> owner;
    for (const auto& d : fixture.departments) {
        if (d->getId() == c.departmentId)
            owner = d;
    }
    for (const auto& link : fixture.links) {
        if (link.departmentId != c.departmentId)
            continue;
        // Each link must refer to a user in the fixture, because the id is read from this pointer
        // at the end. The links made above use ids 1 to 4, all present.
        std::shared_ptr<User> related;
        for (const auto& u : fixture.users) {
            if (u->getId() == link.userId)
                related = u;
        }
        // Looks at the end of the relation only. For department 10 this removes the link to user
        // 3, although user 3 is still current.
        if (c.relationMethod == common::RelationQueryMethod::Current && !isCurrent(link.relation.get()))
            continue;
        // Looks at the end of the user only. For department 11 it removes user 4, whose relation
        // passed the check above.
        if (c.entityMethod == common::EntityQueryMethod::Current && !isCurrent(related.get()))
            continue;
        // The argument order is owner, relation, related user, so that relation fields and user
        // fields are each read from the right object.
        if (c.predicate.isSatisfiedBy(owner, link.relation, related))
            ids.insert(related->getId());
    }
    return ids;
}

} // namespace predicate_cases

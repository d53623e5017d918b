#pragma once

#include "sarvik/common/Predicate.h"
#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QList>
#include <QSet>

// One table of predicate cases over a fixed set of users and departments.
// Run in memory here; the store runs the same table through SQL after
// storing the fixture, and both must select the same ids.
namespace predicate_cases {

struct Link
{
    int departmentId;
    int userId;
    std::shared_ptr<sarvik::db::DepartmentUserRelation> relation;
};

struct Fixture
{
    QList<std::shared_ptr<sarvik::db::User>> users;
    QList<std::shared_ptr<sarvik::db::Department>> departments;
    QList<Link> links; // department users, owner side Department
};

// Users 1-5 and departments 10 and 11, with the ids set and persistent.
Fixture makeFixture();

struct EntityCase
{
    const char* name;
    sarvik::common::Predicate predicate;
    sarvik::common::EntityQueryMethod method;
    QSet<int> expectedUserIds;
};

// Related users of a department through DepartmentUserRelation::UsersHandle.
struct RelationCase
{
    const char* name;
    int departmentId;
    sarvik::common::Predicate predicate;
    sarvik::common::RelationQueryMethod relationMethod;
    sarvik::common::EntityQueryMethod entityMethod;
    QSet<int> expectedUserIds;
};

// Conditions that cannot be put to users: a field they do not have, a
// handle that does not start at them, a value of another type. The store
// refuses each, also negated, rather than matching nobody (or, negated,
// everybody).
struct RefusedCase
{
    const char* name;
    sarvik::common::Predicate predicate;
};

QList<EntityCase> entityCases();
QList<RelationCase> relationCases();
QList<RefusedCase> refusedUserCases();

QSet<int> evaluateInMemory(const Fixture& fixture, const EntityCase& c);
QSet<int> evaluateInMemory(const Fixture& fixture, const RelationCase& c);

} // namespace predicate_cases

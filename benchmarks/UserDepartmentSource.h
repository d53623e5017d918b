#pragma once

// The data set the client benchmarks load: many users, each in one of a
// few departments.

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QString>
#include <QVector>

#include <memory>

namespace bench {

struct UserDepartmentSource
{
    QVector<std::shared_ptr<sarvik::db::User>> users;
    QVector<std::shared_ptr<sarvik::db::Department>> departments;
    std::shared_ptr<sarvik::common::DataSet> dataSet = std::make_shared<sarvik::common::DataSet>();
};

// Users 1..userCount named "User <id>", departments userCount+1.. named
// "Department <n>", user i in department i % departmentCount. Clean objects
// carry no dirty flags, as if just read from the store.
inline UserDepartmentSource makeUserDepartmentSource(int userCount, int departmentCount, bool clean)
{
    using namespace sarvik;
    UserDepartmentSource source;
    common::DataSet::EntitySet entities;
    common::DataSet::RelationSet relations;
    for (int i = 0; i < departmentCount; ++i) {
        auto department = std::make_shared<db::Department>(true, nullptr, userCount + 1 + i);
        department->setName(QStringLiteral("Department %1").arg(i));
        if (clean)
            department->clearDirty();
        source.departments << department;
        entities << department;
    }
    for (int i = 1; i <= userCount; ++i) {
        auto user = std::make_shared<db::User>(true, nullptr, i);
        user->setDisplayName(QStringLiteral("User %1").arg(i));
        if (clean)
            user->clearDirty();
        source.users << user;
        entities << user;
        relations << common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), i,
                                              userCount + 1 + i % departmentCount);
    }
    source.dataSet->addEntities(entities);
    source.dataSet->addRelations(relations);
    return source;
}

} // namespace bench

#pragma once

// A small filter data set and readable digests of what the filter cache
// holds or hands out, shared by the filter cache tests.
//
// Departments 100 and 101 (a sub-department of 100); users 1 Ann (in 100),
// 2 Bob (ended, in 100) and 3 Cid (in 101 by a membership that has ended);
// visitor companies 300 (Ann's) and 301.

#include "entitymanager/EntityManager.h"
#include "session/IFilterCacheClientService.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/HandlePredicate.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace filtercache {

using namespace sarvik;
using common::RelationWithKeys;

inline std::shared_ptr<db::User> user(int id, const QString& name, bool ended = false)
{
    auto entity = std::make_shared<db::User>(true, nullptr, id);
    entity->setFirstName(name);
    if (ended)
        entity->setHistoricValidTo(QDateTime::currentDateTime());
    return entity;
}

inline std::shared_ptr<db::Department> department(int id)
{
    auto entity = std::make_shared<db::Department>(true, nullptr, id);
    entity->setName(QStringLiteral("Department %1").arg(id));
    return entity;
}

inline RelationWithKeys membership(int userId, int departmentId, bool ended = false)
{
    auto relation = std::make_shared<db::DepartmentUserRelation>();
    if (ended)
        relation->setHistoricValidTo(QDateTime::currentDateTime());
    return RelationWithKeys(relation, userId, departmentId);
}

inline std::shared_ptr<common::DataSet> sampleData()
{
    auto set = std::make_shared<common::DataSet>();
    auto ann = user(1, QStringLiteral("Ann"));
    auto bob = user(2, QStringLiteral("Bob"), true);
    auto cid = user(3, QStringLiteral("Cid"));
    auto company = std::make_shared<db::VisitorCompany>(true, nullptr, 300);
    auto other = std::make_shared<db::VisitorCompany>(true, nullptr, 301);
    set->addEntities({ann, bob, cid, department(100), department(101), company, other});
    set->addRelations({membership(1, 100), membership(2, 100), membership(3, 101, true),
                       RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), 100, 101),
                       RelationWithKeys(std::make_shared<db::VisitorCompanyUserRelation>(), 300, 1)});
    return set;
}

// "<user id>/<first name>@<department ids>" for every user, by id.
inline QString digest(client::EntityManager& manager)
{
    QStringList lines;
    auto users = manager.getAll<db::User>(common::EntityQueryMethod::All);
    std::sort(users.begin(), users.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    for (const auto& entity : users) {
        QStringList departments;
        for (const auto& in : entity->getManyDepartment<0>(
                 common::HandlePredicate<db::DepartmentUserRelation::DepartmentHandle>(common::ConstantPredicate::All),
                 common::RelationQueryMethod::All, common::EntityQueryMethod::All))
            departments << QString::number(in->getId());
        departments.sort();
        lines << QStringLiteral("%1/%2@%3").arg(entity->getId()).arg(entity->getFirstName(), departments.join(','));
    }
    return lines.join(' ');
}

// "<type>:<ids>" per entity type and "<type>:<first>-<second>,..." per
// relation type, all sorted.
inline QString digest(const client::core::IFilterCacheClientService::FilterData& data)
{
    QStringList parts;
    for (auto it = data.first.cbegin(); it != data.first.cend(); ++it) {
        QList<int> ids;
        for (const auto& entity : it.value())
            ids << entity->getId();
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (int id : ids)
            texts << QString::number(id);
        parts << QStringLiteral("%1:%2").arg(db::toString(it.key()), texts.join(','));
    }
    for (auto it = data.second.cbegin(); it != data.second.cend(); ++it) {
        QStringList texts;
        for (const auto& record : it.value())
            texts << QStringLiteral("%1-%2").arg(record.firstId).arg(record.secondId);
        texts.sort();
        parts << QStringLiteral("%1:%2").arg(int(it.key())).arg(texts.join(','));
    }
    return parts.join(' ');
}

} // namespace filtercache

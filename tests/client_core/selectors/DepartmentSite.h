#pragma once

// The departments, users and operator access the selector tests share.

#include "FixedAuthContext.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QDate>
#include <QMap>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace selectortest {

using namespace sarvik;
using client::EntityManager;

// An operator with a chosen department access; "uninitialised" throws as
// a context does before the log-in finished.
class AccessContext : public FixedAuthContext
{
public:
    common::DepartmentAdministratorAccess getDepartmentAccess() const override
    {
        if (uninitialised)
            throw std::runtime_error("Uninitialized AuthContext called");
        return access;
    }

    common::DepartmentAdministratorAccess access;
    bool uninitialised = false;
};

// Acme > Build > Core, Acme > Empty, Delta (no users anywhere).
// ann in Acme, bob in Build, cy in Core, eve in Core until today (so not
// today), dan in no department.
struct Site
{
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    QMap<QString, std::shared_ptr<db::Department>> departments;
    QMap<QString, std::shared_ptr<db::User>> users;
    int lastId = 0;

    Site()
    {
        manager->setAsOwnerOfEntities(true);
        for (const char* name : {"Acme", "Build", "Core", "Empty", "Delta"})
            department(name);
        nest("Acme", "Build");
        nest("Build", "Core");
        nest("Acme", "Empty");
        member("ann", "Acme");
        member("bob", "Build");
        member("cy", "Core");
        member("eve", "Core", QDate::currentDate());
        member("dan", QString());
    }
    template <typename T>
    std::shared_ptr<T> stored()
    {
        auto entity = std::make_shared<T>(true, nullptr, ++lastId);
        manager->add(int(T::type), entity);
        return entity;
    }
    void department(const QString& name)
    {
        auto entity = stored<db::Department>();
        entity->setName(name);
        departments[name] = entity;
    }
    // Parent and sub-department are two relations; the store keeps both.
    void nest(const QString& parent, const QString& child)
    {
        departments[child]->setParent(departments[parent]);
        departments[parent]->addSubDepartment(departments[child]);
    }
    void member(const QString& name, const QString& department, const QDate& until = QDate())
    {
        auto entity = stored<db::User>();
        entity->setDisplayName(name);
        if (!department.isEmpty())
            entity->setDepartment(departments[department],
                                  std::make_shared<db::DepartmentUserRelation>(QDate(2000, 1, 1), until));
        users[name] = entity;
    }
    QList<std::shared_ptr<db::User>> named(const QStringList& names) const
    {
        QList<std::shared_ptr<db::User>> found;
        for (const QString& name : names)
            found << users.value(name);
        return found;
    }
};

} // namespace selectortest

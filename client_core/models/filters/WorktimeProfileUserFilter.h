#pragma once

#include "models/EntityModelFilter.h"

#include <QDate>

#include <memory>

namespace sarvik::db {
class BalancePeriod;
class Department;
class User;
class WorktimeProfile;
} // namespace sarvik::db

namespace sarvik::client {

// Keeps, in a tree of departments and users, the users who had the profile
// during the balance period and the departments (at any depth) holding such
// users then. Emits nothing: its owner re-applies the filters after a change.
class WorktimeProfileUserFilter : public core::EntityModelFilter
{
    Q_OBJECT

public:
    explicit WorktimeProfileUserFilter(QObject* parent = nullptr);
    ~WorktimeProfileUserFilter() override;

    // A null profile or period keeps the one set before.
    void setWorktimeProfile(std::shared_ptr<db::WorktimeProfile> profile);
    void setBalancePeriod(std::shared_ptr<db::BalancePeriod> period);
    // True: a department counts over the whole period; false: on its
    // closing date only.
    void setDepartmentMode(bool wholePeriod);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    bool isProfileUser(const db::User& user) const;
    bool hasProfileUsers(const std::shared_ptr<db::Department>& department) const;
    bool isPopulated(const std::shared_ptr<db::Department>& department) const;

    std::shared_ptr<db::WorktimeProfile> worktimeProfile;
    std::shared_ptr<db::BalancePeriod> balancePeriod;
    bool departmentMode = false;
};

} // namespace sarvik::client

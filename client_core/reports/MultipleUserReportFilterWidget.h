#pragma once

#include "porvane_client_core_export.h"

#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/common/AdminAccessLevel.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class Department;
class Entity;
class SavedFilterFilter;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {

class EntitySelector;
class IAuthContext;

namespace Ui {
class MultipleUserReportFilterWidget;
}

// The subjects of a worktime report: users checked one by one, or
// departments whose members count day by day. Turns the checks into the
// users of a report period and keeps them in saved filters. Without an
// authentication context no department access limits the choice.
class PORVANE_CLIENT_CORE_EXPORT MultipleUserReportFilterWidget : public QWidget
{
    Q_OBJECT

public:
    MultipleUserReportFilterWidget(std::shared_ptr<EntityManager> entityManager,
                                   std::shared_ptr<IAuthContext> authContext, common::AdminAccessLevel accessLevel,
                                   QWidget* parent = nullptr);
    ~MultipleUserReportFilterWidget() override;

    bool isInUserMode() const;
    bool isInDepartmentMode() const;

    // Each user once, by display name.
    QList<std::shared_ptr<db::User>> getSelectedUsers(const QDate& first, const QDate& last) const;
    QList<std::shared_ptr<db::User>> getSelectedUsers(const QDate& day) const;
    QList<int> getSelectedUserIds(const QDate& first, const QDate& last) const;
    QList<int> getSelectedUserIds(const QDate& day) const;
    QList<int> getSelectedDepartmentIds() const;

    // With showMessage the operator is told why the choice is empty.
    bool isEmpty(const QDate& first, const QDate& last, bool showMessage);
    bool isEmpty(const QDate& day, bool showMessage);

    void setDepartmentValidity(const QDate& date);
    void setUserOnlyMode(bool userOnly);
    // Keeps the checks of what is still offered.
    void populateModel();

    void serialize(db::SavedFilterFilter& filter) const;
    void restore(const db::SavedFilterFilter& filter);
    bool areParametersMatching(const db::SavedFilterFilter& filter) const;

    DepartmentUserSelectorModel* getDepartmentUserModel() const;

Q_SIGNALS:
    void filtersChanged();
    void modeChanged();

private:
    void initModels();
    void initUi();
    void setSubjectToUser();
    void setSubjectToDepartment();
    void switchSubjects(const QString& name, DepartmentUserSelectorModel::Mode mode);
    QList<std::shared_ptr<db::User>> offeredUsers(QList<std::shared_ptr<db::Department>>& topDepartments) const;
    void restoreChecks(const QList<std::shared_ptr<db::Entity>>& remembered);

    bool populating = false;
    Ui::MultipleUserReportFilterWidget* ui;
    std::shared_ptr<EntityManager> entityManager;
    EntitySelector* selector = nullptr;
    DepartmentUserSelectorModel* model = nullptr;
    std::shared_ptr<IAuthContext> authContext;
    common::AdminAccessLevel accessLevel;
};

} // namespace core
} // namespace sarvik::client

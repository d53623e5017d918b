/*
 * Checks saved reports before they are stored and asks or tells the operator through modal
 * messages. The two name checks read the current reports of the entity manager, and the check of
 * the edited name also replaces the rules of the dialog's validator. The access check works out on
 * which dates each operator of the affected groups can't read the report's users, and compares
 * that with the same result for the current operator.
 */
#include "reports/private/SavedReportChecks.h"

#include "entitymanager/EntityManager.h"
#include "reports/SaveReportWidget.h"
#include "session/IAuthContext.h"
#include "text/ModalMessageBox.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/SavedFilter.h"

#include <QSet>

namespace sarvik::client {

namespace {

constexpr auto Current = common::EntityQueryMethod::Current;
// The most lines of names in one message, the closing line with the count included.
constexpr int ListedNames = 5;

// The departments an operator administers, as his privileges give them.
common::DepartmentAdministratorAccess accessOf(const std::shared_ptr<db::Administrator>& admin)
{
    common::DepartmentAdministratorAccess access;
    // One group with all privileges is enough; the department map then stays empty, because
    // allDepartments_ stands for all of them.
    for (const auto& group : admin->getAdminGroups(Current))
        access.allDepartments_ = access.allDepartments_ || group->getHasAllPrivileges();
    if (access.allDepartments_)
        return access;
    // Maps each department's id to the access level of the link between operator and department.
    for (const auto& [department, link] : admin->getAdministeredDepartments<1>(Current))
        access.departments_[department->getId()] = int(link->getAccessLevel());
    return access;
}

} // namespace

SavedReportChecks::SavedReportChecks(Services services) : services(std::move(services)) {}

QStringList SavedReportChecks::duplicateNames() const
{
    // Two sets, so that a name used three times is still listed once.
    QSet<QString> seen;
    QSet<QString> twice;
    for (const auto& report : services.entityManager->getAll<db::SavedFilter>(Current)) {
        if (seen.contains(report->getName()))
            twice << report->getName();
        seen << report->getName();
    }
    QStringList names(twice.begin(), twice.end());
    // A hash set has no fixed order; sorting gives the same message for the same names.
    names.sort();
    return names;
}

bool SavedReportChecks::namesUnique() const
{
    const QStringList duplicates = duplicateNames();
    if (duplicates.isEmpty())
        return true;
    // The names are typed text in a rich text.
    QStringList lines;
    for (const QString& name : duplicates)
        lines << name.toHtmlEscaped();
    // Five names are all shown. With seven, four are shown and the last line counts the other 3.
    if (lines.size() > ListedNames) {
        lines = lines.mid(0, ListedNames - 1);
        lines << tr("And %1 more...").arg(duplicates.size() - (ListedNames - 1));
    }
    const QString head = duplicates.size() == 1 ? tr("This report name is already in use:")
                                                : tr("These report names are already in use:");
    ModalMessageBox::ask(services.dialog, QMessageBox::Warning, tr("Invalid report name"),
                         head + QStringLiteral("<br>") + lines.join(QStringLiteral("<br>")), QMessageBox::Ok);
    return false;
}

// The name is compared first and its length only afterwards, so a name in use never reaches the
// validator.
bool SavedReportChecks::editedNameValid(const std::shared_ptr<db::SavedFilter>& edited)
{
    for (const auto& other : services.entityManager->getAll<db::SavedFilter>(Current)) {
        // The edited report is itself in the entity manager and is skipped by pointer. The
        // comparison is exact, so names differing in case count as different.
        if (other != edited && other->getName() == edited->getName()) {
            ModalMessageBox::ask(services.dialog, QMessageBox::Warning, tr("Invalid report name"),
                                 tr("Report name is already being used"), QMessageBox::Ok);
            return false;
        }
    }
    Validator* validator = services.validator;
    validator->clearErrors();
    // The validator is shared and keeps its rules, so without clearing them each call would add
    // another one for the same field.
    validator->clearValidationRules();
    validator->addValidationRule(std::make_shared<RegexValidationRule>(
        services.saveWidget->nameEdit(), common::RegexValidation::REGEX_CUSTOM_1_100, false,
        tr("The saved report must have a name between 1 and 100 characters."), false, 0));
    return validator->validate(true);
}

// Needs valid parameters with users and a period, since access is judged per user and date.
bool SavedReportChecks::othersSeeEnough(const common::WorktimeReportParams& params)
{
    const common::DepartmentAdministratorAccess reference = services.authContext->getDepartmentAccess();
    const auto users = params.getUsersOrderedById(services.entityManager);
    // Used for the current operator and for the others alike, so that the results differ only
    // through the access passed in.
    const auto withoutAccess = [&](const common::DepartmentAdministratorAccess& access) {
        return access.getDatesWithoutReadAccessByUsers(users, params.startDate_, params.endDate_,
                                                       common::AdminAccessLevelFlag::BasicReportsPage, false);
    };
    const auto referenceMap = withoutAccess(reference);
    QList<std::shared_ptr<db::Administrator>> others;
    for (const auto& group : services.saveWidget->getAffectedAdminGroups()) {
        for (const auto& admin : group->getAdministrators(Current)) {
            const auto access = accessOf(admin);
            // An operator in several affected groups is listed once. Equal access would give an
            // equal map, so the costlier computation is skipped.
            if (others.contains(admin) || access == reference)
                continue;
            if (withoutAccess(access) != referenceMap)
                others << admin;
        }
    }
    if (others.isEmpty())
        return true;
    const QString name = others.first()->getFullName();
    const bool one = others.size() == 1;
    // Only the first operator is named: with three of them the subject is the first name and 2
    // more operators.
    const QString subject =
        one ? tr("%1 has").arg(name) : tr("%1 and %2 more operators have").arg(name).arg(others.size() - 1);
    const QString they = one ? tr("This operator") : tr("These operators");
    // Both placeholders are filled in a single pass, so a marker inside the subject is not
    // replaced by the second text.
    ModalMessageBox::Request question{
        QMessageBox::Question, services.dialog, tr("Different access levels"),
        tr("%1 no access to one or more users in the selected time interval. %2  will be able to see the saved "
           "report, but will not be able to see the worktime data in the time intervals without access. Do you "
           "wish to continue?")
            .arg(subject, they),
        QMessageBox::Yes | QMessageBox::No};
    question.textFormat = Qt::PlainText; // an operator's stored name
    // Anything but Yes, closing the question included, counts as a refusal.
    return ModalMessageBox::exec(question) == QMessageBox::Yes;
}

} // namespace sarvik::client

/*
 * Turns a mixed selection into one target value, asks the service to store it for the users who
 * differ, and sets it on the client's own objects once the task has finished. Both toggles pick
 * the direction by one rule, clearing a flag only when the whole selection has it, and
 * renameActions words the button by the same rule. Both then meet in storeUserFlag, which attaches
 * the handlers, runs the task and tells the members model and the page of the outcome.
 */
#include "users/private/UserFlagActions.h"

#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "session/IAuthContext.h"
#include "widgets/AdditionalToolButton.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/User.h"

#include <QWidget>

#include <algorithm>

namespace sarvik::client {

UserFlagActions::UserFlagActions(QWidget& page, std::shared_ptr<common::IUsersAPIService> usersService,
                                 std::shared_ptr<core::IAuthContext> authContext, core::EntityModel* members,
                                 Hooks hooks)
    : QObject(&page), page(page), usersService(std::move(usersService)), authContext(std::move(authContext)),
      members(members), hooks(std::move(hooks))
{
}

UserFlagActions::~UserFlagActions() = default;

void UserFlagActions::toggleActive(const QList<std::shared_ptr<db::User>>& users)
{
    // all_of is true for an empty list, so the check for emptiness keeps "nothing selected" from
    // counting as "all active". Flags of on, on, off lead to activation.
    const bool deactivate = !users.isEmpty()
        && std::all_of(users.cbegin(), users.cend(), [](const auto& user) { return user->getIsActive(); });
    const bool active = !deactivate;
    // With on, off, off the service gets the two ids that differ, while storeUserFlag gets the
    // whole selection.
    QList<int> ids;
    for (const auto& user : users) {
        if (user->getIsActive() != active)
            ids << user->getId();
    }
    // The question comes before the task is created, so any answer but Yes leaves nothing to undo.
    if (deactivate
        && ModalMessageBox::exec({QMessageBox::Warning, &page, tr("Deactivation of users"),
                                  tr("Are you sure you want to deactivate the selected users? Their location will be "
                                     "reset."),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton})
            != QMessageBox::Yes)
        return;
    const auto task = usersService->activateUsers(ids, active, authContext->getCallerContext(), true,
                                                  ACUHelper::getImmediateUploadCallback());
    storeUserFlag(
        task, users, [active](const std::shared_ptr<db::User>& user) { user->setIsActive(active); },
        tr("Activation of users"));
}

void UserFlagActions::toggleHighlight(const QList<std::shared_ptr<db::User>>& users)
{
    const bool cancel = !users.isEmpty()
        && std::all_of(users.cbegin(), users.cend(), [](const auto& user) { return user->getIsWatched(); });
    const bool watched = !cancel;
    QList<int> ids;
    for (const auto& user : users) {
        if (user->getIsWatched() != watched)
            ids << user->getId();
    }
    const auto task = usersService->watchUsers(ids, watched, authContext->getCallerContext());
    storeUserFlag(
        task, users, [watched](const std::shared_ptr<db::User>& user) { user->setIsWatched(watched); },
        tr("Highlighting of users"));
}

void UserFlagActions::storeUserFlag(const TaskPtr& task, const QList<std::shared_ptr<db::User>>& users,
                                    const std::function<void(const std::shared_ptr<db::User>&)>& apply,
                                    const QString& failureTitle)
{
    // The lambda holds its own copy of the list, which keeps the user objects alive and the set
    // unchanged even if the selection moves on before the answer comes.
    task->onFinished(this, [this, users, apply](TaskPtr) {
        for (const auto& user : users)
            apply(user);
        members->updateEntities(users);
        hooks.changed();
    });
    task->onFailed(this, [this, failureTitle](TaskPtr failed) {
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        // A refusal for a held lock goes to the hook alone, without the general message. Any other
        // failure is told below, with the error's own text on a second line if one could be
        // extracted.
        if (error && error->first == common::APIException::ResourceNotAvailable.first) {
            hooks.lockRefused(failed);
            return;
        }
        AsyncMessageBox::critical(&page, failureTitle,
                                  tr("The selected users could not be changed.")
                                      + (error ? QStringLiteral("\n") + error->second : QString()));
    });
    hooks.run(task);
}

void UserFlagActions::renameActions(AdditionalToolButton& button, const QList<std::shared_ptr<db::User>>& users)
{
    // Takes the getter as a member pointer so that both flags share one test. An empty selection
    // gives false, hence the texts "Highlight user" and "Activate".
    const auto all = [&users](bool (db::User::*flag)() const) {
        return !users.isEmpty()
            && std::all_of(users.cbegin(), users.cend(), [flag](const auto& user) { return ((*user).*flag)(); });
    };
    button.renameAction(uihelper::Operation34,
                        all(&db::User::getIsWatched) ? tr("Cancel highlighting") : tr("Highlight user"));
    button.renameAction(uihelper::Activate, all(&db::User::getIsActive) ? tr("Deactivate") : tr("Activate"));
}

} // namespace sarvik::client

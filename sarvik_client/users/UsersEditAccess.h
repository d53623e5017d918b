#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class QLabel;

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// What the operator may do on the users and departments: the level of the
// users-and-departments page decides for its dialogs too.
class UsersEditAccess
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::UsersEditAccess)

public:
    UsersEditAccess() = delete;

    static bool mayView(const std::shared_ptr<core::IAuthContext>& authContext);
    static bool mayEdit(const std::shared_ptr<core::IAuthContext>& authContext);
    // Tells in the label that nothing can be changed here.
    static void showReadOnlyNotice(QLabel* label);
};

} // namespace sarvik::client

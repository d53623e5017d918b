// The screens' own accessible interfaces, registered with the program's one
// installation of them (AccessibleFactories) as the application is made, so
// that every executable with the screens has them as the program does.
#include "settings/private/PrivilegeMatrixAccessible.h"
#include "users/private/DepartmentsPaneAccessible.h"
#include "widgets/AccessibleFactories.h"

#include <QCoreApplication>

namespace {

void registerScreenAccessibleFactories()
{
    using namespace sarvik::client;
    AccessibleFactories::add(&DepartmentsPaneAccessible::create);
    AccessibleFactories::add(&PrivilegeMatrixAccessible::create);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerScreenAccessibleFactories)

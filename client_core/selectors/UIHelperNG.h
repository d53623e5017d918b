/*
 * Offers static functions for wiring selector models to one another and for building cell
 * delegates and a row order. They share no state in this class. The included headers supply the
 * nested types in the signatures, CodependentPath, FilterUpdate and Orderer, because a nested type
 * cannot be declared ahead without its class.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "selectors/CodependentFilters.h"

#include <memory>

class QObject;

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::client::core {
// Named just through pointers below, so a declaration is enough; a caller that uses the delegates
// or models needs their full headers.
class CheckableEntityModel;
class DelegateWidget;
class WidgetStackerDelegate;
} // namespace sarvik::client::core

namespace sarvik::client {

// The helper plug-ins know by name: codependent selector filters, the row
// icons and stacked cell delegates, and the user selectors' order. Each
// member hands over to the class that does the work.
class PORVANE_CLIENT_CORE_EXPORT UIHelperNG
{
public:
    // The members are static, so there is nothing an instance could hold.
    UIHelperNG() = delete;

    // The zones come before the readers, unlike in the name.
    static void setupDoorReaderZoneCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                core::CheckableEntityModel* doors, core::CheckableEntityModel* zones,
                                                core::CheckableEntityModel* readers);
    // Departments come before access groups, again unlike in the name.
    static void setupUserGroupDepartmentCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                     core::CheckableEntityModel* users,
                                                     core::CheckableEntityModel* departments,
                                                     core::CheckableEntityModel* accessGroups);
    static void setupVisitorVisitorTypeCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                    core::CheckableEntityModel* visitors,
                                                    core::CheckableEntityModel* visitorTypes);
    static void addCodependentFilter(std::shared_ptr<common::IEntityService> service,
                                     core::CheckableEntityModel* source, core::CheckableEntityModel* target,
                                     const CodependentFilters::CodependentPath& path,
                                     core::EntityModel::FilterUpdate update);

    static core::DelegateWidget* createInfoIconDelegateWidget(QObject* parent);
    static core::DelegateWidget* createWarningIconDelegateWidget(QObject* parent);
    static core::WidgetStackerDelegate* createLeftStackedWidgetDelegate(core::DelegateWidget* widget, QObject* parent);
    static core::WidgetStackerDelegate* createRightStackedWidgetDelegate(core::DelegateWidget* widget, QObject* parent);

    static core::EntityModelItem::Orderer userSelectorCustomOrderer();
};

} // namespace sarvik::client

/*
 * Passes static calls through to CodependentFilters, RowIconDelegates and UserSelectorOrder and
 * returns what they return. Nothing is checked or stored on the way, so behaviour is changed in
 * those classes, while a changed signature there has to be followed here.
 */
#include "selectors/UIHelperNG.h"

#include "delegates/RowIconDelegates.h"
#include "selectors/UserSelectorOrder.h"

namespace sarvik::client {

void UIHelperNG::setupDoorReaderZoneCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                 core::CheckableEntityModel* doors, core::CheckableEntityModel* zones,
                                                 core::CheckableEntityModel* readers)
{
    // The three models share one type, so a swapped pair would still compile and filter the wrong
    // selectors; keep the order doors, zones, readers.
    CodependentFilters::setupDoorReaderZoneCodepFilters(std::move(service), doors, zones, readers);
}

void UIHelperNG::setupUserGroupDepartmentCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                      core::CheckableEntityModel* users,
                                                      core::CheckableEntityModel* departments,
                                                      core::CheckableEntityModel* accessGroups)
{
    // The service pointer is taken by value and moved on, which spares a second reference count.
    CodependentFilters::setupUserGroupDepartmentCodepFilters(std::move(service), users, departments, accessGroups);
}

void UIHelperNG::setupVisitorVisitorTypeCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                     core::CheckableEntityModel* visitors,
                                                     core::CheckableEntityModel* visitorTypes)
{
    CodependentFilters::setupVisitorVisitorTypeCodepFilters(std::move(service), visitors, visitorTypes);
}

void UIHelperNG::addCodependentFilter(std::shared_ptr<common::IEntityService> service,
                                      core::CheckableEntityModel* source, core::CheckableEntityModel* target,
                                      const CodependentFilters::CodependentPath& path,
                                      core::EntityModel::FilterUpdate update)
{
    // source and target share a type as well; exchanging them would turn the direction of the
    // filter round. The path is passed on by reference and not kept here.
    CodependentFilters::addCodependentFilter(std::move(service), source, target, path, update);
}

core::DelegateWidget* UIHelperNG::createInfoIconDelegateWidget(QObject* parent)
{
    return RowIconDelegates::createInfoIconDelegateWidget(parent);
}

core::DelegateWidget* UIHelperNG::createWarningIconDelegateWidget(QObject* parent)
{
    return RowIconDelegates::createWarningIconDelegateWidget(parent);
}

core::WidgetStackerDelegate* UIHelperNG::createLeftStackedWidgetDelegate(core::DelegateWidget* widget, QObject* parent)
{
    return RowIconDelegates::createLeftStackedWidgetDelegate(widget, parent);
}

core::WidgetStackerDelegate* UIHelperNG::createRightStackedWidgetDelegate(core::DelegateWidget* widget, QObject* parent)
{
    // The signature equals that of the left variant, so the compiler cannot tell if the two calls
    // are mixed up.
    return RowIconDelegates::createRightStackedWidgetDelegate(widget, parent);
}

core::EntityModelItem::Orderer UIHelperNG::userSelectorCustomOrderer()
{
    return UserSelectorOrder::userSelectorCustomOrderer();
}

} // namespace sarvik::client

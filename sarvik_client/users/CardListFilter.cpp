/*
 * Turns the named fields of a card list query into the positional arguments of the users service,
 * once for a list of rows and once for an export.
 */
#include "users/CardListFilter.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IUsersAPIService.h"

namespace sarvik::client {

std::shared_ptr<qorb::common::AsyncFunction<CardListFilter::Response>>
CardListFilter::request(common::IUsersAPIService& service, const common::CallerContext& context) const
{
    // Several neighbours share a type, the four id lists and the two flags, so swapped arguments
    // would still compile and filter by the wrong field.
    return service.getDataForCardListPage(userIds, accessGroupIds, departmentIds, visitorTypeIds, cardTypeKinds,
                                          cardTypeFunctions, cardNumber, cardDisplayFormat, cardStates, context,
                                          withoutGroup, withoutDepartment, page, ordering, withFilterData);
}

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
CardListFilter::exportCards(common::IUsersAPIService& service, const common::ExportFormats& formats,
                            const common::XlsxExportTheme& theme, const common::CallerContext& context) const
{
    // The order differs from the request above: here the context comes last.
    return service.exportCards(userIds, accessGroupIds, departmentIds, visitorTypeIds, cardTypeKinds, cardTypeFunctions,
                               cardNumber, cardDisplayFormat, cardStates, withoutGroup, withoutDepartment, ordering,
                               formats, theme, context);
}

} // namespace sarvik::client

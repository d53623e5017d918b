#pragma once

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/CardQuery.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace qorb::common {
template <typename T>
class AsyncFunction;
} // namespace qorb::common

namespace sarvik::common {
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::client {

// The card list's query by name; the users service takes it positionally,
// and only the two calls below spell out that order. The defaults filter
// nothing.
struct CardListFilter
{
    using Ordering = db::CardQuery::getProjectionForCardListOrdering;
    using Response = common::ProjectionDataResponse<db::CardQuery::getProjectionForCardListRow>;

    QList<int> userIds;
    QList<int> accessGroupIds; // -1 among them: owners in no group too
    QList<int> departmentIds; // -1 among them: owners in no department too
    QList<int> visitorTypeIds;
    QList<db::CardTypeKind> cardTypeKinds;
    QList<db::CardTypeFunction> cardTypeFunctions;
    QString cardNumber; // part of the number
    common::CardDisplayFormat cardDisplayFormat{};
    QList<db::CardStatusState> cardStates;
    bool withoutGroup = false; // owners in no group match too
    bool withoutDepartment = false; // owners in no department match too
    std::optional<QPair<int, int>> page; // (page size, zero-based page number); none: every card
    QList<Ordering> ordering;
    bool withFilterData = false; // the answer also carries the entities the filters offer

    std::shared_ptr<qorb::common::AsyncFunction<Response>> request(common::IUsersAPIService& service,
                                                                   const common::CallerContext& context) const;
    // Every matching card in the ordering; the page and withFilterData do
    // not apply.
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportCards(common::IUsersAPIService& service, const common::ExportFormats& formats,
                const common::XlsxExportTheme& theme, const common::CallerContext& context) const;
};

} // namespace sarvik::client

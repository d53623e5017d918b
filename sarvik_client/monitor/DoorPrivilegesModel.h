#pragma once

#include "models/ProjectionModel.h"
#include "ui/NewestAnswer.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/PrivilegeQuery.h"

#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>

namespace sarvik::client {

// One side's privileges on the door datasheet, a page at a time: the first
// page on reload, the next one as the view scrolls to the end, and a header
// click asks the backend for the rows in the new order.
class DoorPrivilegesModel : public core::ProjectionModel<db::PrivilegeQuery::getProjectionForDoorDatasheetRow>
{
public:
    using Row = db::PrivilegeQuery::getProjectionForDoorDatasheetRow;
    using Ordering = db::PrivilegeQuery::getProjectionForDoorDatasheetOrdering;
    using Response = common::ProjectionDataResponse<Row>;
    using Task = std::shared_ptr<qorb::common::AsyncFunction<Response>>;
    // Makes the request for (page size, page number) in the ordering.
    using Fetch = std::function<Task(QPair<int, int> page, Ordering ordering)>;
    // Runs a request once the model listens to it.
    using Run = std::function<void(const Task&)>;

    static constexpr int PageSize = 200;

    // titles: the subject's, time profile's, grantor's and granted-on
    // columns'; none: the text of a missing time profile or grantor.
    DoorPrivilegesModel(const QStringList& titles, const QString& none, Fetch fetch, Run run,
                        QObject* parent = nullptr);

    // The request of the first page in the ordering of now, for the caller
    // to run; the rows held are dropped.
    Task firstPage();
    // Runs firstPage.
    void reload();
    // No rows, and none fetched until the next reload.
    void clear();
    int totalCount() const { return total; }
    Ordering ordering() const { return currentOrdering; }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A request that appends its page, not yet run.
    Task request(int page);

    Fetch fetch;
    Run run;
    Ordering currentOrdering = Ordering::privilege_subject_Ascending;
    int total = 0;
    core::NewestAnswer newestPage; // answers of an older reload or ordering are dropped
    bool pending = false;
    bool active = false;
};

} // namespace sarvik::client

#pragma once

#include "pages/FilterBoxBase.h"
#include "pages/PageBase.h"
#include "ui/NewestAnswer.h"

#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/db/UploadLogQuery.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::common {
class IUploadAPIService;
class IUploadTransactionDialog;
} // namespace sarvik::common

namespace sarvik::client {

class SmartToolBar;
class TablePager;

namespace core {
class CheckableEntityModel;
struct DateRangeControls;
class EntitySelector;
template <typename Row>
class ProjectionModel;
} // namespace core

namespace Ui {
class UploadHistoryPage;
}

// The upload log, one page of transactions at a time as the upload service
// filters, orders and counts them; a transaction's changes open in the
// upload transaction dialog. Every upload that starts or ends reloads it.
class UploadHistoryPage : public PageBase,
                          public FilterBoxBase<UploadHistoryPage>,
                          public common::ITypedPageBase<common::IUploadHistoryPage>
{
    Q_OBJECT

public:
    using Row = db::UploadLogQuery::getProjectionForUploadLogRow;
    using Ordering = db::UploadLogQuery::getProjectionForUploadLogOrdering;
    using Model = core::ProjectionModel<Row>;

    UploadHistoryPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IUploadAPIService> uploadService, const QMap<QString, QVariant>& args);
    ~UploadHistoryPage() override;

    // IPageBase
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    db::SavedPage serializeImpl() override;

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    void resetFilters(const db::SavedFilterFilter& filter) override;
    UploadHistoryPage* getContext() override;

    // The log's columns, titled in this page's context.
    static void addColumns(Model& model);
    // A removed controller's stored name ("#name#id") as the log shows it.
    static QString controllerText(const QString& stored);

Q_SIGNALS:
    void filtersChanged();

public Q_SLOTS:
    void showDetails(const QModelIndex& index = QModelIndex());
    void onTableSectionClicked(int section);

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    core::DateRangeControls dateRange() const;
    using FilterBoxBase<UploadHistoryPage>::resetFilters;

    void fillFilterModels();
    void initDateFilters();
    void initSelectors();
    void initTable();
    void onPageChanged(int first);
    void setDefaultDates();
    void transactionDialogInitialized(common::IUploadTransactionDialog* dialog);

    Ui::UploadHistoryPage* ui;
    Model* tableModel = nullptr;
    QList<Ordering> ordering;
    int pageSize = 50;
    int firstRow = 0;
    // Only the newest reload's rows are shown.
    core::NewestAnswer newestRows;
    TablePager* pager = nullptr;
    bool updating = false;
    core::CheckableEntityModel* acuModel = nullptr;
    core::CheckableEntityModel* operatorModel = nullptr;
    core::CheckableEntityModel* methodModel = nullptr;
    SmartToolBar* toolBar = nullptr;
    const std::shared_ptr<common::IUploadAPIService> uploadService;
};

} // namespace sarvik::client

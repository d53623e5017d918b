/*
 * Binds a column selector model to one column list of the worktime report parameters. The model is
 * created first, handed to the selector base and fetched back with its full type; a member pointer
 * then decides which list updateParams writes and updateWidget reads. The calendar constructor
 * delegates to the general one and afterwards changes the target list, the title and the offered
 * categories.
 */
#include "reports/params/ReportColumnsProvider.h"

#include "reports/params/IReportParamProviderMeta.h"
#include "reports/WorktimeColumnSelectorModelFactory.h"

#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/WorktimeColumnArray.h"

namespace sarvik::client {

using core::WorktimeColumnSelectorModel;

namespace {

// A free function because the model must exist before the selector base is constructed.
WorktimeColumnSelectorModel* createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                         WorktimeColumnSelectorModel::SummableRequirements summable,
                                         const QList<common::ReportLevel>& levels, QWidget* parent)
{
    return core::WorktimeColumnSelectorModelFactory::getInstance()->createModel(
        std::move(manager), columnParameter, summable, levels, parent, WorktimeColumnSelectorModel::WithUserData);
}

} // namespace

ReportColumnsProvider::ReportColumnsProvider(std::shared_ptr<EntityManager> manager, int columnParameter,
                                             WorktimeColumnSelectorModel::SummableRequirements summable,
                                             const QList<common::ReportLevel>& levels, QWidget* parent)
    : EntitySelector(createModel(std::move(manager), columnParameter, summable, levels, parent), tr("Columns"),
                     WithPopupSelectionList, parent)
{
    // The unchecked cast relies on the base having been given the model from createModel.
    columnModel = static_cast<WorktimeColumnSelectorModel*>(model());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    columnModel->initColumnOrdering(this);
}

ReportColumnsProvider::ReportColumnsProvider(std::shared_ptr<EntityManager> manager, int columnParameter, Member member,
                                             const QString& title, QWidget* parent)
    : ReportColumnsProvider(std::move(manager), columnParameter, WorktimeColumnSelectorModel::AnyColumn,
                            WorktimeColumnSelectorModel::AllLevels, parent)
{
    // A delegating constructor cannot initialise members itself, so the defaults are overwritten
    // here.
    this->member = member;
    calendar = true;
    setName(title);
    const auto attendance = common::ReportColumnCategories::Attendance;
    columnModel->removeCategory(columnModel->getCategoryIndex(attendance), attendance);
}

ReportColumnsProvider::~ReportColumnsProvider() = default;

QWidget* ReportColumnsProvider::asWidget()
{
    return this;
}

void ReportColumnsProvider::updateParams(common::WorktimeReportParams& params)
{
    const QList<common::ReportColumn> selected = columnModel->getSelectedColumns();
    // The comparison includes the order: with A, B stored and B, A selected, the new order is
    // written.
    if (selected != params.*member)
        params.*member = selected;
}

void ReportColumnsProvider::updateWidget(const common::WorktimeReportParams& params)
{
    // Parameters without a column choice leave the present ticks alone.
    if (!params.hasColumnChoice())
        return;
    const QList<common::ReportColumn>& stored = params.*member;
    // For the general list even an empty choice goes on to the model.
    if (calendar && stored.isEmpty())
        columnModel->clearChecked();
    else
        columnModel->setCheckedItemsFromArray(common::WorktimeReportParams::toColumnArray(stored));
}

core::WorktimeColumnSelectorModel* ReportColumnsProvider::getColumnModel() const
{
    return columnModel;
}

void ReportColumnsProvider::initConnectionsImpl()
{
    // Both signals lead to the same notification, so an action that raises both emits
    // filterUpdated twice.
    connect(columnModel, &core::CheckableEntityModel::checkedChanged, meta, &IReportParamProviderMeta::filterUpdated);
    connect(columnModel, &WorktimeColumnSelectorModel::onColumnsChanged, meta,
            &IReportParamProviderMeta::filterUpdated);
}

} // namespace sarvik::client

/*
 * Wraps a checkable entity model in a selector and reports the model's tick changes as
 * filterUpdated. The pointer given to the selector is also kept with its full type.
 */
#include "reports/params/CheckListParamProvider.h"

#include "models/CheckableEntityModel.h"
#include "reports/params/IReportParamProviderMeta.h"

namespace sarvik::client {

CheckListParamProvider::CheckListParamProvider(core::CheckableEntityModel* model, const QString& title, QWidget* parent)
    : EntitySelector(model, title, NoSelectionList, parent), filterModel(model)
{
}

CheckListParamProvider::~CheckListParamProvider() = default;

QWidget* CheckListParamProvider::asWidget()
{
    return this;
}

core::CheckableEntityModel* CheckListParamProvider::getFilterModel() const
{
    return filterModel;
}

void CheckListParamProvider::initConnectionsImpl()
{
    connect(filterModel, &core::CheckableEntityModel::checkedChanged, meta, &IReportParamProviderMeta::filterUpdated);
}

void CheckListParamProvider::checkAuxItems(const QList<int>& values)
{
    // Clearing first makes this a replacement, not a union: with 1 and 2 ticked, the values 2 and
    // 3 leave 2 and 3.
    filterModel->clearChecked();
    for (const int value : values) {
        const QModelIndex index = filterModel->indexOfAuxItem(value);
        // A value without an item in the model is skipped.
        if (index.isValid())
            filterModel->setChecked(index, true);
    }
}

} // namespace sarvik::client

/*
 * Narrows a company list to the entries without visitors while a check box is checked. It relies
 * on the counts handed over at construction, which are not updated later.
 */
#include "models/filters/VisitorCompanyIsEmptyFilter.h"

#include "sarvik/db/Entity.h"

#include <QCheckBox>

namespace sarvik::client::core {

VisitorCompanyIsEmptyFilter::VisitorCompanyIsEmptyFilter(QCheckBox* checkBox, QMap<int, int> counts, QObject* parent)
    : EntityModelFilter(parent), checkBox(checkBox), counts(std::move(counts))
{
    if (!checkBox)
        return;
    connect(checkBox, &QCheckBox::stateChanged, this, &EntityModelFilter::invalidated);
    Q_EMIT invalidated();
}

bool VisitorCompanyIsEmptyFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!checkBox || !checkBox->isChecked() || !entity)
        return true;
    // With counts {7: 0, 8: 3}, company 7 passes and 8 is hidden; company 9, which is absent,
    // reads as 0 and passes.
    return counts.value(entity->getId(), 0) == 0;
}

bool VisitorCompanyIsEmptyFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core

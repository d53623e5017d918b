#include "delegates/DaySelectorDelegateWidget.h"

#include "entitymanager/EntityManager.h"
#include "widgets/CompactDaySelectorWidget.h"

namespace sarvik::client::core {

DaySelectorDelegateWidget::DaySelectorDelegateWidget(std::shared_ptr<EntityManager> entityManager,
                                                     db::WeekdayType weekdayType, QObject* parent)
    : DelegateWidget(parent), entityManager(std::move(entityManager)), weekdayType(weekdayType)
{
}

DaySelectorDelegateWidget::~DaySelectorDelegateWidget() = default;

QWidget* DaySelectorDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const
{
    auto* selector =
        new CompactDaySelectorWidget(entityManager, weekdayType, CompactDaySelectorWidget::ButtonOnly, parent);
    const QPersistentModelIndex cell(index);
    auto* self = const_cast<DaySelectorDelegateWidget*>(this);
    connect(selector, &CompactDaySelectorWidget::daySelectionChanged, this,
            [self, cell](int mask) { emit self->selectionChanged(cell, static_cast<unsigned int>(mask)); });
    setWidgetData(selector, index);
    return selector;
}

int DaySelectorDelegateWidget::getWidgetWidth() const
{
    return 22;
}

void DaySelectorDelegateWidget::setWidgetData(QWidget* widget, const QModelIndex& index) const
{
    auto* selector = qobject_cast<CompactDaySelectorWidget*>(widget);
    const QVariant mask = index.data(Qt::EditRole);
    if (selector && index.isValid() && mask.isValid())
        selector->setSelectedDayMask(mask.toInt());
}

} // namespace sarvik::client::core

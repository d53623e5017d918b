#include "delegates/DelegateWidget.h"

namespace sarvik::client::core {

DelegateWidget::DelegateWidget(QObject* parent) : QObject(parent) {}

DelegateWidget::~DelegateWidget() = default;

DelegateWidget* DelegateWidget::setVisibilityRule(Rule rule)
{
    visibilityRule = std::move(rule);
    return this;
}

bool DelegateWidget::isWidgetVisible(const QModelIndex& index) const
{
    return !visibilityRule || visibilityRule(index);
}

void DelegateWidget::setWidgetData(QWidget*, const QModelIndex&) const {}

void DelegateWidget::setModelData(QWidget*, const QModelIndex&) const {}

} // namespace sarvik::client::core

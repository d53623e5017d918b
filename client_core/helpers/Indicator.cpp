#include "helpers/Indicator.h"

#include "helpers/uihelper.h"

namespace sarvik::client {

const char* const Indicator::propertyName = "indicator";

Indicator::Indicator(Predicate predicate, QWidget* widget, QObject* parent)
    : Indicator(std::move(predicate), QList<QWidget*>{widget}, parent)
{
}

Indicator::Indicator(Predicate predicate, QList<QWidget*> widgets, QObject* parent)
    : QObject(parent), predicate(std::move(predicate)), widgets(std::move(widgets))
{
    refresh();
}

void Indicator::refresh()
{
    const bool indicated = predicate && predicate();
    uihelper::setStyleProperty(widgets, propertyName, indicated);
}

} // namespace sarvik::client

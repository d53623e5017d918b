#include "helpers/uihelper.h"

#include <QStyle>
#include <QWidget>

namespace sarvik::client::uihelper {

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value, bool repolish)
{
    widget->setProperty(name, value);
    if (!repolish)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void setStyleProperty(const QList<QWidget*>& widgets, const char* name, const QVariant& value)
{
    for (QWidget* widget : widgets)
        setStyleProperty(widget, name, value, true);
}

} // namespace sarvik::client::uihelper

#pragma once

#include "porvane_client_core_export.h"

#include "models/DelegateWidget.h"

#include <QPixmap>
#include <QString>

namespace sarvik::client::core {

// A fixed-size picture in a cell, with a tool tip.
class PORVANE_CLIENT_CORE_EXPORT IconDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    // The icon keeps its own size inside a label of width × height.
    IconDelegateWidget(const QPixmap& icon, int width, int height, QObject* parent = nullptr);
    ~IconDelegateWidget() override;

    IconDelegateWidget* setTooltip(const QString& toolTip);

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    int getWidgetWidth() const override;
    void setWidgetData(QWidget* widget, const QModelIndex& index) const override;

private:
    QPixmap icon;
    int width;
    int height;
    QString toolTip;
};

} // namespace sarvik::client::core

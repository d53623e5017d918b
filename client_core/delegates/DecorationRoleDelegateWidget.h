#pragma once

#include "porvane_client_core_export.h"

#include "delegates/DelegateWidget.h"

namespace sarvik::client::core {

// The row's decoration icon as a control, so that it can stand beside a
// check box instead of under the painted text.
class PORVANE_CLIENT_CORE_EXPORT DecorationRoleDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    // Any value other than Normal counts as Small.
    enum WidgetSize : int { Normal = 0, Small = 1 };

    explicit DecorationRoleDelegateWidget(WidgetSize size, QObject* parent = nullptr);
    ~DecorationRoleDelegateWidget() override;

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;
    void setWidgetData(QWidget* widget, const QModelIndex& index) const override;

private:
    int side() const;

    WidgetSize size;
};

} // namespace sarvik::client::core

#pragma once

#include "porvane_client_core_export.h"

#include "delegates/DelegateWidget.h"

namespace sarvik::client::core {

// A radio button at the edge of a cell, checked where the row is checked;
// shown where the row has a check state.
class PORVANE_CLIENT_CORE_EXPORT RadioButtonDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    enum MouseBehaviour : int {
        // Clicks go through to the view, which checks the row.
        IgnoreMouse = 0,
        AcceptMouse = 1,
    };
    // Any value other than Small counts as Normal.
    enum WidgetSize : int { Normal = 0, Small = 1 };

    RadioButtonDelegateWidget(MouseBehaviour mouseBehaviour, WidgetSize size, QObject* parent = nullptr);
    ~RadioButtonDelegateWidget() override;

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;
    void setWidgetData(QWidget* widget, const QModelIndex& index) const override;

private:
    MouseBehaviour mouseBehaviour;
    WidgetSize size;
};

} // namespace sarvik::client::core

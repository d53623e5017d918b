#pragma once

#include "porvane_client_core_export.h"

#include "delegates/DelegateWidget.h"

namespace sarvik::client::core {

// A check box at the edge of a cell showing the row's check state; shown
// where the row has one.
class PORVANE_CLIENT_CORE_EXPORT CheckBoxDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    enum MouseBehaviour : int {
        // Clicks go through to the view, which toggles the row.
        IgnoreMouse = 0,
        AcceptMouse = 1,
    };
    // Any value other than Small counts as Normal.
    enum WidgetSize : int { Normal = 0, Small = 1 };

    CheckBoxDelegateWidget(MouseBehaviour mouseBehaviour, WidgetSize size, QObject* parent = nullptr);
    ~CheckBoxDelegateWidget() override;

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;
    void setWidgetData(QWidget* widget, const QModelIndex& index) const override;

private:
    MouseBehaviour mouseBehaviour;
    WidgetSize size;
};

} // namespace sarvik::client::core

#pragma once

#include "porvane_client_core_export.h"

#include "delegates/DelegateWidget.h"

#include <QPixmap>
#include <QString>

namespace sarvik::client::core {

// A fixed-size picture in a cell: a marker with a tool tip, an icon that
// changes under the mouse, an icon that reports clicks.
class PORVANE_CLIENT_CORE_EXPORT IconDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    // Both pictures are scaled to width × height.
    IconDelegateWidget(const QPixmap& icon, const QPixmap& hoverIcon, int width, int height, QObject* parent = nullptr);
    // The icon keeps its own size inside a label of width × height.
    IconDelegateWidget(const QPixmap& icon, int width, int height, QObject* parent = nullptr);
    ~IconDelegateWidget() override;

    // Shown instead of the icon where the validity rule says no.
    void setInvalidIcon(const QPixmap& icon);
    void setIsIndexValidRule(Rule rule);
    IconDelegateWidget* setTooltip(const QString& toolTip);
    // The role whose text becomes the tool tip; the fixed one when it has none.
    IconDelegateWidget* setTooltipRole(int role);

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;
    void setWidgetData(QWidget* widget, const QModelIndex& index) const override;

Q_SIGNALS:
    // Any mouse button pressed on the picture.
    void clicked(const QModelIndex& index);

private:
    QPixmap scaled(const QPixmap& pixmap) const;

    QPixmap icon;
    QPixmap hoverIcon;
    QPixmap invalidIcon;
    int width;
    int height;
    QString toolTip;
    int toolTipRole = -1;
    Rule isIndexValid;
};

} // namespace sarvik::client::core

#pragma once

#include "porvane_client_core_export.h"

#include <QScrollBar>

namespace sarvik::client {

// A scroll bar that says when it is shown or hidden.
class PORVANE_CLIENT_CORE_EXPORT ScrollBarWidget : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBarWidget(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ScrollBarWidget() override;

Q_SIGNALS:
    void widgetVisibilityChanged(bool isVisible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace sarvik::client

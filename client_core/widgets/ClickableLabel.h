#pragma once

#include "porvane_client_core_export.h"

#include <QLabel>

namespace sarvik::common {

// A label that reports mouse presses and size changes, for texts that act
// as buttons.
class PORVANE_CLIENT_CORE_EXPORT ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked(Qt::MouseButtons buttons);
    void resized(int width, int height);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace sarvik::common

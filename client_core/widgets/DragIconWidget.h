#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

namespace sarvik::client {

// An icon with a text, rendered into the pixmap of a drag.
class PORVANE_CLIENT_CORE_EXPORT DragIconWidget : public QWidget
{
    Q_OBJECT

public:
    DragIconWidget(const QString& text, const QString& iconPath);
    ~DragIconWidget() override;
};

} // namespace sarvik::client

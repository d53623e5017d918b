#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

namespace sarvik::client {

// A picture between two lists that hints at dragging items across.
class PORVANE_CLIENT_CORE_EXPORT DragDropWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DragDropWidget(bool fromLeft = true, QWidget* parent = nullptr);
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

namespace sarvik::client {

// The column titles above the publish card dialog's card rows.
class PORVANE_CLIENT_CORE_EXPORT CurrentCardsHeader : public QWidget
{
    Q_OBJECT

public:
    explicit CurrentCardsHeader(QWidget* parent = nullptr);
    ~CurrentCardsHeader() override;
};

} // namespace sarvik::client

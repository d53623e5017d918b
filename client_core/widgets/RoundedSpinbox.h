#pragma once

#include "porvane_client_core_export.h"

#include <QSpinBox>

namespace sarvik::client {

// Rounds the entered value towards zero to a multiple of its step once
// editing ends; its range and validation stay the spin box's own.
class PORVANE_CLIENT_CORE_EXPORT RoundedSpinbox : public QSpinBox
{
    Q_OBJECT

public:
    explicit RoundedSpinbox(QWidget* parent = nullptr);

    // 0 is taken as 1.
    void setRounding(int step);
    int getRounding() const { return rounding; }

private Q_SLOTS:
    void roundValue();

private:
    int rounding = 1;
};

} // namespace sarvik::client

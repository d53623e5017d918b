#include "widgets/RoundedSpinbox.h"

namespace sarvik::client {

RoundedSpinbox::RoundedSpinbox(QWidget* parent) : QSpinBox(parent)
{
    connect(this, &QSpinBox::editingFinished, this, &RoundedSpinbox::roundValue);
}

void RoundedSpinbox::setRounding(int step)
{
    rounding = step == 0 ? 1 : step;
}

void RoundedSpinbox::roundValue()
{
    Q_ASSERT(rounding != 0);
    // C++ keeps the remainder's sign with the value: both signs move to zero.
    const int remainder = value() % rounding;
    if (remainder != 0)
        setValue(value() - remainder);
}

} // namespace sarvik::client

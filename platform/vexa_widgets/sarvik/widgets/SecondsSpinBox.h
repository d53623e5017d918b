#pragma once

#include "vexa_widgets_export.h"

#include <QSpinBox>

class QTime;

namespace sarvik::widgets {

// A spin box whose value is a number of seconds, shown either as the plain
// number or as a signed duration "hh:mm" (at least two hour digits; the
// seconds below a minute are not shown but kept). Typed text is read back
// in the same form.
class VEXA_WIDGETS_EXPORT SecondsSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    enum DisplayFormat {
        Seconds = 0,
        HoursMinutes = 1,
    };
    Q_ENUM(DisplayFormat)

    explicit SecondsSpinBox(QWidget* parent = nullptr);

    DisplayFormat displayFormat() const { return format; }
    void setDisplayFormat(DisplayFormat displayFormat);

    // The seconds since midnight of the time; an invalid time gives 0.
    void setValueFromTime(const QTime& time);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    DisplayFormat format = Seconds;
};

} // namespace sarvik::widgets

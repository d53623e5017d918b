/*
 * Converts between a number of seconds and the text in the edit field by overriding the three
 * conversion hooks of QSpinBox. In the plain format they defer to the base class. In the duration
 * format, validate and valueFromText share one parser, which tells complete, partial and
 * impossible texts apart, and textFromValue writes the form that it reads.
 */
#include "sarvik/widgets/SecondsSpinBox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

#include <limits>

namespace sarvik::widgets {

namespace {

constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;

// "[-]h:mm" with any number of hour digits; a partial text matches the
// optional groups only.
const QRegularExpression& durationPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(-?)(\\d*)(:?)(\\d{0,2})\\s*$"));
    return pattern;
}

// With neither flag set, the text cannot become a duration by further typing; seconds counts only
// when complete is set.
struct ParsedDuration
{
    bool complete = false;
    bool partial = false;
    qint64 seconds = 0;
};

ParsedDuration parseDuration(const QString& text)
{
    const auto match = durationPattern().match(text);
    if (!match.hasMatch())
        return {};
    const QString hours = match.captured(2);
    const QString minutes = match.captured(4);
    // "8:30" is complete, while "8:3", "830" and an empty text are partial.
    const bool complete = !hours.isEmpty() && !match.captured(3).isEmpty() && minutes.size() == 2;
    if (!complete)
        return {false, true, 0};
    const qint64 h = hours.toLongLong();
    const qint64 m = minutes.toLongLong();
    if (m >= 60 || h > std::numeric_limits<int>::max() / secondsPerHour)
        return {};
    // 596523 hours pass the check above, and 59 minutes more make 2147486340, beyond int; the sum
    // therefore stays qint64 until the callers compare or bound it.
    const qint64 magnitude = h * secondsPerHour + m * secondsPerMinute;
    return {true, false, match.captured(1).isEmpty() ? magnitude : -magnitude};
}

} // namespace

SecondsSpinBox::SecondsSpinBox(QWidget* parent) : QSpinBox(parent) {}

void SecondsSpinBox::setDisplayFormat(DisplayFormat displayFormat)
{
    format = displayFormat;
    // A duration steps by the smallest unit it shows.
    setSingleStep(format == HoursMinutes ? secondsPerMinute : 1);
    // The value itself does not change, so the text has to be rewritten here, after the new format
    // is stored.
    lineEdit()->setText(textFromValue(value()));
}

void SecondsSpinBox::setValueFromTime(const QTime& time)
{
    // Milliseconds are cut off: 08:30:15.900 gives 30615. setValue then limits the result to the
    // range in force, 0 to 99 unless the owner sets another.
    setValue(time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0);
}

QString SecondsSpinBox::textFromValue(int value) const
{
    if (format != HoursMinutes)
        return QSpinBox::textFromValue(value);
    // Widened first, because the smallest int has no positive counterpart. -5430 shows as
    // "-01:30", its last 30 seconds left out.
    const qint64 magnitude = qAbs(qint64(value));
    return QStringLiteral("%1%2:%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / secondsPerHour, 2, 10, QLatin1Char('0'))
        .arg(magnitude % secondsPerHour / secondsPerMinute, 2, 10, QLatin1Char('0'));
}

int SecondsSpinBox::valueFromText(const QString& text) const
{
    if (format != HoursMinutes)
        return QSpinBox::valueFromText(text);
    // The shown text of a value with seconds reads back as that value, so
    // that leaving the field keeps the seconds.
    if (text.trimmed() == textFromValue(value()))
        return value();
    const ParsedDuration parsed = parseDuration(text);
    // Text that is no complete duration keeps the current value.
    return parsed.complete ? int(qBound<qint64>(minimum(), parsed.seconds, maximum())) : value();
}

QValidator::State SecondsSpinBox::validate(QString& input, int& pos) const
{
    if (format != HoursMinutes)
        return QSpinBox::validate(input, pos);
    const ParsedDuration parsed = parseDuration(input);
    if (parsed.partial)
        return QValidator::Intermediate;
    if (!parsed.complete)
        return QValidator::Invalid;
    // A duration outside the range is not refused outright, so the user can go on editing it.
    return parsed.seconds >= minimum() && parsed.seconds <= maximum() ? QValidator::Acceptable
                                                                      : QValidator::Intermediate;
}

} // namespace sarvik::widgets

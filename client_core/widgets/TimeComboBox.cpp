#include "widgets/TimeComboBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace sarvik::client {

namespace {

const QString fixedFormat = QStringLiteral("hh:mm");
const QTime midnight(0, 0);
const QTime endOfDay(23, 59, 59, 999);

// A locale whose short time format is the fixed "HH:mm", so that the
// base's list, input mask and parsing all use it whatever the operator's
// locale.
QLocale fixedTimeLocale()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    Q_ASSERT(locale.timeFormat(QLocale::ShortFormat) == QStringLiteral("HH:mm"));
    return locale;
}

// The shown form: hour and minute, seconds from 30 on rounding up.
QString normalForm(const QTime& time)
{
    const QTime shown = time.second() >= 30 ? time.addSecs(60) : time;
    return QStringLiteral("%1:%2")
        .arg(shown.hour(), 2, 10, QLatin1Char('0'))
        .arg(shown.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

TimeComboBox::TimeComboBox(QWidget* parent) : KTimeComboBox(parent)
{
    setLocale(fixedTimeLocale());
    // The base takes a new locale only when it rebuilds its list.
    setDisplayFormat(QLocale::LongFormat);
    setDisplayFormat(QLocale::ShortFormat);
    roundListTexts();
    lastValidTime = time();
    connect(this, &KTimeComboBox::timeEntered, this, &TimeComboBox::correctTimeString);
    connect(this, &KTimeComboBox::timeChanged, this, &TimeComboBox::correctTimeString);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &TimeComboBox::editingFinished);
}

TimeComboBox::~TimeComboBox() = default;

QString TimeComboBox::getTimeString(TimeStringFormat format) const
{
    Q_UNUSED(format)
    return currentText();
}

QTime TimeComboBox::getTimeFromString() const
{
    const QString text = currentText();
    return QTime(text.mid(0, 2).toInt(), text.mid(3, 2).toInt());
}

QTime TimeComboBox::jointTime() const
{
    const QTime shown = time();
    return shown == midnight ? shown : shown.addSecs(-60);
}

void TimeComboBox::setJointTime(const QTime& time)
{
    setTime(time == midnight ? time : time.addSecs(60));
}

QTime TimeComboBox::overflowTime() const
{
    const QTime shown = time();
    return shown == midnight ? endOfDay : shown;
}

void TimeComboBox::setOverflowTime(const QTime& time)
{
    setTime(time == endOfDay ? midnight : time);
}

void TimeComboBox::addCurrentTextChangedConnection()
{
    connect(this, &QComboBox::currentTextChanged, this, &TimeComboBox::onCurrentTextChanged, Qt::UniqueConnection);
}

void TimeComboBox::wheelEvent(QWheelEvent* event)
{
    // The time never changes under the wheel; the view around may scroll.
    event->ignore();
}

void TimeComboBox::focusInEvent(QFocusEvent* event)
{
    Q_EMIT getFocus();
    KTimeComboBox::focusInEvent(event);
}

void TimeComboBox::focusOutEvent(QFocusEvent* event)
{
    Q_EMIT lostFocus();
    KTimeComboBox::focusOutEvent(event);
    setTimeFromText(currentText());
}

void TimeComboBox::showPopup()
{
    // The base rebuilds its list whenever its range or interval changes.
    roundListTexts();
    KTimeComboBox::showPopup();
}

void TimeComboBox::roundListTexts()
{
    // Only changed texts: a changed current item rewrites the edit text.
    for (int index = 0; index < count(); ++index) {
        const QTime time = itemData(index).toTime();
        if (time.isValid() && itemText(index) != normalForm(time))
            setItemText(index, normalForm(time));
    }
}

void TimeComboBox::assignTime(const QTime& time)
{
    KTimeComboBox::assignTime(time.isValid() ? time : lastValidTime);
}

void TimeComboBox::correctTimeString(const QTime& time)
{
    if (!time.isValid() || correcting)
        return;
    correcting = true;
    setEditText(normalForm(time));
    correcting = false;
    lastValidTime = time;
}

void TimeComboBox::setTimeFromText(const QString& text)
{
    const QTime typed = QTime::fromString(text, fixedFormat);
    if (typed.isValid()) {
        setTime(typed);
        lastValidTime = time();
    } else {
        setTime(lastValidTime);
    }
    Q_EMIT timeChanged(lastValidTime);
}

void TimeComboBox::onCurrentTextChanged(const QString& text)
{
    if (text.size() == 5)
        setTimeFromText(text);
}

} // namespace sarvik::client

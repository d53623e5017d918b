#pragma once

#include "porvane_client_core_export.h"

#include <KTimeComboBox>

#include <QTime>

namespace sarvik::client {

// The editable time-of-day picker: always "hh:mm", rounded to the nearest
// minute, back to the last valid time when the typed text is no time, and
// deaf to the mouse wheel. Interval ends convert between how they are
// stored and shown: a joint end is stored as its last minute and shown as
// the minute after it; the end of the day is stored as 23:59:59.999 and
// shown as 00:00.
class PORVANE_CLIENT_CORE_EXPORT TimeComboBox : public KTimeComboBox
{
    Q_OBJECT

public:
    enum TimeStringFormat {
        HoursMinutes = 1,
    };

    explicit TimeComboBox(QWidget* parent = nullptr);
    ~TimeComboBox() override;

    // The shown text; the format has no effect.
    QString getTimeString(TimeStringFormat format = HoursMinutes) const;
    // Hour from the first two characters, minute from the fourth and fifth
    // of the shown text; invalid when they are out of range.
    QTime getTimeFromString() const;

    QTime jointTime() const;
    void setJointTime(const QTime& time);
    QTime overflowTime() const;
    void setOverflowTime(const QTime& time);

    // From now on a complete typed text (five characters) applies at once.
    void addCurrentTextChangedConnection();

    QTime getLastValidTime() const { return lastValidTime; }

Q_SIGNALS:
    void lostFocus();
    void getFocus();
    void editingFinished();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showPopup() override;
    // An invalid time is never taken: the last valid one stays.
    void assignTime(const QTime& time) override;

private Q_SLOTS:
    void correctTimeString(const QTime& time);
    void setTimeFromText(const QString& text);
    void onCurrentTextChanged(const QString& text);

private:
    // List entries in the shown form: the last one, 23:59:59.999, as 00:00.
    void roundListTexts();

    QTime lastValidTime;
    // Set while the text is rewritten, which the base may announce again.
    bool correcting = false;
};

} // namespace sarvik::client

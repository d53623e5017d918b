#pragma once

#include <QColor>
#include <QTime>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class Timeline;
}

namespace sarvik::client {

class TimeComboBox;

namespace Ui {
class TimeRangeWidget;
}

// One range of a weekly-profile editor: start and end boxes (the end shown
// one minute after the stored last minute), for a door timeline also the
// door mode, and an add (input row) or remove button. Accepted edits go
// straight into the shared timeline; what they mean is the editor's business.
class TimeRangeWidget : public QWidget
{
    Q_OBJECT

public:
    TimeRangeWidget(std::shared_ptr<db::Timeline> timeline, bool isNew, QWidget* parent = nullptr);
    ~TimeRangeWidget() override;

    void setColor(const QColor& color);
    QColor getColor() const { return colour; }
    void setTimeline(std::shared_ptr<db::Timeline> timeline);
    std::shared_ptr<db::Timeline> getTimeline() const { return timeline; }
    TimeComboBox* getTimeFrom() const;
    TimeComboBox* getTimeTo() const;
    void rememberTimes();
    void updateTimeRange(const std::shared_ptr<db::Timeline>& shown);

    // "H:MM" or "HH:MM" with an hour 0..23, spaces allowed after it (the
    // program's time-of-day pattern).
    static bool isTimeText(const QString& text);
    // text moved by delta minutes within the day, as "hh:mm".
    static QString shiftTimeText(const QString& text, int deltaMinutes);

public Q_SLOTS:
    bool validate();

Q_SIGNALS:
    void timeRangeButtonClicked(bool isNew, std::shared_ptr<db::Timeline> timeline);
    void timeRangeUpdated(std::shared_ptr<db::Timeline> timeline);
    void sigInvalidValue();

private Q_SLOTS:
    void on_btnAddRemove_clicked();
    void on_comboType_currentIndexChanged(int index);
    void updateColor(int index);

private:
    void setupTypeSelector();
    void onStartLostFocus();
    void onEndLostFocus();
    void onStartTimeChanged(const QString& text);
    void onEndTimeChanged(const QString& text);
    bool isTimeRangeValid() const;

    Ui::TimeRangeWidget* form;
    std::shared_ptr<db::Timeline> timeline;
    const bool isNew;
    bool ready = false;
    bool typeReady = false;
    QColor colour = Qt::white;
    QTime rememberedStart;
    QTime rememberedEnd;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QTimer;

namespace sarvik::client {

namespace Ui {
class TimeWidget;
}

// The current time and date, updated every second. Laid out for a side
// bar; in horizontal orientation it forms one row.
class PORVANE_CLIENT_CORE_EXPORT TimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TimeWidget(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~TimeWidget() override;

    // Where the widgets read the time; an empty clock restores the system's.
    static void setClockForTesting(std::function<QDateTime()> clock);

private slots:
    void updateTime();

private:
    Ui::TimeWidget* ui;
    QTimer* timer;
};

} // namespace sarvik::client

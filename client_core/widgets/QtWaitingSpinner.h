#pragma once

#include "porvane_client_core_export.h"

#include <QColor>
#include <QWidget>

class QTimer;

namespace sarvik::client {
class OverlayWaitingSpinner;
}

// The spinning-lines busy indicator that the waiting overlay draws: a ring of
// lines whose brightest one moves round, the others fading behind it.
class PORVANE_CLIENT_CORE_EXPORT QtWaitingSpinner : public QWidget
{
    Q_OBJECT

public:
    bool isSpinning() const;

    void setColor(QColor color);
    void setRoundness(double roundness);
    void setMinimumTrailOpacity(double opacity);
    void setTrailFadePercentage(double percentage);
    void setRevolutionsPerSecond(int revolutions);
    void setNumberOfLines(int lines);
    void setLineLength(int length);
    void setLineWidth(int width);
    void setInnerRadius(int radius);

    // The colour of a line at that distance behind the brightest one.
    static QColor currentLineColor(int distance, int lineCount, double trailFadePercentage, double minimumTrailOpacity,
                                   QColor color);
    static int calculateTimerInterval(int lineCount, int revolutionsPerSecond);
    static int lineCountDistanceFromPrimary(int current, int primary, int lineCount);

public slots:
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void rotate();

private:
    friend class sarvik::client::OverlayWaitingSpinner;

    explicit QtWaitingSpinner(QWidget* parent);
    // A frameless top-level window, centred on the parent when asked.
    QtWaitingSpinner(Qt::WindowModality modality, QWidget* parent, bool centerOnParent);

    void initialise();
    void updateSize();
    void updateTimer();
    void updatePosition();

    QColor color = Qt::black;
    double roundness = 70.0;
    double minimumTrailOpacity = 15.0;
    double trailFadePercentage = 70.0;
    int revolutionsPerSecond = 1;
    int numberOfLines = 12;
    int lineLength = 15;
    int lineWidth = 5;
    int innerRadius = 10;
    QTimer* timer = nullptr;
    QWidget* parentWidget = nullptr;
    bool centerOnParent = false;
    int currentCounter = 0;
    bool spinning = false;
};

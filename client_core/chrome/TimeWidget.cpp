#include "chrome/TimeWidget.h"

#include "ui_TimeWidget.h"

#include "sarvik/common/Localizer.h"

#include <QDateTime>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace sarvik::client {

namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> instance;
    return instance;
}

// As wide as the widest time in the label's font: a font's digits differ in
// width, and a label that changed its width every second would make the
// window ask for its size anew each time, at its smallest widening it.
int widestTimeWidth(const QLabel& label)
{
    const QFontMetrics metrics = label.fontMetrics();
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    const QString pair(2, widest);
    const int margins = label.contentsMargins().left() + label.contentsMargins().right() + 2 * label.margin();
    return metrics.horizontalAdvance(pair + QLatin1Char(':') + pair + QLatin1Char(':') + pair) + margins;
}

} // namespace

TimeWidget::TimeWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), ui(new Ui::TimeWidget), timer(new QTimer(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("timeWidget"));
    ui->currentDateIcon->setPixmap(QIcon(QStringLiteral(":/images/chrome/clock.svg")).pixmap(21, 21));
    if (orientation == Qt::Horizontal) {
        ui->gridLayout->addWidget(ui->currentDateIcon, 0, 0);
        ui->gridLayout->addWidget(ui->currentDateDate, 0, 1);
        ui->gridLayout->addWidget(ui->currentDateTime, 0, 2);
        // Emptied, it would draw its panel over the icon's cell.
        ui->widgetBg->hide();
    }
    updateTime();
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &TimeWidget::updateTime);
    timer->start();
}

TimeWidget::~TimeWidget()
{
    delete ui;
}

void TimeWidget::setClockForTesting(std::function<QDateTime()> testClock)
{
    clock() = std::move(testClock);
}

void TimeWidget::updateTime()
{
    const QDateTime now = clock() ? clock()() : QDateTime::currentDateTime();
    // Read each time: the style sheet chooses the font after construction.
    ui->currentDateTime->setMinimumWidth(widestTimeWidth(*ui->currentDateTime));
    ui->currentDateTime->setText(now.toString(QStringLiteral("HH:mm:ss")));
    ui->currentDateDate->setText(
        now.toString(QStringLiteral("yyyy.MM.dd. "))
        + common::Localizer::getCurrentLocale().dayName(now.date().dayOfWeek(), QLocale::LongFormat));
}

} // namespace sarvik::client

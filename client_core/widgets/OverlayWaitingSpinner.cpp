#include "widgets/OverlayWaitingSpinner.h"

#include "session/IMainWindow.h"
#include "widgets/QtWaitingSpinner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>

namespace sarvik::client {

namespace {

constexpr int startDelayMs = 150;
constexpr int fadeMs = 500;
constexpr int finalAlpha = 192;
constexpr qreal finalBlurRadius = 7;
// Below this side the indicator shrinks to fit.
constexpr int smallSide = 48;
constexpr int labelGap = 32;

QFontMetrics labelMetrics()
{
    return QFontMetrics(QFont(QStringLiteral("Montserrat"), 20));
}

// The owner is the overlay: an animation still running when the overlay goes
// ends with it instead of being left behind, never stopped, never deleted.
void animate(QObject* owner, QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to)
{
    auto* animation = new QPropertyAnimation(target, property, owner);
    animation->setDuration(fadeMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

void OverlaySpinnerDeleter::operator()(OverlayWaitingSpinner* spinner) const
{
    // While the application object is torn down (a task's undelivered
    // call may hold the last owner) nothing posted would be delivered, and
    // posting would wait on the queue being cleared.
    if (!QCoreApplication::instance()) {
        delete spinner;
        return;
    }
    spinner->prepareForDeletion();
}

std::shared_ptr<OverlayWaitingSpinner> makeOverlaySpinnerOn(QWidget* widget, bool spinner, const QString& text,
                                                            bool whiteOverlay)
{
    return {new OverlayWaitingSpinner(widget, spinner, text, whiteOverlay), OverlaySpinnerDeleter()};
}

std::shared_ptr<OverlayWaitingSpinner> makeOverlaySpinnerOnMainWindow(core::IMainWindow& mainWindow, bool spinner,
                                                                      const QString& text, bool whiteOverlay)
{
    return makeOverlaySpinnerOn(mainWindow.mainWindowWidget(), spinner, text, whiteOverlay);
}

OverlayWaitingSpinner::OverlayWaitingSpinner(QWidget* coveredWidget, bool spinner, const QString& text,
                                             bool whiteOverlay)
    : covered(coveredWidget), text(text), withIndicator(spinner), whiteOverlay(whiteOverlay)
{
    Q_ASSERT(coveredWidget);
    // Transparent until the fade starts, yet it already takes the input.
    overlay = new QWidget(coveredWidget);
    overlay->setObjectName(QStringLiteral("waitingOverlay"));
    overlay->move(0, 0);
    overlay->resize(coveredWidget->width(), coveredWidget->height());
    overlay->show();
    QTimer::singleShot(startDelayMs, this, &OverlayWaitingSpinner::onTimeout);
    connect(coveredWidget, &QObject::destroyed, this, &OverlayWaitingSpinner::onParentDestroyed);
    coveredWidget->installEventFilter(this);
}

OverlayWaitingSpinner::~OverlayWaitingSpinner()
{
    if (!QCoreApplication::instance())
        return;
    if (overlay)
        overlay->deleteLater();
    // Deleting the effect takes the blur off the covered widget.
    if (blurEffect)
        blurEffect->deleteLater();
    if (covered)
        covered->removeEventFilter(this);
}

// Queued rather than deferred: a deferred deletion waits for the event loop
// it was posted from, so an overlay dropped just before a modal dialog's loop
// started would cover its widget, swallowing every click, until the dialog
// closed. A queued call runs in whichever loop turns next.
void OverlayWaitingSpinner::prepareForDeletion()
{
    deleting = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            takeAway();
            deleteLater();
        },
        Qt::QueuedConnection);
}

void OverlayWaitingSpinner::takeAway()
{
    if (covered)
        covered->removeEventFilter(this);
    // Deleting the effect takes the blur off the covered widget.
    delete blurEffect;
    delete overlay;
}

int OverlayWaitingSpinner::overlayAlpha() const
{
    return alpha;
}

void OverlayWaitingSpinner::setOverlayAlpha(int value)
{
    alpha = value;
    if (!overlay)
        return;
    const QString sheet = whiteOverlay ? QStringLiteral("background-color: rgba(255, 255, 255, %1)")
                                       : QStringLiteral("background-color: rgba(234, 241, 244, %1)");
    overlay->setStyleSheet(sheet.arg(value));
}

void OverlayWaitingSpinner::onTimeout()
{
    if (!covered || deleting)
        return;
    if (!withIndicator) {
        blurEffect = new QGraphicsBlurEffect(covered);
        blurEffect->setBlurRadius(0);
        covered->setGraphicsEffect(blurEffect);
        animate(this, blurEffect, "blurRadius", qreal(0), finalBlurRadius);
    }
    animate(this, this, "overlayAlpha", 0, finalAlpha);

    const int width = covered->width();
    const int height = covered->height();
    if (withIndicator) {
        indicator = new QtWaitingSpinner(overlay);
        const int side = qMin(width, height);
        if (side < smallSide) {
            const double quarter = (side - 8) * 0.25;
            indicator->setLineLength(static_cast<int>(quarter));
            indicator->setInnerRadius(static_cast<int>(quarter));
            indicator->setLineWidth(static_cast<int>(quarter * 0.5));
        }
        placeIndicator(width, height);
        indicator->start();
    }
    if (!text.isEmpty()) {
        label = new QLabel(text, overlay);
        label->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0); color: #000; font-size: 20pt"));
        placeLabel(width, height);
        label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        label->setWordWrap(true);
        label->show();
    }
}

void OverlayWaitingSpinner::placeIndicator(int width, int height)
{
    indicator->move(width / 2 - indicator->width() / 2, height / 2 - indicator->height() / 2);
}

void OverlayWaitingSpinner::placeLabel(int width, int height)
{
    const int y =
        indicator ? height / 2 + indicator->height() / 2 + labelGap : height / 2 - labelMetrics().height() / 2;
    label->setGeometry(0, y, width, height);
}

void OverlayWaitingSpinner::onParentDestroyed()
{
    overlay = nullptr;
    blurEffect = nullptr;
    indicator = nullptr;
    label = nullptr;
    covered = nullptr;
}

bool OverlayWaitingSpinner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != covered || event->type() != QEvent::Resize)
        return false;
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    if (overlay)
        overlay->resize(size);
    if (indicator)
        placeIndicator(size.width(), size.height());
    if (label)
        placeLabel(size.width(), size.height());
    return false;
}

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QGraphicsBlurEffect;
class QLabel;
class QWidget;
class QtWaitingSpinner;

namespace sarvik::client {

namespace core {
class IMainWindow;
}

class OverlayWaitingSpinner;

// Marks the overlay as going away and deletes it later, so an owner may drop
// it from inside a signal of the covered widget.
struct PORVANE_CLIENT_CORE_EXPORT OverlaySpinnerDeleter
{
    void operator()(OverlayWaitingSpinner* spinner) const;
};

// Lays a busy overlay over the widget; it goes when the last owner lets go.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<OverlayWaitingSpinner>
makeOverlaySpinnerOn(QWidget* widget, bool spinner, const QString& text, bool whiteOverlay);
// The same over the session's main window.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<OverlayWaitingSpinner>
makeOverlaySpinnerOnMainWindow(core::IMainWindow& mainWindow, bool spinner, const QString& text, bool whiteOverlay);

// The busy overlay of a widget that waits: a sheet that takes the widget's
// input at once and, 150 ms later, fades in with a spinning indicator (or a
// blur of the widget) and an optional text.
class PORVANE_CLIENT_CORE_EXPORT OverlayWaitingSpinner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int overlayAlpha READ overlayAlpha WRITE setOverlayAlpha)

public:
    ~OverlayWaitingSpinner() override;

    int overlayAlpha() const;
    void setOverlayAlpha(int alpha);

    // Follows the covered widget's size.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void prepareForDeletion();

private slots:
    void onTimeout();
    void onParentDestroyed();

private:
    friend std::shared_ptr<OverlayWaitingSpinner> makeOverlaySpinnerOn(QWidget*, bool, const QString&, bool);
    friend struct OverlaySpinnerDeleter;

    OverlayWaitingSpinner(QWidget* covered, bool spinner, const QString& text, bool whiteOverlay);

    // The overlay and the blur leave the covered widget.
    void takeAway();
    void placeIndicator(int width, int height);
    void placeLabel(int width, int height);

    // Children of the covered widget: they go with it.
    QPointer<QWidget> overlay;
    QPointer<QGraphicsBlurEffect> blurEffect;
    QPointer<QtWaitingSpinner> indicator;
    QPointer<QLabel> label;
    QPointer<QWidget> covered;
    QString text;
    bool withIndicator;
    int alpha = 0;
    bool whiteOverlay;
    // Set by the deleter, which may run on the thread where a task ended.
    std::atomic<bool> deleting{false};
};

} // namespace sarvik::client

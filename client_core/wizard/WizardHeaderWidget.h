#pragma once

#include "porvane_client_core_export.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QRect>
#include <QWidget>

class QPainter;

namespace sarvik::client {

class IWizardContainer;

// The strip over a wizard: numbered stage markers joined by lines, names
// alternately above and below, reachable stages clickable, and "<" / ">"
// markers to scroll when not every stage fits.
class PORVANE_CLIENT_CORE_EXPORT WizardHeaderWidget : public QWidget
{
    Q_OBJECT

public:
    // A child of the container's widget; the container must outlive it.
    explicit WizardHeaderWidget(IWizardContainer* container);
    ~WizardHeaderWidget() override;

    QSize sizeHint() const override;

    void setIsEditMode(bool editMode);
    bool getIsEditMode() const;
    // Takes effect at the next layout.
    void setStageMinWidth(int width);
    // Scroll by one stage, unbounded and without repaint.
    void increaseStageDrawIndex();
    void decreaseStageDrawIndex();
    // The stages the last paint drew as markers, arrows excluded.
    QList<int> getVisibleStages();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleLayoutChange();
    int slotCount() const;
    void drawStage(int slot, QPainter& painter);
    void drawArrow(int slot, QPainter& painter);
    bool isArrow(int slot) const;
    bool isArrowHovered() const;
    int getHoveredStage(QPoint position) const;
    void handleHover();
    QColor getMarkerColor(int slot) const;
    QColor getMarkerTextColor(int slot) const;
    QColor getLineColor(int slot) const;

    QSize preferredSize{-1, -1};
    bool isEditMode = false;
    IWizardContainer* container;
    int markerSize = 22;
    int lineMargin = 9;
    int sideMargin = 64;
    int stageMinWidth = 90;
    QList<QRect> markerRects;
    QList<QRect> labelRects;
    QList<QLine> connectorLines;
    QList<int> visibleStages;
    QColor currentColor{"#5473B5"};
    QColor currentTextColor{255, 255, 255};
    QColor inactiveColor{153, 153, 153};
    QColor reachableColor{"#5473B5"};
    int visibleCount = 8;
    int stageDrawIndex = 0;
    int hoveredSlot = -1;
};

} // namespace sarvik::client

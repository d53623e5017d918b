#include "wizard/WizardHeaderWidget.h"

#include "wizard/IWizardContainer.h"
#include "wizard/details/IWizardContainerMeta.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

namespace sarvik::client {

namespace {

const QString ellipsis = QStringLiteral("...");

} // namespace

WizardHeaderWidget::WizardHeaderWidget(IWizardContainer* wizard) : QWidget(wizard->widget()), container(wizard)
{
    setAttribute(Qt::WA_MouseTracking);
    connect(container->meta, &details::IWizardContainerMeta::stagesUpdated, this, [this] {
        handleLayoutChange();
        repaint();
    });
}

WizardHeaderWidget::~WizardHeaderWidget()
{
    QGuiApplication::restoreOverrideCursor();
}

QSize WizardHeaderWidget::sizeHint() const
{
    return preferredSize;
}

void WizardHeaderWidget::setIsEditMode(bool editMode)
{
    isEditMode = editMode;
}

bool WizardHeaderWidget::getIsEditMode() const
{
    return isEditMode;
}

void WizardHeaderWidget::setStageMinWidth(int width)
{
    stageMinWidth = width;
}

void WizardHeaderWidget::increaseStageDrawIndex()
{
    ++stageDrawIndex;
}

void WizardHeaderWidget::decreaseStageDrawIndex()
{
    --stageDrawIndex;
}

QList<int> WizardHeaderWidget::getVisibleStages()
{
    return visibleStages;
}

int WizardHeaderWidget::slotCount() const
{
    return qMin(container->getStageCount(), visibleCount);
}

void WizardHeaderWidget::handleLayoutChange()
{
    const int stageCount = container->getStageCount();
    const int available = width() - 2 * sideMargin;
    visibleCount = available / stageMinWidth;
    const int n = slotCount();
    const int h = height() / 2;
    const int half = markerSize / 2;
    const int spacing = n > 1 ? available / (n - 1) : 0;

    markerRects.clear();
    labelRects.clear();
    connectorLines.clear();
    for (int i = 0; i < n; ++i) {
        const int x = sideMargin + i * spacing;
        markerRects.append(QRect(x - half, h - half, markerSize, markerSize));
        // Names alternate above and below the markers.
        const int y = i % 2 == 0 ? 0 : h + half;
        labelRects.append(QRect(x - spacing + half, y, 2 * spacing - markerSize, h - half));
        connectorLines.append(QLine(x + half + lineMargin, h, x + spacing - half - lineMargin, h));
    }
    if (visibleCount + stageDrawIndex >= stageCount)
        stageDrawIndex = qMax(0, stageCount - visibleCount);
}

bool WizardHeaderWidget::isArrow(int slot) const
{
    const int stageCount = container->getStageCount();
    if (stageDrawIndex > 0 && slot <= 0)
        return true;
    return visibleCount < stageCount && slot >= visibleCount - 1 && stageDrawIndex + slot + 1 != stageCount;
}

bool WizardHeaderWidget::isArrowHovered() const
{
    return hoveredSlot != -1 && isArrow(hoveredSlot);
}

void WizardHeaderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    visibleStages.clear();
    const int stageCount = container->getStageCount();
    const int n = qMin(slotCount(), markerRects.size());
    for (int i = 0; i < n; ++i) {
        if (i == 0 && stageDrawIndex > 0)
            drawArrow(i, painter);
        else if (i == n - 1 && stageDrawIndex + n < stageCount)
            drawArrow(i, painter);
        else
            drawStage(i, painter);
        if (i != n - 1) {
            painter.setPen(getLineColor(i));
            painter.drawLine(connectorLines[i]);
        }
    }
}

void WizardHeaderWidget::drawStage(int slot, QPainter& painter)
{
    const int stage = stageDrawIndex + slot;
    painter.setPen(getMarkerColor(slot));
    painter.setBrush(stage == container->getCurrentStageIndex() ? QBrush(currentColor) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(markerRects[slot], 4.0, 4.0, Qt::AbsoluteSize);
    painter.setBrush(Qt::NoBrush);

    const QFont plain = painter.font();
    QFont font = plain;
    font.setUnderline(hoveredSlot == slot);
    painter.setFont(font);
    if (stage >= 0 && stage < container->getStageCount()) {
        QString name = container->getStageName(stage);
        const QFontMetrics metrics(font);
        const QRect& area = labelRects[slot];
        // Each pass shortens the text by one character.
        while (metrics.horizontalAdvance(name) > area.width() && name != ellipsis)
            name = name.left(qMax(0, name.size() - 4)) + ellipsis;
        painter.drawText(area, Qt::AlignCenter, name);
    }
    painter.setFont(plain);

    painter.setPen(getMarkerTextColor(slot));
    visibleStages.append(stage);
    painter.drawText(markerRects[slot], Qt::AlignCenter, QString::number(stage + 1));
}

void WizardHeaderWidget::drawArrow(int slot, QPainter& painter)
{
    painter.setPen(getMarkerColor(slot));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(markerRects[slot], 4.0, 4.0, Qt::AbsoluteSize);
    painter.setPen(getMarkerTextColor(slot));
    painter.drawText(markerRects[slot], Qt::AlignCenter, slot == 0 ? QStringLiteral("<") : QStringLiteral(">"));
}

int WizardHeaderWidget::getHoveredStage(QPoint position) const
{
    for (int i = 0; i < markerRects.size(); ++i) {
        if (markerRects[i].contains(position) || labelRects[i].contains(position))
            return i;
    }
    return -1;
}

void WizardHeaderWidget::handleHover()
{
    const int slot = getHoveredStage(mapFromGlobal(QCursor::pos()));
    if (slot == hoveredSlot)
        return;
    hoveredSlot = slot;
    const int stage = stageDrawIndex + hoveredSlot;
    if (hoveredSlot == -1 || !isArrow(hoveredSlot)) {
        if (!container->canJumpToStage(stage, false) || stage == container->getCurrentStageIndex()) {
            hoveredSlot = -1;
            setToolTip(QString());
        }
    }
    if (hoveredSlot == -1) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    const QCursor* active = QGuiApplication::overrideCursor();
    if (!active || active->shape() != Qt::PointingHandCursor) {
        setToolTip(tr("Jump to stage %1").arg(container->getStageName(stage)));
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    }
}

void WizardHeaderWidget::mouseMoveEvent(QMouseEvent*)
{
    const int before = hoveredSlot;
    handleHover();
    if (hoveredSlot != before)
        repaint();
}

void WizardHeaderWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (hoveredSlot == -1)
        return;
    if (isArrow(hoveredSlot)) {
        stageDrawIndex += hoveredSlot == 0 ? -1 : 1;
        repaint();
    } else {
        container->jumpToStage(stageDrawIndex + hoveredSlot);
    }
    handleHover();
}

void WizardHeaderWidget::enterEvent(QEvent*) {}

void WizardHeaderWidget::leaveEvent(QEvent*)
{
    hoveredSlot = -1;
    QGuiApplication::restoreOverrideCursor();
    repaint();
}

void WizardHeaderWidget::resizeEvent(QResizeEvent*)
{
    handleLayoutChange();
    repaint();
}

bool WizardHeaderWidget::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QColor WizardHeaderWidget::getMarkerColor(int slot) const
{
    const int stage = stageDrawIndex + slot;
    const int current = container->getCurrentStageIndex();
    if (stage == current && !isArrow(slot))
        return currentColor;
    if (!isEditMode)
        return stage < current ? reachableColor : inactiveColor;
    return container->canJumpToStage(stage, false) ? reachableColor : inactiveColor;
}

QColor WizardHeaderWidget::getMarkerTextColor(int slot) const
{
    const int stage = stageDrawIndex + slot;
    if (stage == container->getCurrentStageIndex() && !isArrow(slot))
        return currentTextColor;
    return getMarkerColor(slot);
}

QColor WizardHeaderWidget::getLineColor(int slot) const
{
    if (stageDrawIndex + slot + 1 == container->getCurrentStageIndex())
        return getMarkerColor(slot);
    return getMarkerColor(slot + 1);
}

} // namespace sarvik::client

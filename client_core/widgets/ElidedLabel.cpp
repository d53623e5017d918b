#include "widgets/ElidedLabel.h"

#include <QResizeEvent>

namespace sarvik::client {

namespace {

// Room the label's frame and margins take.
constexpr int ElideSlack = 4;

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

void ElidedLabel::setFullText(const QString& text)
{
    fullText = text;
    showElided(width());
}

QString ElidedLabel::getFullText() const
{
    return fullText;
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showElided(event->size().width());
}

void ElidedLabel::showElided(int width)
{
    setText(fontMetrics().elidedText(fullText, Qt::ElideRight, width - ElideSlack));
}

} // namespace sarvik::client

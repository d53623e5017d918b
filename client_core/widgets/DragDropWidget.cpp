/*
 * Builds, entirely in its constructor, a widget that shows one of two pictures chosen by fromLeft,
 * in a label without margins around it.
 */
#include "widgets/DragDropWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace sarvik::client {

DragDropWidget::DragDropWidget(bool fromLeft, QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__DragDropWidget"));
    resize(192, 465);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The widget may grow with its surroundings while the label stays at 49 by 118, which this
    // minimum of 60 by 140 leaves room for.
    setMinimumSize(60, 140);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto* imageLabel = new QLabel(this);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setMinimumSize(49, 118);
    imageLabel->setMaximumSize(49, 118);
    imageLabel->setPixmap(QPixmap(fromLeft ? QStringLiteral(":/images/widgets/dndhelper-fromleft.svg")
                                           : QStringLiteral(":/images/widgets/dndhelper-fromright.svg")));
    horizontalLayout->addWidget(imageLabel);
}

} // namespace sarvik::client

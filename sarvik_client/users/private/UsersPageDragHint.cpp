#include "users/private/UsersPageDragHint.h"

#include "widgets/DragDropWidget.h"

#include <QBoxLayout>
#include <QPropertyAnimation>

namespace sarvik::client {

UsersPageDragHint::UsersPageDragHint(QWidget* wrapper, QBoxLayout* layout) : wrapper(wrapper)
{
    layout->addWidget(new DragDropWidget(true, wrapper));
    wrapper->hide();
}

void UsersPageDragHint::open()
{
    wrapper->setVisible(true);
    slide(0, 60);
}

void UsersPageDragHint::close()
{
    slide(60, 0);
}

// A slide still running gives way to the new one, so a quick reopening is
// not hidden by the end of the closing.
void UsersPageDragHint::slide(int from, int to)
{
    const QString name = QStringLiteral("dragHintAnimation");
    delete wrapper->findChild<QPropertyAnimation*>(name, Qt::FindDirectChildrenOnly);
    auto* animation = new QPropertyAnimation(wrapper, "maximumWidth", wrapper);
    animation->setObjectName(name);
    animation->setDuration(100);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
    animation->setStartValue(from);
    animation->setEndValue(to);
    if (to == 0)
        QObject::connect(animation, &QAbstractAnimation::finished, wrapper, &QWidget::hide);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace sarvik::client

/*
 * Shows a picture inside two nested frames and reports a left click anywhere on it. The frames and
 * the label do not handle the mouse themselves, so a release on them travels up to this widget,
 * which emits the signal. The object names set here let style sheets address the widget and its
 * frames one by one.
 */
#include "widgets/MenuLogo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace sarvik::client {

MenuLogo::MenuLogo(QWidget* parent) : MenuLogo(QStringLiteral("mainLogo"), parent) {}

MenuLogo::MenuLogo(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setupUi();
    // Names the whole widget, which setupUi() leaves unnamed, so hosts can tell several logos
    // apart.
    setObjectName(objectName);
}

void MenuLogo::setupUi()
{
    resize(240, 100);
    // The width stays at 240, while the height follows the layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumSize(240, 0);

    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; addLayout() below hands it to the outer layout, which then owns it.
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    horizontalLayout->addLayout(verticalLayout);

    // Kept as a member because setLogoStyle() needs it later. Zero margins and spacing at each
    // level let the frames fill the widget without gaps.
    outerWrapper = new QFrame(this);
    outerWrapper->setObjectName(QStringLiteral("LogoOuterWrapper"));
    outerWrapper->setFrameShape(QFrame::StyledPanel);
    outerWrapper->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(outerWrapper);
    auto* verticalLayout3 = new QVBoxLayout(outerWrapper);
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(0);
    verticalLayout3->setContentsMargins(0, 0, 0, 0);

    auto* innerWrapper = new QFrame(outerWrapper);
    innerWrapper->setObjectName(QStringLiteral("LogoInnerWrapper"));
    verticalLayout3->addWidget(innerWrapper);
    auto* verticalLayout2 = new QVBoxLayout(innerWrapper);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(innerWrapper);
    title->setObjectName(QStringLiteral("LogoTitle"));
    title->setCursor(Qt::PointingHandCursor);
    title->setAlignment(Qt::AlignCenter);
    title->setPixmap(QPixmap(QStringLiteral(":/images/widgets/logo_small.svg")));
    // The label holds only a picture, so without this name a screen reader would have no words for
    // it.
    title->setAccessibleName(tr("Main menu"));
    verticalLayout2->addWidget(title);
}

void MenuLogo::setLogoStyle(const QString& styleSheet)
{
    // Replaces the sheet given before; rules without a selector also reach the inner frame and the
    // label.
    outerWrapper->setStyleSheet(styleSheet);
}

void MenuLogo::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons do nothing, and their release goes no further up, as the event stays accepted.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace sarvik::client

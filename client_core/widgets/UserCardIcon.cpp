/*
 * Starts a delay when the pointer enters and shows the shared user card if the pointer is there
 * when it ends; leaving hides the card at once.
 */
#include "widgets/UserCardIcon.h"

#include "ui_UserCardIcon.h"

#include "helpers/uihelper.h"
#include "widgets/UserCard.h"

#include <QTimer>

namespace sarvik::client {

UserCardIcon::UserCardIcon(int userId, const QString& name, const QString& accessGroup, const QString& department,
                           const QString& company, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::UserCardIcon>()), userId(userId), userName(name),
      accessGroupName(accessGroup), departmentName(department), companyName(company)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_MouseTracking);
    uihelper::setStyleProperty(ui->iconLabel, "icon", QStringLiteral("user"), true);
}

UserCardIcon::~UserCardIcon() = default;

void UserCardIcon::enterEvent(QEvent* event)
{
    hovered = true;
    // Leaving does not stop the timer, so the flag is checked when it fires. With this as context,
    // the call is dropped if the icon is destroyed first.
    QTimer::singleShot(hoverDelayMs, this, [this] {
        if (hovered)
            UserCard::showUserCard(userId, userName, accessGroupName, departmentName, companyName);
    });
    QWidget::enterEvent(event);
}

void UserCardIcon::leaveEvent(QEvent* event)
{
    hovered = false;
    UserCard::hideUserCard();
    QWidget::leaveEvent(event);
}

} // namespace sarvik::client

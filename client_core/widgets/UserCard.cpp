#include "widgets/UserCard.h"

#include "ui_UserCard.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/ManagedCompany.h"
#include "sarvik/db/User.h"

#include <QCursor>

namespace sarvik::client {

std::shared_ptr<UserCard> UserCard::instance_;

UserCard::UserCard(int userId, const QString& name, const QString& accessGroup, const QString& department,
                   const QString& company)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      ui(std::make_unique<Ui::UserCard>())
{
    initUi();
    setUserData(userId, name, accessGroup, department, company);
}

UserCard::UserCard(const std::shared_ptr<db::User>& user)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      ui(std::make_unique<Ui::UserCard>())
{
    initUi();
    setUser(user);
}

UserCard::~UserCard() = default;

std::shared_ptr<UserCard> UserCard::showUserCard(int userId, const QString& name, const QString& accessGroup,
                                                 const QString& department, const QString& company)
{
    if (instance_) {
        instance_->setUserData(userId, name, accessGroup, department, company);
    } else {
        instance_ = std::make_shared<UserCard>(userId, name, accessGroup, department, company);
        forgetWithMainWindow();
    }
    showCard();
    return instance_;
}

std::shared_ptr<UserCard> UserCard::showUserCard(const std::shared_ptr<db::User>& user)
{
    if (instance_) {
        instance_->setUser(user);
    } else {
        instance_ = std::make_shared<UserCard>(user);
        forgetWithMainWindow();
    }
    showCard();
    return instance_;
}

void UserCard::hideUserCard()
{
    if (instance_)
        instance_->hide();
}

void UserCard::initUi()
{
    ui->setupUi(this);
    // Nothing shows a photo on the card yet.
    ui->imageContainer->hide();
    uihelper::setStyleProperty(ui->depLabel, "icon", QStringLiteral("department"), true);
    uihelper::setStyleProperty(ui->accessGroupLabel, "icon", QStringLiteral("accessGroup"), true);
}

void UserCard::showCard()
{
    // Beside the pointer, centred on it vertically.
    const QPoint pointer = QCursor::pos();
    const QSize size = instance_->size();
    instance_->setGeometry(pointer.x() + pointerGap, pointer.y() - size.height() / 2, size.width(), size.height());
    instance_->show();
}

void UserCard::forgetWithMainWindow()
{
    const auto mainWindow = InjectorHelper::getInstance()->get<core::IMainWindow>();
    if (QWidget* window = mainWindow ? mainWindow->widget() : nullptr)
        QObject::connect(window, &QObject::destroyed, [] { instance_.reset(); });
}

void UserCard::setUser(const std::shared_ptr<db::User>& user)
{
    if (!user)
        return;
    const auto nameOf = [](const auto& entity) { return entity ? entity->getName() : QString(); };
    const auto method = common::EntityQueryMethod::Current;
    setUserData(user->getId(), user->getDisplayName(), nameOf(user->getAccessGroup(method)),
                nameOf(user->getDepartment(method)), nameOf(user->getManagedCompany(method)));
}

void UserCard::setUserData(int userId, const QString& name, const std::optional<QString>& accessGroup,
                           const std::optional<QString>& department, const std::optional<QString>& company)
{
    Q_UNUSED(userId)
    setUsername(name);
    setAccessGroupName(accessGroup.value_or(QString()));
    setDepartmentName(department.value_or(QString()));
    setCompanyName(company.value_or(QString()));
}

void UserCard::setUsername(const QString& name)
{
    ui->userNameLabel->setText(name);
}

void UserCard::setAccessGroupName(const QString& name)
{
    ui->accessGroupLabel->setText(name.isEmpty() ? tr("[No access group]") : name);
}

void UserCard::setDepartmentName(const QString& name)
{
    ui->depLabel->setText(name.isEmpty() ? tr("[No department]") : name);
}

void UserCard::setCompanyName(const QString& name)
{
    ui->companyLabel->setText(name);
    ui->companyLabel->setVisible(!name.isEmpty());
}

} // namespace sarvik::client

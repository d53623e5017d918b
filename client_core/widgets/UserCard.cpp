/*
 * Shows one floating card with a user's name, access group, department, company and photo beside
 * the mouse pointer. The first showUserCard call builds the card from the services given to
 * setServices; later calls refill the same card and move it. The texts are set at once, while the
 * photo is loaded by a task and arrives later. Each load has a number, and a result is shown only
 * if its number is still the latest. The card is dropped when the main window is destroyed.
 */
#include "widgets/UserCard.h"
#include "widgets/ImageLabel.h"

#include "ui_UserCard.h"

#include "helpers/imagehelper.h"
#include "helpers/uihelper.h"
#include "CoreLogging.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/ManagedCompany.h"
#include "sarvik/db/User.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>

namespace sarvik::client {

namespace {

const QString blankPhoto = QStringLiteral(":/images/blank_user.png");

} // namespace

// Keeps the card alive between showings. Callers receive a shared pointer too, so a card still
// held by one outlives the reset of this one.
std::shared_ptr<UserCard> UserCard::instance_;
UserCard::HeldServices UserCard::services_;

UserCard::UserCard(const Services& services, int userId, const QString& name, const QString& accessGroup,
                   const QString& department, const QString& company)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      TaskManager(services.taskService), uploadFileService(services.uploadFileService),
      ui(std::make_unique<Ui::UserCard>())
{
    // Must come before the data: the setters write into the form's labels, and setUserId needs the
    // photo label made there.
    initUi();
    setUserData(userId, name, accessGroup, department, company);
}

UserCard::UserCard(const Services& services, const std::shared_ptr<db::User>& user)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      TaskManager(services.taskService), uploadFileService(services.uploadFileService),
      ui(std::make_unique<Ui::UserCard>())
{
    initUi();
    setUser(user);
}

UserCard::~UserCard()
{
    cancelAll();
}

// Needed before the first showUserCard. A card that already exists keeps the services it was built
// with.
void UserCard::setServices(const Services& services)
{
    services_ = {services.taskService, services.uploadFileService, services.mainWindow};
}

// The services are held weakly, so each may be gone by now; the locked pointers keep both alive
// while the card is built. A missing main window does not prevent the card.
std::optional<UserCard::Services> UserCard::givenServices()
{
    Services services{services_.taskService.lock(), services_.uploadFileService.lock(), services_.mainWindow};
    if (services.taskService && services.uploadFileService)
        return services;
    qCWarning(lcPorvaneCore) << "UserCard: no services given; the card is not shown";
    return std::nullopt;
}

std::shared_ptr<UserCard> UserCard::showUserCard(int userId, const QString& name, const QString& accessGroup,
                                                 const QString& department, const QString& company)
{
    if (instance_) {
        instance_->setUserData(userId, name, accessGroup, department, company);
    } else {
        const auto services = givenServices();
        if (!services)
            return nullptr;
        instance_ = std::make_shared<UserCard>(*services, userId, name, accessGroup, department, company);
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
        const auto services = givenServices();
        if (!services)
            return nullptr;
        instance_ = std::make_shared<UserCard>(*services, user);
        forgetWithMainWindow();
    }
    showCard();
    return instance_;
}

void UserCard::hideUserCard()
{
    // Only hidden: the next showUserCard reuses the card.
    if (instance_)
        instance_->hide();
}

void UserCard::initUi()
{
    ui->setupUi(this);
    // The form leaves the framed area empty: the photo goes there.
    photoLabel = new ImageLabel(ui->imageContainer);
    photoLabel->setObjectName(QStringLiteral("photoLabel"));
    photoLabel->setAlignment(Qt::AlignCenter);
    photoLabel->setAccessibleName(tr("Photo"));
    ui->imageContainer->layout()->addWidget(photoLabel);
    uihelper::setStyleProperty(ui->depLabel, "icon", QStringLiteral("department"), true);
    uihelper::setStyleProperty(ui->accessGroupLabel, "icon", QStringLiteral("accessGroup"), true);
}

void UserCard::showCard()
{
    // Beside the pointer, centred on it vertically.
    const QPoint pointer = QCursor::pos();
    const QSize size = instance_->size();
    // With the pointer at y = 300 and a card 120 high, the top is at 300 - 60 = 240, and the card
    // reaches down to 360.
    instance_->setGeometry(pointer.x() + pointerGap, pointer.y() - size.height() / 2, size.width(), size.height());
    instance_->show();
}

void UserCard::forgetWithMainWindow()
{
    // The card has no parent widget to delete it, and a static pointer could keep it until after
    // the application object is gone. Called once for each card made, not at each showing.
    if (QWidget* window = services_.mainWindow)
        QObject::connect(window, &QObject::destroyed, [] { instance_.reset(); });
}

void UserCard::setUser(const std::shared_ptr<db::User>& user)
{
    if (!user)
        return;
    // A user without one of these entities gives an empty name, which the setters below turn into
    // a placeholder or a hidden label.
    const auto nameOf = [](const auto& entity) { return entity ? entity->getName() : QString(); };
    const auto method = common::EntityQueryMethod::Current;
    setUserData(user->getId(), user->getDisplayName(), nameOf(user->getAccessGroup(method)),
                nameOf(user->getDepartment(method)), nameOf(user->getManagedCompany(method)));
}

// An absent value and an empty one are treated alike.
void UserCard::setUserData(int userId, const QString& name, const std::optional<QString>& accessGroup,
                           const std::optional<QString>& department, const std::optional<QString>& company)
{
    setUsername(name);
    setAccessGroupName(accessGroup.value_or(QString()));
    setDepartmentName(department.value_or(QString()));
    setCompanyName(company.value_or(QString()));
    setUserId(userId);
}

void UserCard::setUserId(int userId)
{
    Q_ASSERT(photoLabel);
    cancelAll();
    // Raised before the check of the id, so that a card without a photo to load also outdates the
    // earlier request. If request 4 is loading and the card moves to another user, the number
    // becomes 5; a result of 4 that still arrives fails the comparison and cannot put the wrong
    // face on the card.
    const quint64 request = ++photoRequest;
    if (userId < 1) {
        showPhoto(QImage());
        return;
    }
    const auto task = imagehelper::loadUserImage(getTaskService(), userId, uploadFileService);
    task->onFinished(this, [this, request](QImage photo) {
        if (photoRequest == request)
            showPhoto(photo);
    });
    // A failed load shows the blank picture, so the photo of the user shown before does not stay
    // under the new name.
    task->onFailed(this, [this, request](std::shared_ptr<qorb::common::AsyncTask>) {
        if (photoRequest == request)
            showPhoto(QImage());
    });
    task->addMaintainedObject(makeOverlaySpinnerOn(photoLabel, true, QObject::tr("Please wait..."), false), false);
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    // Started last, once both handlers are attached, so that even a quick result finds them.
    task->runUnmanaged();
}

// A missing photo shows the blank picture.
void UserCard::showPhoto(const QImage& photo)
{
    // A null image stands for no photo in three cases: an id below 1, a failed load, and a load
    // that finished without a picture.
    const QPixmap picture = photo.isNull() ? QPixmap(blankPhoto) : QPixmap::fromImage(photo);
    photoLabel->setImage(picture);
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
    // An empty company has no placeholder; its label is hidden. As the card is reused, the label
    // must also be shown again for the next user who has one.
    ui->companyLabel->setVisible(!name.isEmpty());
}

} // namespace sarvik::client

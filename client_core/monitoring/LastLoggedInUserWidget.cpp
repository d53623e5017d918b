/*
 * Fills one event panel from an event projection and loads the matching user photo in the
 * background. setEvent passes each part of the event to a setter, choosing fallbacks where names
 * are missing. The photo comes later from a task, so imageUserId records which user is wanted now,
 * and results for another user are dropped. Colours and alert marks are set as style properties on
 * the form's widgets.
 */
#include "monitoring/LastLoggedInUserWidget.h"
#include "ui_LastLoggedInUserWidget.h"

#include "helpers/imagehelper.h"
#include "helpers/uihelper.h"
#include "widgets/ImageLabel.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/EventProjection.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

const char* const blankUserPicture = ":/images/blank_user.png";

// An absent text and an empty one both count as missing, so the callers go on to their next
// fallback for either.
bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

// The widget starts without a Qt parent, so its creator has to give it one or delete it.
LastLoggedInUserWidget::LastLoggedInUserWidget(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<common::IUploadFileService> uploadFileService)
    : QWidget(nullptr), qorb::common::TaskManager<qorb::common::CancellableOnly>(std::move(taskService)),
      ui(new Ui::LastLoggedInUserWidget), uploadFileService(std::move(uploadFileService))
{
    ui->setupUi(this);
    imageLabel = new ImageLabel(this);
    ui->imageContainer->addWidget(imageLabel);
    uihelper::setStyleProperty(ui->eventUserName, "dialog-header", QStringLiteral("h1-black"), true);
    uihelper::setStyleProperty(ui->location, "type", QStringLiteral("location"), true);
    uihelper::setStyleProperty({ui->timestampLabel, ui->eventTypeLabel}, "dialog-header", QStringLiteral("h3-white"));
    ui->departmentIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/blue-folder.png")));
    ui->locationIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/blue-location.png")));
}

LastLoggedInUserWidget::~LastLoggedInUserWidget()
{
    // Deleting a child widget takes it out of its parent's child list, so the QWidget destructor
    // does not delete the label a second time.
    delete imageLabel;
    delete ui;
}

void LastLoggedInUserWidget::setEvent(std::optional<sarvik::common::EventProjection> event)
{
    ui->LastLoggedInUserWidgetFrame->setVisible(event.has_value());
    if (!event)
        return;
    setName(hasText(event->displayName) ? *event->displayName : QStringLiteral("-"));
    setDepartment(hasText(event->departmentName) ? *event->departmentName : QStringLiteral("-"));
    // The most specific name wins: location, then door, then terminal, then a dash. An event with
    // an empty location name and the door name "Gate 2" shows "Gate 2", even when it has a
    // terminal name too.
    if (hasText(event->locationName))
        ui->location->setFullText(*event->locationName);
    else if (hasText(event->doorName))
        setLocation(*event->doorName);
    else if (hasText(event->terminalName))
        setLocation(*event->terminalName);
    else
        setLocation(QStringLiteral("-"));
    setTimeStamp(event->time);
    // A missing user id becomes 0, which setImgUserId answers with the blank picture.
    setImgUserId(event->userId.value_or(0));
    // The description itself is the translation key; a text without a translation comes back
    // unchanged.
    setEventType(QCoreApplication::translate("Enum: EventCode", event->description.toUtf8().constData()));
    setHeaderStyle(tablehelper::eventCodeColor(db::EventCode(event->eventCode), event->isAlert));
    setLabelStyle(event->isAlert);
    setAsSuspicious(event->isWatched.value_or(false));
}

void LastLoggedInUserWidget::setName(const QString& name)
{
    ui->eventUserName->setFullText(name);
}

void LastLoggedInUserWidget::setDepartment(const QString& department)
{
    ui->department->setFullText(department);
}

void LastLoggedInUserWidget::setLocation(const QString& location)
{
    ui->location->setFullText(location);
}

void LastLoggedInUserWidget::setEventType(const QString& type)
{
    ui->eventTypeLabel->setFullText(type);
}

void LastLoggedInUserWidget::setTimeStamp(const QDateTime& time)
{
    // Events more than a day old show their date, newer ones their time. At 14:00 on the 10th, an
    // event from 13:59 on the 9th shows the date and one from 14:01 on the 9th shows the time. The
    // choice is made when the label is set and does not change as time passes; the tooltip holds
    // the full form.
    const bool old = time < QDateTime::currentDateTime().addDays(-1);
    ui->timestampLabel->setText(time.toString(old ? QStringLiteral("yyyy.MM.dd.") : QStringLiteral("hh:mm:ss")));
    ui->timestampLabel->setToolTip(time.toString(sarvik::common::DateTimeFormats::defaultDateTimeFormat));
}

void LastLoggedInUserWidget::setImgUserId(int userId)
{
    // The id starts at -1, so a first call with 0 still gets past this check and shows the blank
    // picture.
    if (!imageLabel || userId == imageUserId)
        return;
    // Stored before anything is loaded, and for ids without a photo too: after a change from user
    // 7 to 0, a late photo of user 7 no longer matches and is dropped.
    imageUserId = userId;
    if (userId <= 0) {
        showBlankUser();
        return;
    }
    const auto task = imagehelper::loadUserImage(getTaskService(), userId, uploadFileService);
    // A photo that arrives after the next user's name is that of another person.
    task->onFinished(this, [this, userId](QImage photo) {
        if (userId != imageUserId)
            return;
        if (photo.isNull())
            showBlankUser();
        else
            imageLabel->setImage(QPixmap::fromImage(photo));
    });
    // A late failure is filtered like a late photo, or the failed load of user 7 would blank the
    // picture of user 8.
    task->onFailed(this, [this, userId](std::shared_ptr<qorb::common::AsyncTask>) {
        if (userId == imageUserId)
            showBlankUser();
    });
    // The handlers and the spinner are attached before the task is started, so they are in place
    // whenever it ends.
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, tr("Please wait..."), false), false);
    task->runManaged(this);
}

void LastLoggedInUserWidget::showBlankUser()
{
    imageLabel->setImage(QPixmap(QString::fromLatin1(blankUserPicture)));
}

void LastLoggedInUserWidget::setHeaderStyle(tablehelper::RowColor color)
{
    QString value;
    switch (color) {
    case tablehelper::RowColor::Yellow:
        value = QStringLiteral("yellow");
        break;
    case tablehelper::RowColor::Orange:
        value = QStringLiteral("orange");
        break;
    case tablehelper::RowColor::Red:
        value = QStringLiteral("red");
        break;
    case tablehelper::RowColor::Green:
        value = QStringLiteral("green");
        break;
    // Colours without a case of their own fall back to "default", so the header does not keep the
    // colour of the previous event.
    default:
        value = QStringLiteral("default");
    }
    uihelper::setStyleProperty(ui->headerFrame, "event-header", value, true);
}

void LastLoggedInUserWidget::setLabelStyle(bool alert)
{
    // The property is written for ordinary events as well, with an empty value, because the same
    // labels may still carry the mark of an earlier alert.
    uihelper::setStyleProperty({ui->eventUserName, ui->department, ui->location}, "event-data",
                               alert ? QStringLiteral("alert") : QString());
}

void LastLoggedInUserWidget::setAsSuspicious(bool suspicious)
{
    uihelper::setStyleProperty(ui->LastLoggedInUserWidgetFrame, "bordered",
                               suspicious ? QStringLiteral("suspicious") : QStringLiteral("not_suspicious"), true);
}

void LastLoggedInUserWidget::setWidgetContentHidden(bool hidden)
{
    // The casts give the braced list one element type, which the loop needs to compile. The header
    // with type and time is not in the list and stays as it is.
    for (QWidget* content : {static_cast<QWidget*>(imageLabel), static_cast<QWidget*>(ui->eventUserName),
                             static_cast<QWidget*>(ui->department), static_cast<QWidget*>(ui->location)})
        content->setVisible(!hidden);
}

} // namespace sarvik::client

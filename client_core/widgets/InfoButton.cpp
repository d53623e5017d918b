/*
 * Entering the icon starts a one-shot timer, and the popup is made only when it fires with the
 * pointer still there and no lock set; leaving hides it again. The lock holds this cycle still:
 * while it is set, neither the timer nor a leave touches the popup. The button shares ownership of
 * its latest popup and hands it out through getPopup().
 */
#include "widgets/InfoButton.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"
#include "widgets/InfoPopup.h"

#include "ui_InfoButton.h"

#include <QDebug>
#include <QTimer>

namespace sarvik::client {

namespace {

QString iconOf(InfoButton::Context context)
{
    switch (context) {
    case InfoButton::Info:
        return QStringLiteral("info");
    case InfoButton::Warning:
        return QStringLiteral("warning");
    case InfoButton::Error:
        return QStringLiteral("error");
    case InfoButton::Check:
        return QStringLiteral("check");
    case InfoButton::Pending:
        return QStringLiteral("pending");
    }
    // Reached only by a value outside the enum; setContext() then leaves the icon as it was.
    return {};
}

} // namespace

InfoButton::InfoButton(const QString& text, QWidget* parent) : InfoButton(text, false, parent) {}

InfoButton::InfoButton(const QString& textArg, bool lockable, QWidget* parent)
    : QWidget(parent), ui(new Ui::InfoButton), text(textArg), isLockable(lockable), alive(std::make_shared<bool>(true))
{
    // Virtual dispatch does not reach a subclass from a constructor, so an overriding initUi() is
    // not run here.
    InfoButton::initUi();
}

InfoButton::~InfoButton()
{
    *alive = false;
    // The popup has no parent widget to delete it; it goes with its last owner, which may be a
    // caller of getPopup().
    popup.reset();
    delete ui;
}

void InfoButton::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->iconLabel, "icon", QStringLiteral("info"), true);
    setAttribute(Qt::WA_MouseTracking);
    // An icon without a caption: screen readers get a name and the help.
    setAccessibleName(tr("Information"));
    setAccessibleDescription(text);
}

void InfoButton::setContext(Context value)
{
    context = value;
    const QString icon = iconOf(value);
    if (!icon.isEmpty())
        uihelper::setStyleProperty(ui->iconLabel, "icon", icon, true);
}

void InfoButton::showLockState()
{
    uihelper::setStyleProperty(ui->iconLabel, "isLocked", isLocked ? QStringLiteral("true") : QStringLiteral("false"),
                               true);
}

void InfoButton::setIsLocked(bool locked)
{
    isLocked = locked;
    showLockState();
}

void InfoButton::setText(const QString& value)
{
    text = value;
    setAccessibleDescription(value);
    if (popup)
        popup->setText(value);
}

void InfoButton::enterEvent(QEvent* /*event*/)
{
    hovered = true;
    // The button may be gone when the timer fires: the flag says so.
    QTimer::singleShot(ShowDelayMs, [flag = alive, self = this] {
        // The flag has to be tested first: self may dangle, while the captured copy of the shared
        // flag outlives the button.
        if (!*flag || !self->hovered || self->isLocked)
            return;
        // Each showing makes a new popup with the current text and lets go of the one before.
        self->popup = InfoPopup::showInfo(self->text, self);
        emit self->infoShown();
    });
}

void InfoButton::leaveEvent(QEvent* /*event*/)
{
    qCDebug(lcPorvaneCore) << "Leave info button";
    // Returning before hovered is cleared keeps a pinned popup on screen.
    if (isLocked)
        return;
    hovered = false;
    if (popup) {
        popup->hide();
        emit infoHidden();
    }
}

void InfoButton::mousePressEvent(QMouseEvent* /*event*/)
{
    qCDebug(lcPorvaneCore) << "Mouse pressed";
    if (!isLockable)
        return;
    isLocked = !isLocked;
    showLockState();
    qCDebug(lcPorvaneCore) << "toggle lock, locked: " << isLocked;
}

} // namespace sarvik::client

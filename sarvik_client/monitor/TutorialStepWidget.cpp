/*
 * Builds one step cell out of an icon button and a link button, and supplies the lookups from a
 * step to its page, text and icon name. A click on either button only emits stepActivated; opening
 * the page is left to openTutorialStepPage. A new size, font or style leads to fitLink, which
 * wraps the text again and, when the line breaks change, has updateMark place the mark anew. Until
 * setReady(true) updateMark does nothing, and neither setReady nor setState calls it, so a caller
 * that changes them has to call updateMark afterwards.
 */
#include "monitor/TutorialStepWidget.h"

#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "ui/MenuRegistry.h"

#include "ui_TutorialStepWidget.h"

#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/SavedPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <typeindex>

namespace sarvik::client {

using common::TutorialStep;
using common::TutorialStepState;

namespace {

// Has to equal the context literal in the QT_TRANSLATE_NOOP calls: the strings are collected under
// that literal but looked up under this one. If the two differ, the lookup misses and the English
// text is shown.
const char* const Context = "sarvik::client::TutorialStepWidget";

// The page of the step; none for the access zones, which this program has
// no page for.
std::optional<std::type_index> stepPage(TutorialStep step)
{
    // The page interface's type is the key that both changePage and MenuRegistry::mayOpen are
    // given. typeid needs the complete class, so each interface's header must stay included.
    switch (step) {
    case TutorialStep::GlobalSettings:
        return typeid(common::ISettingsPage);
    case TutorialStep::ControllerConfigurations:
        return typeid(common::IControllersPage);
    case TutorialStep::DoorsAndMaps:
        return typeid(common::IDoorsAndMapsPage);
    case TutorialStep::AccessGroups:
        return typeid(common::IAccessGroupsPage);
    case TutorialStep::UsersAndDepartments:
        return typeid(common::IUsersAndDepartmentsPage);
    case TutorialStep::TimeProfiles:
        return typeid(common::ITimeProfilePage);
    case TutorialStep::AccessPrivileges:
        return typeid(common::IAccessPrivilegesPage);
    case TutorialStep::AccessMap:
        return typeid(common::IAccessMapPage);
    case TutorialStep::AccessZones:
        break;
    }
    return std::nullopt;
}

// The style sheet picks the picture by these names, so renaming one here means renaming it there
// too.
QString plainIconName(TutorialStep step)
{
    switch (step) {
    case TutorialStep::GlobalSettings:
        return QStringLiteral("settings");
    case TutorialStep::ControllerConfigurations:
        return QStringLiteral("controllers");
    case TutorialStep::DoorsAndMaps:
        return QStringLiteral("doorsmaps");
    case TutorialStep::AccessGroups:
        return QStringLiteral("groups");
    case TutorialStep::UsersAndDepartments:
        return QStringLiteral("departments");
    case TutorialStep::AccessZones:
        return QStringLiteral("zones");
    case TutorialStep::TimeProfiles:
        return QStringLiteral("timeprofiles");
    case TutorialStep::AccessPrivileges:
        return QStringLiteral("privileges");
    case TutorialStep::AccessMap:
        return QStringLiteral("accessmap");
    }
    return {};
}

QPixmap markPixmap(bool failed)
{
    return QPixmap(failed ? QStringLiteral(":/images/dashboard/tutorial/small_failed.png")
                          : QStringLiteral(":/images/dashboard/tutorial/small_ok.png"));
}

} // namespace

// AccessZones is left out of the path, although the text and icon lookups still answer for it.
QList<TutorialStep> tutorialSteps()
{
    return {TutorialStep::GlobalSettings,      TutorialStep::ControllerConfigurations,
            TutorialStep::DoorsAndMaps,        TutorialStep::AccessGroups,
            TutorialStep::UsersAndDepartments, TutorialStep::TimeProfiles,
            TutorialStep::AccessPrivileges,    TutorialStep::AccessMap};
}

QString tutorialStepText(TutorialStep step)
{
    const char* text = nullptr;
    switch (step) {
    case TutorialStep::GlobalSettings:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "System settings");
        break;
    case TutorialStep::ControllerConfigurations:
        // The line break belongs to the translation key and is also a forced break that wrapped()
        // keeps.
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Controller\nconfiguration");
        break;
    case TutorialStep::DoorsAndMaps:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Doors and maps");
        break;
    case TutorialStep::AccessGroups:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Access groups");
        break;
    case TutorialStep::UsersAndDepartments:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Users and\n departments");
        break;
    case TutorialStep::AccessZones:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Access zones");
        break;
    case TutorialStep::TimeProfiles:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Time profiles");
        break;
    case TutorialStep::AccessPrivileges:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Access privileges");
        break;
    case TutorialStep::AccessMap:
        text = QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Check access map");
        break;
    }
    // Translated on each call, so a changed translation shows up the next time the text is asked
    // for. A value outside the cases leaves text null and gives an empty string.
    return text ? QCoreApplication::translate(Context, text) : QString();
}

QString tutorialStepIconName(TutorialStep step, TutorialStepState state)
{
    // TimeProfiles gives "timeprofiles-large" while it is the current step and "timeprofiles" in
    // any other state.
    return plainIconName(step) + (state == TutorialStepState::Current ? QStringLiteral("-large") : QString());
}

void openTutorialStepPage(core::IMainWindow& mainWindow, TutorialStep step)
{
    const auto page = stepPage(step);
    if (!page)
        return;
    mainWindow.changePage(*page, {}, std::nullopt, true, std::nullopt);
}

bool mayOpenTutorialStep(const core::IAuthContext& auth, TutorialStep step)
{
    const auto page = stepPage(step);
    // A step without a page counts as not openable, and the test of page must come first because
    // it guards the dereference.
    return page && core::MenuRegistry::mayOpen(auth, *page);
}

void offerTutorialStep(QAbstractButton* button, bool mayOpen)
{
    const char* refusal =
        QT_TRANSLATE_NOOP("sarvik::client::TutorialStepWidget", "Your operator group may not open this page.");
    // Empty when the page may be opened, so that a second call after a refusal also clears the old
    // tooltip and description.
    const QString why = mayOpen ? QString() : QCoreApplication::translate(Context, refusal);
    button->setEnabled(mayOpen);
    button->setCursor(mayOpen ? Qt::PointingHandCursor : Qt::ArrowCursor);
    button->setToolTip(why);
    button->setAccessibleDescription(why);
}

bool forwardHover(QObject* watched, QWidget* icon, QWidget* link, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        if (watched == icon) {
            QMouseEvent forwarded(event->type(), QPointF(1.0, 1.0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers before it returns and takes no ownership, so the event can live
            // on the stack.
            QCoreApplication::sendEvent(link, &forwarded);
        }
        break;
    default:
        break;
    }
    // The event is only observed, never consumed, so the icon still handles its own hovering.
    return false;
}

bool TutorialStepWidget::HoverGlue::eventFilter(QObject* watched, QEvent* event)
{
    return forwardHover(watched, ui->stepIcon, ui->stepLink, event);
}

// hoverGlue is given the ui member, so ui must stay declared before hoverGlue in the class.
TutorialStepWidget::TutorialStepWidget(TutorialStep step, TutorialStepState state, QWidget* parent)
    : QWidget(parent), ui(new Ui::TutorialStepWidget), hoverGlue(ui), step(step), state(state)
{
    ui->setupUi(this);
    ui->stepIcon->installEventFilter(&hoverGlue);
    ui->stepIcon->setCursor(Qt::PointingHandCursor);
    ui->stepLink->setCursor(Qt::PointingHandCursor);
    ui->stepIcon->setText(QString());
    // The icon shows no text, so the step's name is given to assistive tools this way.
    ui->stepIcon->setAccessibleName(tutorialStepText(step));
    uihelper::setStyleProperty(ui->stepIcon, "tutorial-icon-button-iconname", tutorialStepIconName(step, state), true);
    ui->stepLink->setText(tutorialStepText(step));
    uihelper::setStyleProperty(ui->stepLink, "tutorial-link-button", "true", true);
    connect(ui->stepIcon, &QPushButton::clicked, this, [this] { emit stepActivated(this->step); });
    connect(ui->stepLink, &QPushButton::clicked, this, [this] { emit stepActivated(this->step); });
}

// The buttons are destroyed later, by QWidget's destructor, when hoverGlue is already gone.
// Deleting ui frees only the struct of pointers, so it has to come after their last use here.
TutorialStepWidget::~TutorialStepWidget()
{
    // The glue filters the icon, which goes with the widget's children.
    ui->stepIcon->removeEventFilter(&hoverGlue);
    // Does nothing if no mark was ever shown, since only showMark installs this filter.
    ui->stepIcon->removeEventFilter(this);
    delete ui;
}

void TutorialStepWidget::setReady(bool isReady)
{
    ready = isReady;
}

void TutorialStepWidget::setState(TutorialStepState newState)
{
    state = newState;
    if (state == TutorialStepState::Current)
        uihelper::setStyleProperty(ui->stepIcon, "tutorial-icon-button-large", "true", true);
    else
        uihelper::setStyleProperty(ui->stepIcon, "tutorial-icon-button-small", "true", true);
}

void TutorialStepWidget::setOpenable(bool mayOpen)
{
    offerTutorialStep(ui->stepIcon, mayOpen);
    offerTutorialStep(ui->stepLink, mayOpen);
}

void TutorialStepWidget::updateMark()
{
    if (!ready)
        return;
    switch (state) {
    case TutorialStepState::NotDone:
    // A skipped step gets the same failed mark as one not done.
    case TutorialStepState::Skipped:
        showMark(true, 15);
        break;
    case TutorialStepState::Done:
        showMark(false, 15);
        break;
    case TutorialStepState::Current:
        // The step may have been marked before it became the current one.
        if (mark) {
            mark->clear();
            mark->hide();
        }
        break;
    }
}

void TutorialStepWidget::showMark(bool failed, int offset)
{
    // Created on first use and then reused, so the resize filter is installed once, and a step
    // that never needs a mark has no label.
    if (!mark) {
        mark = new QLabel(this);
        ui->stepIcon->installEventFilter(this);
    }
    mark->setPixmap(markPixmap(failed));
    mark->show();
    const QPoint centre = ui->stepIcon->geometry().center();
    // Above the link's text, however many lines it has.
    const QRect link = ui->stepLink->geometry();
    const QFontMetrics metrics(ui->stepLink->font());
    const int lines = ui->stepLink->text().count(QLatin1Char('\n')) + 1;
    // The text is taken as vertically centred in the link. With the link's top at 60, height 40
    // and two lines of 16, the text starts at 60 + (40 - 32) / 2 = 64.
    const int textTop = link.top() + (link.height() - lines * metrics.lineSpacing()) / 2;
    // The mark is 20 high, so textTop - 20 is the lowest place that leaves the text free. With
    // textTop 64 and the icon's centre at y 24, offset 15 gives min(39, 44) = 39; three lines of
    // 16 move textTop to 56, and 36 wins.
    mark->setGeometry(offset + centre.x(), std::min(offset + centre.y(), textTop - 20), 20, 20);
}

// Fills lines greedily. If "Access" fits the width but "Access privileges" does not, the result is
// "Access\nprivileges".
QString TutorialStepWidget::wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Skipping empty parts drops stray spaces, so "Users and\n departments" loses the one
        // before its second line.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // An empty line takes its word whatever the width, so a word that is too wide neither
            // gets lost nor leaves an empty line before it.
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
                line = longer;
                continue;
            }
            lines << line;
            line = word;
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void TutorialStepWidget::fitLink()
{
    QPushButton* link = ui->stepLink;
    const QFontMetrics metrics(link->font());
    // Measured on the text the button has now, because sizeHint below refers to that text too.
    // With a hint of 96 and a widest line of 80, chrome is 16, and a cell 100 wide leaves room for
    // 84.
    int shown = 0;
    for (const QString& line : link->text().split(QLatin1Char('\n')))
        shown = std::max(shown, metrics.horizontalAdvance(line));
    // What the button draws around its text, as its style has it now.
    const int chrome = std::max(0, link->sizeHint().width() - shown);
    // Wrapping starts from the step's own text, not from the link's, so lines broken for a narrow
    // cell join again when it widens.
    const QString text = tutorialStepText(step);
    int widestWord = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    link->setMinimumWidth(widestWord + chrome);
    const int room = contentsRect().width() - chrome;
    // No room means there is no usable width yet. Stopping at unchanged text also ends the cycle
    // in which setText changes the layout, which resizes the cell and leads back here.
    if (room <= 0 || link->text() == wrapped(text, metrics, room))
        return;
    link->setText(wrapped(text, metrics, room));
    // A different number of lines moves the top of the text, which limits how low the mark may
    // sit.
    updateMark();
}

void TutorialStepWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLink();
}

void TutorialStepWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Either change can alter the text's width or the button's frame while the cell keeps its
    // size, so no resize would trigger the wrapping.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitLink();
}

bool TutorialStepWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The mark is a child of this widget and not of the icon, so it does not follow when the icon
    // is resized and has to be placed again.
    if (watched == ui->stepIcon && event->type() == QEvent::Resize && ready)
        updateMark();
    return false;
}

} // namespace sarvik::client

#include "monitor/TutorialDashboardWidget.h"

#include "monitor/DashboardSettingsHelpers.h"
#include "monitor/DashboardTileHelpers.h"
#include "monitor/TutorialStepWidget.h"
#include "session/IAuthContext.h"

#include "ui_TutorialDashboardWidget.h"

#include "qorb/common/AsyncFunction.h"

#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVector>

#include <algorithm>

#include <optional>

namespace sarvik::client {

using common::TutorialStep;
using common::TutorialStepState;

namespace {

const QString ArrowRight = QStringLiteral(":/images/dashboard/tutorial/arrow_right.png");
const QString ArrowEmpty = QStringLiteral(":/images/dashboard/tutorial/arrow_empty.png");

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

struct TutorialDashboardWidget::Choice
{
    std::optional<QPair<TutorialStep, TutorialStepState>> previous;
    std::optional<TutorialStep> current;
    std::optional<TutorialStep> next;
};

bool TutorialDashboardWidget::HoverGlue::eventFilter(QObject* watched, QEvent* event)
{
    return forwardHover(watched, ui->currentIcon, ui->currentLink, event);
}

TutorialDashboardWidget::TutorialDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent)
    : DashboardWidgetBase(services, expanded, parent), ui(new Ui::TutorialDashboardWidget), hoverGlue(ui),
      monitorService(services.monitorService), mainWindow(services.mainWindow), authContext(services.authContext)
{
}

TutorialDashboardWidget::~TutorialDashboardWidget()
{
    if (isInitialized()) {
        ui->mainStackedWidget->removeEventFilter(this);
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            it.key()->removeEventFilter(this);
    }
    delete ui;
}

// As many rows of the dashboard as the steps take: two of four steps, four
// of two, or eight of one. Asked before the tile is given its width: the
// holder's less its margins.
int TutorialDashboardWidget::expandedRowCount()
{
    const QWidget* holder = parentWidget();
    return tutorialSteps().size() / stepColumnsFor(holder ? holder->width() - holderMargins : width());
}

QWidget* TutorialDashboardWidget::contentWidget()
{
    return isInitialized() ? ui->mainStackedWidget : nullptr;
}

DashboardWidgetBase::TaskPtr TutorialDashboardWidget::loadCollapsedData()
{
    return monitorService->getDataForTutorialDashboardWidget()->onFinished(
        this, [this](StepStates states) { stepStates = states; });
}

DashboardWidgetBase::TaskPtr TutorialDashboardWidget::loadExpandedData()
{
    return loadCollapsedData();
}

void TutorialDashboardWidget::setupContent(QWidget* content)
{
    ui->setupUi(content);
    ui->rightArrow1->setPixmap(QPixmap(ArrowRight));
    ui->rightArrow2->setPixmap(QPixmap(ArrowRight));
    ui->previousIcon->setProperty("tutorial-nolink-icon-button-small", "true");
    ui->nextIcon->setProperty("tutorial-nolink-icon-button-small", "true");
    ui->currentIcon->setProperty("tutorial-icon-button-large", "true");
    ui->currentLink->setProperty("tutorial-link-button", "true");
    ui->tickLabel->setText(QString());
    ui->tickLabel->setPixmap(QPixmap(QStringLiteral(":/images/dashboard/tutorial_tick.png")));
    ui->mainStackedWidget->installEventFilter(this);
    const auto steps = tutorialSteps();
    columnCount = steps.size() / 2;
    for (const auto step : steps)
        addStepWidget(step, TutorialStepState::NotDone, step != steps.last(), ui->stepsGrid);
    for (auto* button : {ui->currentIcon, ui->currentLink, ui->previousIcon, ui->nextIcon})
        button->setCursor(Qt::PointingHandCursor);
}

TutorialStepWidget* TutorialDashboardWidget::addStepWidget(TutorialStep step, TutorialStepState state, bool arrowAfter,
                                                           QGridLayout* grid)
{
    const int n = stepWidgets.size();
    auto* cell = new TutorialStepWidget(step, state, this);
    cell->setOpenable(mayOpenTutorialStep(*authContext, step));
    stepWidgets.insert(step, cell);
    const int row = n / columnCount;
    const int place = n % columnCount;
    const int column = row % 2 == 0 ? place : columnCount - 1 - place;
    grid->addWidget(cell, 2 * row, 2 * column);
    connect(cell, &TutorialStepWidget::stepActivated, this, [this, step] { openTutorialStepPage(*mainWindow, step); });
    if (arrowAfter)
        addStepArrow(2 * row, 2 * column, grid);
    QTimer::singleShot(100, this, [cell] {
        cell->setReady(true);
        cell->updateMark();
    });
    return cell;
}

QLabel* TutorialDashboardWidget::addStepArrow(int gridRow, int gridColumn, QGridLayout* grid)
{
    return placeArrow(stepWidgets.size(), gridRow, gridColumn, grid);
}

QLabel* TutorialDashboardWidget::placeArrow(int added, int gridRow, int gridColumn, QGridLayout* grid)
{
    auto* arrow = new QLabel(QString(), this);
    arrow->setAlignment(Qt::AlignCenter);
    arrows << arrow;
    if (added % columnCount == 0) {
        arrow->setPixmap(QPixmap(QStringLiteral(":/images/dashboard/tutorial/arrow_down.png")));
        grid->addWidget(arrow, gridRow + 1, gridColumn);
    } else if (gridRow % 4 == 0) {
        arrow->setPixmap(QPixmap(ArrowRight));
        grid->addWidget(arrow, gridRow, gridColumn + 1);
    } else {
        arrow->setPixmap(QPixmap(QStringLiteral(":/images/dashboard/tutorial/arrow_left.png")));
        grid->addWidget(arrow, gridRow, gridColumn - 1);
    }
    return arrow;
}

int TutorialDashboardWidget::stepColumnsFor(int tileWidth) const
{
    if (!isInitialized() || stepWidgets.isEmpty())
        return 4;
    const QList<TutorialStep> steps = tutorialSteps();
    const int arrow = QPixmap(ArrowRight).width();
    // The tile's frame and title around the grid.
    const int frame = std::max(0, width() - ui->mainStackedWidget->width());
    for (const int columns : {4, 2}) {
        // The widest cell of each column, as the path places them.
        QVector<int> widest(columns, 0);
        for (int n = 0; n < steps.size(); ++n) {
            const int row = n / columns, place = n % columns;
            const int column = row % 2 == 0 ? place : columns - 1 - place;
            if (const TutorialStepWidget* cell = stepWidgets.value(steps[n]))
                widest[column] = std::max(widest[column], cell->minimumSizeHint().width());
        }
        // Four columns part their cells by the grid's spacing too.
        const int spacing = columns == 4 ? std::max(0, ui->stepsGrid->horizontalSpacing()) : 0;
        int needed = frame + (columns - 1) * (arrow + 2 * spacing);
        for (const int w : widest)
            needed += w;
        if (needed <= tileWidth)
            return columns;
    }
    return 1;
}

// The cells keep their order along the path; the arrows are made anew.
void TutorialDashboardWidget::arrangeSteps(int columns)
{
    if (columns == columnCount && !arrows.isEmpty())
        return;
    QGridLayout* grid = ui->stepsGrid;
    for (QLabel* arrow : std::as_const(arrows))
        delete arrow;
    arrows.clear();
    columnCount = columns;
    // Narrow, the arrows' own margins part the cells.
    grid->setHorizontalSpacing(columns == 4 ? -1 : 0);
    const auto steps = tutorialSteps();
    for (int n = 0; n < steps.size(); ++n) {
        TutorialStepWidget* cell = stepWidgets.value(steps[n]);
        if (!cell)
            continue;
        grid->removeWidget(cell);
        const int row = n / columnCount;
        const int place = n % columnCount;
        const int column = row % 2 == 0 ? place : columnCount - 1 - place;
        grid->addWidget(cell, 2 * row, 2 * column);
        if (n + 1 < steps.size())
            placeArrow(n + 1, 2 * row, 2 * column, grid);
    }
}

void TutorialDashboardWidget::addStateMark(QWidget* parent, QWidget* watched, bool failed, int verticalOffset)
{
    auto* mark = new QLabel(parent);
    mark->setPixmap(QPixmap(failed ? QStringLiteral(":/images/dashboard/tutorial/small_failed.png")
                                   : QStringLiteral(":/images/dashboard/tutorial/small_ok.png")));
    mark->show();
    watched->installEventFilter(this);
    marks.insert(watched, {mark, verticalOffset});
}

bool TutorialDashboardWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && isInitialized()
        && (watched == ui->mainStackedWidget || marks.contains(static_cast<QWidget*>(watched))))
        placeMarks();
    return false;
}

void TutorialDashboardWidget::placeMarks()
{
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const QRect area = it.key()->geometry();
        it.value().first->move(area.x() + area.width() / 2 + 20, area.y() + area.height() / 2 + it.value().second + 8);
    }
}

QString TutorialDashboardWidget::title()
{
    return tr("First steps");
}

void TutorialDashboardWidget::beforeResize() {}

void TutorialDashboardWidget::afterResize()
{
    if (isExpanded() && parentWidget())
        holderMargins = std::max(0, parentWidget()->width() - width());
    if (isInitialized())
        arrangeSteps(stepColumnsFor(width()));
    showExpandedData();
}

int TutorialDashboardWidget::widgetType()
{
    return int(DashboardWidgetType::Tutorial);
}

DashboardWidgetBase::RequiredPrivilege TutorialDashboardWidget::requiredPrivilege()
{
    return {common::Privilege::of<common::IMonitoringPageVexa>(), db::AdminPrivilegeAccessLevel::NoAccess};
}

TutorialDashboardWidget::Choice TutorialDashboardWidget::chooseSteps() const
{
    const auto known = tutorialSteps();
    Choice choice;
    bool currentSeen = false;
    for (const auto& [step, state] : stepStates) {
        if (!known.contains(step))
            continue;
        switch (state) {
        case TutorialStepState::Done:
        case TutorialStepState::Skipped:
            choice.previous = qMakePair(step, state);
            break;
        case TutorialStepState::Current:
            choice.current = step;
            currentSeen = true;
            break;
        case TutorialStepState::NotDone:
            if (currentSeen && !choice.next)
                choice.next = step;
            break;
        }
    }
    return choice;
}

void TutorialDashboardWidget::connectStep(QWidget* button, TutorialStep step)
{
    auto* push = static_cast<QPushButton*>(button);
    offerTutorialStep(push, mayOpenTutorialStep(*authContext, step));
    collapsedConnections.append(
        connect(push, &QPushButton::clicked, this, [this, step] { openTutorialStepPage(*mainWindow, step); }));
}

void TutorialDashboardWidget::showPrevious(const Choice& choice)
{
    ui->previousIcon->setText(QString());
    if (choice.previous) {
        const auto [step, state] = *choice.previous;
        ui->rightArrow1->setPixmap(QPixmap(ArrowRight));
        ui->previousIcon->setProperty("tutorial-icon-button-iconname", tutorialStepIconName(step, state));
        ui->previousIcon->setAccessibleName(tutorialStepText(step));
        connectStep(ui->previousIcon, step);
        if (state == TutorialStepState::Done)
            addStateMark(ui->collapsedPage, ui->previousIcon, false, -8);
        else if (state == TutorialStepState::Skipped)
            addStateMark(ui->collapsedPage, ui->previousIcon, true, -8);
    } else {
        offerTutorialStep(ui->previousIcon, true);
        ui->previousIcon->setProperty("tutorial-icon-button-iconname", "empty");
        ui->rightArrow1->setPixmap(QPixmap(ArrowEmpty));
    }
    repolish(ui->previousIcon);
}

void TutorialDashboardWidget::showNext(const Choice& choice)
{
    ui->nextIcon->setText(QString());
    if (choice.next) {
        ui->rightArrow2->setPixmap(QPixmap(ArrowRight));
        ui->nextIcon->setProperty("tutorial-icon-button-iconname",
                                  tutorialStepIconName(*choice.next, TutorialStepState::NotDone));
        ui->nextIcon->setAccessibleName(tutorialStepText(*choice.next));
        connectStep(ui->nextIcon, *choice.next);
    } else {
        offerTutorialStep(ui->nextIcon, true);
        ui->nextIcon->setProperty("tutorial-icon-button-iconname", "empty");
        ui->rightArrow2->setPixmap(QPixmap(ArrowEmpty));
    }
    repolish(ui->nextIcon);
}

void TutorialDashboardWidget::showCurrent(const Choice& choice)
{
    if (!choice.current) {
        ui->mainStackedWidget->setCurrentIndex(2);
        return;
    }
    const TutorialStep step = *choice.current;
    ui->currentIcon->setText(QString());
    ui->currentIcon->setProperty("tutorial-icon-button-iconname",
                                 tutorialStepIconName(step, TutorialStepState::Current));
    ui->currentIcon->setAccessibleName(tutorialStepText(step));
    ui->currentLink->setText(tutorialStepText(step));
    connectStep(ui->currentIcon, step);
    connectStep(ui->currentLink, step);
    repolish(ui->currentIcon);
}

void TutorialDashboardWidget::showCollapsedData()
{
    if (!isInitialized())
        return;
    const Choice choice = chooseSteps();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        it.value().first->deleteLater();
        it.key()->removeEventFilter(this);
    }
    marks.clear();
    for (const auto& connection : std::as_const(collapsedConnections))
        disconnect(connection);
    collapsedConnections.clear();
    showPrevious(choice);
    showNext(choice);
    showCurrent(choice);
    placeMarks();
}

void TutorialDashboardWidget::showExpandedData()
{
    if (!isInitialized())
        return;
    arrangeSteps(stepColumnsFor(width()));
    for (auto it = stepWidgets.cbegin(); it != stepWidgets.cend(); ++it)
        it.value()->setOpenable(mayOpenTutorialStep(*authContext, it.key()));
    for (const auto& [step, state] : std::as_const(stepStates)) {
        if (auto* cell = stepWidgets.value(step)) {
            cell->setState(state);
            cell->updateMark();
        }
    }
}

void TutorialDashboardWidget::showExpandedView()
{
    if (isInitialized())
        ui->mainStackedWidget->setCurrentIndex(1);
}

void TutorialDashboardWidget::showCollapsedView()
{
    if (isInitialized())
        ui->mainStackedWidget->setCurrentIndex(0);
}

} // namespace sarvik::client

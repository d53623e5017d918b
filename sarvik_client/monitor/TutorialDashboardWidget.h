#pragma once

#include "monitor/DashboardWidgetBase.h"

#include "sarvik/common/dto/TutorialStep.h"
#include "sarvik/common/dto/TutorialStepState.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPair>

#include <memory>

class QGridLayout;
class QLabel;

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::client {

namespace Ui {
class TutorialDashboardWidget;
}

class TutorialStepWidget;

// The basic configuration steps and which of them are done: the previous,
// current and next step collapsed, all of them in a grid expanded. A step
// opens the page where it is carried out.
class TutorialDashboardWidget : public DashboardWidgetBase
{
    Q_OBJECT

public:
    using StepStates = QList<QPair<common::TutorialStep, common::TutorialStepState>>;

    // Would let hovering the current icon underline the current link; the
    // tile keeps it with its form but does not install it.
    class HoverGlue : public QObject
    {
    public:
        explicit HoverGlue(Ui::TutorialDashboardWidget* ui) : ui(ui) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        Ui::TutorialDashboardWidget* ui;
    };

    TutorialDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent);
    ~TutorialDashboardWidget() override;

    int expandedRowCount() override;
    QWidget* contentWidget() override;
    TaskPtr loadCollapsedData() override;
    TaskPtr loadExpandedData() override;
    void setupContent(QWidget* content) override;
    QString title() override;
    void beforeResize() override;
    void afterResize() override;
    int widgetType() override;
    RequiredPrivilege requiredPrivilege() override;
    void showCollapsedData() override;
    void showExpandedData() override;
    void showExpandedView() override;
    void showCollapsedView() override;

    TutorialStepWidget* addStepWidget(common::TutorialStep step, common::TutorialStepState state, bool arrowAfter,
                                      QGridLayout* grid);
    QLabel* addStepArrow(int gridRow, int gridColumn, QGridLayout* grid);
    void addStateMark(QWidget* parent, QWidget* watched, bool failed, int verticalOffset);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TutorialStepWidget* stepWidget(common::TutorialStep step) const { return stepWidgets.value(step); }

private:
    struct Choice;
    Choice chooseSteps() const;
    void showPrevious(const Choice& choice);
    void showNext(const Choice& choice);
    void showCurrent(const Choice& choice);
    void connectStep(QWidget* button, common::TutorialStep step);
    void placeMarks();
    // The arrow after the added-th cell, in the direction the path goes on.
    QLabel* placeArrow(int added, int gridRow, int gridColumn, QGridLayout* grid);
    // Four columns when the tile is wide enough for their words, else two,
    // else one.
    int stepColumnsFor(int tileWidth) const;
    void arrangeSteps(int columns);

    Ui::TutorialDashboardWidget* ui;
    HoverGlue hoverGlue;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::IAuthContext> authContext;
    QList<QMetaObject::Connection> collapsedConnections;
    QMap<QWidget*, QPair<QLabel*, int>> marks;
    StepStates stepStates;
    QMap<common::TutorialStep, TutorialStepWidget*> stepWidgets;
    QList<QLabel*> arrows;
    int columnCount = 4;
    int holderMargins = 0;
};

} // namespace sarvik::client

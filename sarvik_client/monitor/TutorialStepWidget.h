#pragma once

#include "sarvik/common/dto/TutorialStep.h"
#include "sarvik/common/dto/TutorialStepState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QFontMetrics;
class QLabel;

namespace sarvik::client {

namespace core {
class IAuthContext;
class IMainWindow;
} // namespace core

namespace Ui {
class TutorialStepWidget;
}

// The steps of the first-steps tile, in their order.
QList<common::TutorialStep> tutorialSteps();
QString tutorialStepText(common::TutorialStep step);
// The style sheet's name of the step's picture, "-large" for the current one.
QString tutorialStepIconName(common::TutorialStep step, common::TutorialStepState state);
// Opens the page where the step is carried out; nothing for a step without one.
void openTutorialStepPage(core::IMainWindow& mainWindow, common::TutorialStep step);
// Whether the operator may open the step's page, as the main window decides.
bool mayOpenTutorialStep(const core::IAuthContext& auth, common::TutorialStep step);
// A button that opens a step's page: enabled when the operator may open it,
// otherwise disabled and saying why.
void offerTutorialStep(QAbstractButton* button, bool mayOpen);

// One cell of the expanded first-steps grid: the step's icon above its
// link, and once ready a mark of whether it is done.
class TutorialStepWidget : public QWidget
{
    Q_OBJECT

public:
    // Lets hovering the icon underline the link.
    class HoverGlue : public QObject
    {
    public:
        explicit HoverGlue(Ui::TutorialStepWidget* ui) : ui(ui) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        Ui::TutorialStepWidget* ui;
    };

    TutorialStepWidget(common::TutorialStep step, common::TutorialStepState state, QWidget* parent);
    ~TutorialStepWidget() override;

    void setReady(bool ready);
    void setState(common::TutorialStepState state);
    // The icon and the link open the step's page only when it may be opened.
    void setOpenable(bool mayOpen);
    void updateMark();
    void showMark(bool failed, int offset);
    bool eventFilter(QObject* watched, QEvent* event) override;

    common::TutorialStepState stepState() const { return state; }
    QLabel* stateMark() const { return mark; }

    // The step's text broken at spaces into lines no wider than the width,
    // its own line breaks kept; a word wider than that stands alone.
    static QString wrapped(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

signals:
    void stepActivated(sarvik::common::TutorialStep step);

private:
    // The link never narrower than its widest word, its text wrapped to
    // the cell's width.
    void fitLink();

    Ui::TutorialStepWidget* ui;
    HoverGlue hoverGlue;
    QLabel* mark = nullptr;
    bool ready = false;
    common::TutorialStep step;
    common::TutorialStepState state;
};

// Forwards the hover events of an icon to its link, so that both hover
// together.
bool forwardHover(QObject* watched, QWidget* icon, QWidget* link, QEvent* event);

} // namespace sarvik::client

/*
 * Shows a check box with an explanatory button beside it and maps the checked state to
 * dayOffSummaryUniteLines_ in both directions. The box is a child of this widget, so asWidget
 * returns the container while the change signal comes from the box.
 */
#include "reports/params/DayOffSummaryIntervalProvider.h"

#include "helpers/uihelper.h"
#include "reports/params/IReportParamProviderMeta.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>

namespace sarvik::client {

DayOffSummaryIntervalProvider::DayOffSummaryIntervalProvider(QWidget* parent)
    : QWidget(parent), box(new QCheckBox(tr("Unite intervals"), this))
{
    box->setObjectName("checkBox");
    auto* frame = new QFrame(this);
    frame->setObjectName("infoFrame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(new InfoButton(
        tr("If there are only rest days between two day off periods,\nit will be counted as one interval."), frame));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The box takes the spare width through its stretch of 1; the frame has none.
    layout->addWidget(box, 1);
    layout->addWidget(frame);
    uihelper::setStyleProperty(box, "dialog-header", "h3", true);
}

void DayOffSummaryIntervalProvider::updateParams(common::WorktimeReportParams& params)
{
    params.dayOffSummaryUniteLines_ = box->isChecked();
}

void DayOffSummaryIntervalProvider::updateWidget(const common::WorktimeReportParams& params)
{
    // Emits toggled only if the state differs, so showing an equal value raises no filterUpdated.
    box->setChecked(params.dayOffSummaryUniteLines_);
}

QWidget* DayOffSummaryIntervalProvider::asWidget()
{
    return this;
}

int DayOffSummaryIntervalProvider::preferredColumn() const
{
    return 1;
}

QCheckBox* DayOffSummaryIntervalProvider::checkBox() const
{
    return box;
}

void DayOffSummaryIntervalProvider::initConnectionsImpl()
{
    // filterUpdated takes no argument, so Qt drops the boolean that toggled carries.
    connect(box, &QCheckBox::toggled, meta, &IReportParamProviderMeta::filterUpdated);
}

} // namespace sarvik::client

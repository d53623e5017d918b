/*
 * Gives providers empty defaults for both kinds of record and a one-time connection step.
 */
#include "reports/params/ReportParamProviderBase.h"

#include "reports/params/IReportParamProviderMeta.h"

namespace sarvik::client {

// Created without a parent, so the destructor has to delete it; the delete needs the full type
// included above.
ReportParamProviderBase::ReportParamProviderBase() : meta(new IReportParamProviderMeta()) {}

ReportParamProviderBase::~ReportParamProviderBase()
{
    delete meta;
}

void ReportParamProviderBase::updateParams(common::ExportFormats&) {}

void ReportParamProviderBase::updateParams(common::WorktimeReportParams&) {}

void ReportParamProviderBase::updateWidget(const common::ExportFormats&) {}

void ReportParamProviderBase::updateWidget(const common::WorktimeReportParams&) {}

void ReportParamProviderBase::initConnections()
{
    // A second connect would deliver every change twice.
    if (connectionsInitialized)
        return;
    initConnectionsImpl();
    // Set last, so a throwing hook leaves the step repeatable.
    connectionsInitialized = true;
}

int ReportParamProviderBase::preferredColumn() const
{
    return 0;
}

int ReportParamProviderBase::verticalStretch() const
{
    return 0;
}

} // namespace sarvik::client

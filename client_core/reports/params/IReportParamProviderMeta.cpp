/*
 * Defines the special members of the provider interface and its signal object.
 */
#include "reports/params/IReportParamProviderMeta.h"

#include "reports/params/IReportParamProvider.h"

namespace sarvik::client {

IReportParamProvider::~IReportParamProvider() = default;

// Starts without a Qt parent that would delete it.
IReportParamProviderMeta::IReportParamProviderMeta() : QObject(nullptr) {}

IReportParamProviderMeta::~IReportParamProviderMeta() = default;

} // namespace sarvik::client

/*
 * Defines the destructors of both parameter provider interfaces; the meta object starts without a
 * QObject parent.
 */
#include "reports/IReportParamProviderMeta.h"

#include "reports/IReportParamProvider.h"

namespace sarvik::client {

IReportParamProvider::~IReportParamProvider() = default;

IReportParamProviderMeta::IReportParamProviderMeta() : QObject(nullptr) {}

IReportParamProviderMeta::~IReportParamProviderMeta() = default;

} // namespace sarvik::client

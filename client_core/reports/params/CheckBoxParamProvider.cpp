/*
 * Serves as its own widget and forwards state changes to filterUpdated, so once connected, a
 * setChecked call in code notifies too if it changes the state.
 */
#include "reports/params/CheckBoxParamProvider.h"

#include "reports/params/IReportParamProviderMeta.h"

namespace sarvik::client {

CheckBoxParamProvider::CheckBoxParamProvider(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

CheckBoxParamProvider::~CheckBoxParamProvider() = default;

QWidget* CheckBoxParamProvider::asWidget()
{
    return this;
}

void CheckBoxParamProvider::initConnectionsImpl()
{
    connect(this, &QCheckBox::stateChanged, meta, &IReportParamProviderMeta::filterUpdated);
}

} // namespace sarvik::client

#pragma once

#include "reports/params/ReportParamCategories.h"

namespace sarvik::client {

// Answers handledParamCategories with the provider's HandledCategory, so
// that each provider states its category once.
template <class Provider, class Base>
class WithHandledCategory : public Base
{
public:
    using Base::Base;

    ReportParamCategories handledParamCategories() const override { return Provider::HandledCategory; }
};

} // namespace sarvik::client

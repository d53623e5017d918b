#include "local/facades/ArgumentPreparation.h"

#include "sarvik/common/DataSet.h"

namespace sarvik::local {

std::shared_ptr<common::DataSet> prepareForBackend(const std::shared_ptr<common::DataSet>& dataSet)
{
    return dataSet ? dataSet->clone() : nullptr;
}

} // namespace sarvik::local

#include "local/facades/ArgumentPreparation.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"

namespace sarvik::local {

std::shared_ptr<common::DataSet> prepareForBackend(const std::shared_ptr<common::DataSet>& dataSet)
{
    return dataSet ? dataSet->clone() : nullptr;
}

bool mayAsk(const common::Predicate& predicate, const AdministratorPtr& admin)
{
    return backend::APIDataSanitizer::mayAsk(predicate, admin);
}

} // namespace sarvik::local

#include "local/facades/LocalSettingsService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

#include "sarvik/backend/store/APIDataSanitizer.h"

template class sarvik::common::SettingsServiceDispatch<sarvik::local::LocalFacade<sarvik::common::ISettingsService>>;

namespace sarvik::local {

template class LocalFacade<common::ISettingsService>;

LocalSettingsService::LocalSettingsService(std::shared_ptr<common::ISettingsService> core,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IEntityService> entityService,
                                           std::shared_ptr<common::EntityCacheService> entityCacheService,
                                           std::shared_ptr<common::AuthorizatorRegistrar> registrar)
    : LocalFacade(std::move(core), std::move(taskService), std::move(entityService), std::move(entityCacheService),
                  std::move(registrar))
{
    using Meta = common::details::ISettingsServiceMeta;
    // In place of the plain forwarding.
    QObject::disconnect(this->core().getMeta(), &Meta::valueChanged, getMeta(), &Meta::valueChanged);
    QObject::connect(
        this->core().getMeta(), &Meta::valueChanged, getMeta(), [this](db::SettingsDataKey key, const QVariant& value) {
            const auto served =
                backend::APIDataSanitizer::prepareSetting(key, value, administrator(makeCallerContext().userName));
            if (served)
                emit getMeta()->valueChanged(key, *served);
        });
}

LocalSettingsService::~LocalSettingsService() = default;

std::shared_ptr<common::ISettingsService> makeFacade(std::shared_ptr<common::ISettingsService> core,
                                                     const FacadeServices& services)
{
    return std::make_shared<LocalSettingsService>(std::move(core), services.taskService, services.entityService,
                                                  services.entityCacheService, services.registrar);
}

} // namespace sarvik::local

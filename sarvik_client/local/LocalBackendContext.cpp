/*
 * Routes each implementation the backend delivers to the facade that will call it. The constructor
 * builds a table with one setter per method slot; a setter takes the slot's service type, finds
 * the matching facade through the injector and stores the implementation there. The setters work
 * only once setInjector has run and while the injector is alive.
 */
#include "local/LocalBackendContext.h"

#include "local/facades/LocalFacadeBase.h"

#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IFilterCacheAPIService.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/ServiceTags.h"

#include "sauce/Injector.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace sarvik::local {

namespace {

using FacadeLookup = std::function<std::shared_ptr<LocalFacadeBase>(sauce::Injector& injector)>;

// Asks for the service under its proxy tag. Whatever is bound there must also derive from
// LocalFacadeBase, or the lookup throws, naming the interface.
template <typename I>
std::shared_ptr<LocalFacadeBase> lookUpFacade(sauce::Injector& injector)
{
    auto facade =
        std::dynamic_pointer_cast<LocalFacadeBase>(injector.get<sauce::Named<I, common::svctag::ServiceProxy>>());
    if (!facade)
        throw std::logic_error(std::string("No in-process facade serves ") + typeid(I).name());
    return facade;
}

template <typename... I>
std::unordered_map<std::type_index, FacadeLookup> lookUpsOf()
{
    // Expands to one entry per interface, pairing its type with the lookup function instantiated
    // for it.
    return {{typeid(I), &lookUpFacade<I>}...};
}

// The services whose methods the backend installs.
const std::unordered_map<std::type_index, FacadeLookup>& facadeLookUps()
{
    using namespace common;
    static const auto lookUps =
        lookUpsOf<IAccessControlAPIService, IAdditionalAPIService, IAdvancedControlAPIService, IAttendanceAPIService,
                  IAuthenticationService, IBackgroundTaskService, IBenchmarkAPIService, IDatabaseControlService,
                  IEmailService, IEntitySignalService, IFilterCacheAPIService, IGetCardService, IMonitorAPIService,
                  IResourceLockService, ISettingsAPIService, ISettingsService, ITerminalAPIService, IUploadAPIService,
                  IUploadFileService, IUsersAPIService>();
    return lookUps;
}

} // namespace

// The base receives the table before this object's own members exist. That works because building
// the table only records the context's address; a setter must not run until construction is
// complete.
LocalBackendContext::LocalBackendContext() : BackendContext(methodSlotTable(*this)) {}

LocalBackendContext::~LocalBackendContext() = default;

void LocalBackendContext::setInjector(std::shared_ptr<sauce::Injector> injector)
{
    // Set before the backend is notified, because the setters it then calls look up their facades
    // through this pointer.
    _injector = injector;
    serviceMethodsInitialized();
}

common::BackendContext::SlotTable LocalBackendContext::methodSlotTable(LocalBackendContext& context)
{
    SlotTable table;
    for (const common::MethodSlot& slot : common::allMethodSlots()) {
        // The slot is copied into the setter, but the context is held as a plain pointer, so the
        // table must not be used after the context is gone.
        table.emplace(slot.tag, [context = &context, slot](qorb::any implementation) {
            context->facadeOf(slot.service)->installMethod(slot, std::move(implementation));
        });
    }
    return table;
}

std::shared_ptr<LocalFacadeBase> LocalBackendContext::facadeOf(std::type_index service) const
{
    // The locked pointer keeps the injector alive until the facade has been found.
    const auto injector = _injector.lock();
    if (!injector)
        throw std::logic_error("The backend context has no injector.");
    // A service absent from the list in facadeLookUps makes at() throw std::out_of_range, so an
    // interface that gains method slots must be added there too.
    return facadeLookUps().at(service)(*injector);
}

} // namespace sarvik::local

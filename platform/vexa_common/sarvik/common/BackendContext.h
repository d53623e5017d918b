#pragma once

#include "vexa_common_export.h"

#include "qorb/Any.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace sarvik::common {

// Where the backend installs its implementations of the service methods.
// The program's subclass hands over the method-slot table (method tag ->
// setter); once the injector is ready it calls serviceMethodsInitialized(),
// which runs the backend's installer. After that the table is frozen, since
// the facades read the installed functions without a lock.
class VEXA_COMMON_EXPORT BackendContext
{
public:
    using SlotSetter = std::function<void(qorb::any)>;
    using SlotTable = std::unordered_map<std::type_index, SlotSetter>;
    using Installer = std::function<void(BackendContext& context)>;

    virtual ~BackendContext();
    BackendContext(const BackendContext&) = delete;
    BackendContext& operator=(const BackendContext&) = delete;

    // The backend registers its installer at start-up, before the context is
    // initialised; a later registration replaces it.
    static void setServiceInstaller(Installer installer);

    // Installs the implementation of one method; only the installer may. A
    // call outside its run, an unknown tag or an implementation of the wrong
    // type is refused and logged, and false returned.
    bool install(std::type_index tag, qorb::any implementation);

protected:
    // Copies the table.
    explicit BackendContext(const SlotTable& table);

    // Runs the registered installer once and freezes the table; a later call
    // is refused and logged.
    void serviceMethodsInitialized();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sarvik::common

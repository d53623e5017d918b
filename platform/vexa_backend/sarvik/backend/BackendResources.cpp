#include "sarvik/backend/BackendResources.h"

// Outside any namespace: the macro declares the resource's own function.
static void initBackendResources()
{
    Q_INIT_RESOURCE(vexa_backend);
}

namespace sarvik::backend {

void registerBackendResources()
{
    initBackendResources();
}

} // namespace sarvik::backend

#include "sarvik/common/details/IServiceMeta.h"

namespace sarvik::common::details {

IServiceMeta::IServiceMeta(QObject* parent) : QObject(parent) {}

IServiceMeta::~IServiceMeta() = default;

} // namespace sarvik::common::details

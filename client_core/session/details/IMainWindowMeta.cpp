#include "session/details/IMainWindowMeta.h"

namespace sarvik::client::core::details {

IMainWindowMeta::IMainWindowMeta(QObject* parent) : QObject(parent) {}

IMainWindowMeta::~IMainWindowMeta() = default;

} // namespace sarvik::client::core::details

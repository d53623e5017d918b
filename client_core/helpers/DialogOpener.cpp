#include "helpers/DialogOpener.h"

#include <utility>

namespace sarvik::client {

namespace {

// Made on first use: the factory installs itself while the library loads.
DialogOpener::Opener& installedOpener()
{
    static DialogOpener::Opener opener;
    return opener;
}

} // namespace

DialogOpener::Opener DialogOpener::setOpener(Opener opener)
{
    return std::exchange(installedOpener(), std::move(opener));
}

bool DialogOpener::openBase(std::type_index type, QObject* context, const qorb::any& args, const Callback& callback)
{
    const Opener& opener = installedOpener();
    return opener && opener(type, context, args, callback);
}

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include "qorb/Any.h"

#include <functional>
#include <typeindex>
#include <typeinfo>

class QObject;

namespace sarvik::common {
class IDialogBase;
}

namespace sarvik::client {

// Opens a dialog by its interface type, as UIFactory::openDialog does, for
// code that sits below the UI factory: the factory installs itself as the
// opener when the library loads, so such code reaches the dialogs the
// program bound without including it. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT DialogOpener
{
public:
    using Callback = std::function<void(common::IDialogBase*)>;
    // False, and nothing opened, when no dialog is bound to the type.
    using Opener =
        std::function<bool(std::type_index type, QObject* context, const qorb::any& args, const Callback& callback)>;

    DialogOpener() = delete;

    // False when no dialog is bound to I (or no opener is installed).
    template <typename I>
    static bool open(QObject* context, typename I::Arguments args, std::function<void(I*)> callback)
    {
        return openBase(
            typeid(I), context, qorb::any(std::move(args)),
            [callback = std::move(callback)](common::IDialogBase* dialog) { callback(dynamic_cast<I*>(dialog)); });
    }
    // Installs the opener and returns the one it replaced.
    static Opener setOpener(Opener opener);

private:
    static bool openBase(std::type_index type, QObject* context, const qorb::any& args, const Callback& callback);
};

} // namespace sarvik::client

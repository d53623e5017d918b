#pragma once

// A handler installed through a static setter that returns the one it
// replaced (ModalMessageBox::setHandler, MainWindow::setManualQuestion), and
// the one it found put back when it goes, not the real question: answers in
// a test nest in its fixture's. The answering seams (MessageBoxAnswers.h,
// ManualAnswers.h) stand on it.
//
//     fixtures::InstalledHandler<&sarvik::client::ModalMessageBox::setHandler> installed(handler);

#include <utility>

namespace fixtures {

template <typename Setter>
struct SetterOf;

template <typename Handler>
struct SetterOf<Handler (*)(Handler)>
{
    using HandlerType = Handler;
};

template <auto setHandler>
class InstalledHandler
{
public:
    using Handler = typename SetterOf<decltype(setHandler)>::HandlerType;

    explicit InstalledHandler(Handler handler) : found(setHandler(std::move(handler))) {}
    ~InstalledHandler() { setHandler(std::move(found)); }
    InstalledHandler(const InstalledHandler&) = delete;
    InstalledHandler& operator=(const InstalledHandler&) = delete;

private:
    Handler found;
};

} // namespace fixtures

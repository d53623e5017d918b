#pragma once

#include "porvane_client_core_export.h"

namespace sarvik::client {

// The wizard's buttons as bits, and the button masks stages use.
class PORVANE_CLIENT_CORE_EXPORT WizardHelper
{
public:
    enum WizardButton {
        Next = 1,
        Previous = 2,
        Discard = 4,
        Details = 8,
        Finish = 16,
    };

    static constexpr WizardButton allButtons[] = {Next, Previous, Discard, Details, Finish};

    static constexpr int FirstPageButtonMask = Next | Discard;
    static constexpr int FirstEditorPageButtonMask = Next | Discard | Finish;
    static constexpr int InnerPageButtonMask = Next | Previous | Discard;
    static constexpr int InnerEditorPageButtonMask = Next | Previous | Discard | Finish;
    static constexpr int LastPageButtonMask = Previous | Discard | Finish;
    static constexpr int NoDiscardFirstPageButtonMask = Next;
    static constexpr int NoDiscardFirstEditorPageButtonMask = Next | Finish;
    static constexpr int NoDiscardInnerPageButtonMask = Next | Previous;
    static constexpr int NoDiscardInnerEditorPageButtonMask = Next | Previous | Finish;
    static constexpr int NoDiscardLastPageButtonMask = Previous | Finish;
};

} // namespace sarvik::client

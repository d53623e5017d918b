#pragma once

#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"

#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// The welcome mail of a visitor: a short plain greeting with the visitor's
// name and the validity of the visitor's card and, when asked, the QR code
// of the card's number as a PNG attachment.
class WelcomeMail
{
public:
    static const QString QrCodeFileName;

    struct Letter
    {
        common::EmailAddress to;
        common::EmailMessage message;
    };

    // Empty when the visitor is not current or has no plain e-mail address.
    // The card is the visitor's newest current card; without one the mail
    // names no validity and carries no QR code.
    static std::optional<Letter> compose(StoreEntityService& store, int visitorId, bool withQrCode);
};

} // namespace sarvik::backend

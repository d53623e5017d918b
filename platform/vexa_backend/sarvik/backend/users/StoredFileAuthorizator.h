#pragma once

#include "sarvik/common/DefaultUploadFileServiceAuthorizator.h"

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::backend {

// The upload-file service's rules with the backend's rule for stored files:
// a file is read and removed under the page of every record that references
// it. A user's photo (also of a user whose validity ended) is read as
// getUserImage allows and removed with full access to the users page; a
// map's picture is read with access to the doors-and-maps page and removed
// with full access to it. A file no record references, as one just stored
// or one just replaced, is read and removed as storeFile allows.
class StoredFileAuthorizator : public common::DefaultUploadFileServiceAuthorizator
{
public:
    StoredFileAuthorizator(std::shared_ptr<const common::AuthorizationChecker> checker,
                           std::shared_ptr<common::IEntityService> entityService);

    bool getFile(const common::CallerContext& caller, QUuid fileId) override;
    bool removeFile(const common::CallerContext& caller, QUuid fileId) override;

private:
    struct References
    {
        bool photo = false;
        bool map = false;
    };
    References referencesTo(const QUuid& fileId) const;

    std::shared_ptr<common::IEntityService> _entityService;
};

} // namespace sarvik::backend

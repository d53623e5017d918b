#pragma once

#include <QDateTime>

#include <memory>
#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// The one scheduled upload of the installation, kept among the settings so
// that every workstation and a restarted program see it.
class UploadSchedule
{
public:
    struct Planned
    {
        QDateTime when; // UTC
        int operatorId = 0; // who scheduled it
    };

    explicit UploadSchedule(std::shared_ptr<StoreEntityService> store);

    std::optional<Planned> read() const;
    // Empty clears it.
    void write(const std::optional<Planned>& planned);
    // Clears the schedule when it still is the one given: of the
    // workstations that see it fall due, one runs it.
    bool claim(const Planned& planned);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend

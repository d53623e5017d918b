#pragma once

#include "porvane_client_core_export.h"

#include <QComboBox>
#include <QPair>
#include <QSettings>

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class GuestType;
class TicketRule;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// Lists the guest types of an entity manager, one entry per guest type and
// ticket rule, preselects the operator's default guest type and, while
// auto-saving, remembers the choice as the new default ("defaultGuestType").
// An entry's data is "<guest type id>:<ticket rule id>", "-" for no rule.
class PORVANE_CLIENT_CORE_EXPORT GuestTypeSelectorComboBox : public QComboBox
{
    Q_OBJECT

public:
    using Choice = QPair<std::shared_ptr<db::GuestType>, std::shared_ptr<db::TicketRule>>;

    static const QString DefaultGuestTypeSettingsKey;

    explicit GuestTypeSelectorComboBox(QWidget* parent = nullptr);
    ~GuestTypeSelectorComboBox() override;

    // Meant to be called once.
    void initVisitoryTypes(std::shared_ptr<EntityManager> entityManager, bool includeBuiltIn);
    std::shared_ptr<db::GuestType> getSelectedGuestType() const;
    std::shared_ptr<db::TicketRule> getSelectedTicketRule() const;
    void setSelectedGuestType(const std::shared_ptr<db::GuestType>& guestType,
                              const std::shared_ptr<db::TicketRule>& rule);
    void saveCurrentGuestTypeAsDefault();
    void setShouldAutoSave(bool autoSave);
    bool getShouldAutoSave() const;

    // The entry encoding, shared with the publish card dialog's own box.
    static QString makeTypeComboBoxData(const std::shared_ptr<db::GuestType>& guestType,
                                        const std::shared_ptr<db::TicketRule>& rule);
    static Choice decodeTypeComboBoxData(const QString& data, common::IEntityService& service);
    // The entries of one guest type: one per ticket rule by entry limit,
    // else one without a rule. Names are shown as plain text.
    static void appendGuestTypeItems(QComboBox& box, const std::shared_ptr<db::GuestType>& guestType);
    // The guest type's first ticket rule, the one made first (the manager
    // lists relations in no set order); null without rules.
    static std::shared_ptr<db::TicketRule> firstTicketRule(const std::shared_ptr<db::GuestType>& guestType);

signals:
    void selectedGuestTypeChanged(std::shared_ptr<sarvik::db::GuestType> guestType);
    void noValidGuestTypes();

private:
    Choice currentChoice() const;

    bool shouldAutoSave = true;
    QSettings settings;
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client

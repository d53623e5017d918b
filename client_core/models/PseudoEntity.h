#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/EntityType.h"

#include <QString>

#include <memory>

namespace sarvik::client {

// An entry of an entity model or selector that is not a stored entity: a
// text, an icon name, a tag and a check-box flag under an entity type of
// its own and a negative id. It refuses every persistence operation.
class PORVANE_CLIENT_CORE_EXPORT PseudoEntity : public sarvik::db::Entity
{
public:
    static const int baseId;
    // The next automatic id; counts down from baseId. Main thread only.
    static int pseudoIdPool;
    static const sarvik::db::EntityType type;
    static const int typeId;
    static QString typeName;

    // Takes the next automatic id.
    explicit PseudoEntity(const QString& text = QString(), int tag = 0);
    PseudoEntity(int id, const QString& text, const QString& icon, bool checkable, int tag);
    PseudoEntity(int id, const QString& text, int tag);
    PseudoEntity(int id, const QString& text, bool checkable, int tag);
    PseudoEntity(const PseudoEntity& other);
    ~PseudoEntity() override;

    static std::shared_ptr<PseudoEntity> create(const QString& text = QString(), int tag = 0);
    static std::shared_ptr<PseudoEntity> create(int id, const QString& text, const QString& icon, bool checkable,
                                                int tag);
    static std::shared_ptr<PseudoEntity> create(int id, const QString& text, int tag);
    static std::shared_ptr<PseudoEntity> create(int id, const QString& text, bool checkable, int tag);

    // Whether the entity is a pseudo entry made with the id -1.
    static bool isPseudoEntity(std::shared_ptr<sarvik::db::Entity> entity);

    sarvik::db::EntityType getType() const override;
    QString getTypeName() const override;
    std::shared_ptr<sarvik::db::Entity> clone() const override;
    bool isInstanceOf(sarvik::db::EntityType entityType) const override;

    QString getText() const;
    void setText(const QString& text);
    QString getIcon() const;
    void setIcon(const QString& icon);
    int getTag();
    void setTag(int tag);
    bool isCheckable();
    void setChekable(bool checkable);

    // Each throws std::runtime_error: a pseudo entity is never stored.
    void persist();
    void update();
    void remove();
    void revert();

private:
    [[noreturn]] void refuse(const char* operation) const;

    QString text;
    int tag = 0;
    bool checkable = true;
    QString icon;
};

} // namespace sarvik::client

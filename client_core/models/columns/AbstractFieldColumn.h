/*
 * Declares a table column whose cell formatting is chosen by passing one of the nested display
 * structs to the constructor. The constructor template copies that struct into a type-erased
 * pointer and stores the struct's Type tag beside it. Later reads must go by that tag, because the
 * pointer no longer knows what it holds. A subclass supplies the raw value through
 * displayRoleData, and the private per-role helpers work from that value, the entity and the
 * stored display. The operator's context is not a constructor argument, so it has to be set
 * separately on a column that needs it.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include "sarvik/common/dto/CardDisplayFormat.h"
#include "models/columns/EnumDescription.h"
#include "sarvik/db/WeekdayType.h"

#include <QIcon>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

namespace sarvik::db {
// Forward declarations are enough here, since the header holds these classes only through
// shared_ptr.
class Entity;
}

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

class IAuthContext;

// Base of the columns that show one raw value per row: a derived column says
// where the value comes from (displayRoleData), the display chosen at
// construction says how it is shown in every role.
class PORVANE_CLIENT_CORE_EXPORT AbstractFieldColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Each display struct names one of these values as its Type. The pairing must stay one to one:
    // two structs sharing a value could not be told apart once type-erased.
    enum DisplayType : int {
        NumericType = 0,
        NumericWithSuffixType = 1,
        CardNumberType = 2,
        EnumType = 3,
        StringType = 4,
        LocalizedStringType = 5,
        StringWithPlaceholderType = 6,
        BooleanType = 7,
        DateTimeType = 8,
        DateType = 9,
        TimeType = 10,
        RangeNameOrNumberType = 11,
        IpAddressType = 12,
        WeekdaysType = 13,
        ColorType = 14,
        CustomType = 15,
    };

    struct PORVANE_CLIENT_CORE_EXPORT NumericDisplay
    {
        static constexpr DisplayType Type = NumericType;
    };

    struct PORVANE_CLIENT_CORE_EXPORT NumericWithSuffixDisplay
    {
        static constexpr DisplayType Type = NumericWithSuffixType;
        explicit NumericWithSuffixDisplay(const QString& suffix);
        QString suffix;
    };

    struct PORVANE_CLIENT_CORE_EXPORT CardNumberDisplay
    {
        static constexpr DisplayType Type = CardNumberType;
        explicit CardNumberDisplay(common::CardDisplayFormat format);
        common::CardDisplayFormat format;
    };

    struct PORVANE_CLIENT_CORE_EXPORT EnumDisplayBase
    {
        // Inherited by every EnumDisplay<E>, so the tag says only that the value is some enum.
        // Which enum it is survives in the virtual text().
        static constexpr DisplayType Type = EnumType;
        // The user-declared destructor and copy constructor would suppress the implicit default
        // constructor and moves, so all of them are defaulted by name.
        EnumDisplayBase() = default;
        EnumDisplayBase(const EnumDisplayBase&) = default;
        EnumDisplayBase(EnumDisplayBase&&) = default;
        EnumDisplayBase& operator=(const EnumDisplayBase&) = default;
        EnumDisplayBase& operator=(EnumDisplayBase&&) = default;
        virtual ~EnumDisplayBase();
        // The value as the user reads it.
        virtual QString text(int value) const = 0;
    };

    // Keeps the enum type in the template argument, so the column can work with a plain int. The
    // cast makes no range check: an int without a matching enumerator reaches
    // translatedDescription unchanged.
    template <typename E>
    struct EnumDisplay : EnumDisplayBase
    {
        QString text(int value) const override { return translatedDescription(static_cast<E>(value)); }
    };

    struct PORVANE_CLIENT_CORE_EXPORT StringDisplay
    {
        static constexpr DisplayType Type = StringType;
    };

    struct PORVANE_CLIENT_CORE_EXPORT LocalizedStringDisplay
    {
        static constexpr DisplayType Type = LocalizedStringType;
        explicit LocalizedStringDisplay(const QString& context);
        QString context;
    };

    struct PORVANE_CLIENT_CORE_EXPORT StringDisplayWithPlacholder
    {
        static constexpr DisplayType Type = StringWithPlaceholderType;
        explicit StringDisplayWithPlacholder(const QString& placeholder);
        QString placeholder;
    };

    struct PORVANE_CLIENT_CORE_EXPORT BooleanDisplay
    {
        static constexpr DisplayType Type = BooleanType;
        // The last two arguments are paths, but the struct keeps QIcon objects, so a copied
        // display carries its icons with it.
        BooleanDisplay(const QString& trueText, const QString& falseText, const QString& trueIconPath,
                       const QString& falseIconPath);
        QString trueText;
        QString falseText;
        QIcon trueIcon;
        QIcon falseIcon;
    };

    struct PORVANE_CLIENT_CORE_EXPORT DateTimeDisplay
    {
        static constexpr DisplayType Type = DateTimeType;
        DateTimeDisplay();
        DateTimeDisplay(const QString& format, const QString& emptyText);
        QString format;
        QString emptyText;
    };

    struct PORVANE_CLIENT_CORE_EXPORT DateDisplay
    {
        static constexpr DisplayType Type = DateType;
        DateDisplay();
        DateDisplay(const QString& format, const QString& emptyText);
        QString format;
        QString emptyText;
    };

    struct PORVANE_CLIENT_CORE_EXPORT TimeDisplay
    {
        static constexpr DisplayType Type = TimeType;
        using TextFunction = std::function<QString(std::shared_ptr<db::Entity>)>;
        // The default argument makes this the default constructor as well. A QString is not
        // callable, so it cannot be taken for the TextFunction overload.
        explicit TimeDisplay(const QString& emptyText = QString());
        explicit TimeDisplay(TextFunction textFunction);
        QString format;
        QString emptyText;
        // Receives the whole entity and not just the raw value, so the text may depend on other
        // fields of the row.
        TextFunction textFunction;
    };

    struct PORVANE_CLIENT_CORE_EXPORT RangeNameOrNumberDisplay
    {
        static constexpr DisplayType Type = RangeNameOrNumberType;
        // LessThan{5} and GreaterThan{5} hold the same single int. Only the alternative active in
        // the variant tells which side of 5 is meant, so callers have to name the type.
        struct LessThan
        {
            int limit;
        };
        struct GreaterThan
        {
            int limit;
        };
        // Both bounds exclusive.
        struct Between
        {
            int lower;
            int upper;
        };
        using Range = std::variant<LessThan, GreaterThan, Between>;
        RangeNameOrNumberDisplay(Range range, const QString& name);
        bool holds(int value) const;
        Range range;
        QString name;
    };

    struct PORVANE_CLIENT_CORE_EXPORT IpAddressDisplay
    {
        static constexpr DisplayType Type = IpAddressType;
    };

    struct PORVANE_CLIENT_CORE_EXPORT WeekdaysDisplay
    {
        static constexpr DisplayType Type = WeekdaysType;
        // firstDay: Monday to Sunday, or -1 for the first day from the settings.
        WeekdaysDisplay(std::shared_ptr<EntityManager> entityManager, db::WeekdayType firstDay);
        QString emptyText;
        // The column stores a copy of this struct, so it shares ownership of the manager for as
        // long as it lives.
        std::shared_ptr<EntityManager> entityManager;
        db::WeekdayType firstDay;
    };

    struct PORVANE_CLIENT_CORE_EXPORT ColorDisplay
    {
        static constexpr DisplayType Type = ColorType;
    };

    struct PORVANE_CLIENT_CORE_EXPORT CustomDisplay
    {
        static constexpr DisplayType Type = CustomType;
        using Function = std::function<QVariant(std::shared_ptr<db::Entity>, int)>;
        explicit CustomDisplay(Function function);
        // Returns a QVariant, where the function of TimeDisplay returns a QString, so it can yield
        // an icon or a colour as well as text.
        Function function;
    };

    // Display is deduced from the static type of the argument, so pass the concrete struct: an
    // EnumDisplayBase reference would not compile, as makeDisplay cannot create an abstract
    // object. Inside the initializers, display means the parameter, not the member of the same
    // name.
    template <typename Display>
    AbstractFieldColumn(const QString& header, const Display& display, const QIcon& icon = QIcon(),
                        QObject* parent = nullptr)
        : EntityModelColumn(header, parent), icon(icon), display(makeDisplay(display)), displayType(Display::Type)
    {
    }
    ~AbstractFieldColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isNumeric() const override;

    // The operator whose privilege decides whether a card-number column
    // shows the numbers; without one they stay hidden.
    void setAuthContext(std::shared_ptr<IAuthContext> context);

    // The raw value of the row's entity that the display formats.
    virtual QVariant displayRoleData(std::shared_ptr<db::Entity> entity) = 0;

private:
    // The display struct type-erased; for the enum displays it points at the
    // EnumDisplayBase part, so every kind is read back by its display type.
    template <typename Display>
    static std::shared_ptr<const void> makeDisplay(const Display& display)
    {
        // The detour through shared_ptr<const EnumDisplayBase> makes the erased address that of
        // the base part, which a cast back from const void requires. The control block still
        // destroys the complete EnumDisplay<E>.
        if constexpr (std::is_base_of_v<EnumDisplayBase, Display>)
            return std::shared_ptr<const EnumDisplayBase>(std::make_shared<const Display>(display));
        else
            return std::make_shared<const Display>(display);
    }
    // Nothing can check the cast from const void, so Display must be the struct whose Type equals
    // displayType. For EnumType that is EnumDisplayBase, never a particular EnumDisplay<E>.
    template <typename Display>
    const Display& displayAs() const;

    QVariant displayData(const std::shared_ptr<db::Entity>& entity);
    QVariant decorationData(const std::shared_ptr<db::Entity>& entity);
    QVariant sorterData(const std::shared_ptr<db::Entity>& entity);
    // Takes the entity besides the value because a TimeDisplay may carry a TextFunction, which
    // works on the entity.
    QVariant timeText(const QVariant& value, const std::shared_ptr<db::Entity>& entity) const;

    QIcon icon;
    // Points to const data. It is set together with displayType in the constructor, and the two
    // must keep matching.
    std::shared_ptr<const void> display;
    DisplayType displayType;
    // Null until setAuthContext is called.
    std::shared_ptr<IAuthContext> authContext;
};

} // namespace sarvik::client::core

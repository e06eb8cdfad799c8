#pragma once

#include "model/records/BinSerializer.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The wire records of the game server.
//
// Object model, the same for every record and every subsystem that holds one:
// - Records and lists of records are references. A record is held as Ptr<T> (std::shared_ptr); a
//   list of records as ListRef<T> (a shared_ptr to a std::vector of Ptr<T>). Copying a holder
//   shares the object, so a list handed to two owners is one list (the placeholder player's card
//   list is the very list the client keeps of unlocked cards). Clone() is shallow: the copy shares
//   the source's lists and nested records; its value groups are copied.
// - Value groups (UserBase, RoleBase, ...) are plain structs held by value inside their record.
// - Transmitted strings are NullableString (std::optional<std::string>): absent is not empty.
//   Writing an absent string fails; a string read from the wire is always present (maybe empty).
//   Strings are UTF-8; invalid sequences read from the wire become U+FFFD.
// - Collections of value groups and Serialization::LoadArray results are nullable shared_ptrs:
//   absent (null) is what the wire gives for a count of 0; callers treat absent as empty.
// - A typed record list of a record (UserRoles, MemberUsers, ...) always exists: the constructor
//   makes it, and reading fills it in place.
// - Client-only fields are never read from or written to the wire; a record read from the wire
//   keeps them at their constructor defaults.
namespace Zentrik::Common::GameLogic {

using Common::BinSerializer;
using Common::ForDecode;
using Common::ListRef;
using Common::NewList;
using Common::NullableString;
using Common::Ptr;

// The base of every record: its identity, a name and an untransmitted tag.
class GameObj : public IDataSerializable {
public:
    // The GameObj part takes at least its Int32 id and a one-byte empty name; MinWireSize<Ptr<R>>()
    // adds the least size of each of R's parts.
    static constexpr std::size_t MinWireSize = 5;

    GameObj() = default;
    // For the decoder: the name starts absent (the read sets it).
    explicit GameObj(Common::ForDecode) : _name() {}

    std::int32_t _id = 0;
    NullableString _name = std::string();
    std::any _tag;

    virtual std::int32_t Id() const { return _id; }
    virtual void SetId(std::int32_t id) { _id = id; }
    // Writes or reads _id, then _name. Each record runs this first, then its own parts.
    void Serialize(BinSerializer& serializer) override;
    // "Zentrik.Common.GameLogic." and the class name: the name a GameObjList carries on the wire.
    virtual std::string_view FullTypeName() const = 0;
};

// Declares what every record class has: its names, and its Serialize, which runs GameObj's part and
// then the parts of the record's Parts() table in order.
#define ZENTRIK_RECORD(Class)                                                                   \
public:                                                                                         \
    static constexpr std::string_view ClassName = #Class;                                       \
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic." #Class;            \
    std::string_view FullTypeName() const override { return TypeName; }                         \
    void Serialize(::Zentrik::Common::BinSerializer& serializer) override

// Runs a record's parts in the order of its Parts() table: value groups and nested records through
// the generic entry, typed record lists as such.
template <typename R>
void SerializeParts(BinSerializer& serializer, R& record) {
    constexpr auto parts = R::Parts();
    std::apply(
        [&](const auto&... part) {
            auto one = [&](auto& value) {
                if constexpr (Common::RecordListRef<std::remove_cvref_t<decltype(value)>>) {
                    serializer.Serialize(value);
                } else {
                    serializer.SerializeEx(value);
                }
            };
            (one(record.*(part.Member)), ...);
        },
        parts);
}

}  // namespace Zentrik::Common::GameLogic

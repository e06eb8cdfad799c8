#pragma once

#include "platform/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zentrik::Common {

// The kind code of a value; it decides the value's bytes on the wire.
enum class TypeCode : std::int32_t {
    Empty = 0,
    Object = 1,
    DBNull = 2,
    Boolean = 3,
    Char = 4,
    SByte = 5,
    Byte = 6,
    Int16 = 7,
    UInt16 = 8,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    UInt64 = 12,
    Single = 13,
    Double = 14,
    Decimal = 15,
    DateTime = 16,
    String = 18,
};

// "Object", "Int32", ... or the number for a code without a name (17).
std::string TypeCodeName(TypeCode code);

// A string that can be absent (null) as well as empty. Writing an absent string fails; a string read
// from the wire is always present.
using NullableString = std::optional<std::string>;

// A 128-bit decimal as the wire carries it: the 96-bit unsigned magnitude in three words, then the
// flags word (scale 0 to 28 in bits 16 to 23, sign in bit 31).
struct Decimal {
    std::uint32_t Lo = 0;
    std::uint32_t Mid = 0;
    std::uint32_t Hi = 0;
    std::uint32_t Flags = 0;
    bool operator==(const Decimal&) const = default;
};

template <typename T, typename = void>
struct KindOf {
    static constexpr TypeCode value = TypeCode::Object;
};
template <typename T>
struct KindOf<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr TypeCode value = KindOf<std::underlying_type_t<T>>::value;
};
#define ZENTRIK_KIND(Type, Code)                           \
    template <>                                            \
    struct KindOf<Type> {                                  \
        static constexpr TypeCode value = TypeCode::Code; \
    }
ZENTRIK_KIND(bool, Boolean);
ZENTRIK_KIND(char16_t, Char);
ZENTRIK_KIND(std::int8_t, SByte);
ZENTRIK_KIND(std::uint8_t, Byte);
ZENTRIK_KIND(std::int16_t, Int16);
ZENTRIK_KIND(std::uint16_t, UInt16);
ZENTRIK_KIND(std::int32_t, Int32);
ZENTRIK_KIND(std::uint32_t, UInt32);
ZENTRIK_KIND(std::int64_t, Int64);
ZENTRIK_KIND(std::uint64_t, UInt64);
ZENTRIK_KIND(float, Single);
ZENTRIK_KIND(double, Double);
ZENTRIK_KIND(Decimal, Decimal);
ZENTRIK_KIND(engine::DateTime, DateTime);
ZENTRIK_KIND(NullableString, String);
#undef ZENTRIK_KIND

// True for the types that are encoded by their kind (codes 3 to 18).
template <typename T>
inline constexpr bool IsKindValue = KindOf<T>::value != TypeCode::Object;

}  // namespace Zentrik::Common

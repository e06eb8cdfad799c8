#pragma once

#include "model/records/GameObj.h"

#include <any>
#include <mutex>
#include <vector>

namespace Zentrik::Common::GameLogic {

// A list of records that names its item type on the wire: Int32 count, then (for a count of 1 or
// more) the full type name of the first item, then every item in its own layout. All items are read
// as the named type, which must be one of the wire records. Held as Ptr<GameObjList>.
class GameObjList final : public IDataSerializable {
public:
    static constexpr std::string_view ClassName = "GameObjList";
    static constexpr std::string_view TypeName = "Zentrik.Common.GameLogic.GameObjList";
    static constexpr std::size_t MinWireSize = 4;

    GameObjList() = default;
    GameObjList(const GameObjList&) = delete;
    GameObjList& operator=(const GameObjList&) = delete;

    // The item at index, or null when the index is out of range.
    Ptr<GameObj> operator[](std::int64_t index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    void Add(Ptr<GameObj> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    const std::vector<Ptr<GameObj>>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Never transmitted.
    std::any Tag;

    void Serialize(BinSerializer& serializer) override;

private:
    std::vector<Ptr<GameObj>> items_;
    std::mutex lock_;
};

}  // namespace Zentrik::Common::GameLogic

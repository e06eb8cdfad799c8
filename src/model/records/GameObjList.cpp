#include "model/records/GameObjList.h"

#include "model/records/RecordTypes.h"

namespace Zentrik::Common::GameLogic {

Ptr<GameObj> GameObjList::operator[](std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void GameObjList::Serialize(BinSerializer& serializer) {
    std::lock_guard<std::mutex> guard(lock_);
    std::int32_t count = Count();
    serializer.Serialize(count);
    if (!serializer.IsReading()) {
        for (std::int32_t i = 0; i < count; ++i) {
            const auto& item = items_[static_cast<std::size_t>(i)];
            if (!item) throw SerializationError("cannot serialize an absent record in a GameObjList");
            if (i == 0) {
                NullableString name = std::string(item->FullTypeName());
                serializer.Serialize(name);
            }
            BinSerializer::DepthGuard depth(serializer);
            item->Serialize(serializer);
        }
        return;
    }

    items_.clear();
    if (count == 0) return;
    NullableString typeName;
    serializer.Serialize(typeName);
    if (count < 0) return;
    RecordFactory factory = FindRecordFactory(*typeName);
    if (!factory) {
        throw SerializationError("GameObjList names an unknown record type \"" + *typeName + "\"");
    }
    // Each item takes at least its GameObj part.
    serializer.CheckCount(count, GameObj::MinWireSize, "GameObjList items");
    items_.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), 256));
    for (std::int32_t i = 0; i < count; ++i) {
        Ptr<GameObj> item = factory();
        BinSerializer::DepthGuard depth(serializer);
        item->Serialize(serializer);
        items_.push_back(std::move(item));
    }
}

}  // namespace Zentrik::Common::GameLogic

/*
 * Maps a record's full type name to a function that makes it, by trying the wire record types in
 * order.
 */
#include "model/records/RecordTypes.h"

namespace Zentrik::Common::GameLogic {

RecordFactory FindRecordFactory(std::string_view fullTypeName) {
    RecordFactory found = nullptr;
    ForEachRecordType([&]<typename T>(std::type_identity<T>) {
        // Without captures, the inner lambda converts to a plain function pointer.
        if (!found && T::TypeName == fullTypeName) found = [] { return Ptr<GameObj>(NewShared<T>()); };
    });
    return found;
}

Ptr<GameObj> CreateRecordByTypeName(std::string_view fullTypeName) {
    RecordFactory factory = FindRecordFactory(fullTypeName);
    return factory ? factory() : nullptr;
}

}  // namespace Zentrik::Common::GameLogic

#include "model/records/GameObj.h"

namespace Zentrik::Common::GameLogic {

void GameObj::Serialize(BinSerializer& serializer) {
    serializer.Serialize(_id);
    serializer.Serialize(_name);
}

}  // namespace Zentrik::Common::GameLogic

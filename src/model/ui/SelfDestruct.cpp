#include "model/ui/SelfDestruct.h"

#include "platform/core/World.h"

void SelfDestruct::Start() {
    if (selfdestruct_in != 0.0f) GetWorld().Destroy(GetEntity(), selfdestruct_in);
}

#include "model/ui/msgFly.h"

#include "platform/core/World.h"

void msgFly::SetMsg(std::string msg) {
    if (auto* label = TextMsg.Get()) label->SetText(std::move(msg));
}

void msgFly::Start() { GetWorld().Destroy(GetEntity(), TimeLife); }

void msgFly::OnCopied(const engine::CopyMap& map) { TextMsg = map.Map(TextMsg); }

#include "net/nonet.h"

#include "platform/core/World.h"

void nonet::Start() { StartSequence("checar", checar()); }

engine::Sequence nonet::checar() {
    co_await engine::Seconds{5.0f};
    GetWorld().GetScenes().LoadScene("menu");
}

#include "net/InitialSceneLoader.h"

#include "net/LoginScenes.h"
#include "net/checarnet.h"
#include "platform/core/World.h"

void InitialSceneLoader::Update() {
    auto* check = Check.Get();
    if (loading_ || check == nullptr || check->Outcome() != true) return;
    loading_ = true;
    GetWorld().GetScenes().LoadScene(loginscenes::LoginScene);
}

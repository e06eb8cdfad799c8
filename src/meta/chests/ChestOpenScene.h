#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string_view>

namespace engine {
class World;
}
class abrirbaus;

// The scene "ChestOpen": the chest-opening screen alone, for a chest handed over from outside the
// menu (the town's card production). It opens DataManager.ChestOpening as it starts; a closed
// screen returns to DataManager.PreviousScene (a town opening leaves through the town request).
namespace chestopenscene {
inline constexpr std::string_view SceneName = "ChestOpen";
void Register(engine::World& world);
}  // namespace chestopenscene

class ChestOpenScene : public engine::Component {
public:
    ChestOpenScene() = default;
    ChestOpenScene(const ChestOpenScene&) = default;

    engine::Handle<abrirbaus> Screen;

    void Start() override;
    void Update() override;

private:
    bool shown_ = false;
    bool left_ = false;
};

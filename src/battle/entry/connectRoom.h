#pragma once

#include "platform/core/Component.h"

// A development helper: on its first frame it joins the room "Room1", or creates it for two
// participants when there is none.
class connectRoom : public engine::Component {
public:
    static constexpr std::string_view kRoomName = "Room1";

    connectRoom() = default;
    connectRoom(const connectRoom&) = default;

    void Start() override;
};

#pragma once

namespace engine {

class World;
class WebClient;

// The World's HTTP client, made on first use with the World's settings (WebOptions::FromSettings)
// and polled once a frame after the components' updates, so a step sequence that waits on a
// request sees it finish in the frame it finished. It lives as long as the World.
WebClient& WorldWebClient(World& world);

}  // namespace engine

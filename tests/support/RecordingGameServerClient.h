#pragma once

#include "model/state/RecordingGameServerClient.h"

namespace testing_support {
using game_server::RecordingGameServerClient;
using game_server::SentRequest;
}  // namespace testing_support

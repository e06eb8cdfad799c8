#include "platform/web/UrlOpener.h"

#include "platform/core/Log.h"

namespace engine {

void UrlOpener::Open(std::string_view url) {
    log_.Info("open URL: {}", url);
    opened_.emplace_back(url);
}

}  // namespace engine

#include "platform/web/HttpRequest.h"

namespace engine {

namespace {
const std::string kEmpty;
const std::string kNoRequest = "no request";
}  // namespace

bool HttpRequest::IsDone() const { return state_ == nullptr || state_->done; }

const std::string& HttpRequest::Text() const { return state_ ? state_->text : kEmpty; }

const std::string& HttpRequest::Error() const {
    if (state_ == nullptr) return kNoRequest;
    return state_->error;
}

long HttpRequest::Status() const { return state_ ? state_->status : 0; }

bool Ping::IsDone() const { return state_ == nullptr || state_->done; }

int Ping::Time() const { return state_ && state_->done ? state_->time : -1; }

}  // namespace engine

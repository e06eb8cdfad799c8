#pragma once

#include <stdexcept>
#include <string>

namespace Zentrik::Common {

// Raised by the record format for every failure: unsupported kinds and types, data that ends before
// the record does, a malformed length prefix, an absent value where one must be present, a damaged
// packed payload, a count that the remaining bytes cannot hold, nesting beyond the cap.
class SerializationError : public std::runtime_error {
public:
    explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Zentrik::Common

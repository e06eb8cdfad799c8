#include "model/records/MemoryStream.h"

#include "model/records/SerializationError.h"

#include <cstring>
#include <string>

namespace Zentrik::Common {

void MemoryStream::SetPosition(std::size_t position) {
    if (position > Length()) throw SerializationError("stream position " + std::to_string(position) + " is past the end");
    position_ = position;
}

void MemoryStream::Write(const void* bytes, std::size_t n) {
    if (!writable_) throw SerializationError("the stream is read-only");
    if (position_ == buffer_.size()) {
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        buffer_.insert(buffer_.end(), p, p + n);
    } else {
        if (position_ + n > buffer_.size()) buffer_.resize(position_ + n);
        std::memcpy(buffer_.data() + position_, bytes, n);
    }
    position_ += n;
    data_ = buffer_.data();
    size_ = buffer_.size();
}

std::vector<std::uint8_t> MemoryStream::TakeBuffer() {
    std::vector<std::uint8_t> out = std::move(buffer_);
    buffer_.clear();
    position_ = 0;
    data_ = nullptr;
    size_ = 0;
    return out;
}

void MemoryStream::FailEndOfData(std::size_t needed) const {
    throw SerializationError("unexpected end of data: " + std::to_string(needed) + " bytes needed at offset " +
                             std::to_string(position_) + ", " + std::to_string(Remaining()) + " left");
}

}  // namespace Zentrik::Common

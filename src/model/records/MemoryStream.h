#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Zentrik::Common {

// The byte stream a serializer works over: either a read-only view of bytes the caller keeps alive
// (a payload being decoded; nothing is copied) or a growable buffer of its own (a payload being
// written). Reads past the end and writes to a view fail with SerializationError.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::span<const std::uint8_t> view)
        : writable_(false), data_(view.data()), size_(view.size()) {}
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    const std::uint8_t* Data() const { return data_; }
    std::size_t Length() const { return size_; }
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position);
    std::size_t Remaining() const { return Length() - position_; }
    bool CanWrite() const { return writable_; }

    // Fails unless n bytes remain; then moves on by n and returns where they start.
    const std::uint8_t* Take(std::size_t n) {
        if (n > size_ - position_) FailEndOfData(n);
        const std::uint8_t* at = Data() + position_;
        position_ += n;
        return at;
    }
    // The same, when the caller has already made sure that n bytes remain.
    const std::uint8_t* TakeUnchecked(std::size_t n) {
        const std::uint8_t* at = Data() + position_;
        position_ += n;
        return at;
    }
    void Write(const void* bytes, std::size_t n);
    void WriteByte(std::uint8_t b) { Write(&b, 1); }

    // The bytes written so far (the whole buffer for a writable stream, the view otherwise).
    std::vector<std::uint8_t> ToArray() const { return {Data(), Data() + Length()}; }
    // Moves the written bytes out; the stream is empty afterwards.
    std::vector<std::uint8_t> TakeBuffer();

private:
    [[noreturn]] void FailEndOfData(std::size_t needed) const;

    bool writable_ = true;
    // The readable bytes: the view, or the buffer's current storage.
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
};

}  // namespace Zentrik::Common

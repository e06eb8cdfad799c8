#include "platform/realtime/Frames.h"

#include "platform/realtime/ParameterCodec.h"

#include <fmt/format.h>

namespace engine::realtime {

namespace {
constexpr std::size_t kMaxApplicationName = 256;
}

void AppendFrame(std::vector<std::uint8_t>& out, FrameType type, std::span<const std::uint8_t> payload) {
    ByteWriter writer(out);
    writer.U32(static_cast<std::uint32_t>(payload.size() + 1));
    writer.U8(static_cast<std::uint8_t>(type));
    writer.Bytes(payload);
}

std::vector<std::uint8_t> MakeFrame(FrameType type, std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> frame;
    frame.reserve(kFrameHeaderSize + 1 + payload.size());
    AppendFrame(frame, type, payload);
    return frame;
}

std::vector<std::uint8_t> EncodeHello(std::string_view applicationName) {
    std::vector<std::uint8_t> payload;
    ByteWriter out(payload);
    out.U8(kProtocolVersion);
    out.String(std::string(applicationName));
    return payload;
}

std::optional<Hello> DecodeHello(std::span<const std::uint8_t> payload, std::string* error) {
    ByteReader in(payload);
    Hello hello;
    if (in.U8(hello.Version) && in.String(hello.ApplicationName)) {
        if (!in.AtEnd()) in.Fail("bytes left after the hello");
        else if (hello.ApplicationName.size() > kMaxApplicationName) in.Fail("application name too long");
    }
    if (in.Failed()) {
        if (error) *error = in.Error();
        return std::nullopt;
    }
    return hello;
}

void FrameAssembler::Append(std::span<const std::uint8_t> bytes) {
    if (failed_) return;
    // Drop what has been consumed before growing, so the buffer stays about one frame long.
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > 64 * 1024) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> FrameAssembler::Next() {
    if (failed_ || Buffered() < kFrameHeaderSize) return std::nullopt;
    const std::uint8_t* p = buffer_.data() + start_;
    std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    if (length == 0 || length > maxFrameSize_) {
        failed_ = true;
        error_ = length == 0 ? "empty frame" : fmt::format("frame of {} bytes exceeds the cap of {}", length, maxFrameSize_);
        return std::nullopt;
    }
    if (Buffered() - kFrameHeaderSize < length) return std::nullopt;
    std::vector<std::uint8_t> body(p + kFrameHeaderSize, p + kFrameHeaderSize + length);
    start_ += kFrameHeaderSize + length;
    return body;
}

void FrameAssembler::Reset() {
    buffer_.clear();
    start_ = 0;
    failed_ = false;
    error_.clear();
}

}  // namespace engine::realtime

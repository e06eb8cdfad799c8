#include "platform/realtime/Frames.h"

#include "platform/realtime/ParameterCodec.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::realtime {

namespace {
constexpr std::size_t kMaxApplicationName = 256;
}

void AppendFrameHeader(std::vector<std::uint8_t>& out, FrameType type, std::size_t payloadSize) {
    ByteWriter writer(out);
    writer.U32(static_cast<std::uint32_t>(payloadSize + 1));
    writer.U8(static_cast<std::uint8_t>(type));
}

void AppendFrame(std::vector<std::uint8_t>& out, FrameType type, std::span<const std::uint8_t> payload) {
    AppendFrameHeader(out, type, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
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

void FrameAssembler::MakeRoom(std::size_t count) {
    // Consumed bytes go before new ones come in, so the buffer stays about one frame and one read
    // long; every byte moves at most once.
    if (start_ > 0) {
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(start_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
                  buffer_.begin());
        end_ -= start_;
        start_ = 0;
    }
    if (buffer_.size() - end_ < count) buffer_.resize(end_ + count);
}

void FrameAssembler::Append(std::span<const std::uint8_t> bytes) {
    if (failed_) return;
    prepared_ = 0;
    MakeRoom(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(end_));
    end_ += bytes.size();
}

std::span<std::uint8_t> FrameAssembler::PrepareAppend(std::size_t count) {
    MakeRoom(count);
    prepared_ = count;
    return {buffer_.data() + end_, count};
}

void FrameAssembler::Commit(std::size_t count) {
    if (failed_) return;
    end_ += std::min(count, prepared_);
    prepared_ = 0;
}

std::optional<std::span<const std::uint8_t>> FrameAssembler::NextView() {
    if (failed_ || Buffered() < kFrameHeaderSize) return std::nullopt;
    const std::uint8_t* p = buffer_.data() + start_;
    std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    if (length == 0 || length > maxFrameSize_) {
        failed_ = true;
        error_ = length == 0 ? "empty frame" : fmt::format("frame of {} bytes exceeds the cap of {}", length, maxFrameSize_);
        return std::nullopt;
    }
    if (Buffered() - kFrameHeaderSize < length) return std::nullopt;
    start_ += kFrameHeaderSize + length;
    return std::span<const std::uint8_t>(p + kFrameHeaderSize, length);
}

std::optional<std::vector<std::uint8_t>> FrameAssembler::Next() {
    auto body = NextView();
    if (!body) return std::nullopt;
    return std::vector<std::uint8_t>(body->begin(), body->end());
}

void FrameAssembler::Reset() {
    buffer_.clear();
    start_ = 0;
    end_ = 0;
    prepared_ = 0;
    failed_ = false;
    error_.clear();
}

}  // namespace engine::realtime

// The peer's decoding of server bytes: framing, then each message body. Whatever decodes must
// encode back to the same bytes (the codec has one encoding per value).
#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"

#include <cstdlib>

using namespace engine::realtime;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void DecodeBody(std::span<const std::uint8_t> frame) {
    if (frame.empty()) return;
    auto body = frame.subspan(1);
    switch (static_cast<FrameType>(frame[0])) {
        case FrameType::Hello:
            if (auto hello = DecodeHello(body)) Check(DecodeHello(EncodeHello(hello->ApplicationName))->ApplicationName == hello->ApplicationName);
            break;
        case FrameType::Request: {
            auto request = DecodeRequest(body);
            if (request) {
                auto again = EncodeRequest(*request);
                Check(std::equal(again.begin(), again.end(), body.begin(), body.end()));
            }
            // Into a message reused from frame to frame (as a server answering a stream does): the
            // same verdict, and nothing of the previous frame left behind.
            static OperationRequest reused;
            Check(DecodeRequest(body, reused) == request.has_value());
            if (request) Check(EncodeRequest(reused) == EncodeRequest(*request));  // bytes: a NaN is not == itself
            break;
        }
        case FrameType::Response:
            if (auto response = DecodeResponse(body)) {
                auto again = EncodeResponse(*response);
                Check(std::equal(again.begin(), again.end(), body.begin(), body.end()));
            }
            break;
        case FrameType::Event:
            if (auto eventData = DecodeEvent(body)) {
                auto again = EncodeEvent(*eventData);
                Check(std::equal(again.begin(), again.end(), body.begin(), body.end()));
            }
            break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    // The input as a stream of frames, fed in two halves to exercise reassembly.
    FrameAssembler assembler(64 * 1024);
    std::size_t half = size / 2;
    assembler.Append(input.first(half));
    while (auto frame = assembler.Next()) DecodeBody(*frame);
    assembler.Append(input.subspan(half));
    while (auto frame = assembler.Next()) DecodeBody(*frame);
    // And as one frame body without the length prefix.
    DecodeBody(input);
    return 0;
}

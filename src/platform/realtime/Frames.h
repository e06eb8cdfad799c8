#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::realtime {

// 2: the key exchange negotiates the cipher.
inline constexpr std::uint8_t kProtocolVersion = 2;
// Largest frame body either side accepts unless configured otherwise.
inline constexpr std::size_t kDefaultMaxFrameSize = 4u << 20;
// Bytes of the length prefix in front of every frame body.
inline constexpr std::size_t kFrameHeaderSize = 4;

// First byte of every frame body (PROTOCOL.md, "Frames").
enum class FrameType : std::uint8_t {
    Hello = 0x01,         // client: version, application name
    Welcome = 0x02,       // server: the application accepted the client
    KeyRequest = 0x10,    // client: its key-exchange public key
    KeyResponse = 0x11,   // server: its public key and a sealed confirmation
    KeyRefused = 0x12,    // server: no encryption for this client
    Request = 0x20,       // operation request in the clear
    Response = 0x21,      // operation response in the clear
    Event = 0x22,         // event in the clear
    Encrypted = 0x30,     // a sealed Request, Response or Event frame body
    Ping = 0x40,          // client: are you there (8 opaque bytes)
    Pong = 0x41,          // server: the ping's bytes back
    Disconnect = 0x50,    // either side: reason byte, then the connection closes
};

// Why the server ended the connection (the Disconnect frame's byte).
enum class DisconnectReason : std::uint8_t {
    ClientClosed = 0,
    ServerClosed = 1,
    ServerUserLimit = 2,
    ServerLogic = 3,
    UnknownApplication = 4,
    ProtocolError = 5,
};

// A whole frame: length prefix and body (type byte, then payload).
std::vector<std::uint8_t> MakeFrame(FrameType type, std::span<const std::uint8_t> payload = {});
// Appends the frame to `out` without building a temporary.
void AppendFrame(std::vector<std::uint8_t>& out, FrameType type, std::span<const std::uint8_t> payload);
// Appends only the length prefix and type byte of a frame whose payload of `payloadSize` bytes the
// caller appends next (a payload sealed or encoded straight into the buffer).
void AppendFrameHeader(std::vector<std::uint8_t>& out, FrameType type, std::size_t payloadSize);

// Payload of Hello.
std::vector<std::uint8_t> EncodeHello(std::string_view applicationName);
struct Hello {
    std::uint8_t Version = 0;
    std::string ApplicationName;
};
std::optional<Hello> DecodeHello(std::span<const std::uint8_t> payload, std::string* error = nullptr);

// Splits a byte stream into frame bodies. A length prefix above the cap, or of zero, fails the stream
// before anything is buffered for it.
class FrameAssembler {
public:
    explicit FrameAssembler(std::size_t maxFrameSize = kDefaultMaxFrameSize) : maxFrameSize_(maxFrameSize) {}

    void Append(std::span<const std::uint8_t> bytes);
    // Room for up to `count` bytes after what is buffered, for a socket to read into; Commit() then
    // adds the bytes the read brought. The room stays valid until the next call that changes the
    // assembler. Saves copying every received byte once more.
    std::span<std::uint8_t> PrepareAppend(std::size_t count);
    void Commit(std::size_t count);
    // The next whole frame body, or nullopt when more bytes are needed or the stream has failed.
    std::optional<std::vector<std::uint8_t>> Next();
    // The same without a copy: the body stays valid until the next Append, PrepareAppend or Reset.
    std::optional<std::span<const std::uint8_t>> NextView();
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    std::size_t Buffered() const { return end_ - start_; }
    void Reset();

private:
    // Moves what is left to the front and makes room for `count` more bytes.
    void MakeRoom(std::size_t count);

    std::size_t maxFrameSize_;
    std::vector<std::uint8_t> buffer_;  // [start_, end_) is buffered; the rest is spare room
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::size_t prepared_ = 0;  // room handed out by PrepareAppend and not yet committed
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine::realtime

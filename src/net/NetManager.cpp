#include "net/NetManager.h"

#include "net/NetController.h"
#include "net/NetSettings.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <charconv>

namespace Zentrik {

using engine::realtime::StatusCode;

namespace {

// A whole number of milliseconds from 1 to MaxTimeout from a setting, or the fallback (with a
// warning when the setting holds something else).
std::chrono::milliseconds MillisecondsSetting(engine::World& world, std::string_view key,
                                              std::chrono::milliseconds fallback) {
    auto text = world.GetSettings().Find(key);
    if (!text || text->empty()) return fallback;
    long long value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc{} || end != text->data() + text->size() || value <= 0 || value > NetManager::MaxTimeout.count()) {
        world.GetLog().Warning("NetManager: the setting {} is not a number of milliseconds from 1 to {}; using {}", key,
                               NetManager::MaxTimeout.count(), fallback.count());
        return fallback;
    }
    return std::chrono::milliseconds(value);
}

bool TrustsFirstKey(const engine::Settings& settings) {
    const std::string value = settings.Get(setting::GameServerTrustFirstKey);
    return value == "true" || value == "1";
}

// With GameServerTrustFirstKey, the key trusted on first use lives in the data folder, so a later
// run refuses a server presenting another one. Delete the file to trust a new server key.
void TrustOnFirstUse(engine::World& world, engine::realtime::PeerOptions& options) {
    options.TrustFirstKey = TrustsFirstKey(world.GetSettings());
    if (!options.TrustFirstKey || !options.ServerPublicKeyHex.empty()) return;
    auto path = engine::DataFolder::FilePath(world, NetManager::TrustedKeyFileName);
    if (!path) return;
    auto& log = world.GetLog();
    auto file = engine::ReadFileLimited(*path, 256);
    if (file.status == engine::FileReadResult::Status::Ok) {
        bool damaged = false;
        options.TrustedKeyHex = NetManager::TrustedKeyOfFile(file.bytes, &damaged);
        if (damaged) {
            log.Error("NetManager: the trusted game-server key in {} is damaged; delete it to trust the server's key anew",
                      path->string());
        }
    } else if (file.status != engine::FileReadResult::Status::Missing) {
        log.Error("NetManager: the trusted game-server key cannot be read: {}", file.error);
        options.TrustedKeyHex = "unreadable";
    }
    options.OnKeyTrusted = [&log, path = *path](const std::string& hex) {
        if (auto error = engine::WriteFileAtomically(path, hex + "\n")) {
            log.Error("NetManager: the trusted game-server key could not be kept: {}", *error);
        } else {
            log.Warning("NetManager: the game-server key is kept in {}; delete it to trust another", path.string());
        }
    };
}

}  // namespace

std::string NetManager::TrustedKeyOfFile(std::string_view bytes, bool* damaged) {
    std::string_view key = bytes;
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.remove_suffix(1);
    std::string text = key.empty() ? std::string("damaged") : std::string(key);
    *damaged = text.size() != 64;
    return text;
}

NetManager* NetManager::Initialize(engine::World& world, NetController* controller) {
    engine::World::Scope scope(world);
    engine::Entity* object = world.Find(ObjectName);
    if (object == nullptr) object = &world.CreateEntity(std::string(ObjectName));
    NetManager* manager = object->GetComponent<NetManager>();
    if (manager == nullptr) manager = &object->AddComponent<NetManager>();
    // Kept from the start: a scene switch in the frame it was made must not take the connection.
    world.DontDestroyOnLoad(*object);
    manager->EnsurePeer();
    if (manager->controller_ != nullptr && manager->controller_ != controller &&
        dynamic_cast<Disconnected*>(manager->state_.get()) == nullptr) {
        world.GetLog().Info("NetManager: a new game-server client takes over; the previous connection is closed");
        manager->Disconnect();
    }
    manager->controller_ = controller;
    return manager;
}

NetManager::NetManager() : state_(std::make_shared<Disconnected>(nullptr)) {}

NetManager::~NetManager() = default;

void NetManager::EnsurePeer() {
    if (peer_) return;
    engine::World& world = GetWorld();
    engine::realtime::PeerOptions options;
    options.ServerPublicKeyHex = world.GetSettings().Get(setting::GameServerPublicKey);
    TrustOnFirstUse(world, options);
    options.ConnectTimeout =
        MillisecondsSetting(world, setting::GameServerConnectTimeoutMs, options.ConnectTimeout);
    options.DisconnectTimeout =
        MillisecondsSetting(world, setting::GameServerSilenceTimeoutMs, options.DisconnectTimeout);
    if (options.PingInterval * 3 > options.DisconnectTimeout) options.PingInterval = options.DisconnectTimeout / 3;
    peer_ = std::make_unique<engine::realtime::Peer>(*this, std::move(options), &world.GetLog());
    state_ = std::make_shared<Disconnected>(peer_.get());
}

void NetManager::SetState(std::shared_ptr<NetworkState> state) {
    state_ = state ? std::move(state) : std::make_shared<Disconnected>(peer_.get());
}

void NetManager::Connect(const std::string& serverAddress, const std::string& applicationName) {
    Disconnect();
    EnsurePeer();
    SetState(std::make_shared<Connecting>(peer_.get()));
    if (!peer_->Connect(serverAddress, applicationName)) {
        auto& settings = GetWorld().GetSettings();
        if (serverAddress.empty()) {
            GetWorld().GetLog().Error("NetManager: no game-server address to connect to");
        } else if (!settings.IsSet(setting::GameServerPublicKey) &&
                   !TrustsFirstKey(settings)) {
            GetWorld().GetLog().Error("NetManager: set {} to the game server's public key ({} trusts the first key, "
                                      "for development only)",
                                      setting::GameServerPublicKey, setting::GameServerTrustFirstKey);
        }
        SetState(std::make_shared<Disconnected>(peer_.get()));
        if (controller_ != nullptr) controller_->OnDisconnect(StatusCode::ExceptionOnConnect);
    }
}

void NetManager::Disconnect() {
    SetState(std::make_shared<Disconnected>(peer_.get()));
    if (peer_) peer_->Disconnect();
}

void NetManager::SendOperation(const engine::realtime::OperationRequest& request, bool sendReliable,
                               std::uint8_t channelId, bool encrypt) {
    // Held while it runs: nothing in a send may replace the state, but keep it alive regardless.
    std::shared_ptr<NetworkState> state = state_;
    state->SendOperation(request, sendReliable, channelId, encrypt);
}

void NetManager::Awake() {
    EnsurePeer();
    GetWorld().DontDestroyOnLoad(GetEntity());
}

void NetManager::Update() {
    // A callback inside the pump replaces the state; the one running stays alive until it returns.
    std::shared_ptr<NetworkState> state = state_;
    state->OnUpdate();
}

void NetManager::OnApplicationQuit() { Disconnect(); }

void NetManager::OnDestroy() {
    if (peer_) peer_->Disconnect();
    state_ = std::make_shared<Disconnected>(nullptr);
    controller_ = nullptr;
}

void NetManager::DebugReturn(engine::realtime::DebugLevel level, const std::string& message) {
    if (controller_ != nullptr) controller_->OnDebugReturn(level, message);
}

void NetManager::OnOperationResponse(const engine::realtime::OperationResponse& response) {
    if (controller_ != nullptr) controller_->OnResponse(response);
}

void NetManager::OnEvent(const engine::realtime::EventData& eventData) {
    if (controller_ != nullptr) controller_->OnEvent(eventData);
}

void NetManager::OnStatusChanged(StatusCode status) {
    if (status == StatusCode::Connect) {
        if (peer_ && !peer_->EstablishEncryption()) {
            GetWorld().GetLog().Warning("NetManager: the encryption handshake could not be started");
        }
        return;
    }
    if (engine::realtime::IsDisconnectStatus(status)) {
        SetState(std::make_shared<Disconnected>(peer_.get()));
        if (controller_ != nullptr) controller_->OnDisconnect(status);
        return;
    }
    if (status == StatusCode::EncryptionEstablished) {
        SetState(std::make_shared<Connected>(peer_.get()));
        if (controller_ != nullptr) controller_->OnConnect();
        return;
    }
    if (controller_ != nullptr) controller_->OnStatusChanged(status);
}

}  // namespace Zentrik

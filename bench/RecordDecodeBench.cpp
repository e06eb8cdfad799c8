// Decode throughput of the record format on realistic payloads, beside memcpy of the same bytes and
// the same data through cereal's binary archive.

#include "model/records/RecordTypes.h"
#include "model/records/Serialization.h"

#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>

#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace Zentrik::Common::GameLogic {

// Cereal walks the same field tables.
template <typename Archive, ValueGroup G>
void serialize(Archive& ar, G& group) {
    // Expands the group's field table into one archive call with the members in table order.
    // Saving and loading both run this line, so the byte layout cannot differ between them. Cereal
    // finds a free serialize by argument-dependent lookup, so it must stay in a namespace
    // associated with the groups.
    std::apply([&](const auto&... f) { ar(group.*(f.Member)...); }, G::Fields());
}

}  // namespace Zentrik::Common::GameLogic

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;
using Bytes = std::vector<std::uint8_t>;

// Declared ahead because records hold lists and lists hold records: CerealList calls this by a
// name that must already be visible where the list template is defined.
template <typename Archive, typename R>
void CerealRecord(Archive& ar, R& record);

// Records are made as the decoder makes them (NewForDecode: pooled, transmitted strings absent), so
// the two decoders are compared, not two ways of making records.
template <typename Archive, typename R>
void CerealList(Archive& ar, ListRef<R>& list) {
    // The size matters only when saving; when loading, the size tag on the next line overwrites n
    // with the stored count.
    cereal::size_type n = list->size();
    ar(cereal::make_size_tag(n));
    if constexpr (Archive::is_loading::value) {
        // Loading replaces what the list held; without the clear, the decoded items would follow
        // the old ones.
        list->clear();
        list->reserve(n);
        for (cereal::size_type i = 0; i < n; ++i) {
            auto item = NewForDecode<R>();
            CerealRecord(ar, *item);
            list->push_back(std::move(item));
        }
    } else {
        // Nothing in the stream marks a missing item, so every pointer in a list being saved must
        // be non-null.
        for (auto& item : *list) CerealRecord(ar, *item);
    }
}

template <typename Archive, typename R>
void CerealRecord(Archive& ar, R& record) {
    // Id and name precede the parts in the stream, for nested records and list items as well.
    ar(record._id, record._name);
    std::apply(
        [&](const auto&... part) {
            // Picks the encoding of one part by its type at compile time. The fold below calls it
            // on the parts from left to right, so the order of Parts() is the order in the stream.
            auto one = [&](auto& value) {
                using V = std::remove_cvref_t<decltype(value)>;
                if constexpr (RecordListRef<V>) {
                    CerealList(ar, value);
                } else if constexpr (RecordRef<V>) {
                    // Loads in place through the pointer the record already holds, so a nested
                    // record must exist before its parent is filled.
                    CerealRecord(ar, *value);
                } else {
                    // What is neither a list nor a record goes to cereal itself, which reaches the
                    // field-table serialize above for value groups.
                    ar(value);
                }
            };
            (one(record.*(part.Member)), ...);
        },
        R::Parts());
}

// Lets an istream read straight from a byte vector without copying it. The buffer owns nothing, so
// the vector must outlive it and keep its storage. No refill is defined: a read past the last byte
// meets the end of the stream.
struct MemoryBuffer : std::streambuf {
    MemoryBuffer(const Bytes& bytes) {
        // setg takes non-const pointers; the cast is only for that, as the benchmarks just read
        // through the buffer.
        char* p = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
        setg(p, p, p + bytes.size());
    }
};

// Builds one user with the given numbers of cards, clan members and chests. Members are made by
// the same function with all three counts zero, so the recursion ends one level down. Player(1,
// 48, 10, 4) has clan members with ids 2 to 11.
Ptr<UserGameKV> Player(int id, int cards, int members, int chests) {
    auto user = std::make_shared<UserGameKV>();
    user->_id = id;
    user->_name = "player" + std::to_string(id);
    auto& b = user->Base;
    b.NickName = "Nickname " + std::to_string(id);
    b.Gems = 1250;
    b.Gold = 48'210;
    b.Level = 9;
    b.Exp = 1234;
    b.ArenaUnlock = 4;
    b.VictoryPoint = 1780;
    b.Country = "Viet Nam";
    b.IdFB = "100004512345678";
    b.Team = "Player";
    for (int c = 0; c < cards; ++c) {
        auto card = std::make_shared<UserRoleKV>();
        // Leaves each user a block of 100 card ids: user 1's 48 cards get 100 to 147. More than
        // 100 cards would run into the next user's block.
        card->_id = id * 100 + c;
        card->Base.UserId = id;
        // The first 40 cards take roles 1 to 40; from there the numbers jump, so cards 40 to 47
        // take roles 1040 to 1047.
        card->Base.RoleId = c < 40 ? c + 1 : 1000 + c;
        card->Base.Level = 1 + c % 9;
        card->Base.Exp = 37 * c;
        // The first nine cards fill slots 1 to 9 and the others get 0.
        card->Base.Slot = c < 9 ? c + 1 : 0;
        card->Attrib.TimeRequest = 3 + c % 5;
        card->Attrib.MaxHP = 600 + 17 * c;
        card->Attrib.MoveSpeed = 1.5f;
        card->Attrib.HitSpeed = 1.2f;
        card->Attrib.Range = 2.5f;
        card->Attrib.Count = 1;
        card->Attrib.Damage = 90 + c;
        card->Attrib.SpawnTime = 1;
        user->UserRoles->push_back(card);
    }
    user->clan->_id = 321;
    user->clan->Base.Name = "The Clan";
    user->clan->Base.Desc = "Friendly clan, donate daily";
    user->clan->Base.Location = "Viet Nam";
    user->clan->Base.CountMember = members;
    for (int m = 0; m < members; ++m) user->clan->MemberUsers->push_back(Player(id + 1 + m, 0, 0, 0));
    for (int c = 0; c < chests; ++c) {
        auto chest = std::make_shared<ChestItem>();
        chest->_id = c + 1;
        chest->Base.Type = 1 + c;
        chest->Base.Slot = c + 1;
        chest->Base.GoldValueMin = 20;
        chest->Base.GoldValueMax = 60;
        chest->Base.TimeOpen = "05/07/2026 10:15:00";
        user->ListChest->push_back(chest);
    }
    return user;
}

// Ids run on from 5000, while senders repeat every ten entries: entry 13 comes from user 103,
// "Member 3". The counter at the end of the content keeps the texts distinct.
ListRef<LogUser> Logs(int n) {
    auto logs = NewList<LogUser>();
    for (int i = 0; i < n; ++i) {
        auto log = std::make_shared<LogUser>();
        log->_id = 5000 + i;
        log->Base.idLog = 4;
        log->Base.idUser = 100 + i % 10;
        log->Base.nicksend = "Member " + std::to_string(i % 10);
        log->Base.content = "gg everyone, who wants a friendly battle? " + std::to_string(i);
        log->Base.dateTime = "05/07/2026 10:15:00";
        log->Base.clanName = "The Clan";
        log->Base.Tittle = "";
        logs->push_back(log);
    }
    return logs;
}

// Members are initialised in declaration order, so user and logs must stay ahead of the byte
// vectors encoded from them.
struct Payloads {
    Ptr<UserGameKV> user = Player(1, 48, 10, 4);
    ListRef<LogUser> logs = Logs(100);
    Bytes userRaw = Serialization::Save(user, false);
    Bytes userPacked = Serialization::Save(user, true);
    Bytes logsRaw = Serialization::SaveArray(logs, false);
    Bytes logsPacked = Serialization::SaveArray(logs, true);
    Bytes userCereal = CerealBytes([&](auto& ar) { CerealRecord(ar, *user); });
    Bytes logsCereal = CerealBytes([&](auto& ar) { CerealList(ar, logs); });

    template <typename F>
    static Bytes CerealBytes(F&& f) {
        std::ostringstream out;
        {
            // The inner scope destroys the archive before the stream's contents are taken.
            cereal::BinaryOutputArchive ar(out);
            f(ar);
        }
        std::string s = out.str();
        return Bytes(s.begin(), s.end());
    }
};

// Built on the first call and shared, unchanged, by every benchmark after it.
const Payloads& Data() {
    static const Payloads payloads;
    return payloads;
}

void Memcpy(benchmark::State& state, const Bytes& bytes) {
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler assume the copied bytes are read, so it cannot drop the memcpy as a
        // dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_SignIn_Memcpy(benchmark::State& state) { Memcpy(state, Data().userRaw); }
// The decoded result is a temporary that dies within the iteration, so releasing it is timed along
// with decoding.
void BM_SignIn_DecodeUnpacked(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Serialization::Load<UserGameKV>(Data().userRaw, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Data().userRaw.size()));
}
// The flag passed to Load must match the one the bytes were saved with.
void BM_SignIn_DecodePacked(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Serialization::Load<UserGameKV>(Data().userPacked, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Data().userRaw.size()));
}
void BM_SignIn_Cereal(benchmark::State& state) {
    for (auto _ : state) {
        // Buffer, stream and archive are made anew each time so that reading starts at the first
        // byte; their setup is part of the measured time.
        MemoryBuffer buffer(Data().userCereal);
        std::istream in(&buffer);
        cereal::BinaryInputArchive ar(in);
        auto user = NewForDecode<UserGameKV>();
        CerealRecord(ar, *user);
        benchmark::DoNotOptimize(user);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Data().userRaw.size()));
}

void BM_LogArray_Memcpy(benchmark::State& state) { Memcpy(state, Data().logsRaw); }
void BM_LogArray_DecodeUnpacked(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Serialization::LoadArray<LogUser>(Data().logsRaw, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Data().logsRaw.size()));
}
void BM_LogArray_DecodePacked(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Serialization::LoadArray<LogUser>(Data().logsPacked, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Data().logsRaw.size()));
}
void BM_LogArray_Cereal(benchmark::State& state) {
    for (auto _ : state) {
        MemoryBuffer buffer(Data().logsCereal);
        std::istream in(&buffer);
        cereal::BinaryInputArchive ar(in);
        // CerealList fills an existing list, so an empty one is made first, inside the timed loop.
        auto logs = NewList<LogUser>();
        CerealList(ar, logs);
        benchmark::DoNotOptimize(logs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Data().logsRaw.size()));
}

// What the object model itself costs, without any decoding: the same hundred records made as the
// decoder makes them and freed, every string of the same length as the decoded one (a floor for
// BM_LogArray_DecodeUnpacked).
void BM_LogArray_BuildOnly(benchmark::State& state) {
    const auto& source = *Data().logs;
    for (auto _ : state) {
        auto logs = NewList<LogUser>();
        logs->reserve(source.size());
        for (const auto& from : source) {
            auto log = NewForDecode<LogUser>();
            // Only the length is taken from the source, which must have a name present. The same
            // holds for the string fields below.
            log->_name.emplace(from->_name->size(), 'n');
            std::apply(
                [&](const auto&... f) {
                    // Gives each string field a filler of the source's length, so "Member 3"
                    // becomes eight x's. Fields of other types stay as NewForDecode left them.
                    auto one = [&](const auto& field) {
                        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Type, NullableString>) {
                            (log->Base.*(field.Member)).emplace((from->Base.*(field.Member))->size(), 'x');
                        }
                    };
                    (one(f), ...);
                },
                LogBase::Fields());
            logs->push_back(std::move(log));
        }
        benchmark::DoNotOptimize(logs);
    }
}

// Bytes processed is always the record format's unpacked size, so the figures compare directly.
BENCHMARK(BM_SignIn_Memcpy);
BENCHMARK(BM_SignIn_DecodeUnpacked);
BENCHMARK(BM_SignIn_DecodePacked);
BENCHMARK(BM_SignIn_Cereal);
BENCHMARK(BM_LogArray_Memcpy);
BENCHMARK(BM_LogArray_DecodeUnpacked);
BENCHMARK(BM_LogArray_DecodePacked);
BENCHMARK(BM_LogArray_Cereal);
BENCHMARK(BM_LogArray_BuildOnly);

}  // namespace


BENCHMARK_MAIN();

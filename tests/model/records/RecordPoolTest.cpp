#include "model/records/LogUser.h"
#include "model/records/RecordPool.h"
#include "model/records/Serialization.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;

// Records decoded on one thread are kept, handed to others and freed there, also after the decoding
// thread has ended; its cached blocks go back when it ends (LeakSanitizer checks this).
TEST(RecordPool, RecordsOutliveTheirThreadAndAreFreedElsewhere) {
    auto logs = NewList<LogUser>();
    for (int i = 0; i < 50; ++i) {
        auto log = NewShared<LogUser>();
        log->_id = i;
        log->Base.content = "a message long enough to live on the heap " + std::to_string(i);
        logs->push_back(log);
    }
    auto bytes = Serialization::SaveArray(logs, false);

    ListRef<LogUser> decoded;
    std::thread decoder([&] {
        for (int round = 0; round < 3; ++round) decoded = Serialization::LoadArray<LogUser>(bytes, false);
    });
    decoder.join();
    ASSERT_EQ(decoded->size(), 50u);

    std::vector<std::thread> freers;
    for (int t = 0; t < 2; ++t) {
        std::vector<Ptr<LogUser>> share(decoded->begin() + t * 25, decoded->begin() + (t + 1) * 25);
        freers.emplace_back([share = std::move(share)]() mutable {
            EXPECT_EQ(share.front()->Base.content.value().rfind("a message", 0), 0u);
            share.clear();
            // Freed blocks are reused by this thread's next records.
            auto again = Serialization::LoadArray<LogUser>(Serialization::SaveArray(NewList<LogUser>(), false), false);
            EXPECT_EQ(again, nullptr);
            auto one = NewShared<LogUser>();
            one->_id = 7;
            EXPECT_EQ(one->_id, 7);
        });
    }
    decoded.reset();
    for (auto& t : freers) t.join();
    EXPECT_EQ(logs->at(49)->_id, 49);
}

}  // namespace

/*
 * One overloaded call operator picks the rule by field type and calls itself through groups,
 * records and lists, with a shared counter supplying the next value.
 */
#pragma once

// Test helper: fills every transmitted field of a record with distinct, non-default values.

#include "model/records/RecordTypes.h"

#include <string>

namespace testing_records {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;

struct Filler {
    int next = 1;
    int depth = 0;
    int maxDepth = 2;

    void operator()(bool& v) { v = true; }
    // Starts at -993 and cannot reach 0, because 1000 is not a multiple of 7.
    void operator()(std::int32_t& v) { v = next++ * 7 - 1000; }
    // The shift pushes the counter above bit 32, so a value cut to 32 bits would show.
    void operator()(std::int64_t& v) { v = (std::int64_t{next++} << 36) + 3; }
    void operator()(float& v) { v = static_cast<float>(next++) + 0.1f; }
    // Ends in a two-byte UTF-8 character, so strings are not plain ASCII.
    void operator()(NullableString& v) { v = "s" + std::to_string(next++) + "\xC3\xA9"; }

    template <typename G>
        requires ValueGroup<G>
    void operator()(G& group) {
        std::apply([&](const auto&... f) { ((*this)(group.*(f.Member)), ...); }, G::Fields());
    }
    template <typename R>
        requires std::derived_from<R, GameObj>
    void operator()(Ptr<R>& record) {
        if (!record) record = std::make_shared<R>();
        (*this)(record->_id);
        (*this)(record->_name);
        ++depth;
        std::apply([&](const auto&... p) { ((*this)((*record).*(p.Member)), ...); }, R::Parts());
        --depth;
    }
    template <typename R>
    void operator()(ListRef<R>& list) {
        if (!list) list = NewList<R>();
        list->clear();
        // This ends the recursion of records that contain each other. With a limit of 2, lists of
        // the outermost record get items, but lists inside those items, or inside a directly held
        // record, stay empty.
        if (depth >= maxDepth) return;
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_shared<R>();
            (*this)(item);
            list->push_back(item);
        }
    }
};

template <typename R>
Ptr<R> Filled(int maxDepth = 2) {
    auto record = std::make_shared<R>();
    Filler filler;
    filler.maxDepth = maxDepth;
    filler(record);
    return record;
}

}  // namespace testing_records

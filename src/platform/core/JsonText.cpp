#include "platform/core/JsonText.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the document value by value as the parser reads it, one level of the stack per open
// array or object. It refuses to open a level past the cap, which ends the read at once; nothing
// it does looks back over what it has built, so the read takes time in step with the text.
class DocumentBuilder {
public:
    DocumentBuilder(Json& root, std::size_t maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool TooDeep() const { return tooDeep_; }

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(std::move(value)); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        member_ = &(*open_.back())[std::move(name)];
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool Open(Json::value_t type) {
        if (open_.size() >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Place(Json(type)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    template <typename Value>
    bool Put(Value&& value) {
        Place(Json(std::forward<Value>(value)));
        return true;
    }

    // Where the next value goes: the whole document, the next item of the open array, or the
    // member whose key came last.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    Json& root_;
    std::size_t maxDepth_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    bool tooDeep_ = false;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error, std::size_t maxDepth) {
    Json doc;
    DocumentBuilder builder(doc, maxDepth);
    const bool read = Json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.TooDeep()) {
        if (error != nullptr) *error = "nested more than " + std::to_string(maxDepth) + " levels deep";
        return Json(Json::value_t::discarded);
    }
    if (!read) {
        if (error != nullptr) *error = "not valid JSON";
        return Json(Json::value_t::discarded);
    }
    return doc;
}

}  // namespace engine

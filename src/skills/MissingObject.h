#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A shot, effect or skill step that meets a missing object (no live target, an unset template, a
// missing child) ends there: what it made before stays, nothing after it is done. The step throws
// this; the frame's handler logs it and goes on with the next component.
class MissingObject : public std::runtime_error {
public:
    explicit MissingObject(std::string_view what) : std::runtime_error(std::string(what)) {}
};

// The object, or MissingObject naming what was wanted.
template <typename T>
T& Require(T* object, std::string_view what) {
    if (object == nullptr) throw MissingObject(what);
    return *object;
}

#pragma once

#include "platform/core/Component.h"

class LoginTexts : public engine::Component {
public:
    LoginTexts() = default;
    LoginTexts(const LoginTexts&) = default;
};

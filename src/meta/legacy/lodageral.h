#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// The older offline flow's first-run screen: seeds the starter card marks, deck and values in the
// device's preferences, sets the tutorial flags, and leads to "menu" once the tutorial is done.
class lodageral : public engine::Component {
public:
    lodageral() = default;
    lodageral(const lodageral&) = default;

    void Start() override;
    void Update() override;

    // Set A (while "tutor2" is 1) and set B (while "tutor" is 1).
    static void WriteSetA();
    static void WriteSetB();

private:
    engine::Sequence SetFlags();
    engine::Sequence Route();
    int tutor_ = 0;
    int tutor2_ = 0;
};

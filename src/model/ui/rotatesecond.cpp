#include "model/ui/rotatesecond.h"

#include "platform/core/World.h"

#include <glm/vec3.hpp>

void rotatesecond::Start() { GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), 45.0f); }

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Entity;
class World;

// Object templates by resource path ("Heroes/p1_hero12", "Bullet/...", "msgbox"). A builder makes
// the template's object (named after the last part of the path) with its children, components and
// values; the World keeps that object dormant (it never wakes or updates, and no search finds it)
// and World::Instantiate copies it.
class Templates {
public:
    using Builder = std::function<void(Entity& root)>;

    explicit Templates(World& world) : world_(&world) {}
    ~Templates();

    // Registering a path again replaces the builder (and drops the object built before).
    void Register(std::string path, Builder builder);
    bool Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }
    // The template object, built on first use; null (and a warning) for an unknown path.
    Entity* Load(std::string_view path);
    // Drops the built objects that no handle outside the World's own reaches (not the object, its
    // children nor their components), at the end of the frame; a later Load builds them again.
    // Returns how many go.
    int ReleaseUnused();

private:
    World* world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, Entity*, std::less<>> built_;
};

}  // namespace engine

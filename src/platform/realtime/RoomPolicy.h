#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace engine::realtime {

// What a World's room layer carries beyond each call's own rule, for every room it joins: whether
// its catalogue of calls is closed, and which templates only the master client creates.
struct RoomPolicy {
    // Once closed, a call whose method has no rule is dropped (and logged) like one that breaks
    // its rule: the components of a view then run only the calls of the catalogue, never any other
    // method they happen to have.
    bool CallsClosed = false;
    // Templates under these folders ("Heroes/") only the master client creates: a creation of one
    // from anyone else is refused on every client at its place in the room's order, so the object
    // exists nowhere, and whatever its sender later sends for that view is dropped unlogged.
    std::vector<std::string> MasterOnlyFolders;

    static RoomPolicy& Of(World& world);
    void AddMasterOnlyFolder(std::string folder);
    bool MasterOnly(std::string_view path) const;
};

// State streams per second as the setting RoomSendRate gives them (a number above 0), else 10.
float ConfiguredSendRate(World& world);
// The setting's text as a rate above 0; false when it is none.
bool ParseSendRate(std::string_view text, float& rate);

}  // namespace engine::realtime

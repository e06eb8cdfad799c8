#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// `game-client record TYPE FILE` prints a game-server payload as JSON; `record --write TYPE
// JSON-FILE OUT` makes a payload from JSON. TYPE is a record's class name (UserGameKV, Clan, ...,
// GameObjList). Payloads are packed unless `unpacked`; `array` is the counted array form.
struct RecordOptions {
    bool write = false;
    bool unpacked = false;
    bool array = false;
    std::string type;
    std::vector<std::string> files;
};

// Returns the exit status: 0 done, 1 a malformed payload or JSON (error on err), 2 bad usage.
int RunRecordCommand(const RecordOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

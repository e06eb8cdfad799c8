/*
 * Drives the two text lookups through one table of cases and compares the shown text and the
 * warnings logged. Rows without a client state come first, because the state is made on demand by
 * the first row that needs it and then stays for the later rows. Each row clears the captured log
 * before its single lookup.
 */
#include "model/state/ClientStateFixture.h"

#include "model/state/TextTable.h"

#include <algorithm>

namespace {

class TextTableTest : public ClientStateTest {
protected:
    // Counts only warnings since the last clear of lines_, so a stray extra warning fails a case
    // even when the expected one is there.
    long Warnings() const {
        return std::count_if(lines_.begin(), lines_.end(),
                             [](const Line& line) { return line.level == engine::LogLevel::Warning; });
    }
};

// Both lookups show the same texts; they differ only in what they log, and each keeps its own line.
TEST_F(TextTableTest, BothLookupsShowTheSameTextsAndEachLogsItsOwnWay) {
    struct Case {
        bool state;
        bool logged;  // TextLogged, else Text
        const char* id;
        const char* shown;
        const char* warning;  // the one warning expected; empty for none
    };
    const Case cases[] = {
        {false, false, "AverageElixir", "AverageElixir", ""},
        {false, true, "AverageElixir", "AverageElixir", "text 'AverageElixir' is not in the text table"},
        {true, false, "AverageElixir", "Average Elixir", ""},
        {true, true, "AverageElixir", "Average Elixir", ""},
        {true, false, "NoSuchId", "NoSuchId", "TranslateText: no text 'NoSuchId' in the text table"},
        {true, true, "NoSuchId", "NoSuchId", "text 'NoSuchId' is not in the text table"},
    };
    for (const Case& c : cases) {
        if (c.state && DataManager::Instance() == nullptr) MakeDataManager();
        // Cleared after the state is made, so that nothing logged by that setup is counted against
        // the lookup.
        lines_.clear();
        std::string shown = c.logged ? text_table::TextLogged(*world_, c.id) : text_table::Text(c.id);
        SCOPED_TRACE(std::string(c.id) + (c.state ? " with" : " without") + " a client state" +
                     (c.logged ? ", logged" : ""));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Warnings(), *c.warning != '\0' ? 1 : 0);
        if (*c.warning != '\0') {
            EXPECT_TRUE(Logged(c.warning, engine::LogLevel::Warning));
        }
    }
}

}  // namespace

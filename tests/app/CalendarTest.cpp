#include "app/Calendar.h"
#include "app/Runner.h"

#include "support/BattleEntryFixture.h"
#include "support/TempFolder.h"

#include "meta/hub/MenuDates.h"
#include "meta/shop/LuckyWheel.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The process's time zone for one test: a POSIX rule, so no zone database is needed.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* rule) {
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

std::string LocalDateOfMachine() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

constexpr std::int64_t kTicksPerMinute = 60 * engine::WallClock::TicksPerSecond;

}  // namespace

// The runner's World starts on the machine's date in its zone; the developer setting pins the
// moment (UTC unless it names a zone) and a malformed one is refused with the machine's date kept.
TEST(Calendar, TheRunnerStartsOnTheMachinesDateUnlessASettingPinsIt) {
    ZoneForTest zone("<+07>-7");
    TempFolder folder;
    struct Case {
        std::string Pin;
        std::string Shown;  // empty: the machine's date
        bool Refused;
    };
    const Case cases[] = {
        {"", "", false},
        {"2026-03-01 20:00:00", "calendar: 2026-03-02 03:00:00 local, UTC+07:00", false},
        {"2026-03-01T20:00:00+01:00", "calendar: 2026-03-02 02:00:00 local, UTC+07:00", false},
        {"the first of March", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pin);
        std::vector<std::string> args{"game-client", "--frames", "1", "--fast", "--set", "DataFolder=" + folder.Path().string()};
        if (!c.Pin.empty()) args.insert(args.end(), {"--set", "CalendarStart=" + c.Pin});
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        char* envp[] = {nullptr};
        std::ostringstream out, err;
        const std::string today = LocalDateOfMachine();
        EXPECT_EQ(app::RunClient(static_cast<int>(argv.size()), argv.data(), envp, out, err), 0) << err.str();
        const std::string log = out.str();
        const std::string shown = c.Shown.empty() ? "calendar: " + today : c.Shown;
        EXPECT_NE(log.find("info: " + shown), std::string::npos) << log;
        EXPECT_NE(log.find("UTC+07:00"), std::string::npos) << log;
        EXPECT_EQ(log.find("error: setting \"CalendarStart\"") != std::string::npos, c.Refused) << log;
    }
}

// Launches of the menu, each with the calendar the runner sets.
class CalendarLaunch : public battle_test::BattleEntryTest {
protected:
    void Launch(std::optional<app::MachineTime> now = std::nullopt) {
        if (now) app::SetCalendar(h.World(0), *now);
        else app::SetCalendarFromMachine(h.World(0));
        On(0, [&] { h.World(0).GetScenes().LoadScene(menuscenes::MenuScene); });
        StepFor(gerenciar_menu1::kFirstPageDelaySeconds + 0.1f);
    }
    LuckyWheel& ShowWheel() {
        Hub(0).contentShop->Find("LuckyWheelBtn")->GetComponent<engine::ui::Button>()->Press();
        StepFor(0.04f);
        engine::World::Scope scope(h.World(0));
        return *LuckyWheel::instance();
    }
};

// The hub's clock reads the minutes and seconds of what is left, so the stored time is an hour and
// some minutes past.
TEST_F(CalendarLaunch, AFreeChestStoredForAnHourAgoIsReadyAtTheNextLaunch) {
    AddClient();
    const app::MachineTime machine = app::ReadMachineTime();
    const engine::DateTime localNow(machine.UtcTicks + machine.ZoneOffsetMinutes * kTicksPerMinute);
    On(0, [&] { MenuDates::Store("TimeFreeChest", localNow.AddMinutes(-65)); });
    Launch();
    EXPECT_TRUE(Hub(0).chestfreeliberado->ActiveSelf());
}

// UTC+7: 23:30 and 00:30 local are one UTC day but two days of the player's.
TEST_F(CalendarLaunch, TheDailyVideoSpinsComeBackOnTheNextLocalDayBetweenLaunches) {
    AddClient();
    constexpr int kZone = 7 * 60;
    const std::int64_t mayFirstUtc = engine::DateTime(2026, 5, 1).Ticks();
    auto at = [&](int utcHour, int utcMinute) {
        return app::MachineTime{mayFirstUtc + (utcHour * 60 + utcMinute) * kTicksPerMinute, kZone};
    };
    Launch(at(16, 30));
    LuckyWheel& wheel = ShowWheel();
    On(0, [&] {
        for (int n = 0; n < 3; ++n) wheel.startWatch();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("spinCount"), 3);
    });
    struct Case {
        app::MachineTime When;
        std::string Left;
    };
    const Case cases[] = {
        {at(16, 50), "Free x0"},  // 23:50 local, the same day
        {at(17, 30), "Free x3"},  // 00:30 local, the next day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Left);
        Launch(c.When);
        EXPECT_EQ(ShowWheel().freeAdsTx->Text(), c.Left);
    }
}

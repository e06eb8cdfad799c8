/*
 * Draws the battle as it stands, seen from above, into a pixel buffer in memory and saves that as
 * a PNG. WriteBattlePicture reads positions, teams and health from the world and paints from back
 * to front: ground, river, bridges, towers, units, shots, caption. Nothing is blended, so whatever
 * is painted later covers what lies under it, and the order of the steps matters. Canvas turns
 * field units into pixels and clips at the edges, and WritePng hands its finished rows to libpng.
 */
#include "app/BattlePicture.h"

#include "battle/units/AICard.h"
#include "battle/units/CharacterStats.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "skills/projectiles/Bullet.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace app {

namespace {

struct Colour {
    std::uint8_t R, G, B;
};

constexpr Colour kGrass{86, 160, 72}, kRiver{60, 120, 200}, kBridge{150, 110, 70}, kBlue{40, 90, 230},
    kRed{220, 50, 50}, kFallen{110, 110, 110}, kBand{20, 20, 20}, kText{240, 240, 240}, kHealth{90, 230, 90},
    kHealthBack{40, 40, 40}, kKing{250, 200, 40}, kShot{255, 255, 160};

// The field spans x -10 .. 10 and z -17 .. 17; the picture looks down on it with "Player" at the
// bottom.
constexpr float kHalfWidth = 10.0f, kHalfLength = 17.0f, kScale = 16.0f;
constexpr int kBandHeight = 28;
// 2 * 10 * 16 gives 320 pixels across; the height is 2 * 17 * 16 = 544 pixels of field plus the 28
// of the caption band, 572 in all.
constexpr int kWidth = static_cast<int>(2 * kHalfWidth * kScale);
constexpr int kHeight = static_cast<int>(2 * kHalfLength * kScale) + kBandHeight;

// Five by seven dots for the caption's characters, a row a byte from the top, high bit left.
struct Glyph {
    char Char;
    std::array<std::uint8_t, 7> Rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', {0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70}}, {'1', {0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70}},
    {'2', {0x70, 0x88, 0x08, 0x10, 0x20, 0x40, 0xF8}}, {'3', {0xF8, 0x10, 0x20, 0x10, 0x08, 0x88, 0x70}},
    {'4', {0x10, 0x30, 0x50, 0x90, 0xF8, 0x10, 0x10}}, {'5', {0xF8, 0x80, 0xF0, 0x08, 0x08, 0x88, 0x70}},
    {'6', {0x30, 0x40, 0x80, 0xF0, 0x88, 0x88, 0x70}}, {'7', {0xF8, 0x08, 0x10, 0x20, 0x40, 0x40, 0x40}},
    {'8', {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x70}}, {'9', {0x70, 0x88, 0x88, 0x78, 0x08, 0x10, 0x60}},
    {':', {0x00, 0x60, 0x60, 0x00, 0x60, 0x60, 0x00}}, {'-', {0x00, 0x00, 0x00, 0xF8, 0x00, 0x00, 0x00}},
};

// An RGB picture of three bytes a pixel, row after row from the top with no padding. WritePng
// computes its row pointers from this layout, so the two must change together.
class Canvas {
public:
    Canvas() : pixels_(static_cast<std::size_t>(kWidth * kHeight) * 3) {}

    void Put(int x, int y, Colour c) {
        // Callers pass shapes that hang over the edge. Without this test an x of -1 would colour
        // the last pixel of the row above, and a y outside the picture would write beyond the
        // buffer.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        auto* p = &pixels_[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3];
        p[0] = c.R, p[1] = c.G, p[2] = c.B;
    }
    // The right and bottom edges are exclusive, so neighbouring boxes share no pixels and a box of
    // no width paints nothing. The range is clamped before the loops, which keeps a box far
    // outside the picture from costing time.
    void Fill(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) Put(x, y, c);
        }
    }
    // The field point (x, z) in pixels.
    static int Px(float x) { return static_cast<int>(std::lround((x + kHalfWidth) * kScale)); }
    // Pixel rows count downwards while z grows upwards, hence the subtraction: z = 17 falls on row
    // 28, just below the band, and z = -17 on 572, one past the last row.
    static int Py(float z) { return kBandHeight + static_cast<int>(std::lround((kHalfLength - z) * kScale)); }
    // An axis-aligned box of the field, centre and size in field units.
    void Box(float cx, float cz, float sx, float sz, Colour c) {
        // The larger z gives the smaller row, so it goes in as the top. The river, 2 units long
        // around z = 0, fills rows 284 up to but not including 316.
        Fill(Px(cx - sx / 2), Py(cz + sz / 2), Px(cx + sx / 2), Py(cz - sz / 2), c);
    }
    void Disc(float cx, float cz, float radius, Colour c) {
        // At least 2 pixels, so that a tiny radius still shows as a dot.
        const float r = std::max(radius * kScale, 2.0f);
        const int x0 = Px(cx), y0 = Py(cz), n = static_cast<int>(std::ceil(r));
        for (int dy = -n; dy <= n; ++dy) {
            for (int dx = -n; dx <= n; ++dx) {
                if (static_cast<float>(dx * dx + dy * dy) <= r * r) Put(x0 + dx, y0 + dy, c);
            }
        }
    }
    // A ring of `width` pixels just outside a disc of `radius` field units.
    void Ring(float cx, float cz, float radius, int width, Colour c) {
        // The inner radius has the same 2-pixel floor as Disc, and the test below is strict where
        // Disc's is not. The ring therefore starts right where the disc ends, with no gap and no
        // overlap.
        const float inner = std::max(radius * kScale, 2.0f), outer = inner + static_cast<float>(width);
        const int x0 = Px(cx), y0 = Py(cz), n = static_cast<int>(std::ceil(outer));
        for (int dy = -n; dy <= n; ++dy) {
            for (int dx = -n; dx <= n; ++dx) {
                const auto d = static_cast<float>(dx * dx + dy * dy);
                if (d > inner * inner && d <= outer * outer) Put(x0 + dx, y0 + dy, c);
            }
        }
    }
    // A health bar `width` pixels wide, 3 high, its top left at (x, y).
    void Bar(int x, int y, int width, float share, Colour c) {
        Fill(x, y, x + width, y + 3, kHealthBack);
        // The share must already lie in 0 .. 1, as HealthShare returns it; a larger one would run
        // past the background. A 16-pixel bar at 0.5 gets 8 pixels of colour.
        Fill(x, y, x + static_cast<int>(std::lround(share * static_cast<float>(width))), y + 3, c);
    }
    void Text(int x, int y, const std::string& text, int dot, Colour c) {
        for (char ch : text) {
            for (const Glyph& g : kGlyphs) {
                if (g.Char != ch) continue;
                for (int row = 0; row < 7; ++row) {
                    for (int col = 0; col < 5; ++col) {
                        // Column 0 is bit 0x80. The top row of '1', 0x20, lights only column 2,
                        // the middle of the five.
                        if ((g.Rows[static_cast<std::size_t>(row)] & (0x80 >> col)) != 0) {
                            Fill(x + col * dot, y + row * dot, x + (col + 1) * dot, y + (row + 1) * dot, c);
                        }
                    }
                }
            }
            // Five columns and one empty one. A character without a glyph still advances, so it
            // leaves a blank of the same width.
            x += 6 * dot;
        }
    }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

// Lets unique_ptr close the file on every way out of WritePng; it is not called for the null of a
// failed open.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Returns false with a reason in `error`, which may be null, when the file cannot be opened or
// libpng fails.
bool WritePng(const std::filesystem::path& path, const Canvas& canvas, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        if (error != nullptr) *error = "cannot open the file";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Reached with `png` null or with only `info` missing; libpng accepts a null `png` here.
        png_destroy_write_struct(&png, nullptr);
        if (error != nullptr) *error = "libpng could not start";
        return false;
    }
    // libpng wants a pointer to each row. These point into the canvas's own buffer, so nothing is
    // copied, and the vector is made before the setjmp so that a jump back does not skip its
    // destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(kHeight));
    for (int y = 0; y < kHeight; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(canvas.Pixels().data() + static_cast<std::size_t>(y) * kWidth * 3);
    }
    // libpng reports its failures by a long jump back here; nothing with a destructor is made
    // between this point and the end of the writing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error != nullptr) *error = "libpng could not write the picture";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

float HealthShare(const CharacterStats& stats) {
    // Avoids a division by zero; the clamp then turns health above the maximum into a full bar and
    // negative health into an empty one.
    if (stats.MaxHP <= 0) return 0.0f;
    return std::clamp(static_cast<float>(stats.HP) / static_cast<float>(stats.MaxHP), 0.0f, 1.0f);
}

}  // namespace

bool WriteBattlePicture(engine::World& world, const std::filesystem::path& path, const std::string& caption,
                        std::string* error) {
    Canvas canvas;
    canvas.Fill(0, 0, kWidth, kHeight, kGrass);
    canvas.Fill(0, 0, kWidth, kBandHeight, kBand);
    canvas.Box(0.0f, 0.0f, 2 * kHalfWidth, 2.0f, kRiver);
    // Painted after the river, and 3 units long against its 2, so each bridge reaches half a unit
    // onto both banks. One that is not found is left out.
    for (const char* bridge : {"Bridge1", "Bridge2"}) {
        if (engine::Entity* e = world.Find(bridge)) {
            const glm::vec3 p = e->GetTransform().Position();
            canvas.Box(p.x, p.z, 2.0f, 3.0f, kBridge);
        }
    }
    // Towers: their boxes, and over each a bar of its health: a side tower's own unit, the king
    // tower's hero for a king tower.
    struct Tower {
        const char* Name;
        const char* Team;
        bool King;
    };
    const Tower towers[] = {{"PlayerLeft", "Player", false}, {"PlayerRight", "Player", false},
                            {"PlayerMain", "Player", true},  {"enemyLeft", "Enemy", false},
                            {"enemyRight", "Enemy", false},  {"enemyMain", "Enemy", true}};
    for (const Tower& t : towers) {
        engine::Entity* tower = world.Find(t.Name);
        if (tower == nullptr) continue;
        const glm::vec3 p = tower->GetTransform().Position();
        const CharacterStats* stats = nullptr;
        if (t.King) {
            // The hero is looked up among all units by its flag and team, not below the tower's
            // entity. If none is found, `stats` stays null and the bar is empty, but the tower
            // keeps its team colour.
            for (auto* unit : world.FindComponents<CharacterStats>()) {
                auto* ai = unit->GetComponent<AICard>();
                if (ai != nullptr && ai->isHeroesTower && unit->MyTeam == t.Team) stats = unit;
            }
        } else {
            stats = tower->GetComponentInChildren<CharacterStats>();
        }
        engine::Entity* fallen = tower->Find("torre_destruida");
        // Either sign is enough: the ruin being shown, or the unit's health at zero or below.
        const bool down = (fallen != nullptr && fallen->ActiveInHierarchy()) || (stats != nullptr && stats->HP <= 0);
        canvas.Box(p.x, p.z, 3.0f, 3.0f, down ? kFallen : t.Team[0] == 'P' ? kBlue : kRed);
        const float share = down || stats == nullptr ? 0.0f : HealthShare(*stats);
        // The bar spans the tower's 3 units, 48 pixels, and starts 6 pixels above the box. Being 4
        // high, it leaves a gap of 2.
        const int x0 = Canvas::Px(p.x - 1.5f), x1 = Canvas::Px(p.x + 1.5f), y = Canvas::Py(p.z + 1.5f) - 6;
        canvas.Fill(x0, y, x1, y + 4, kHealthBack);
        canvas.Fill(x0, y, x0 + static_cast<int>(std::lround(share * static_cast<float>(x1 - x0))), y + 4, kHealth);
    }
    // Units, towers' own units left out: each with its health over it and its card number beside
    // it; a king-tower hero ringed in gold, apart from the tower it guards.
    for (auto* stats : world.FindComponents<CharacterStats>()) {
        auto* ai = stats->GetComponent<AICard>();
        if (ai == nullptr || ai->isTower || ai->isDrag || !stats->GetEntity().ActiveInHierarchy()) continue;
        auto* collider = stats->GetComponent<engine::SphereCollider>();
        const glm::vec3 p = stats->GetTransform().Position();
        const float radius = collider != nullptr ? collider->Radius : 0.5f;
        canvas.Disc(p.x, p.z, radius, stats->MyTeam == "Enemy" ? kRed : kBlue);
        if (ai->isHeroesTower) canvas.Ring(p.x, p.z, radius, 2, kKing);
        // Disc's radius in pixels, floor included, so bar and number clear the circle. A radius of
        // 0.5 gives 8: the bar starts 14 rows above the centre and the number 10 columns to its
        // right.
        const int r = static_cast<int>(std::ceil(std::max(radius * kScale, 2.0f)));
        const int x = Canvas::Px(p.x), y = Canvas::Py(p.z);
        canvas.Bar(x - 8, y - r - 6, 16, HealthShare(*stats), kHealth);
        // Seven rows starting 3 above the centre put the number level with the middle of the unit.
        canvas.Text(x + r + 2, y - 3, std::to_string(stats->IDHero), 1, kText);
    }
    // Shots in flight.
    auto shot = [&](const engine::Component& bullet) {
        if (!bullet.GetEntity().ActiveInHierarchy()) return;
        const glm::vec3 p = bullet.GetTransform().Position();
        canvas.Disc(p.x, p.z, 0.15f, kShot);
    };
    for (auto* bullet : world.FindComponents<Bullet>()) shot(*bullet);
    for (auto* bullet : world.FindComponents<Bullet1>()) shot(*bullet);
    // Last, so no unit near the top edge covers it. At 3 pixels a dot the text is 21 high and fits
    // the band from row 4; each character takes 18 columns, so 17 fit, and more are cut off at the
    // right edge.
    canvas.Text(8, 4, caption, 3, kText);
    return WritePng(path, canvas, error);
}

}  // namespace app

// The looks a game registers with the interface: a name or a family of names drawn by the
// game's function, and every other name drawn as the interface always drew it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_look_registry.h"
#include "platform/ui/ui_snapshot.h"
#include "support/engine_fixture.h"

using namespace rh;

namespace {

constexpr Color kMarked{0.1f, 0.2f, 0.3f, 1};
constexpr Color kImage{0.8f, 0.6f, 0.4f, 1};

class SpriteLookRegistryTest : public test::EngineFixture {
protected:
    // One full-canvas image showing `sprite`; the items it drew.
    std::vector<UiDraw> draw(const std::string& sprite) {
        loadScene([&](Scene& s) {
            GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            GameObject& o = s.createObject("Sprite", &canvas);
            auto& rt = o.addComponent<RectTransform>();
            rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
            rt.sizeDelta = {200, 100};
            auto& image = o.addComponent<Image>();
            image.sprite = sprite;
            image.color = kImage;
        });
        RenderSnapshot snap;
        snap.screenWidth = 1280;
        snap.screenHeight = 720;
        extractInterface(engine, snap);
        return snap.ui;
    }
    // The game's side: a name, and a family that only knows digits and keeps what it was given.
    void registerLooks() {
        SpriteLookRegistry& looks = SpriteLookRegistry::of(engine);
        looks.add("badge_test", [](ui_look::Context& ctx, Rect r, Color c, std::string_view) {
            ctx.quad(r, kMarked.withAlpha(c.a), 0);
            return true;
        });
        looks.addFamily("card_", [this](ui_look::Context& ctx, Rect r, Color, std::string_view rest) {
            if (rest.empty() || rest.find_first_not_of("0123456789") != std::string_view::npos) return false;
            given.emplace_back(rest);
            ctx.quad(r, kMarked, 0);
            return true;
        });
    }
    std::vector<std::string> given;
};

// How the interface draws a name no look claims: one rounded rectangle in the image's colour.
bool isPlainRectangle(const std::vector<UiDraw>& items) {
    return items.size() == 1 && items[0].color == kImage && items[0].cornerRadius > 0;
}

TEST_F(SpriteLookRegistryTest, RegisteredNamesAndFamiliesDrawTheGamesLooksAndNothingElse) {
    registerLooks();
    struct Case {
        const char* sprite;
        bool game;  // drawn by the game's look
    } cases[] = {
        {"badge_test", true},   {"card_12", true},  {"card_x", false}, {"card_", false},
        {"badge_tes", false},   {"mystery", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const std::vector<UiDraw> items = draw(c.sprite);
        if (c.game) {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].color, kMarked);
            EXPECT_EQ(items[0].rect.width, 200);  // the element's rect in screen pixels
        } else {
            EXPECT_TRUE(isPlainRectangle(items));
        }
    }
    EXPECT_EQ(given, std::vector<std::string>{"12"});
    // A built-in look stays the interface's even where a family's prefix would take it.
    SpriteLookRegistry::of(engine).addFamily("pan", [](ui_look::Context&, Rect, Color, std::string_view) {
        ADD_FAILURE() << "the family drew a built-in name";
        return true;
    });
    EXPECT_FALSE(isPlainRectangle(draw("panel")));
}

TEST_F(SpriteLookRegistryTest, WithoutARegistrationTheGamesNamesAreUnknown) {
    EXPECT_TRUE(isPlainRectangle(draw("badge_test")));
    EXPECT_EQ(engine.service<SpriteLookRegistry>(), nullptr);
    registerLooks();
    const SpriteLookRegistry& looks = SpriteLookRegistry::of(engine);
    EXPECT_TRUE(looks.has("badge_test"));
    EXPECT_TRUE(looks.has("card_anything"));  // the prefix is what is registered
    EXPECT_FALSE(looks.has("badge_"));
}

TEST_F(SpriteLookRegistryTest, ALaterLookForTheSameNameOrPrefixReplacesTheEarlier) {
    registerLooks();
    SpriteLookRegistry& looks = SpriteLookRegistry::of(engine);
    const Color other{0.9f, 0.1f, 0.1f, 1};
    auto paint = [other](ui_look::Context& ctx, Rect r, Color, std::string_view) {
        ctx.quad(r, other, 0);
        return true;
    };
    looks.add("badge_test", paint);
    looks.addFamily("card_", paint);
    for (const char* sprite : {"badge_test", "card_x"}) {
        SCOPED_TRACE(sprite);
        const std::vector<UiDraw> items = draw(sprite);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].color, other);
    }
    EXPECT_TRUE(given.empty());
}

}  // namespace

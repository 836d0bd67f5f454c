// The interface part of the render snapshot: canvas order, hierarchy order, rects in screen
// pixels, fades, button and slider looks, texts, and a warm extraction that allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_assets.h"
#include "platform/render/render_world.h"
#include "platform/ui/bound_offset.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_snapshot.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

// Both anchors are set to one point, so sizeDelta is the element's own size and pos is the offset
// of its centre from that point. With anchor {1, 0} and pos {-60, 60} the centre lies 60 canvas
// pixels left of and 60 above the parent's bottom-right corner, y running upwards.
GameObject& element(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos,
                    Vec2 size) {
    GameObject& o = s.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// Leaves the sprite unset, which gives an image that extracts to a single quad; the tests that
// count items rely on that. The Image is returned so that a caller can go on to set its fill or
// texture, disable it, or reach its object.
Image& flat(GameObject& o, Color c) {
    auto& i = o.addComponent<Image>();
    i.color = c;
    return i;
}

// The tests share one pattern: load a scene, change components or let time pass, extract, then
// look items up by the name of the element that drew them. Items carry no name, so the lookup goes
// through the pick id.
class UiSnapshotTest : public EngineFixture {
protected:
    // Refills the fixture's one snapshot and returns a reference to it, so the next call
    // overwrites what an earlier one returned. The screen size must be in place before
    // extractInterface runs, because the canvases take their scale from it.
    const RenderSnapshot& extract(int w = 1280, int h = 720) {
        snap.clear();
        snap.screenWidth = w;
        snap.screenHeight = h;
        extractInterface(engine, snap);
        return snap;
    }
    // Mirrors the numbering the extraction uses: the object's slot index plus one. Slot 0 becomes
    // pick 1, which leaves 0 free to mean no element.
    static PickId pickOf(const GameObject& o) { return o.slotRef().index + 1; }
    // The name must exist in the loaded scene, since the result is dereferenced unchecked.
    // Inactive objects have to be found as well: the order test asks for Hidden and OffPanel.
    GameObject& obj(const char* name) { return *engine.find(name, true); }
    // Items drawn for one element, in draw order.
    std::vector<UiDraw> itemsOf(const char* name) {
        // Collects copies, so a caller can hold on to the items of one extraction and compare them
        // with those of the next.
        std::vector<UiDraw> out;
        const PickId id = pickOf(obj(name));
        for (const UiDraw& d : snap.ui)
            if (d.pick == id) out.push_back(d);
        return out;
    }
    // Draw position of an element's first item, -1 when it drew nothing.
    int firstIndexOf(const char* name) {
        const PickId id = pickOf(obj(name));
        for (size_t i = 0; i < snap.ui.size(); ++i)
            if (snap.ui[i].pick == id) return static_cast<int>(i);
        return -1;
    }
    // Text items hold an offset and a length into the snapshot's shared pool, not the characters
    // themselves. Read an item's text before the next extraction refills the pool, even if the
    // item was copied.
    std::string_view textOf(const UiDraw& d) const {
        return std::string_view(snap.textPool).substr(d.textOffset, d.textLength);
    }
    // Kept across extractions rather than made anew for each, so its buffers can be reused; the
    // allocation test at work below depends on this.
    RenderSnapshot snap;
};

// The render world knows nothing of the interface: the canvases put it there, once however
// many of them there are.
TEST_F(UiSnapshotTest, TheRenderWorldsSnapshotCarriesTheInterfaceOnce) {
    // Two canvases make the difference visible: if each one put the whole interface into the
    // snapshot, four picks would come out instead of two.
    loadScene([](Scene& s) {
        for (const char* name : {"First", "Second"}) {
            GameObject& canvas = s.createObject(name);
            canvas.addComponent<Canvas>();
            flat(element(s, std::string(name) + "Panel", canvas, {0.5f, 0.5f}, {}, {100, 100}),
                 {1, 0, 0, 1});
        }
    });
    // Goes through the render world instead of the fixture's extract(), since the point is that
    // the interface arrives by that route too.
    const RenderSnapshot& world = RenderWorld::of(engine).extract(engine);
    std::vector<PickId> picks;
    for (const UiDraw& d : world.ui) picks.push_back(d.pick);
    // Comparing the whole list checks the order and the absence of duplicates in one go.
    EXPECT_EQ(picks, (std::vector<PickId>{pickOf(obj("FirstPanel")), pickOf(obj("SecondPanel"))}));
}

// Top is created first but has the higher sort order, so creation order alone would put TopPanel
// ahead of the rest and fail the test.
TEST_F(UiSnapshotTest, CanvasesDrawInSortOrderAndElementsInHierarchyOrder) {
    loadScene([](Scene& s) {
        GameObject& top = s.createObject("Top");
        top.addComponent<Canvas>().sortOrder = 10;
        flat(element(s, "TopPanel", top, {0.5f, 0.5f}, {}, {100, 100}), {1, 0, 0, 1});
        GameObject& low = s.createObject("Low");
        low.addComponent<Canvas>().sortOrder = -3;
        GameObject& parent = element(s, "Parent", low, {0.5f, 0.5f}, {}, {300, 300});
        flat(parent, {0, 1, 0, 1});
        flat(element(s, "ChildA", parent, {0.5f, 0.5f}, {}, {50, 50}), {0, 0, 1, 1});
        // Two ways of switching an element off are covered: here the whole object is made
        // inactive, while for the next one just its Image component is disabled and the object
        // stays active.
        flat(element(s, "Hidden", parent, {0.5f, 0.5f}, {}, {50, 50}), {1, 1, 1, 1})
            .gameObject()
            .setActive(false);
        flat(element(s, "Disabled", parent, {0.5f, 0.5f}, {}, {50, 50}), {1, 1, 1, 1})
            .setEnabled(false);
        flat(element(s, "ChildB", parent, {0.5f, 0.5f}, {}, {50, 50}), {0, 0, 1, 1});
        GameObject& same = s.createObject("SameAsLow");  // equal orders keep scene order
        same.addComponent<Canvas>().sortOrder = -3;
        flat(element(s, "SamePanel", same, {0.5f, 0.5f}, {}, {10, 10}), {1, 1, 0, 1});
        GameObject& off = s.createObject("OffCanvas");
        // The highest order of them all, so if an inactive canvas were still drawn, its panel
        // would come out last.
        off.addComponent<Canvas>().sortOrder = 50;
        flat(element(s, "OffPanel", off, {0.5f, 0.5f}, {}, {10, 10}), {1, 1, 0, 1});
        off.setActive(false);
    });
    extract();
    const char* order[] = {"Parent", "ChildA", "ChildB", "SamePanel", "TopPanel"};
    // Starting at -1 also catches an element that drew nothing: firstIndexOf then gives -1, which
    // is not greater than last.
    int last = -1;
    for (const char* n : order) {
        SCOPED_TRACE(n);
        const int at = firstIndexOf(n);
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_EQ(firstIndexOf("Hidden"), -1);
    EXPECT_EQ(firstIndexOf("Disabled"), -1);
    EXPECT_EQ(firstIndexOf("OffPanel"), -1);
    // Closes the gap the lookups by name leave: an extra quad from any source would raise the
    // total above the five expected elements.
    EXPECT_EQ(snap.ui.size(), 5u);  // flat images draw one quad each
}

// Covers nesting as well as scale: Inner hangs from the top-left corner of Box, so its rect is
// right only if the parent's rect was resolved first.
TEST_F(UiSnapshotTest, RectsFollowTheCanvasScaleAtEveryWindowSize) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>().referenceResolution = {1280, 720};
        flat(element(s, "Corner", c, {1, 0}, {-60, 60}, {100, 80}), {1, 1, 1, 1});
        GameObject& box = element(s, "Box", c, {0.5f, 0.5f}, {100, 50}, {400, 300});
        flat(box, {1, 1, 1, 1});
        flat(element(s, "Inner", box, {0, 1}, {30, -30}, {40, 40}), {1, 1, 1, 1});
    });
    // 1920x1080 keeps the reference's 16:9 shape, so both axes ask for the same factor, 1.5.
    // 800x600 and 1024x768 are squarer and 2340x1080 is wider, so there the width and height
    // ratios differ and the scale rule has to settle on one factor.
    const struct {
        int w, h;
    } sizes[] = {{1920, 1080}, {1280, 720}, {800, 600}, {2340, 1080}, {1024, 768}};
    for (auto sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        // Must come before the canvas is read: scale(), toScreen() and canvasRect() are compared
        // for this window size, and the extraction is what brings the size in.
        extract(sz.w, sz.h);
        const Canvas& canvas = *obj("Canvas").getComponent<Canvas>();
        const CanvasScale expected = canvasScaleFor({1280, 720}, {float(sz.w), float(sz.h)});
        EXPECT_FLOAT_EQ(canvas.scale(), expected.scale);
        for (const char* n : {"Corner", "Box", "Inner"}) {
            const Rect want = canvas.toScreen(obj(n).getComponent<RectTransform>()->canvasRect());
            const auto items = itemsOf(n);
            ASSERT_EQ(items.size(), 1u) << n;
            EXPECT_NEAR(items[0].rect.x, want.x, 0.01f) << n;
            EXPECT_NEAR(items[0].rect.y, want.y, 0.01f) << n;
            EXPECT_NEAR(items[0].rect.width, want.width, 0.01f) << n;
            EXPECT_NEAR(items[0].rect.height, want.height, 0.01f) << n;
        }
        // Anchored to the bottom-right corner: its offset from the corner scales, the corner holds.
        const Rect corner = itemsOf("Corner")[0].rect;
        // At 1920x1080 the scale is 1.5, so the centre belongs at x = 1920 - 90 = 1830 and y = 90.
        // This check does not go through toScreen(), so an error there cannot hide by appearing on
        // both sides.
        EXPECT_NEAR(corner.center().x, sz.w - 60 * expected.scale, 0.01f);
        EXPECT_NEAR(corner.center().y, 60 * expected.scale, 0.01f);
    }
    EXPECT_TRUE(extract(0, 0).ui.empty());  // a minimised window draws nothing
}

TEST_F(UiSnapshotTest, FadesFillAndTexturesReachTheQuad) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        flat(element(s, "Fader", c, {0.5f, 0.5f}, {}, {100, 100}), {0.2f, 0.4f, 0.6f, 1});
        flat(element(s, "Gauge", c, {0.5f, 0.5f}, {}, {100, 20}), {1, 1, 1, 1}).fillAmount = 0.25f;
        // The texture number is arbitrary; it just has to reach the quad unchanged.
        flat(element(s, "Preview", c, {0.5f, 0.5f}, {}, {200, 200}), {1, 1, 1, 1}).texture = 7;
    });
    Image& fader = *obj("Fader").getComponent<Image>();
    // Fades to alpha 0 over one second. Half a second later about half is left, and the tolerance
    // of 0.05 allows for time advancing in whole frames.
    fader.crossFadeAlpha(0, 1, false);
    advance(0.5);
    extract();
    ASSERT_EQ(itemsOf("Fader").size(), 1u);
    const Color mid = itemsOf("Fader")[0].color;
    EXPECT_NEAR(mid.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(mid.r, 0.2f);  // the tint stays while the alpha fades
    EXPECT_FLOAT_EQ(itemsOf("Gauge")[0].fill, 0.25f);
    EXPECT_EQ(itemsOf("Preview")[0].texture, 7u);
    // Brings the total to 1.1 seconds, safely past the end of the fade, so frame rounding cannot
    // leave a trace of alpha behind.
    advance(0.6);
    extract();
    EXPECT_TRUE(itemsOf("Fader").empty());  // fully faded out: nothing drawn, nothing picked
}

TEST_F(UiSnapshotTest, AGroupFadesEverythingUnderItAsOne) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        GameObject& group = element(s, "Group", c, {0.5f, 0.5f}, {}, {400, 400});
        flat(element(s, "Panel", group, {0.5f, 0.5f}, {}, {100, 100}), {1, 1, 1, 0.8f});
        GameObject& deeper = element(s, "Deeper", group, {0.5f, 0.5f}, {}, {50, 50});
        flat(element(s, "Dot", deeper, {0.5f, 0.5f}, {}, {20, 20}), {1, 0, 0, 1});
        flat(element(s, "Outside", c, {0.5f, 0.5f}, {}, {30, 30}), {0, 1, 0, 1});
    });
    // Added after the scene has loaded, so a group must take effect on elements that were already
    // there.
    CanvasGroup& g = obj("Group").addComponent<CanvasGroup>();
    g.alpha = 0.5f;
    extract();
    ASSERT_EQ(itemsOf("Panel").size(), 1u);
    // The group's alpha multiplies the element's own: 0.8 * 0.5 = 0.4. Dot starts opaque and gets
    // 0.5, although Deeper, which has no image or group of its own, stands between it and the
    // group.
    EXPECT_NEAR(itemsOf("Panel")[0].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(itemsOf("Dot")[0].color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(itemsOf("Outside")[0].color.a, 1.0f);
    g.alpha = 0;
    extract();
    EXPECT_TRUE(itemsOf("Panel").empty());
    EXPECT_TRUE(itemsOf("Dot").empty());
    EXPECT_EQ(itemsOf("Outside").size(), 1u);
}

// Sets the button's state flags directly, without any pointer input, and compares each look with
// the normal one. The checks are relative, lighter, darker or smaller, so the exact tints can be
// tuned without touching the test.
TEST_F(UiSnapshotTest, ButtonLooksFollowPointerAndInteractable) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        GameObject& b = element(s, "Btn", c, {0.5f, 0.5f}, {}, {300, 100});
        auto& img = b.addComponent<Image>();
        img.color = {0.9f, 0.5f, 0.1f, 1};
        img.sprite = "button";
        b.addComponent<Button>();
        auto& caption = element(s, "BtnLabel", b, {0.5f, 0.5f}, {}, {300, 100}).addComponent<Text>();
        caption.text = "PLAY";
        caption.fontSize = 30;
    });
    Button& b = *obj("Btn").getComponent<Button>();
    // The face is the item with the element's colour family and full rect; the caption its text.
    const auto look = [&] {
        // Extracts again on each call, because the looks are worked out during extraction from the
        // flags as they stand then.
        extract();
        UiDraw face, text;
        // A button may draw more than one quad, so the face is picked out as the one with both
        // rounded corners and a border. Should several match, the last one wins.
        for (const UiDraw& d : itemsOf("Btn"))
            if (d.kind == UiDraw::Kind::Quad && d.cornerRadius > 0 && d.borderWidth > 0) face = d;
        for (const UiDraw& d : itemsOf("BtnLabel"))
            if (d.kind == UiDraw::Kind::Text) text = d;
        // Returned by value, so the normal look survives the later extractions and can still be
        // compared with them.
        return std::pair{face, text};
    };
    const auto [normal, normalText] = look();
    EXPECT_FLOAT_EQ(normal.color.r, 0.9f);
    EXPECT_NEAR(normal.rect.width, 300, 0.01f);
    EXPECT_EQ(textOf(normalText), "PLAY");

    b.hovered = true;
    const auto [hover, hoverText] = look();
    // Blue is compared because at 0.1 it has the most room to rise; red already stands at 0.9.
    EXPECT_GT(hover.color.b, normal.color.b);  // lighter

    // The pointer still hovers here, so this also shows that the pressed look takes precedence
    // over the lighter hover look.
    b.held = true;
    const auto [pressed, pressedText] = look();
    EXPECT_LT(pressed.color.r, normal.color.r);  // darker
    EXPECT_LT(pressed.rect.width, normal.rect.width);  // and smaller, about the same centre
    EXPECT_NEAR(pressed.rect.center().x, normal.rect.center().x, 0.01f);
    EXPECT_LT(pressedText.fontSize, normalText.fontSize);  // the caption shrinks with it
    EXPECT_LT(pressedText.color.r, normalText.color.r);

    // Both pointer flags are cleared first, so what follows shows the effect of interactable
    // alone.
    b.held = b.hovered = false;
    b.interactable = false;
    const auto [off, offText] = look();
    EXPECT_LT(off.color.a, 1);  // greyed: faded and nearly without colour
    // The gap between red and blue stands for how colourful the face is. Normally it is 0.9 - 0.1
    // = 0.8, so the greyed face must keep it under 0.24.
    EXPECT_LT(off.color.r - off.color.b, 0.3f * (normal.color.r - normal.color.b));
    EXPECT_LT(offText.color.a, 1);
}

TEST_F(UiSnapshotTest, SliderFillAndHandleFollowTheValue) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        GameObject& track = element(s, "Volume", c, {0.5f, 0.5f}, {}, {400, 88});
        auto& img = track.addComponent<Image>();
        img.sprite = "slider_track";
        img.color = {0, 0, 0, 0.7f};
        auto& fill = element(s, "VolumeFill", track, {0.5f, 0.5f}, {}, {400, 88}).addComponent<Image>();
        fill.sprite = "slider_fill";
        // The slider is added after its fill child exists. The test never sets the fill's own
        // amount, so the 0.3 found on it below must have come from the slider.
        track.addComponent<Slider>().setValueWithoutNotify(0.3f);
    });
    extract();
    const auto fill = itemsOf("VolumeFill");
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_FLOAT_EQ(fill[0].fill, 0.3f);
    // The handle is the slider's last item, round, centred on the value along the groove.
    const UiDraw handle = itemsOf("Volume").back();
    // A corner radius of half the width makes the quad a circle.
    EXPECT_NEAR(handle.cornerRadius, handle.rect.width / 2, 0.01f);
    // The expected place is measured along the fill's drawn rect, not the element's 400 pixels, so
    // it follows the groove wherever that is drawn.
    EXPECT_NEAR(handle.rect.center().x, fill[0].rect.x + 0.3f * fill[0].rect.width, 0.01f);
    const PickId volume = pickOf(obj("Volume"));
    // Searched from the back because the slider draws on both sides of its fill: the track goes
    // under it and the handle over it.
    const auto lastVolume = std::find_if(snap.ui.rbegin(), snap.ui.rend(),
                                         [&](const UiDraw& d) { return d.pick == volume; });
    // Turns the reverse iterator into a forward index: for the last of five items rend() - it is
    // 5, less one gives 4.
    EXPECT_GT(snap.ui.rend() - lastVolume - 1, firstIndexOf("VolumeFill"));  // over the fill
}

// Three cases of fitting: Title has room to spare, Squeezed fits once shrunk, and Essay cannot fit
// even at the smallest size allowed.
TEST_F(UiSnapshotTest, TextsScaleWithTheCanvasAndShrinkToFit) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        auto& t = element(s, "Title", c, {0.5f, 0.5f}, {}, {600, 100}).addComponent<Text>();
        t.text = "REEF";
        t.fontSize = 40;
        t.alignH = TextAlign::End;
        t.bold = true;
        auto& big = element(s, "Squeezed", c, {0.5f, 0.5f}, {}, {120, 60}).addComponent<Text>();
        big.text = "WATCH VIDEO";
        big.fontSize = 40;
        auto& essay = element(s, "Essay", c, {0.5f, 0.5f}, {}, {300, 60}).addComponent<Text>();
        essay.fontSize = 30;
        for (int i = 0; i < 60; ++i) essay.text += "privacy ";
    });
    extract(1920, 1080);
    const UiDraw title = itemsOf("Title")[0];
    EXPECT_EQ(title.kind, UiDraw::Kind::Text);
    EXPECT_FLOAT_EQ(title.fontSize, 60);  // 1.5 screen pixels per canvas pixel
    EXPECT_EQ(title.alignH, TextAlign::End);
    EXPECT_TRUE(title.bold);
    EXPECT_GT(title.outlineWidth, 0);
    EXPECT_EQ(textOf(title), "REEF");

    const UiDraw squeezed = itemsOf("Squeezed")[0];
    const FontAtlas& font = interfaceFont();
    ASSERT_TRUE(font.loaded());
    // 60 is the size without any fitting, 40 * 1.5, so anything below it proves the text was
    // shrunk.
    EXPECT_LT(squeezed.fontSize, 60);
    // Shrunk until each word fits the width and the wrapped lines fit the height.
    EXPECT_LE(font.widestWord("WATCH VIDEO", squeezed.fontSize), squeezed.rect.width + 0.5f);
    EXPECT_LE(font.blockSize("WATCH VIDEO", squeezed.fontSize, squeezed.rect.width, true).y,
              squeezed.rect.height + 0.5f);
    // A clip of zero width means that no clipping applies.
    EXPECT_EQ(squeezed.clip.width, 0);  // it fits: nothing to cut
    EXPECT_EQ(title.clip.width, 0);
    // Too long for its box at any size the fitting allows: shrunk as far as allowed, then cut
    // at the element's rect.
    const UiDraw essay = itemsOf("Essay")[0];
    // 30 canvas pixels become 45 on screen, and the fitting stops at 0.45 of that, 20.25 pixels.
    EXPECT_NEAR(essay.fontSize, 45 * 0.45f, 0.01f);
    EXPECT_EQ(essay.clip, itemsOf("Essay")[0].rect);
}

// The scene mixes plain and held buttons, icons, captions, a slider, a backdrop and an image
// without a sprite, so that many drawing paths run while allocations are counted.
TEST_F(UiSnapshotTest, WarmExtractionAllocatesNothing) {
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            GameObject& b = element(s, "B" + std::to_string(i), c, {0.5f, 0.5f},
                                    {float(i * 10), 0}, {200, 90});
            b.addComponent<Image>().sprite = i % 2 ? "button" : "icon_settings";
            b.addComponent<Button>().held = i == 3;
            auto& t = b.addComponent<Text>();
            t.text = "Caption number " + std::to_string(i);
            t.fontSize = 30;
        }
        GameObject& track = element(s, "Slider", c, {0.5f, 0.5f}, {}, {400, 88});
        track.addComponent<Image>().sprite = "slider_track";
        track.addComponent<Slider>();
        GameObject& bg = element(s, "Backdrop", c, {0.5f, 0.5f}, {}, {1280, 720});
        bg.addComponent<Image>().sprite = "menu_background";
        bg.addComponent<Image>();
    });
    // Warm-up at both sizes measured below. The window size changes the scale and with it the
    // fitted texts, so warming up at one size could leave the other to grow a buffer during the
    // count.
    extract(1280, 720);
    extract(800, 600);
    const size_t items = snap.ui.size();
    // Nothing but the two extractions may stand between the two readings of the counter, since an
    // allocation made by the test itself would count too.
    const long before = rh::test::allocationCount();
    extract(1280, 720);
    extract(800, 600);
    EXPECT_EQ(rh::test::allocationCount() - before, 0);
    // The last warm-up and the last measured extraction share the size 800x600, so equal counts
    // show that the measured one did the same work and did not save allocations by dropping items.
    EXPECT_EQ(snap.ui.size(), items);
}

}  // namespace

namespace {

TEST(UiToast, SitsCentredNearTheBottomOverEverythingAndFades) {
    RenderSnapshot snap;
    snap.screenWidth = 1920;
    snap.screenHeight = 1080;
    // Stands in for existing content: the toast must be appended behind it, as items 1 and 2, and
    // so be drawn on top.
    snap.ui.emplace_back();  // the interface drawn before it
    appendToast(snap, "Level unlocked!", 0.5f);
    ASSERT_EQ(snap.ui.size(), 3u);
    const UiDraw& pill = snap.ui[1];
    const UiDraw& text = snap.ui[2];
    EXPECT_NEAR(pill.rect.center().x, 960, 0.5f);
    // y runs upwards from the bottom edge, so the whole pill has to lie within the lowest 324
    // pixels, and the next check keeps it from leaving the screen.
    EXPECT_LT(pill.rect.yMax(), 1080 * 0.3f);
    EXPECT_GT(pill.rect.y, 0);
    EXPECT_EQ(text.kind, UiDraw::Kind::Text);
    EXPECT_EQ(std::string_view(snap.textPool).substr(text.textOffset, text.textLength),
              "Level unlocked!");
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    // Measured with the bold face, the third argument, at the size the text item ended up with.
    EXPECT_LE(interfaceFont().measure("Level unlocked!", text.fontSize, true), pill.rect.width);

    // A toast longer than the screen is shrunk to fit inside it.
    std::string longText(300, 'W');
    // The screen size is not set again, yet the checks below still count on a width of 1920, so
    // clear() has to leave it in place while it empties the items.
    snap.clear();
    appendToast(snap, longText);
    ASSERT_EQ(snap.ui.size(), 2u);
    EXPECT_GE(snap.ui[0].rect.x, 0);
    EXPECT_LE(snap.ui[0].rect.xMax(), 1920);
    EXPECT_LE(interfaceFont().measure(longText, snap.ui[1].fontSize, true), 1920);

    // Either reason alone is enough to add nothing: an empty text at full alpha, or a text at
    // alpha 0. No empty pill may be left behind.
    snap.clear();
    appendToast(snap, "", 1);
    appendToast(snap, "gone", 0);
    EXPECT_TRUE(snap.ui.empty());
}

}  // namespace

namespace {

// Keeps the interface items of the frames it is handed.
class UiRecorder : public RenderDevice {
public:
    // Notes down plain numbers instead of keeping the reference, as the snapshot may be refilled
    // for the next frame. The item count is assigned, not summed, so it describes the latest
    // frame.
    void render(const RenderSnapshot& s, const RenderAssets&) override {
        ++frames;
        items = s.ui.size();
        width = s.screenWidth;
    }
    int frames = 0;
    size_t items = 0;
    int width = 0;
};

// The scene holds a canvas and no camera, so the device is called with an interface and nothing to
// view the world through. The device is registered before the frames run and kept in a shared
// pointer, so its counts can be read afterwards.
TEST_F(UiSnapshotTest, AScreenWithoutACameraIsStillDrawn) {
    auto device = std::make_shared<UiRecorder>();
    engine.setService<RenderDevice>(device);
    loadScene([](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        flat(element(s, "Panel", c, {0.5f, 0.5f}, {}, {100, 100}), {1, 1, 1, 1});
    });
    frames(2);
    EXPECT_EQ(device->frames, 2);
    EXPECT_EQ(device->items, 1u);
}

}  // namespace

namespace {

// The two fields differ in type on purpose of the binding: a fill must accept a float over an int.
class Diver : public Behaviour<Diver> {
public:
    float hitPoints = 100;
    int maximumHitPoints = 100;
    // Registers the fields under their names; bindFill finds them by these strings, so a name
    // missing here cannot be bound.
    static void bind(Binder<Diver>& b) {
        b.field("hitPoints", &Diver::hitPoints).field("maximumHitPoints", &Diver::maximumHitPoints);
    }
};

TEST_F(UiSnapshotTest, AGaugeFollowsTheFieldsItIsBoundTo) {
    loadScene([](Scene& s) {
        s.createObject("Diver").addComponent<Diver>();
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        auto& bar = element(s, "Health", c, {0.5f, 0.5f}, {}, {200, 20}).addComponent<Image>();
        bar.sprite = "bar_fill";
    });
    Diver& diver = *obj("Diver").getComponent<Diver>();
    Image& bar = *obj("Health").getComponent<Image>();
    // One unknown name is enough to refuse the whole binding. The refusal is logged with both
    // names and leaves the bar free to be bound properly afterwards.
    EXPECT_FALSE(bar.bindFill(diver, "hitPoints", "oxygen"));
    EXPECT_TRUE(logged("Image Health: no number fields hitPoints and oxygen on Diver; the fill is not bound"));
    ASSERT_TRUE(bar.bindFill(diver, "hitPoints", "maximumHitPoints"));
    diver.hitPoints = 25;
    // The fill is taken over while a frame runs, so one must pass after the field changes;
    // extracting alone is not shown to be enough. Here 25 / 100 gives 0.25.
    frames(1);
    extract();
    EXPECT_FLOAT_EQ(itemsOf("Health")[0].fill, 0.25f);
    // -40 / 100 would be -0.4, which has to be held at 0.
    diver.hitPoints = -40;  // dead and overkilled: an empty bar, not a negative one
    frames(1);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0);
    // The diver reference must not be used past this point. Two frames run afterwards to show that
    // the bound bar copes with its source having gone.
    engine.destroy(diver.gameObject());
    frames(2);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0);  // the source is gone: the last fill stays
}

}  // namespace

namespace {

// Two number fields for the axes and a bool for the rest flag, which is what follow() asks for, in
// that order.
class Stick : public Behaviour<Stick> {
public:
    float h = 0, v = 0;
    bool up = true;
    static void bind(Binder<Stick>& b) { b.field("h", &Stick::h).field("v", &Stick::v).field("up", &Stick::up); }
};

TEST_F(UiSnapshotTest, AKnobFollowsTheFieldsWhileHeldAndRestsOnRelease) {
    loadScene([](Scene& s) {
        s.createObject("Stick").addComponent<Stick>();
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        element(s, "Knob", c, {0.5f, 0.5f}, {}, {50, 50}).addComponent<BoundOffset>();
    });
    Stick& stick = *obj("Stick").getComponent<Stick>();
    BoundOffset& knob = *obj("Knob").getComponent<BoundOffset>();
    RectTransform& rt = *obj("Knob").getComponent<RectTransform>();
    EXPECT_FALSE(knob.follow(stick, "h", "depth", "up"));
    EXPECT_TRUE(logged("BoundOffset Knob: Stick lacks the fields h, depth or up"));
    // h exists but is a float, so this checks the type of the field where the call before it
    // checked that the name exists.
    EXPECT_FALSE(knob.follow(stick, "h", "v", "h"));  // the rest flag must be a bool
    ASSERT_TRUE(knob.follow(stick, "h", "v", "up"));
    knob.scale = 60;
    knob.rest = {5, 5};
    // Each axis is the rest position plus value times scale: x = 5 + 0.5 * 60 = 35 and y = 5 - 1 *
    // 60 = -55.
    stick.h = 0.5f;
    stick.v = -1;
    stick.up = false;
    frames(1);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 35);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, -55);
    // h and v are left at 0.5 and -1, so the return to {5, 5} can come from the flag alone and not
    // from the axes going back to zero.
    stick.up = true;  // released: the values stay, the knob goes home
    frames(1);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 5);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 5);
}

}  // namespace

/*
 * Assembles menu controls by layering: element makes a child object with its rect, box and label
 * each add one visual to such an element, and button and slider combine those pieces and add the
 * interactive component to the outer object. The scene creates the objects, and callers get
 * references for further adjustment. Layout values are copied unchanged into the rect, so
 * placement is decided wholly by the caller.
 */
#include "scenes/menu_ui.h"

#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace scenes::menu_ui {

rh::GameObject& canvas(rh::Scene& scene, std::string name, int sortOrder) {
    rh::GameObject& o = scene.createObject(std::move(name));
    o.addComponent<rh::Canvas>().sortOrder = sortOrder;
    return o;
}

rh::GameObject& element(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout) {
    rh::GameObject& o = scene.createObject(std::move(name), &parent);
    auto& rect = o.addComponent<rh::RectTransform>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.anchoredPosition = layout.position;
    rect.sizeDelta = layout.size;
    return o;
}

rh::Image& box(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout,
               rh::Color colour, std::string sprite) {
    auto& image = element(scene, std::move(name), parent, layout).addComponent<rh::Image>();
    image.color = colour;
    image.sprite = std::move(sprite);
    return image;
}

rh::Text& label(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout,
                std::string text, int fontSize) {
    auto& t = element(scene, std::move(name), parent, layout).addComponent<rh::Text>();
    t.setText(std::move(text));
    t.fontSize = fontSize;
    t.color = colour::kText;
    t.bold = true;
    // Large type gets the heavier outline: a size 48 title has 4, while the default size 28 has
    // 2.5.
    t.outlineWidth = fontSize >= 48 ? 4 : 2.5f;
    return t;
}

rh::Button& button(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout,
                   std::string caption, std::string sprite, int fontSize, rh::Color faceColour) {
    // The caption's name must be built before name is moved into box, because a moved-from string
    // no longer has dependable content.
    std::string captionName = name + "Label";
    rh::Image& face = box(scene, std::move(name), parent, layout, faceColour, std::move(sprite));
    rh::GameObject& o = face.gameObject();
    label(scene, std::move(captionName), o, Layout::fill(), std::move(caption), fontSize);
    return o.addComponent<rh::Button>();
}

rh::Slider& slider(rh::Scene& scene, std::string name, rh::GameObject& parent, Layout layout) {
    std::string fillName = name + "Fill";
    rh::Image& track = box(scene, std::move(name), parent, layout, colour::kTrack, "slider_track");
    rh::GameObject& o = track.gameObject();
    // The fill is a child stretched over the whole track, so it follows the track's size whatever
    // layout the caller passes.
    box(scene, std::move(fillName), o, Layout::fill(), colour::kButton, "slider_fill");
    auto& s = o.addComponent<rh::Slider>();
    s.minValue = 0;
    s.maxValue = 1;
    s.setValueWithoutNotify(1);
    return s;
}

}  // namespace scenes::menu_ui

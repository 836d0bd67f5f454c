/*
 * Looks up named fields on a source component once, then on each late update reads them and writes
 * the scaled sum into the RectTransform of its own object. follow() has to succeed before
 * lateUpdate() does anything. The field pointers it keeps come from the source type's bindings,
 * while the source itself sits behind a handle that is resolved anew on each update.
 */
#include "platform/ui/bound_offset.h"

#include <cmath>
#include <string>

#include "platform/ui/rect_transform.h"

namespace rh {

namespace {

bool isNumber(const FieldBinding* f) {
    return f && (f->kind == ValueKind::Float || f->kind == ValueKind::Int);
}

float asNumber(const BindValue& v) {
    // NaN and infinity count as 0, so a bad value puts that axis at rest instead of spreading into
    // the layout.
    if (const float* f = std::get_if<float>(&v)) return std::isfinite(*f) ? *f : 0;
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}

}  // namespace

bool BoundOffset::follow(Component& source, std::string_view xField, std::string_view yField,
                       std::string_view restField) {
    const TypeBindings& b = source.bindings();
    const FieldBinding* x = b.findField(xField);
    const FieldBinding* y = b.findField(yField);
    const FieldBinding* r = restField.empty() ? nullptr : b.findField(restField);
    if (!isNumber(x) || !isNumber(y) || (!restField.empty() && (!r || r->kind != ValueKind::Bool))) {
        engine().log().write("BoundOffset " + gameObject().name() + ": " + b.typeName +
                             " lacks the fields " + std::string(xField) + ", " + std::string(yField) +
                             (restField.empty() ? "" : " or " + std::string(restField)));
        return false;
    }
    // Members change only after the checks pass, so a refused call leaves an earlier binding
    // working.
    source_ = Handle<Component>(&source);
    x_ = x;
    y_ = y;
    atRest_ = r;
    return true;
}

void BoundOffset::lateUpdate() {
    auto* rt = getComponent<RectTransform>();
    const Component* src = source_.get();
    if (!rt || !src || !x_) return;
    bool resting = false;
    if (atRest_) {
        const BindValue v = atRest_->get(*src);
        if (const bool* b = std::get_if<bool>(&v)) resting = *b;
    }
    // With rest (100, 50), scale 40 and fields (0.5, -1) the position becomes (120, 10).
    rt->anchoredPosition =
        resting ? rest : rest + Vec2{asNumber(x_->get(*src)), asNumber(y_->get(*src))} * scale;
}

void BoundOffset::remapReferences(const Remap& remap) { remap.apply(source_); }

}  // namespace rh

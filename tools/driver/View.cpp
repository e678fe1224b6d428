/*
 * Flattens a scene's node tree into a list of the pictures and labels inside the window, and
 * carries that list to and from JSON. The visitor appends to the view's own nodes as the scene is
 * walked, so they keep the order of the visit. The lookups rely on that order and take the last
 * match as the topmost.
 */
#include "driver/View.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

using namespace engine;

namespace {

// Writes straight into the caller's list, which must outlive it. The window stays at the bottom of
// the clip stack, so there is a clip to test against even outside a clipped node.
class Onlooker : public Node::Visitor {
public:
    Onlooker(Size window, std::vector<Shown>& seen) : clips{{{}, window}}, seen(seen) {}

    void visit(const Node& node, const Transform& toWindow, float shownOpacity) override {
        const std::optional<Appearance> appearance = node.appearance();
        const Rect box = toWindow.bounds({{}, node.size});
        // The box must overlap both the window and the innermost open clip; a node that is partly
        // inside still counts.
        if (!appearance || !box.overlaps(clips.front()) || !box.overlaps(clips.back()))
            return;
        // Rounding up keeps a faint node apart from an invisible one: 0.2 becomes 1, while 0 stays
        // 0.
        Shown shown{.at = box.centre(), .size = box.size, .opacity = static_cast<int>(std::ceil(shownOpacity))};
        (appearance->kind == Appearance::Kind::Image ? shown.image : shown.text) = appearance->content;
        seen.push_back(std::move(shown));
    }
    void beginClip(const Rect& box) override { clips.push_back(box); }
    void endClip() override { clips.pop_back(); }

private:
    std::vector<Rect> clips;
    std::vector<Shown>& seen;
};

std::string classNameOf(const Node& node) {
    // The demangler allocates the name with malloc, so it has to be released with free.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), &std::free);
    return name.get();
}

/// Hides the noise of single precision.
double rounded(float value) {
    // For example, 0.1f widens to about 0.1000000015, which scales and rounds to 100 and comes
    // back as 0.1.
    return std::round(value * 1000.0) / 1000;
}

} // namespace

std::string View::screenOf(const Scene& scene) {
    return classNameOf(scene.screen());
}

View View::of(const Scene& scene, bool busy) {
    View view{screenOf(scene), busy};
    Onlooker onlooker(scene.size, view.nodes);
    scene.accept(onlooker);
    return view;
}

View View::fromJson(const Json& json) {
    View view{json.text("screen"), json.flag("busy")};
    for (const Json& node : json["nodes"].elements()) {
        const Vec2 extent{node.number("w"), node.number("h")};
        view.nodes.push_back({node.text("image"),
                              node.text("text"),
                              {node.number("x"), node.number("y")},
                              {extent.x, extent.y},
                              node.integer("opacity")});
    }
    return view;
}

Json View::toJson() const {
    Json list = Json::array();
    for (const Shown& node : nodes) {
        Json entry =
            node.image.empty() ? Json::object().set("text", node.text) : Json::object().set("image", node.image);
        entry.set("x", rounded(node.at.x)).set("y", rounded(node.at.y));
        entry.set("w", rounded(node.size.width)).set("h", rounded(node.size.height)).set("opacity", node.opacity);
        list.push(std::move(entry));
    }
    return Json::object().set("screen", screen).set("busy", busy).set("nodes", std::move(list));
}

// The result points into nodes, so it holds only until that list changes or the view is gone.
const Shown* View::find(std::string_view imageOrText) const {
    const auto found =
        std::find_if(nodes.rbegin(), nodes.rend(), [imageOrText](const Shown& node) { return node.is(imageOrText); });
    return found == nodes.rend() ? nullptr : &*found;
}

std::vector<Shown> View::findAll(std::string_view imageOrText) const {
    std::vector<Shown> found;
    std::ranges::copy_if(nodes, std::back_inserter(found),
                         [imageOrText](const Shown& node) { return node.is(imageOrText); });
    return found;
}

std::vector<std::string> View::texts() const {
    std::vector<std::string> found;
    for (const Shown& node : nodes) {
        if (node.image.empty())
            found.push_back(node.text);
    }
    return found;
}

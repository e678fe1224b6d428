/*
 * Scrolls a list by moving one content node, whose y is the offset. Touches move it directly and
 * add up `dragged`; update turns that into a velocity while the finger is down, and coasts with it
 * afterwards. revealRows follows the moves, hiding rows outside the view and reporting those that
 * enter it.
 */
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace engine {
namespace {

constexpr float TAP_SLACK = 6;      // A finger that stays this close to where it landed is tapping.
constexpr float FRICTION = 3;       // The speed's decay, per second.
constexpr float SPRING = 18;        // The decay of an overshoot, per second.
constexpr float SLOWEST_SPEED = 10; // Points a second.
constexpr float FASTEST_SPEED = 1500;

} // namespace

TableView::TableView(Size viewSize, std::vector<Ref<Node>> rows, int touchPriority) : content(add(make<Node>())) {
    size = viewSize;
    clipsChildren = true;
    for (const Ref<Node>& row : rows)
        content->size.height += row->height();

    // Rows are placed from the top down, which needs the total height first: heights 30 and 50 put
    // them at 50 and 0. They start hidden, so the first revealRows reports the ones in view, by
    // when onRowShown can be set.
    float y = content->height();
    for (Ref<Node>& row : rows) {
        y -= row->height();
        rowNodes.push_back(
            content->add(std::move(row), {.at = Vec2{0, y}, .anchor = Anchor::BOTTOM_LEFT, .hidden = true}));
    }
    content->position.y = height() - content->height();
    listenForTouches(touchPriority);
    startUpdates();
}

void TableView::setOffset(float y) {
    content->position.y = y;
    velocity = 0;
    revealRows();
}

float TableView::restingOffset(float y) const {
    const float showingFirstRow = height() - content->height();
    // A view of 100 over content of 300 rests from -200 to 0. Content of 60 rests only at 40,
    // against the top; the max keeps the upper limit from falling below the lower.
    return std::clamp(y, showingFirstRow, std::max(showingFirstRow, 0.0f));
}

void TableView::update(Seconds elapsed) {
    const auto seconds = static_cast<float>(elapsed.count());
    // Averaging with the old velocity evens out jerky input: 10 points in 0.02 s is 500 a second,
    // which from rest gives 250. A frame of no length leaves `dragged` for the next.
    if (!held)
        coast(seconds);
    else if (seconds > 0)
        velocity =
            std::clamp(std::midpoint(velocity, std::exchange(dragged, 0) / seconds), -FASTEST_SPEED, FASTEST_SPEED);
    revealRows();
}

void TableView::coast(float seconds) {
    float& y = content->position.y;
    y += velocity * seconds;
    const float rest = restingOffset(y);
    // Within the limits clamp returns y itself, so the exact comparison holds. Past them the speed
    // decays at 54 a second instead of 3.
    velocity *= std::exp(-(y == rest ? FRICTION : 3 * SPRING) * seconds);
    if (std::abs(velocity) < SLOWEST_SPEED)
        velocity = 0;
    const float overshoot = (y - rest) * std::exp(-SPRING * seconds);
    // An exponential decay never quite arrives, so the last tenth of a point is dropped.
    y = rest + (std::abs(overshoot) < 0.1f ? 0 : overshoot);
}

void TableView::revealRows() {
    for (Node* row : rowNodes) {
        const float bottom = offset() + row->position.y;
        const bool inView = bottom < height() && bottom + row->height() > 0;
        if (!std::exchange(row->visible, inView) && inView && onRowShown)
            onRowShown(*row);
    }
}

bool TableView::onTouchBegan(Vec2 point) {
    if (!isShown() || !boxInWindow().contains(point))
        return false;
    touchStart = point;
    fingerY = point.y;
    velocity = dragged = 0;
    held = true;
    startUpdates(); // They were dropped if the list has been off the scene.
    return true;
}

void TableView::onTouchMoved(Vec2 point) {
    const Vec2 travel = point - touchStart;
    // Once dragging, the touch stays a drag even if the finger returns to its start. Until then
    // fingerY keeps the landing point, so the first step makes up the slack.
    dragging = dragging || std::hypot(travel.x, travel.y) > TAP_SLACK;
    if (!dragging)
        return;
    const float step = point.y - std::exchange(fingerY, point.y);
    dragged += step;
    content->position.y += step;
    revealRows();
}

void TableView::onTouchEnded(Vec2 point) {
    // Worked out before onTouchCancelled clears `dragging`.
    const bool isTap = !dragging && isShown() && boxInWindow().contains(point);
    onTouchCancelled();
    if (!isTap || !onRowTouched)
        return;
    const auto row = std::ranges::find_if(rowNodes, [point](const Node* each) {
        const Rect box = each->boxInWindow();
        // The top edge is left out, so a point on the border of two rows belongs to one.
        return point.y >= box.origin.y && point.y < box.top();
    });
    if (row != rowNodes.end())
        onRowTouched(static_cast<int>(row - rowNodes.begin()), point);
}

void TableView::onTouchCancelled() {
    held = dragging = false;
}

} // namespace engine

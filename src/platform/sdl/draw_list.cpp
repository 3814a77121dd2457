#include "platform/sdl/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace purrlens {
namespace {

// Past the bounds: rounding to whole pixels, filtering and the edge of a turned copy.
constexpr int kMargin = 3;
// Over this many rectangles, or this share of the target, one redraw of the whole is cheaper.
constexpr std::size_t kMaxRects = 12;
constexpr double kWholeShare = 0.6;

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

class Damage {
public:
    Damage(float scaleX, float scaleY, int width, int height)
        : _sx(scaleX), _sy(scaleY), _width(width), _height(height) {}

    SDL_Rect ToPixels(const CanvasRect& b) const { return PixelBounds(b, _sx, _sy, _width, _height); }

    void Add(SDL_Rect r) {
        if (r.w <= 0 || r.h <= 0) return;
        for (auto it = _rects.begin(); it != _rects.end();) {
            if (Overlap(*it, r)) {
                r = Union(r, *it);
                _rects.erase(it);
                it = _rects.begin();
            } else {
                ++it;
            }
        }
        _rects.push_back(r);
    }

    // Widens the rectangles over every call that is not clip exact and crosses one of their edges.
    bool Widen(const DrawList& next) {
        for (int round = 0; round < 8; ++round) {
            bool grew = false;
            for (const DrawOp& op : next) {
                if (op.clipExact) continue;
                const SDL_Rect b = ToPixels(op.bounds);
                for (std::size_t i = 0; i < _rects.size(); ++i)
                    if (b.w > 0 && b.h > 0 && Overlap(_rects[i], b) && !Contains(_rects[i], b)) {
                        const SDL_Rect wider = Union(_rects[i], b);
                        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
                        Add(wider);
                        grew = true;
                        break;
                    }
            }
            if (!grew) return true;
        }
        return false;
    }

    std::vector<SDL_Rect> Result(bool settled) {
        double area = 0;
        for (const SDL_Rect& r : _rects) area += static_cast<double>(r.w) * r.h;
        if (!_rects.empty() && (!settled || _rects.size() > kMaxRects ||
                                area > kWholeShare * static_cast<double>(_width) * _height))
            return {SDL_Rect{0, 0, _width, _height}};
        return std::move(_rects);
    }

private:
    float _sx, _sy;
    int _width, _height;
    std::vector<SDL_Rect> _rects;
};

}  // namespace

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect PixelBounds(const CanvasRect& b, float scaleX, float scaleY, int width, int height) {
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x * scaleX)) - kMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y * scaleY)) - kMargin);
    const int x1 = std::min(width, static_cast<int>(std::ceil((b.x + b.width) * scaleX)) + kMargin);
    const int y1 = std::min(height, static_cast<int>(std::ceil((b.y + b.height) * scaleY)) + kMargin);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::DropHidden(float scaleX, float scaleY, int width, int height) {
    std::vector<SDL_Rect> covered;  // by the opaque calls after the one looked at
    std::vector<bool> hidden(_size, false);
    for (std::size_t i = _size; i-- > 0;) {
        const DrawOp& op = _ops[i];
        const SDL_Rect reach = PixelBounds(op.bounds, scaleX, scaleY, width, height);
        hidden[i] = reach.w > 0 && reach.h > 0 &&
                    std::any_of(covered.begin(), covered.end(),
                                [&](const SDL_Rect& cover) { return Contains(cover, reach); });
        if (hidden[i] || !op.opaque) continue;
        // Only the pixels it replaces whole: a pixel short of each edge inside the target.
        const auto from = [](float edge) { return edge <= 0 ? 0 : static_cast<int>(std::ceil(edge)) + 1; };
        const auto to = [](float edge, int end) {
            return edge >= static_cast<float>(end) ? end : static_cast<int>(std::floor(edge)) - 1;
        };
        const int x0 = from(op.bounds.x * scaleX), y0 = from(op.bounds.y * scaleY);
        const int x1 = to((op.bounds.x + op.bounds.width) * scaleX, width);
        const int y1 = to((op.bounds.y + op.bounds.height) * scaleY, height);
        if (x1 > x0 && y1 > y0) covered.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    // Kept in order; the slots keep their memory for the next frame.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _size; ++i)
        if (!hidden[i]) {
            if (kept != i) std::swap(_ops[kept], _ops[i]);
            ++kept;
        }
    _size = kept;
}

std::vector<SDL_Rect> FrameDamage(const DrawList& shown, const DrawList& next, float scaleX, float scaleY,
                                  int width, int height) {
    Damage damage(scaleX, scaleY, width, height);
    // A pixel that no differing call touches is drawn by the same calls in the same order.
    if (shown.size() == next.size()) {
        for (std::size_t i = 0; i < next.size(); ++i)
            if (!shown[i].SameDrawing(next[i])) {
                damage.Add(damage.ToPixels(shown[i].bounds));
                damage.Add(damage.ToPixels(next[i].bounds));
            }
    } else {
        // Calls came or went: what lies between the common start and the common end differs.
        std::size_t head = 0;
        while (head < shown.size() && head < next.size() && shown[head].SameDrawing(next[head])) ++head;
        std::size_t tail = 0;
        while (tail < shown.size() - head && tail < next.size() - head &&
               shown[shown.size() - 1 - tail].SameDrawing(next[next.size() - 1 - tail]))
            ++tail;
        for (std::size_t i = head; i < shown.size() - tail; ++i) damage.Add(damage.ToPixels(shown[i].bounds));
        for (std::size_t i = head; i < next.size() - tail; ++i) damage.Add(damage.ToPixels(next[i].bounds));
    }
    const bool settled = damage.Widen(next);
    return damage.Result(settled);
}

}  // namespace purrlens

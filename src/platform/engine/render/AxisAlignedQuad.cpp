#include "engine/render/AxisAlignedQuad.h"

#include <algorithm>

namespace engine {

namespace {

bool sameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool asAxisAlignedQuad(const SDL_Vertex* const (&v)[6], bool textured, ScreenQuad& out) {
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (const SDL_Vertex* p : v) {
        x0 = std::min(x0, p->position.x);
        x1 = std::max(x1, p->position.x);
        y0 = std::min(y0, p->position.y);
        y1 = std::max(y1, p->position.y);
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;
    // Corner of each vertex: bit 0 right, bit 1 bottom. Every vertex must sit on one.
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const SDL_FPoint p = v[i]->position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        corner[i] = (p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0);
    }
    // Each triangle covers three different corners; together they cover all
    // four and share only a diagonal, so they tile the rectangle exactly.
    auto mask = [&](int first) {
        const int m = (1 << corner[first]) | (1 << corner[first + 1]) | (1 << corner[first + 2]);
        return __builtin_popcount(static_cast<unsigned>(m)) == 3 ? m : 0;
    };
    const int a = mask(0), b = mask(3);
    if (!a || !b || (a | b) != 0xF) return false;
    const int shared = a & b;
    if (shared != ((1 << 0) | (1 << 3)) && shared != ((1 << 1) | (1 << 2))) return false;
    // One colour everywhere; u fixed per column of corners, t per row.
    const SDL_Vertex* at[4] = {};
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex* p = v[i];
        if (!sameColour(p->color, v[0]->color)) return false;
        const SDL_Vertex*& seen = at[corner[i]];
        if (seen && textured && (seen->tex_coord.x != p->tex_coord.x || seen->tex_coord.y != p->tex_coord.y))
            return false;
        if (!seen) seen = p;
    }
    if (textured && (at[0]->tex_coord.x != at[2]->tex_coord.x || at[1]->tex_coord.x != at[3]->tex_coord.x ||
                     at[0]->tex_coord.y != at[1]->tex_coord.y || at[2]->tex_coord.y != at[3]->tex_coord.y))
        return false;
    out.x0 = x0;
    out.x1 = x1;
    out.y0 = y0;
    out.y1 = y1;
    out.u0 = at[0]->tex_coord.x;
    out.u1 = at[1]->tex_coord.x;
    out.t0 = at[0]->tex_coord.y;
    out.t1 = at[2]->tex_coord.y;
    const SDL_Color c = v[0]->color;
    out.color = Color32{c.r, c.g, c.b, c.a};
    return true;
}

}  // namespace engine

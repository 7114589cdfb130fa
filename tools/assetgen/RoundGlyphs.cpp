/*
 * Turns a character into an unstroked cairo path: RoundGlyphs::path picks the strokes in a unit
 * box, and Skeleton maps their points to pixels and passes them to cairo, which keeps the path.
 * The context and the box come from the caller, who also sets the pen and strokes. has(), aspect()
 * and path() list the glyphs separately, so a new one needs an entry in has() and path(), and in
 * aspect() unless 0.62 suits it.
 */
#include "tools/assetgen/RoundGlyphs.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Draws in the glyph's unit box (u right, v down, both 0..1). Arcs are
// sampled into short lines so that the slant, an affine map that cairo's
// own arcs would not follow, bends them too.
class Skeleton {
public:
    Skeleton(cairo_t* cr, const RoundGlyphs::Box& box, bool halfTurn) : cr_(cr), box_(box), halfTurn_(halfTurn) {}

    void moveTo(double u, double v) {
        map(u, v);
        cairo_move_to(cr_, u, v);
    }
    void lineTo(double u, double v) {
        map(u, v);
        cairo_line_to(cr_, u, v);
    }
    // Mapping the control points is enough, since an affine map of a Bezier curve is the curve of
    // its mapped points.
    void curveTo(double u1, double v1, double u2, double v2, double u3, double v3) {
        map(u1, v1);
        map(u2, v2);
        map(u3, v3);
        cairo_curve_to(cr_, u1, v1, u2, v2, u3, v3);
    }
    // Elliptic arc, degrees clockwise on screen from the +u axis; joins the
    // current point with a line, or starts a new stroke without one.
    void arc(double cu, double cv, double ru, double rv, double fromDeg, double toDeg, bool join = true) {
        const double span = toDeg - fromDeg;
        // Steps of at most 4 degrees: a full turn takes 90 lines, 91 points with both ends. A
        // negative span, as in 'B' and 'D', has the same count and runs counter-clockwise.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(span) / 4.0)));
        for (int i = 0; i <= steps; ++i) {
            const double a = (fromDeg + span * i / steps) * kPi / 180;
            const double u = cu + ru * std::cos(a), v = cv + rv * std::sin(a);
            if (i == 0 && !join) moveTo(u, v);
            else lineTo(u, v);
        }
    }
    void ring(double cu, double cv, double ru, double rv) {
        arc(cu, cv, ru, rv, 0, 360, false);
        cairo_close_path(cr_);
    }
    void dot(double u, double v) {
        moveTo(u, v);
        // A tiny segment for the round caps to sit on; the pen's width sets the dot's size.
        lineTo(u, v + 0.001);
    }

private:
    void map(double& u, double& v) const {
        // The half turn comes before the slant, so a '9' leans the same way as the other glyphs.
        if (halfTurn_) {
            u = 1 - u;
            v = 1 - v;
        }
        // Worked out before v turns into pixels, because the slant needs the unit v. With x 10,
        // width 50, height 100 and slant 0.1, u = 0 lands at 20 on the top edge and at 10 on the
        // bottom one.
        const double x = box_.x + u * box_.width + box_.slant * (1 - v) * box_.height;
        v = box_.y + v * box_.height;
        u = x;
    }

    cairo_t* cr_;
    RoundGlyphs::Box box_;
    bool halfTurn_;
};

void six(Skeleton& s) {
    s.moveTo(0.88, 0.07);
    s.curveTo(0.45, -0.07, 0.0, 0.18, 0.0, 0.68);
    // The curve ends at (0, 0.68) and the arc starts at (0, 0.69), so a line of 0.01 joins them
    // before the loop runs its full turn.
    s.arc(0.5, 0.69, 0.5, 0.31, 180, 540);
}

} // namespace

bool RoundGlyphs::has(char c) {
    // strchr also matches the terminating zero, so '\0' is ruled out first.
    return c != '\0' && ((c >= '0' && c <= '9') || std::strchr(":/+xCOMBVRD", c) != nullptr);
}

double RoundGlyphs::aspect(char c) {
    switch (c) {
    case 'C': return 0.8;
    case 'O': return 0.86;
    case 'M': return 0.98;
    case 'B': return 0.72;
    case 'V': return 0.86;
    case 'R': return 0.74;
    case 'D': return 0.8;
    case ':': return 0.3;
    default: return 0.62;
    }
}

void RoundGlyphs::path(cairo_t* cr, char c, const Box& box) {
    Skeleton s(cr, box, c == '9');
    cairo_new_sub_path(cr);
    switch (c) {
    case '0': s.ring(0.5, 0.5, 0.5, 0.5); break;
    case '1':
        s.moveTo(0.2, 0.24);
        s.lineTo(0.62, 0);
        s.lineTo(0.62, 1);
        break;
    case '2':
        s.arc(0.5, 0.29, 0.47, 0.29, 165, 380, false);
        s.curveTo(0.86, 0.62, 0.24, 0.76, 0.0, 1.0);
        s.lineTo(1.0, 1.0);
        break;
    case '3':
        s.arc(0.47, 0.25, 0.43, 0.25, 195, 450, false);
        s.moveTo(0.28, 0.5);
        s.lineTo(0.5, 0.5);
        s.arc(0.5, 0.74, 0.5, 0.26, 270, 510);
        break;
    case '4':
        s.moveTo(0.74, 1);
        s.lineTo(0.74, 0);
        s.lineTo(0, 0.68);
        s.lineTo(1, 0.68);
        break;
    case '5':
        s.moveTo(0.92, 0);
        s.lineTo(0.2, 0);
        s.lineTo(0.14, 0.46);
        // 228 degrees is the point (0.165, 0.46), just right of the stroke's end at (0.14, 0.46),
        // so the joining line is short.
        s.arc(0.5, 0.69, 0.5, 0.31, 228, 512);
        break;
    case '6':
    case '9': six(s); break;
    case '7':
        s.moveTo(0, 0);
        s.lineTo(1, 0);
        s.curveTo(0.7, 0.3, 0.45, 0.62, 0.4, 1);
        break;
    case '8':
        s.ring(0.5, 0.24, 0.41, 0.24);
        s.ring(0.5, 0.72, 0.5, 0.28);
        break;
    case ':':
        s.dot(0.5, 0.34);
        s.dot(0.5, 0.84);
        break;
    case '/':
        s.moveTo(0.92, 0.02);
        s.lineTo(0.08, 0.98);
        break;
    case '+':
        s.moveTo(0.5, 0.16);
        s.lineTo(0.5, 0.84);
        s.moveTo(0.1, 0.5);
        s.lineTo(0.9, 0.5);
        break;
    case 'x':
        s.moveTo(0.12, 0.32);
        s.lineTo(0.88, 1);
        s.moveTo(0.88, 0.32);
        s.lineTo(0.12, 1);
        break;
    case 'C': s.arc(0.54, 0.5, 0.5, 0.5, 42, 318, false); break;
    case 'O': s.ring(0.5, 0.5, 0.5, 0.5); break;
    case 'M':
        s.moveTo(0, 1);
        s.lineTo(0.06, 0);
        s.lineTo(0.5, 0.64);
        s.lineTo(0.94, 0);
        s.lineTo(1, 1);
        break;
    case 'B':
        s.moveTo(0.04, 0.5);
        s.lineTo(0.04, 0);
        s.lineTo(0.5, 0);
        s.arc(0.5, 0.25, 0.4, 0.25, 270, 450);
        s.lineTo(0.04, 0.5);
        s.lineTo(0.04, 1);
        s.lineTo(0.55, 1);
        // Runs backwards from the bottom up to (0.55, 0.5), so the last line retraces the middle
        // bar.
        s.arc(0.55, 0.75, 0.45, 0.25, 90, -90);
        s.lineTo(0.04, 0.5);
        break;
    case 'V':
        s.moveTo(0, 0);
        s.lineTo(0.5, 1);
        s.lineTo(1, 0);
        break;
    case 'R':
        s.moveTo(0.04, 1);
        s.lineTo(0.04, 0);
        s.lineTo(0.48, 0);
        s.arc(0.48, 0.26, 0.44, 0.26, 270, 450);
        s.lineTo(0.04, 0.52);
        s.moveTo(0.46, 0.52);
        s.lineTo(0.96, 1);
        break;
    case 'D':
        s.moveTo(0.04, 0);
        s.lineTo(0.04, 1);
        s.lineTo(0.44, 1);
        s.arc(0.44, 0.5, 0.52, 0.5, 90, -90);
        s.lineTo(0.04, 0);
        break;
    default: break;
    }
}

} // namespace assetgen

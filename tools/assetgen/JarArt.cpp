#include "tools/assetgen/JarArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include <string>

namespace assetgen {

namespace {

constexpr double kLipTop = 4;
constexpr double kLipHeight = 17;

struct Outline {
    double left, right, bodyLeft, bodyRight, bottom;
};

Outline outlineOf(const JarArt::Jar& jar) {
    const double left = JarArt::kMargin;
    const double right = jar.width - JarArt::kMargin;
    return {left, right, left + 5, right - 5, jar.height - 4.0};
}

// The jar's silhouette below the lip: straight walls, round bottom corners.
void bodyPath(cairo_t* cr, const Outline& o) {
    const double r = 24;
    const double top = kLipTop + kLipHeight / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, o.bodyLeft, top);
    cairo_line_to(cr, o.bodyRight, top);
    cairo_arc(cr, o.bodyRight - r, o.bottom - r, r, 0, PaintKit::kPi / 2);
    cairo_arc(cr, o.bodyLeft + r, o.bottom - r, r, PaintKit::kPi / 2, PaintKit::kPi);
    cairo_close_path(cr);
}

void paintBack(const Canvas& canvas, const JarArt::Jar& jar) {
    const Outline o = outlineOf(jar);
    const Rgb colour = Rgb::hex(jar.colour);
    const double w = jar.width;
    PaintKit::blurred(canvas, 6, 0.45, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.03, 0.15);
        PaintKit::ellipse(cr, w / 2, o.bottom - 2, (o.bodyRight - o.bodyLeft) / 2, 6);
        cairo_fill(cr);
    });
    cairo_t* cr = canvas.cr();
    bodyPath(cr, o);
    cairo_pattern_t* inside = cairo_pattern_create_linear(o.bodyLeft, 0, o.bodyRight, 0);
    colour.darker(0.55).stop(inside, 0, 0.8);
    colour.darker(0.35).stop(inside, 0.5, 0.6);
    colour.darker(0.6).stop(inside, 1, 0.85);
    cairo_set_source(cr, inside);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(inside);
    // A glowing pool at the bottom: where the caught bubbles go.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* pool = cairo_pattern_create_radial(w / 2, o.bottom, 4, w / 2, o.bottom, (o.bodyRight - o.bodyLeft) * 0.7);
    colour.lighter(0.45).stop(pool, 0, 0.9);
    colour.stop(pool, 0.5, 0.45);
    colour.stop(pool, 1, 0);
    cairo_set_source(cr, pool);
    cairo_paint(cr);
    cairo_pattern_destroy(pool);
    cairo_restore(cr);
    // The far side of the mouth.
    const double mouthY = kLipTop + kLipHeight / 2;
    PaintKit::ellipse(cr, w / 2, mouthY, (o.right - o.left) / 2 - 3, 7);
    colour.darker(0.75).set(cr, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    colour.lighter(0.3).set(cr, 0.8);
    cairo_stroke(cr);
}

void paintFront(const Canvas& canvas, const JarArt::Jar& jar) {
    const Outline o = outlineOf(jar);
    const Rgb colour = Rgb::hex(jar.colour);
    const double w = jar.width;
    cairo_t* cr = canvas.cr();
    // Glass: clear in the middle, denser at the edges where it is seen at a slant.
    bodyPath(cr, o);
    cairo_pattern_t* glass = cairo_pattern_create_linear(o.bodyLeft, 0, o.bodyRight, 0);
    colour.lighter(0.2).stop(glass, 0, 0.75);
    colour.lighter(0.3).stop(glass, 0.12, 0.3);
    colour.lighter(0.4).stop(glass, 0.5, 0.1);
    colour.lighter(0.3).stop(glass, 0.88, 0.3);
    colour.darker(0.1).stop(glass, 1, 0.75);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    cairo_set_line_width(cr, 2.6);
    colour.darker(0.6).mix(Palette::outline(), 0.4).set(cr);
    cairo_stroke(cr);
    // Long highlight down the left, a short one on the right.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    PaintKit::roundedRect(cr, o.bodyLeft + 9, 30, 7, o.bottom - 62, 3.5);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    PaintKit::roundedRect(cr, o.bodyRight - 15, 34, 4, 34, 2);
    cairo_fill(cr);
    // The lip.
    PaintKit::roundedRect(cr, o.left, kLipTop, o.right - o.left, kLipHeight, kLipHeight / 2);
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, kLipTop, 0, kLipTop + kLipHeight);
    colour.lighter(0.65).stop(lip, 0);
    colour.lighter(0.1).stop(lip, 0.5);
    colour.darker(0.25).stop(lip, 1);
    cairo_set_source(cr, lip);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(lip);
    cairo_set_line_width(cr, 2.4);
    colour.darker(0.6).mix(Palette::outline(), 0.4).set(cr);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    PaintKit::roundedRect(cr, o.left + 10, kLipTop + 3, (o.right - o.left) * 0.45, 3.5, 1.75);
    cairo_fill(cr);
    // Points badge: stars on the front.
    const double badgeY = o.bottom - 32;
    const double spacing = 24;
    for (int i = 0; i < jar.stars; ++i) {
        const double sx = w / 2 + (i - (jar.stars - 1) / 2.0) * spacing;
        const double lift = (jar.stars == 3 && i == 1) ? -5 : 0;
        PaintKit::star(cr, sx, badgeY + lift, 5, 11, 5);
        cairo_pattern_t* gold = cairo_pattern_create_linear(0, badgeY - 11, 0, badgeY + 11);
        cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.96, 0.6);
        cairo_pattern_add_color_stop_rgb(gold, 1, 1, 0.66, 0.1);
        cairo_set_source(cr, gold);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gold);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Rgb::hex(0x7A3E00).set(cr);
        cairo_stroke(cr);
    }
}

// Picture pixels (top-left origin, y down) to shape coordinates (the
// picture's centre as origin, y up).
ShapeFile::Point toShape(const JarArt::Jar& jar, double px, double py) {
    return {px - jar.width / 2.0, jar.height / 2.0 - py};
}

} // namespace

void JarArt::jar(AssetSink& sink, const Jar& jar) {
    const std::string base = std::string("cylinder/") + jar.name;
    Canvas back(jar.width, jar.height);
    paintBack(back, jar);
    sink.picture(base + ".png", back);
    Canvas front(jar.width, jar.height);
    paintFront(front, jar);
    sink.picture(base + "_collide.png", front);

    const Outline o = outlineOf(jar);
    const double h = jar.height;
    // The sensor fills the inside from just under the lip to the floor, deep
    // enough that a fast bubble cannot pass it between two steps.
    ShapeFile sensorFile;
    ShapeFile::Fixture sensor;
    sensor.sensor = true;
    sensor.density = 0;
    sensor.friction = 0;
    sensor.polygons.push_back({toShape(jar, o.left + kWall, kLipTop + kLipHeight + 4), toShape(jar, o.right - kWall, kLipTop + kLipHeight + 4),
                               toShape(jar, o.right - kWall, h - 10), toShape(jar, o.left + kWall, h - 10)});
    sensorFile.addBody({jar.name, 0.5, 0.5, {sensor}});
    sink.shapes(base + ".plist", sensorFile);

    // Two walls with peaked tops, so that a bubble landing on a rim rolls
    // into a jar rather than resting there.
    ShapeFile wallFile;
    ShapeFile::Fixture walls;
    walls.density = 1;
    walls.friction = 0.2;
    walls.restitution = 0.3;
    const double peak = kLipTop - 2;
    walls.polygons.push_back({toShape(jar, o.left, kLipTop + 8), toShape(jar, o.left + kWall / 2.0, peak), toShape(jar, o.left + kWall, kLipTop + 8),
                              toShape(jar, o.left + kWall, h - 6), toShape(jar, o.bodyLeft, h - 6)});
    walls.polygons.push_back({toShape(jar, o.right, kLipTop + 8), toShape(jar, o.right - kWall / 2.0, peak), toShape(jar, o.right - kWall, kLipTop + 8),
                              toShape(jar, o.right - kWall, h - 6), toShape(jar, o.bodyRight, h - 6)});
    // Where two jars meet, their two peaks would make a notch that holds a
    // bubble. The green and purple jars roof over each meeting with the gold
    // jar beside them (35 px overlap): one peak over both walls, sloping into
    // each jar. The gold jar, standing left and right, keeps its own peaks.
    if (std::string(jar.name) != "jar_gold") {
        constexpr double kOverlap = 35;
        const double outer = kOverlap - kMargin - kWall;
        const double inner = kMargin + kWall;
        const double roofTop = peak - 10;
        const double eaves = kLipTop + 8;
        walls.polygons.push_back({toShape(jar, outer, eaves), toShape(jar, inner, eaves),
                                  toShape(jar, (outer + inner) / 2.0, roofTop)});
        walls.polygons.push_back({toShape(jar, jar.width - inner, eaves), toShape(jar, jar.width - outer, eaves),
                                  toShape(jar, jar.width - (outer + inner) / 2.0, roofTop)});
    }
    wallFile.addBody({std::string(jar.name) + "_collide", 0.5, 0.5, {walls}});
    sink.shapes(base + "_collide.plist", wallFile);
}

void JarArt::roundShapes(AssetSink& sink) {
    // Board bodies: category 2 like a board bubble, so falling bubbles pass them.
    auto circleFile = [&](const std::string& name, double radius) {
        ShapeFile file;
        ShapeFile::Fixture circle;
        circle.circle = true;
        circle.radius = radius;
        circle.density = 1.2;
        circle.category = 2;
        file.addBody({name, 0.5, 0.5, {circle}});
        sink.shapes("cylinder/" + name + ".plist", file);
    };
    circleFile("bubble", 31);
    circleFile("gem", 30);
}

void JarArt::generate(AssetSink& sink) {
    // green + gold + purple + gold + green - 4 * 35 = 720
    const Jar jars[] = {
        {"jar_green", 166, 180, 0x35C25A, 1},
        {"jar_gold", 170, 184, 0xF2B01E, 2},
        {"jar_purple", 188, 196, 0xA34FE8, 3},
    };
    for (const Jar& j : jars) jar(sink, j);
    roundShapes(sink);
}

} // namespace assetgen

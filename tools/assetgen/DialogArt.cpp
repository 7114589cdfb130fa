/*
 * Paints the pictures of the dialogs and the tutorial overlay with cairo and hands each finished
 * canvas to the sink under the path the layouts use to refer to it. The helpers at the top paint
 * from back to front: a blurred shadow, a dark outline, a gradient body, then highlights, so the
 * order of their calls is the order of the layers. The groups called by generate share the size
 * constants and these helpers but no canvas, so a group can be changed without touching the
 * others. Sizes and file names are a contract with the layouts, which place text and icons by
 * these pixel measures.
 */
#include "tools/assetgen/DialogArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include <functional>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// The callback only traces a path; colour and fill are set here. It must draw on the context it is
// given, not on the canvas's own, because the blur supplies a separate one. Callers run this
// before painting the body so that the body covers the middle of the shadow.
void shadowOf(const Canvas& canvas, const std::function<void(cairo_t*)>& shape, double alpha = 0.45) {
    PaintKit::blurred(canvas, 5, alpha, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.02, 0.12);
        shape(cr);
        cairo_fill(cr);
    });
}

// Replaces the source but leaves the current path alone, so callers may trace first, call this and
// then fill. y0 and y1 are canvas positions, not relative to the shape; beyond them cairo goes on
// with the end colours.
void verticalGradient(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Rgb>>& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const auto& [offset, colour] : stops) colour.stop(pattern, offset);
    cairo_set_source(cr, pattern);
    // The context took its own reference in cairo_set_source, so this drops only the local one and
    // the pattern lives on until the source is replaced.
    cairo_pattern_destroy(pattern);
}

// A rounded board: gold rim, a violet frame and a warm cream face.
void paintBoard(const Canvas& canvas, double radius) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height(), m = 10;
    // The shadow is the outer board moved 6 down. On a 780 high canvas it ends at 776, so the
    // margin m has to stay larger than that shift.
    shadowOf(canvas, [&](cairo_t* s) { PaintKit::roundedRect(s, m, m + 6, w - 2 * m, h - 2 * m, radius); }, 0.55);
    PaintKit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
    Palette::outline().set(cr);
    cairo_fill(cr);
    // Insetting by 3 and cutting the radius by the same 3 keeps the corners concentric, so the
    // dark outline has an even width all round.
    PaintKit::roundedRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, radius - 3);
    verticalGradient(cr, m, h - m, {{0, Rgb::hex(0xFFE58A)}, {0.5, Rgb::hex(0xF0B43C)}, {1, Rgb::hex(0xB8741E)}});
    cairo_fill(cr);
    PaintKit::roundedRect(cr, m + 12, m + 12, w - 2 * m - 24, h - 2 * m - 24, radius - 10);
    verticalGradient(cr, m, h - m, {{0, Rgb::hex(0x6A4FD8)}, {1, Rgb::hex(0x33237E)}});
    cairo_fill(cr);
    const double inset = 28;
    // The face starts 88 from the top while the violet starts at 22, which leaves a header band 66
    // high for a title. It ends 38 above the lower edge: 88 to 742 on a 780 high board. The radius
    // passed in must exceed 18 for these corners to stay round.
    PaintKit::roundedRect(cr, inset, inset + 60, w - 2 * inset, h - 2 * inset - 70, radius - 18);
    verticalGradient(cr, inset, h - inset, {{0, Rgb::hex(0xFFF8E8)}, {1, Rgb::hex(0xF4E2C0)}});
    cairo_fill(cr);
    // A soft inner shadow along the face's top edge.
    PaintKit::blurred(canvas, 6, 0.35, [&](cairo_t* s) {
        cairo_set_source_rgb(s, 0.3, 0.2, 0.1);
        cairo_rectangle(s, inset + 10, inset + 60, w - 2 * inset - 20, 8);
        cairo_fill(s);
    });
}

// The outline is traced by one lambda for both shadow and body, so the two can't drift apart. The
// curves lift the middle of the band: at a height of 120 it runs from 11.5 to 79.5 there, centred
// above the middle of the picture, which is why the layouts raise the title a little.
void paintRibbon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const auto band = [&](cairo_t* c) {
        cairo_move_to(c, 6, 30);
        cairo_line_to(c, 70, 22);
        cairo_curve_to(c, w * 0.35, 8, w * 0.65, 8, w - 70, 22);
        cairo_line_to(c, w - 6, 30);
        cairo_line_to(c, w - 40, h * 0.55);
        cairo_line_to(c, w - 6, h - 24);
        cairo_line_to(c, w - 70, h - 30);
        cairo_curve_to(c, w * 0.65, h - 44, w * 0.35, h - 44, 70, h - 30);
        cairo_line_to(c, 6, h - 24);
        cairo_line_to(c, 40, h * 0.55);
        cairo_close_path(c);
    };
    shadowOf(canvas, band, 0.5);
    band(cr);
    Palette::outline().set(cr);
    cairo_set_line_width(cr, 6);
    // The path is kept for the fill that follows. That fill covers the inner half of the 6 wide
    // stroke, so 3 of outline remain outside the body.
    cairo_stroke_preserve(cr);
    verticalGradient(cr, 0, h, {{0, Rgb::hex(0xFF7A8A)}, {0.5, Rgb::hex(0xE23A5A)}, {1, Rgb::hex(0xA3183A)}});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_rectangle(cr, 70, 24, w - 140, 16);
    cairo_fill(cr);
}

// Both states keep the same outline, so swapping the pictures doesn't make the button jump.
// Pressing shows in the light alone: the shadow reaches 3 below the body instead of 6, the colour
// darkens and the sheen weakens. Height sets the corner radius, for example (96 - 12) / 2 = 42 for
// a button and 24 for a 60 high key.
void paintPill(const Canvas& canvas, const Rgb& colour, bool pressed) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height(), m = 6, r = (h - 2 * m) / 2;
    const double drop = pressed ? 2 : 5;
    shadowOf(canvas, [&](cairo_t* s) { PaintKit::roundedRect(s, m, m + drop, w - 2 * m, h - 2 * m - 2, r); }, 0.5);
    PaintKit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 3, r);
    Palette::outline().set(cr);
    cairo_fill(cr);
    PaintKit::roundedRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 9, r - 3);
    // The pressed shade is taken first and the gradient derived from it, so the top and bottom
    // tones darken along with the middle.
    const Rgb base = pressed ? colour.darker(0.2) : colour;
    verticalGradient(cr, m, h - m, {{0, base.lighter(0.45)}, {0.5, base}, {1, base.darker(0.35)}});
    cairo_fill(cr);
    PaintKit::roundedRect(cr, m + 14, m + 8, w - 2 * m - 28, (h - 2 * m) * 0.35, r * 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.2 : 0.35);
    cairo_fill(cr);
}

// The name ends up in the file name and is what layouts pass to DialogArt::button, so renaming an
// entry means changing the layouts too.
struct ButtonColour {
    const char* name;
    unsigned hex;
};
// Each entry yields a normal and a pressed picture. "grey" has to stay, since the layouts use it
// as the disabled picture of buttons of every colour.
constexpr ButtonColour kButtonColours[] = {
    {"green", 0x3FC24A}, {"orange", 0xFF9A1F}, {"blue", 0x2F8DF0}, {"grey", 0x8D8A99}};

// The empty star fills over its own stroke, leaving 3 of the 6 wide rim visible. Round joins keep
// that rim from growing long spikes at the sharp points.
void paintStar(cairo_t* cr, double cx, double cy, double outer, bool lit) {
    if (lit) {
        HudArt::paintGoldStar(cr, cx, cy, outer);
        return;
    }
    PaintKit::star(cr, cx, cy, 5, outer, outer * 0.5);
    Palette::outline().set(cr, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, cy - outer, cy + outer, {{0, Rgb::hex(0xB9A9D8)}, {1, Rgb::hex(0x7B6AA6)}});
    cairo_fill(cr);
}

// All parts scale with r except the rim and the ring's pen. With r = 30 the face has radius 27.5,
// the ring 18.6 and the star 12.6.
void paintCoin(cairo_t* cr, double cx, double cy, double r) {
    PaintKit::circle(cr, cx, cy, r);
    Palette::outline().set(cr);
    cairo_fill(cr);
    PaintKit::circle(cr, cx, cy, r - 2.5);
    verticalGradient(cr, cy - r, cy + r, {{0, Rgb::hex(0xFFF0A0)}, {0.5, Rgb::hex(0xFFC63A)}, {1, Rgb::hex(0xC98512)}});
    cairo_fill(cr);
    PaintKit::circle(cr, cx, cy, r * 0.62);
    cairo_set_source_rgba(cr, 0.6, 0.35, 0.0, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    PaintKit::star(cr, cx, cy, 5, r * 0.42, r * 0.2);
    cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.95);
    cairo_fill(cr);
}

// White strokes with a dark rim: the glyphs on icon buttons.
void boldPath(cairo_t* cr, const std::function<void(cairo_t*)>& trace, double pen) {
    // Caps, joins, width and colour are restored at the end, so a glyph can be drawn in the middle
    // of other work. The path is not part of cairo's saved state, which is why the traces begin
    // with cairo_new_path.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    trace(cr);
    // The wider dark pass leaves a rim of 2.5 on each side: a pen of 8 is first stroked 13 wide.
    // The whole glyph is stroked dark before any white, so crossing strokes merge without a dark
    // seam. The stroke consumes the path, hence the second trace.
    cairo_set_line_width(cr, pen + 5);
    Palette::outline().set(cr, 0.9);
    cairo_stroke(cr);
    trace(cr);
    cairo_set_line_width(cr, pen);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

// Painter and layouts both build the name here, so they agree by construction: button("green",
// true) gives "UI/UI/dialog/btn_green_down.png".
std::string DialogArt::button(const std::string& colour, bool pressed) {
    return path("btn_" + colour + (pressed ? "_down.png" : ".png"));
}

// The shape is the start of the file name, so key("key_wide", "blue") gives
// "UI/UI/dialog/key_wide_blue.png". Only the shapes and colours listed in keys() have a picture.
std::string DialogArt::key(const std::string& shape, const std::string& colour, bool pressed) {
    return path(shape + "_" + colour + (pressed ? "_down.png" : ".png"));
}

// Each step makes its own canvases and needs nothing from the one before, so the order decides
// only the order in which the sink receives the pictures.
void DialogArt::generate(AssetSink& sink) {
    boards(sink);
    buttons(sink);
    keys(sink);
    stars(sink);
    sliders(sink);
    icons(sink);
    guide(sink);
}

// One board serves every dialog; the layouts stretch it to the height they need.
void DialogArt::boards(AssetSink& sink) {
    Canvas board(kBoard.width, kBoard.height);
    paintBoard(board, 46);
    sink.picture(path("board.png"), board);
    Canvas ribbon(kRibbon.width, kRibbon.height);
    paintRibbon(ribbon);
    sink.picture(path("ribbon.png"), ribbon);
}

void DialogArt::buttons(AssetSink& sink) {
    for (const ButtonColour& colour : kButtonColours) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas canvas(kButton.width, kButton.height);
            paintPill(canvas, Rgb::hex(colour.hex), pressed != 0);
            sink.picture(button(colour.name, pressed != 0), canvas);
        }
    }
    // The close cross on a red candy.
    Canvas close(kRoundButton.width, kRoundButton.height);
    const double c = kRoundButton.width / 2.0;
    // The shadow has the candy's radius of 38 but sits 3 lower, so it ends at 85 and stays inside
    // the 88 high canvas.
    shadowOf(close, [&](cairo_t* s) { PaintKit::circle(s, c, c + 3, c - 6); });
    HudArt::paintCandy(close.cr(), c, c, c - 6, Rgb::hex(0xE8354A), 3);
    boldPath(close.cr(), [&](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, c - 14, c - 14);
        cairo_line_to(cr, c + 14, c + 14);
        cairo_move_to(cr, c + 14, c - 14);
        cairo_line_to(cr, c - 14, c + 14);
    }, 8);
    sink.picture(path("btn_close.png"), close);
}

// Paints every shape in every colour and both states, 3 x 2 x 2 = 12 pictures. The colours are the
// keys' own: "blue" and "green" here are other shades than the buttons of the same names.
void DialogArt::keys(AssetSink& sink) {
    const struct {
        const char* shape;
        Size size;
    } shapes[] = {{"key", kKey}, {"key_wide", kWideKey}, {"key_small", kSmallKey}};
    const struct {
        const char* name;
        unsigned hex;
    } colours[] = {{"blue", 0x5B6FD8}, {"green", 0x3FB24A}};
    for (const auto& shape : shapes) {
        for (const auto& colour : colours) {
            for (int pressed = 0; pressed < 2; ++pressed) {
                Canvas canvas(shape.size.width, shape.size.height);
                paintPill(canvas, Rgb::hex(colour.hex), pressed != 0);
                sink.picture(key(shape.shape, colour.name, pressed != 0), canvas);
            }
        }
    }
}

void DialogArt::stars(AssetSink& sink) {
    for (int lit = 0; lit < 2; ++lit) {
        Canvas canvas(kBigStar.width, kBigStar.height);
        const double c = kBigStar.width / 2.0;
        // The halo goes down before the star. Its radius is 52.5 against the star's 60, so it
        // shows mainly between the points.
        if (lit) {
            PaintKit::blurred(canvas, 12, 0.8, [&](cairo_t* cr) {
                cairo_set_source_rgba(cr, 1, 0.85, 0.3, 1);
                PaintKit::circle(cr, c, c, c * 0.7);
                cairo_fill(cr);
            });
        }
        // Lit and empty stars share centre and size, which lets a layout put one exactly over the
        // other.
        paintStar(canvas.cr(), c, c + 4, c * 0.8, lit != 0);
        sink.picture(path(lit ? "star_big.png" : "star_big_empty.png"), canvas);
    }
    // Five small stars in a row for the rating prompt.
    Canvas row(420, 96);
    // Centres run from 46 to 374 in steps of 82. With a radius of 38 the row spans 8 to 412 of the
    // 420 wide canvas, with 6 between neighbours.
    for (int i = 0; i < 5; ++i) paintStar(row.cr(), 46 + i * 82, 50, 38, true);
    sink.picture(path("rate_stars.png"), row);
}

void DialogArt::sliders(AssetSink& sink) {
    const double w = kSliderBar.width, h = kSliderBar.height, r = h / 2 - 2;
    Canvas bar(kSliderBar.width, kSliderBar.height);
    PaintKit::roundedRect(bar.cr(), 1, 1, w - 2, h - 2, r);
    Palette::outline().set(bar.cr());
    cairo_fill(bar.cr());
    PaintKit::roundedRect(bar.cr(), 4, 4, w - 8, h - 8, r - 3);
    verticalGradient(bar.cr(), 0, h, {{0, Rgb::hex(0x3A2A70)}, {1, Rgb::hex(0x5A4A98)}});
    cairo_fill(bar.cr());
    sink.picture(path("slider_bar.png"), bar);

    Canvas fill(kSliderBar.width, kSliderBar.height);
    // The same rectangle and radius as the trough of the bar, on a canvas of the same size, so the
    // progress picture laid over the bar stays inside its dark rim.
    PaintKit::roundedRect(fill.cr(), 4, 4, w - 8, h - 8, r - 3);
    verticalGradient(fill.cr(), 0, h, {{0, Rgb::hex(0x9CF06A)}, {0.5, Rgb::hex(0x4CC53A)}, {1, Rgb::hex(0x2E8A24)}});
    cairo_fill(fill.cr());
    sink.picture(path("slider_fill.png"), fill);

    Canvas thumb(kSliderThumb.width, kSliderThumb.height);
    const double c = kSliderThumb.width / 2.0;
    shadowOf(thumb, [&](cairo_t* s) { PaintKit::circle(s, c, c + 2, c - 6); });
    HudArt::paintCandy(thumb.cr(), c, c, c - 6, Rgb::hex(0xFFC63A), 3);
    sink.picture(path("slider_thumb.png"), thumb);
}

void DialogArt::icons(AssetSink& sink) {
    // The glyph coordinates below are written for a 72 x 72 canvas; only the coin follows kIcon,
    // so a new icon size means redrawing the others.
    const double c = kIcon.width / 2.0;
    Canvas coin(kIcon.width, kIcon.height);
    paintCoin(coin.cr(), c, c, c - 6);
    sink.picture(path("coin.png"), coin);

    Canvas music(kIcon.width, kIcon.height);
    boldPath(music.cr(), [&](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 28, 52);
        cairo_line_to(cr, 28, 16);
        cairo_line_to(cr, 54, 10);
        cairo_line_to(cr, 54, 46);
    }, 6);
    // The note heads come after the stems to cover their lower ends.
    for (const auto& [x, y] : {std::pair{22.0, 54.0}, {48.0, 48.0}}) {
        PaintKit::ellipse(music.cr(), x, y, 9, 7, -20);
        Palette::outline().set(music.cr());
        cairo_set_line_width(music.cr(), 4);
        cairo_stroke_preserve(music.cr());
        cairo_set_source_rgb(music.cr(), 1, 1, 1);
        cairo_fill(music.cr());
    }
    sink.picture(path("icon_music.png"), music);

    Canvas sound(kIcon.width, kIcon.height);
    cairo_t* cr = sound.cr();
    cairo_move_to(cr, 12, 28);
    cairo_line_to(cr, 24, 28);
    cairo_line_to(cr, 38, 14);
    cairo_line_to(cr, 38, 58);
    cairo_line_to(cr, 24, 44);
    cairo_line_to(cr, 12, 44);
    cairo_close_path(cr);
    Palette::outline().set(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        boldPath(cr, [&](cairo_t* c2) {
            cairo_new_path(c2);
            // Two arcs around the speaker's mouth with radii 12 and 22, each opening 0.8 radians
            // up and down from the right. The outer one reaches 38 + 22 plus half the 9 wide rim,
            // 64.5 of 72.
            cairo_arc(c2, 38, 36, 12 + i * 10, -0.8, 0.8);
        }, 4);
    }
    sink.picture(path("icon_sound.png"), sound);

    // The video play sign of the free revive.
    Canvas video(kIcon.width, kIcon.height);
    PaintKit::roundedRect(video.cr(), 6, 12, 60, 48, 10);
    Palette::outline().set(video.cr());
    cairo_fill(video.cr());
    PaintKit::roundedRect(video.cr(), 9, 15, 54, 42, 8);
    cairo_set_source_rgb(video.cr(), 1, 1, 1);
    cairo_fill(video.cr());
    // The triangle's box is centred on x = 39, but its centre of mass is (29 + 29 + 49) / 3, about
    // 35.7, so it looks centred on a sign whose middle is 36.
    cairo_move_to(video.cr(), 29, 24);
    cairo_line_to(video.cr(), 49, 36);
    cairo_line_to(video.cr(), 29, 48);
    cairo_close_path(video.cr());
    Rgb::hex(0xE8354A).set(video.cr());
    cairo_fill(video.cr());
    sink.picture(path("icon_video.png"), video);

    // Three shots: the revive's reward.
    Canvas shots(240, 110);
    for (int i = 0; i < 3; ++i) {
        // The middle ball sits 8 higher, at y = 52, and i * 2 picks the bubble colours 0, 2 and 4.
        const double x = 50 + i * 70, y = 60 - (i == 1 ? 8 : 0);
        PaintKit::dropShadow(shots, x, y + 6, 32);
        PaintKit::glossyBall(shots.cr(), x, y, 32, Palette::bubble(i * 2));
    }
    sink.picture(path("revive_shots.png"), shots);

    // A heart for the rating prompt's rate group.
    Canvas heart(130, 120);
    // Starts and ends at the lower tip, with the cleft at (65, 32). It takes the context as an
    // argument because the shadow and the body are drawn on different ones.
    const auto heartShape = [](cairo_t* h) {
        cairo_move_to(h, 65, 108);
        cairo_curve_to(h, 10, 70, 0, 30, 30, 16);
        cairo_curve_to(h, 48, 8, 62, 22, 65, 32);
        cairo_curve_to(h, 68, 22, 82, 8, 100, 16);
        cairo_curve_to(h, 130, 30, 120, 70, 65, 108);
        cairo_close_path(h);
    };
    shadowOf(heart, heartShape);
    heartShape(heart.cr());
    Palette::outline().set(heart.cr());
    cairo_set_line_width(heart.cr(), 6);
    cairo_stroke_preserve(heart.cr());
    verticalGradient(heart.cr(), 10, 110, {{0, Rgb::hex(0xFF8AA0)}, {1, Rgb::hex(0xD0204A)}});
    cairo_fill(heart.cr());
    PaintKit::glint(heart.cr(), 40, 36, 14, 0.9);
    sink.picture(path("heart.png"), heart);
}

void DialogArt::guide(AssetSink& sink) {
    Canvas board(kGuideBoard.width, kGuideBoard.height);
    paintBoard(board, 36);
    // Built from kGuideDir, not path(), which would put the picture in the dialogs' folder. The
    // tutorial layout spells these file names out itself, so both places must change together.
    sink.picture(std::string(kGuideDir) + "guide_board.png", board);

    Canvas skip(kSkip.width, kSkip.height);
    paintPill(skip, Rgb::hex(0x3FC24A), false);
    sink.picture(std::string(kGuideDir) + "guide_skip.png", skip);

    // The marker pointing at the launcher while the finger shows.
    Canvas flag(80, 80);
    // Shaft and head meet at (40, 66), so the arrow points down. They are separate strokes, joined
    // cleanly by the round caps.
    boldPath(flag.cr(), [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 10);
        cairo_line_to(cr, 40, 66);
        cairo_move_to(cr, 20, 46);
        cairo_line_to(cr, 40, 66);
        cairo_line_to(cr, 60, 46);
    }, 9);
    sink.picture(std::string(kGuideDir) + "guide_flag.png", flag);
}

} // namespace assetgen

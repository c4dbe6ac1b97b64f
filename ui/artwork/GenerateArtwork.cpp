// Draws every picture Vorlen ships: the Operations Bar button sheets, the
// dialogs' keypad sheets, the toolbar strips, the application icon, the
// splash screen and the two keypad signs; and, for the desktop, the icon at
// the sizes the program itself does not use and the icon of its documents.
// Nothing is read from disk; each run draws the same pictures.
//
// Usage: vorlen_artwork [output-folder [desktop-folder]]
//        (defaults: the source res/images and packaging/icons)

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#ifndef VORLEN_ARTWORK_DEFAULT_DIR
#define VORLEN_ARTWORK_DEFAULT_DIR "res/images"
#endif
#ifndef VORLEN_ARTWORK_DESKTOP_DIR
#define VORLEN_ARTWORK_DESKTOP_DIR "packaging/icons"
#endif

namespace {

// ---------------------------------------------------------------------------
// Colours

// The three 3-D greys. The program swaps exactly these (when fully opaque)
// for the current palette's dark, button and midlight colours, so a key's
// frame and face must be drawn in them and in nothing else.
constexpr QRgb kShadow = 0xFF808080; // RGB(128,128,128)
constexpr QRgb kFace = 0xFFC0C0C0;   // RGB(192,192,192)
constexpr QRgb kLight = 0xFFDFDFDF;  // RGB(223,223,223)

// Label inks. None is a neutral grey, so the palette swap never touches them.
const QColor kInk(26, 32, 46);         // operators and plain words
const QColor kRowInk(0, 92, 100);      // row operations: teal
const QColor kMatrixInk(30, 56, 128);  // matrix functions: navy
const QColor kMemoryInk(108, 34, 100); // memories: plum
const QColor kGoInk(16, 96, 52);       // ENTER: green
const QColor kBackInk(172, 52, 24);    // UNDO arrow and the pivot ring: brick

// The lit (hovered) key: a warm outline and a soft warm glow inside the bevel.
const QColor kLitOutline(214, 128, 20);
const QColor kLitGlow(250, 222, 160);

// ---------------------------------------------------------------------------
// Fonts

// Sets the options shared by every font: grey-scale antialiasing (never
// coloured sub-pixel fringes) and an explicit hinting choice, so the result
// does not depend on the desktop's font settings.
QFont Prepared(QFont font, QFont::HintingPreference hinting) {
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    font.setHintingPreference(hinting);
    font.setKerning(true);
    return font;
}

// The serif of the calculator's tape ("Times New Roman" there), bold; italic
// for the variables R, k and A, upright for digits and operator names.
QFont Serif(int pixels, bool italic, QFont::HintingPreference hinting = QFont::PreferFullHinting) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    return Prepared(font, hinting);
}

// The sans serif of the splash screen and the icon's digits.
QFont Sans(int pixels, QFont::Weight weight = QFont::Bold,
           QFont::HintingPreference hinting = QFont::PreferFullHinting) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return Prepared(font, hinting);
}

// The key words (ENTER, UNDO, REVISE, RREF, STO, RCL): a condensed sans
// serif, bold, so whole words fit the small keys.
QFont Condensed(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::Condensed);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Bold);
    return Prepared(font, QFont::PreferFullHinting);
}

// Warns when fontconfig hands back another family (or, for the condensed
// face, no condensed style) than the one asked for: the pictures would then
// differ from the committed ones.
void CheckFonts() {
    const QFont fonts[] = {Serif(12, false), Serif(12, true), Sans(12), Condensed(12)};
    for (const QFont& font : fonts) {
        const QFontInfo info(font);
        const bool condensedMissing = font.stretch() == QFont::Condensed &&
                                      !info.styleName().contains("Condensed", Qt::CaseInsensitive);
        if (info.family() != font.family() || condensedMissing)
            std::fprintf(stderr, "warning: font \"%s\" resolved to \"%s %s\"\n",
                         qPrintable(font.family()), qPrintable(info.family()),
                         qPrintable(info.styleName()));
    }
}

// ---------------------------------------------------------------------------
// One-line labels, laid out from pieces and centred on their ink

// A piece of a label: a run of text or a drawn glyph. `box` is its ink
// relative to the pen position on the baseline; `advance` moves the pen on.
struct Piece {
    qreal advance = 0;
    QRectF box;
    std::function<void(QPainter&, QPointF)> draw;
};

Piece Text(const QString& text, const QFont& font, const QColor& colour, qreal rise = 0) {
    const QFontMetricsF metrics(font);
    Piece piece;
    piece.advance = metrics.horizontalAdvance(text);
    piece.box = metrics.tightBoundingRect(text).translated(0, -rise);
    piece.draw = [=](QPainter& painter, QPointF pen) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(pen + QPointF(0, -rise), text);
    };
    return piece;
}

// Empty space (negative to tuck pieces together).
Piece Gap(qreal width) {
    Piece piece;
    piece.advance = width;
    piece.draw = [](QPainter&, QPointF) {};
    return piece;
}

// A drawn glyph `width` wide whose ink spans `top` to `bottom` (negative is
// above the baseline). `draw` gets the pen position on the baseline.
Piece Glyph(qreal width, qreal top, qreal bottom, std::function<void(QPainter&, QPointF)> draw) {
    Piece piece;
    piece.advance = width;
    piece.box = QRectF(0, top, width, bottom - top);
    piece.draw = std::move(draw);
    return piece;
}

// Draws `pieces` on one line with their joint ink centred in `area`, the
// baseline and the start on whole pixels so hinted text stays sharp.
void DrawLine(QPainter& painter, const QRectF& area, const std::vector<Piece>& pieces) {
    QRectF ink;
    qreal x = 0;
    for (const Piece& piece : pieces) {
        if (!piece.box.isEmpty())
            ink = ink.united(piece.box.translated(x, 0));
        x += piece.advance;
    }
    const QPointF origin(std::round(area.center().x() - ink.center().x()),
                         std::round(area.center().y() - ink.center().y()));
    x = 0;
    for (const Piece& piece : pieces) {
        piece.draw(painter, origin + QPointF(x, 0));
        x += piece.advance;
    }
}

// The height above the baseline of the capitals of `font`, for sizing glyphs.
qreal CapHeight(const QFont& font) {
    return QFontMetricsF(font).capHeight();
}

// ---------------------------------------------------------------------------
// Drawn glyphs

QPen Stroke(const QColor& colour, qreal width, Qt::PenCapStyle cap = Qt::FlatCap) {
    return QPen(colour, width, Qt::SolidLine, cap, Qt::MiterJoin);
}

// A plus sign of arm `arm` pixels and stroke `thick` pixels (both odd),
// centred on the given height above the baseline, on whole pixels.
Piece PlusGlyph(int arm, int thick, int centreHeight, const QColor& colour, int sideGap = 1) {
    return Glyph(arm + 2 * sideGap, -centreHeight - arm / 2, -centreHeight + arm / 2 + 1,
                 [=](QPainter& painter, QPointF pen) {
                     const int left = int(std::round(pen.x())) + sideGap;
                     const int mid = int(std::round(pen.y())) - centreHeight;
                     painter.fillRect(QRect(left, mid - thick / 2, arm, thick), colour);
                     painter.fillRect(QRect(left + (arm - thick) / 2, mid - arm / 2, thick, arm),
                                      colour);
                 });
}

// A filled, antialiased arrow head pointing along `dir` with its tip at `tip`.
void ArrowHead(QPainter& painter, QPointF tip, QPointF dir, qreal length, qreal halfWidth,
               const QColor& colour) {
    const qreal norm = std::hypot(dir.x(), dir.y());
    const QPointF d(dir.x() / norm, dir.y() / norm);
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{tip, base + n * halfWidth, base - n * halfWidth});
}

// A pixel arrow head: columns of 1, 3, 5, ... pixels from the tip at
// (tipX, y) back against `dir` (+1 points right, -1 left).
void PixelHead(QPainter& painter, int tipX, int y, int dir, int length, const QColor& colour) {
    for (int i = 0; i < length; ++i)
        painter.fillRect(QRect(tipX - dir * i, y - i, 1, 2 * i + 1), colour);
}

// A horizontal two-headed arrow (the row interchange), `width` pixels.
Piece DoubleArrowGlyph(int width, int centreHeight, const QColor& colour) {
    return Glyph(width, -centreHeight - 2, -centreHeight + 3, [=](QPainter& painter, QPointF pen) {
        const int x = int(std::round(pen.x())), y = int(std::round(pen.y())) - centreHeight;
        painter.fillRect(QRect(x + 2, y, width - 4, 1), colour);
        PixelHead(painter, x, y, -1, 3, colour);
        PixelHead(painter, x + width - 1, y, 1, 3, colour);
    });
}

// A right arrow (decimals: a fraction becomes a decimal), `width` pixels.
Piece RightArrowGlyph(int width, int centreHeight, const QColor& colour) {
    return Glyph(width, -centreHeight - 2, -centreHeight + 3, [=](QPainter& painter, QPointF pen) {
        const int x = int(std::round(pen.x())), y = int(std::round(pen.y())) - centreHeight;
        painter.fillRect(QRect(x, y, width - 2, 1), colour);
        PixelHead(painter, x + width - 1, y, 1, 3, colour);
    });
}

// A vertical bar of the determinant |A|, `top` to `bottom` relative to the baseline.
Piece BarGlyph(int top, int bottom, const QColor& colour) {
    return Glyph(4, top, bottom, [=](QPainter& painter, QPointF pen) {
        const int x = int(std::round(pen.x())) + 1, y = int(std::round(pen.y()));
        painter.fillRect(QRect(x, y + top, 2, bottom - top), colour);
    });
}

// A stacked fraction: numerator, bar, denominator, centred on `centreHeight`
// above the baseline (the bar's row).
Piece FractionGlyph(const QString& numerator, const QString& denominator, const QFont& font,
                    const QColor& colour, int centreHeight) {
    const QFontMetricsF metrics(font);
    const QRectF top = metrics.tightBoundingRect(numerator);
    const QRectF bottom = metrics.tightBoundingRect(denominator);
    const qreal width = std::ceil(std::max(top.width(), bottom.width())) + 2;
    const qreal gap = 2;
    const qreal above = gap + top.height() + 0.5, below = gap + bottom.height() + 1.5;
    return Glyph(width + 2, -centreHeight - above, -centreHeight + below,
                 [=](QPainter& painter, QPointF pen) {
                     const qreal left = std::round(pen.x()) + 1;
                     const qreal bar = std::round(pen.y()) - centreHeight; // the bar's row
                     painter.fillRect(QRectF(left, bar, width, 1), colour);
                     painter.setFont(font);
                     painter.setPen(colour);
                     const qreal middle = left + width / 2;
                     painter.drawText(QPointF(std::round(middle - top.center().x()),
                                              bar - gap - std::round(top.bottom())),
                                      numerator);
                     painter.drawText(QPointF(std::round(middle - bottom.center().x()),
                                              bar + 1 + gap - std::round(bottom.top())),
                                      denominator);
                 });
}

// ---------------------------------------------------------------------------
// The keys of the Operations Bar

enum class State { Normal, Pressed, Hovered, Disabled };

// Picks a label's colours: as designed, or all one grey for a disabled key
// (drawn twice, light then shadow, for an etched look).
struct Tint {
    std::optional<QColor> flat;
    QColor operator()(const QColor& colour) const { return flat ? *flat : colour; }
};

// Draws a key's label centred in `face` (the inside of the frame).
using Label = std::function<void(QPainter&, const QRectF& face, const Tint&)>;

constexpr double kKeyRadius = 4.0;

// True when the centre of pixel (x, y) lies in a w x h rounded rectangle
// of corner radius `corner`, inset by `inset` pixels (the radius shrinking alike).
bool InRounded(int x, int y, int w, int h, double corner, int inset) {
    const double radius = std::max(corner - inset, 0.0);
    const double cx = x + 0.5, cy = y + 0.5;
    const double left = inset, top = inset, right = w - inset, bottom = h - inset;
    if (cx < left || cx > right || cy < top || cy > bottom)
        return false;
    const double nx = std::clamp(cx, left + radius, right - radius);
    const double ny = std::clamp(cy, top + radius, bottom - radius);
    return std::hypot(cx - nx, cy - ny) <= radius + 1e-9;
}

// The ring of a key pixel: 0 the outline, 1 the bevel, 2 the face's edge,
// 3 the rest of the face; -1 outside the key.
int RingOf(int x, int y, int w, int h) {
    int ring = -1;
    while (ring < 3 && InRounded(x, y, w, h, kKeyRadius, ring + 1))
        ++ring;
    return ring;
}

// True for the pixels nearer the top or left edge than the bottom or right.
bool OnLitSide(int x, int y, int w, int h) {
    return std::min(x, y) < std::min(w - 1 - x, h - 1 - y);
}

// Paints a key's frame and face pixel by pixel, in the three 3-D greys
// (plus the warm outline and glow of a lit key), with no antialiasing so no
// in-between greys appear.
void PaintKeyFrame(QImage& image, State state) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int ring = RingOf(x, y, w, h);
            if (ring < 0)
                continue;
            const bool lit = OnLitSide(x, y, w, h);
            QRgb colour = kFace;
            switch (state) {
            case State::Normal:
                colour = ring == 0 ? kShadow : ring == 1 ? (lit ? kLight : kShadow) : kFace;
                break;
            case State::Hovered:
                colour = ring == 0   ? kLitOutline.rgb()
                         : ring == 1 ? (lit ? kLight : kShadow)
                         : ring == 2 ? kLitGlow.rgb()
                                     : kFace;
                break;
            case State::Pressed:
                // Sunken: the shadow inside the top and left, the light at the
                // bottom and right.
                colour = ring == 0 ? kShadow : ring == 1 ? (lit ? kShadow : kLight) : kFace;
                break;
            case State::Disabled:
                // Flat: an outline round a plain face.
                colour = ring == 0 ? kShadow : kFace;
                break;
            }
            image.setPixel(x, y, colour);
        }
    }
}

// Sets every opaque pixel within a few levels of one of the three 3-D greys
// to exactly that grey. The faintest antialiased edges of a label would
// otherwise stay near-greys the palette swap misses, and show as stray dots
// round the label on a face of another colour.
void SnapToGreys(QImage& image) {
    constexpr int kTolerance = 12;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            for (QRgb grey : {kShadow, kFace, kLight}) {
                const int level = qRed(grey);
                if (std::abs(qRed(pixel) - level) <= kTolerance &&
                    std::abs(qGreen(pixel) - level) <= kTolerance &&
                    std::abs(qBlue(pixel) - level) <= kTolerance) {
                    image.setPixel(x, y, grey);
                    break;
                }
            }
        }
    }
}

// One w x h image of a key in the given state.
QImage DrawKey(int w, int h, State state, const Label& label) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    PaintKeyFrame(image, state);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF face(2, 2, w - 4, h - 4);
    painter.setClipRect(face);
    switch (state) {
    case State::Normal:
    case State::Hovered:
        label(painter, face, Tint{});
        break;
    case State::Pressed:
        label(painter, face.translated(1, 1), Tint{});
        break;
    case State::Disabled:
        label(painter, face.translated(1, 1), Tint{QColor::fromRgb(kLight)});
        label(painter, face, Tint{QColor::fromRgb(kShadow)});
        break;
    }
    painter.end();
    SnapToGreys(image);
    return image;
}

// Saves `image` as a PNG (straight alpha, or none for an opaque picture; a
// fixed resolution), reporting the file or the failure.
bool Save(const QImage& image, const QDir& dir, const QString& name) {
    QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    out.setDotsPerMeterX(3780); // 96 dpi
    out.setDotsPerMeterY(3780);
    const QString path = dir.filePath(name);
    if (!out.save(path, "PNG")) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), out.width(), out.height());
    return true;
}

// A sheet of four key images: normal and pressed above, lit and disabled
// below.
QImage DrawSheet(int sheetWidth, int sheetHeight, const Label& label) {
    const int w = sheetWidth / 2, h = sheetHeight / 2;
    QImage sheet(sheetWidth, sheetHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, DrawKey(w, h, State::Normal, label));
    painter.drawImage(w, 0, DrawKey(w, h, State::Pressed, label));
    painter.drawImage(0, h, DrawKey(w, h, State::Hovered, label));
    painter.drawImage(w, h, DrawKey(w, h, State::Disabled, label));
    return sheet;
}

// --- The labels ------------------------------------------------------------

// A label of text pieces on one line.
Label LineLabel(std::function<std::vector<Piece>(const Tint&)> pieces) {
    return [pieces = std::move(pieces)](QPainter& painter, const QRectF& face, const Tint& tint) {
        DrawLine(painter, face, pieces(tint));
    };
}

// One word in one font and colour.
Label WordLabel(const QString& word, const QFont& font, const QColor& colour) {
    return LineLabel(
        [=](const Tint& t) { return std::vector<Piece>{Text(word, font, t(colour))}; });
}

// R + kR: add a multiple of one row to another.
Label AddMultipleRowLabel() {
    return LineLabel([](const Tint& t) {
        const QFont var = Serif(10, true);
        const int mid = int(CapHeight(var) / 2);
        return std::vector<Piece>{
            Text("R", var, t(kRowInk)), Gap(-0.5), PlusGlyph(5, 1, mid, t(kInk), 1), Gap(0.5),
            Text("k", var, t(kInk)),    Gap(0),    Text("R", var, t(kRowInk))};
    });
}

// k R: multiply a row by a scalar.
Label MultiplyRowLabel() {
    return LineLabel([](const Tint& t) {
        const QFont var = Serif(16, true);
        return std::vector<Piece>{Text("k", var, t(kInk)), Gap(0), Text("R", var, t(kRowInk))};
    });
}

// R <-> R: interchange two rows.
Label InterchangeLabel() {
    return LineLabel([](const Tint& t) {
        const QFont var = Serif(11, true);
        const int mid = int(CapHeight(var) / 2);
        return std::vector<Piece>{Text("R", var, t(kRowInk)), Gap(1),
                                  DoubleArrowGlyph(10, mid, t(kInk)), Gap(0.5),
                                  Text("R", var, t(kRowInk))};
    });
}

// Pivot: a small bracketed 3 x 3 matrix of entries, the middle one (the
// pivot) ringed.
Label PivotLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const int cx = int(std::floor(face.center().x()));
        const int cy = int(std::floor(face.center().y()));
        const QColor ink = t(kInk), row = t(kRowInk), ring = t(kBackInk);
        // Brackets.
        for (int side : {-1, 1}) {
            const int x = side < 0 ? cx - 11 : cx + 11;
            painter.fillRect(QRect(x, cy - 10, 1, 21), row);
            painter.fillRect(QRect(side < 0 ? x : x - 1, cy - 10, 2, 1), row);
            painter.fillRect(QRect(side < 0 ? x : x - 1, cy + 10, 2, 1), row);
        }
        // Entries: round dots, the middle one ringed.
        painter.setPen(Qt::NoPen);
        for (int r = -1; r <= 1; ++r) {
            for (int c = -1; c <= 1; ++c) {
                const QPointF centre(cx + 0.5 + 7 * c, cy + 0.5 + 7 * r);
                painter.setBrush(r == 0 && c == 0 ? ring : ink);
                painter.drawEllipse(centre, 1.5, 1.5);
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ring, 1.2));
        painter.drawEllipse(QPointF(cx + 0.5, cy + 0.5), 3.6, 3.6);
    };
}

// ENTER, after a new-matrix glyph: brackets round a 2 x 2 grid of entries.
Label EnterLabel() {
    return LineLabel([](const Tint& t) {
        const QFont word = Condensed(11);
        const int cap = int(std::round(CapHeight(word)));
        const QColor ink = t(kGoInk);
        Piece matrix = Glyph(11, -cap - 2, 2, [=](QPainter& painter, QPointF pen) {
            const qreal x = pen.x(), top = pen.y() - cap - 2;
            const int height = cap + 4;
            painter.fillRect(QRectF(x, top, 1, height), ink);
            painter.fillRect(QRectF(x, top, 3, 1), ink);
            painter.fillRect(QRectF(x, top + height - 1, 3, 1), ink);
            painter.fillRect(QRectF(x + 10, top, 1, height), ink);
            painter.fillRect(QRectF(x + 8, top, 3, 1), ink);
            painter.fillRect(QRectF(x + 8, top + height - 1, 3, 1), ink);
            for (int row : {0, 1})
                for (int col : {0, 1})
                    painter.fillRect(QRectF(x + 3 + 3 * col, top + 3 + (height - 8) * row, 2, 2),
                                     ink);
        });
        return std::vector<Piece>{matrix, Gap(4), Text("ENTER", word, t(kInk))};
    });
}

// REVISE: change the matrix's size or style.
Label ReviseLabel() {
    return WordLabel("REVISE", Condensed(11), kInk);
}

// A^T: transpose.
Label TransposeLabel() {
    return LineLabel([](const Tint& t) {
        return std::vector<Piece>{Text("A", Serif(17, true), t(kMatrixInk)), Gap(0.5),
                                  Text("T", Serif(10, false), t(kInk), 7)};
    });
}

// A^-1: inverse.
Label InverseLabel() {
    return LineLabel([](const Tint& t) {
        const QFont small = Serif(10, false);
        const QColor ink = t(kInk);
        Piece minus = Glyph(5, -10, -9, [=](QPainter& painter, QPointF pen) {
            painter.fillRect(QRect(int(std::round(pen.x())), int(std::round(pen.y())) - 10, 4, 1),
                             ink);
        });
        return std::vector<Piece>{Text("A", Serif(17, true), t(kMatrixInk)), Gap(1), minus,
                                  Text("1", small, ink, 7)};
    });
}

// RREF: reduced row echelon form.
Label RrefLabel() {
    return WordLabel("RREF", Condensed(12), kMatrixInk);
}

// k A: scalar multiple.
Label ScalarLabel() {
    return LineLabel([](const Tint& t) {
        const QFont var = Serif(16, true);
        return std::vector<Piece>{Text("k", var, t(kInk)), Gap(0.5), Text("A", var, t(kMatrixInk))};
    });
}

// adj: adjoint.
Label AdjointLabel() {
    return WordLabel("adj", Serif(15, false), kMatrixInk);
}

// |A|: determinant.
Label DeterminantLabel() {
    return LineLabel([](const Tint& t) {
        const QFont var = Serif(16, true);
        const QColor ink = t(kInk);
        return std::vector<Piece>{BarGlyph(-13, 3, ink), Gap(0), Text("A", var, t(kMatrixInk)),
                                  Gap(1), BarGlyph(-13, 3, ink)};
    });
}

// The big binary operation signs, drawn on whole pixels.
Label PlusLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const int cx = int(face.center().x()), cy = int(face.center().y());
        painter.fillRect(QRect(cx - 6, cy - 1, 13, 3), t(kInk));
        painter.fillRect(QRect(cx - 1, cy - 6, 3, 13), t(kInk));
    };
}

Label MinusLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const int cx = int(face.center().x()), cy = int(face.center().y());
        painter.fillRect(QRect(cx - 6, cy - 1, 13, 3), t(kInk));
    };
}

Label TimesLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const QPointF c(int(face.center().x()) + 0.5, int(face.center().y()) + 0.5);
        painter.setPen(Stroke(t(kInk), 2.6, Qt::FlatCap));
        painter.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
        painter.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
    };
}

// Commute: the last two matrices swap places (an up and a down arrow).
Label CommuteLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const int cx = int(face.center().x()), cy = int(face.center().y());
        const QColor ink = t(kInk);
        // Up arrow on the left, down arrow on the right.
        painter.fillRect(QRect(cx - 4, cy - 3, 2, 10), ink);
        ArrowHead(painter, QPointF(cx - 3, cy - 8), QPointF(0, -1), 5, 4, ink);
        painter.fillRect(QRect(cx + 3, cy - 6, 2, 10), ink);
        ArrowHead(painter, QPointF(cx + 4, cy + 9), QPointF(0, 1), 5, 4, ink);
    };
}

// A memory's name: A, B, C or D.
Label MemoryLabel(const QString& name) {
    return LineLabel([=](const Tint& t) {
        return std::vector<Piece>{Text(name, Serif(17, true), t(kMemoryInk))};
    });
}

// 1/2 -> .5: show fractions as decimals.
Label DecimalsLabel() {
    return LineLabel([](const Tint& t) {
        const QFont digits = Serif(10, false);
        const QColor ink = t(kInk);
        return std::vector<Piece>{FractionGlyph("1", "2", digits, t(kMatrixInk), 4), Gap(1),
                                  RightArrowGlyph(8, 4, ink), Gap(1),
                                  Text(".5", Serif(12, false), t(kMatrixInk))};
    });
}

// The keypad: the word NUM in tiny pixel capitals over a 3 x 4 grid of keys.
Label NumpadLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const QColor ink = t(kInk), keys = t(kMatrixInk);
        // Capitals five pixels high: N and U four wide, M five.
        static const char* const kGlyphs[3][5] = {
            {"X..X", "XX.X", "X.XX", "X..X", "X..X"},
            {"X..X", "X..X", "X..X", "X..X", ".XX."},
            {"X...X", "XX.XX", "X.X.X", "X...X", "X...X"},
        };
        const int left = int(face.center().x()) - 7, top = int(face.top()) + 2;
        int x = left;
        for (const auto& glyph : kGlyphs) {
            const int width = int(std::strlen(glyph[0]));
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < width; ++col)
                    if (glyph[row][col] == 'X')
                        painter.fillRect(QRect(x + col, top + row, 1, 1), ink);
            x += width + 1;
        }
        // The keys: 3 x 3 digits and a wide 0 with a point beside it.
        const int gridLeft = int(face.center().x()) - 6, gridTop = top + 8;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (row == 3 && col == 1)
                    continue;
                const int width = row == 3 && col == 0 ? 8 : 3;
                painter.fillRect(QRect(gridLeft + 5 * col, gridTop + 3 * row, width, 2), keys);
            }
        }
    };
}

// STO, RCL: store into and recall from a memory.
Label StoreLabel() {
    return WordLabel("STO", Condensed(10), kMemoryInk);
}
Label RecallLabel() {
    return WordLabel("RCL", Condensed(10), kMemoryInk);
}

// UNDO, after a curved arrow turning back to the left.
Label UndoLabel() {
    return LineLabel([](const Tint& t) {
        const QFont word = Condensed(11);
        const qreal cap = std::round(CapHeight(word));
        const QColor arrow = t(kBackInk);
        Piece back = Glyph(13, -cap - 2, 1, [=](QPainter& painter, QPointF pen) {
            // A half loop: from the lower left out to the right, round and up,
            // then back along the top into a head pointing left.
            const qreal top = pen.y() - cap - 1;
            QPainterPath path;
            path.moveTo(pen.x() + 4, pen.y() + 0.5);
            path.lineTo(pen.x() + 7, pen.y() + 0.5);
            path.cubicTo(pen.x() + 14, pen.y() + 0.5, pen.x() + 14, top + 2.5, pen.x() + 7,
                         top + 2.5);
            path.lineTo(pen.x() + 4.5, top + 2.5);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(Stroke(arrow, 2.0));
            painter.drawPath(path);
            ArrowHead(painter, QPointF(pen.x(), top + 2.5), QPointF(-1, 0), 5, 4, arrow);
        });
        return std::vector<Piece>{back, Gap(4), Text("UNDO", word, t(kInk))};
    });
}

// All 25 Operations Bar sheets.
bool DrawOperationsSheets(const QDir& dir) {
    struct Sheet {
        const char* name;
        int w, h;
        Label label;
    };
    const Sheet sheets[] = {
        {"ops_add_mult_row.png", 66, 56, AddMultipleRowLabel()},
        {"ops_mult_row.png", 66, 56, MultiplyRowLabel()},
        {"ops_interchange.png", 66, 56, InterchangeLabel()},
        {"ops_pivot.png", 66, 56, PivotLabel()},
        {"ops_enter.png", 116, 60, EnterLabel()},
        {"ops_revise.png", 86, 60, ReviseLabel()},
        {"ops_transpose.png", 78, 56, TransposeLabel()},
        {"ops_undo.png", 122, 60, UndoLabel()},
        {"ops_inverse.png", 78, 56, InverseLabel()},
        {"ops_rref.png", 76, 56, RrefLabel()},
        {"ops_scalar.png", 66, 56, ScalarLabel()},
        {"ops_adjoint.png", 66, 56, AdjointLabel()},
        {"ops_determinant.png", 66, 56, DeterminantLabel()},
        {"ops_plus.png", 56, 50, PlusLabel()},
        {"ops_minus.png", 56, 50, MinusLabel()},
        {"ops_times.png", 56, 50, TimesLabel()},
        {"ops_commute.png", 56, 50, CommuteLabel()},
        {"ops_store.png", 58, 50, StoreLabel()},
        {"ops_recall.png", 58, 50, RecallLabel()},
        {"ops_mem_a.png", 56, 46, MemoryLabel("A")},
        {"ops_mem_b.png", 56, 46, MemoryLabel("B")},
        {"ops_mem_c.png", 56, 46, MemoryLabel("C")},
        {"ops_mem_d.png", 56, 46, MemoryLabel("D")},
        {"ops_decimals.png", 76, 56, DecimalsLabel()},
        {"ops_numpad.png", 42, 56, NumpadLabel()},
    };
    bool ok = true;
    for (const Sheet& sheet : sheets)
        ok = Save(DrawSheet(sheet.w, sheet.h, sheet.label), dir, sheet.name) && ok;
    return ok;
}

// ---------------------------------------------------------------------------
// The dialogs' keypad: sixteen small keys in the Operations Bar's style,
// 22 x 22 each (sheets of 44 x 44). Digits are navy, the number operators
// (point, fraction bar, sign, reciprocal) teal, and the two editing keys
// (Backspace and CE) brick like the UNDO arrow.

const QColor& kDigitInk = kMatrixInk;
const QColor& kNumberOpInk = kRowInk;
const QColor& kEditInk = kBackInk;

// The serif of the tape at the keypad's sizes: digits large, short words smaller.
constexpr int kKeypadDigitPixels = 16;
constexpr int kKeypadWordPixels = 11;

// A digit, "0" to "9".
Label KeypadDigitLabel(const QString& digit) {
    return WordLabel(digit, Serif(kKeypadDigitPixels, false), kDigitInk);
}

// The decimal point: a square dot on the digits' baseline, centred as a
// digit would be so it sits low, where a point belongs.
Label KeypadPointLabel() {
    return LineLabel([](const Tint& t) {
        const QRectF zero = QFontMetricsF(Serif(kKeypadDigitPixels, false)).tightBoundingRect("0");
        const QColor ink = t(kNumberOpInk);
        const qreal top = std::round(zero.top()), bottom = std::round(zero.bottom());
        return std::vector<Piece>{Glyph(4, top, bottom, [=](QPainter& painter, QPointF pen) {
            const int x = int(std::round(pen.x())), y = int(std::round(pen.y()));
            painter.fillRect(QRect(x, y + int(bottom) - 3, 3, 3), ink);
        })};
    });
}

// The fraction bar: a slanted stroke as tall as a digit.
Label KeypadBarLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const QPointF c(int(face.center().x()), int(face.center().y()));
        painter.setPen(Stroke(t(kNumberOpInk), 2.0, Qt::FlatCap));
        painter.drawLine(c + QPointF(-3.5, 5.5), c + QPointF(3.5, -5.5));
    };
}

// Backspace: an arrow pointing left, a two-pixel shaft and a stepped head.
Label KeypadBackLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const QColor ink = t(kEditInk);
        const int cx = int(face.center().x()), cy = int(face.center().y());
        const int left = cx - 7, right = cx + 6, head = 5;
        // The head: columns of 2, 4, 6, ... pixels widening from the tip,
        // centred on the shaft's two rows (cy - 1 and cy).
        for (int i = 0; i < head; ++i)
            painter.fillRect(QRect(left + i, cy - 1 - i, 1, 2 + 2 * i), ink);
        painter.fillRect(QRect(left + head, cy - 1, right - left - head + 1, 2), ink);
    };
}

// CE: clear the entry.
Label KeypadClearEntryLabel() {
    return LineLabel([](const Tint& t) {
        const QFont word = Serif(kKeypadWordPixels, false);
        return std::vector<Piece>{Text("C", word, t(kEditInk)), Gap(-0.5),
                                  Text("E", word, t(kEditInk))};
    });
}

// The sign change, a plus over a minus on whole pixels.
Label KeypadSignLabel() {
    return [](QPainter& painter, const QRectF& face, const Tint& t) {
        const QColor ink = t(kNumberOpInk);
        const int cx = int(face.center().x()), cy = int(face.center().y());
        const int left = cx - 4, top = cy - 6;
        painter.fillRect(QRect(left, top + 3, 8, 2), ink);  // the plus's bar
        painter.fillRect(QRect(left + 3, top, 2, 8), ink);  // the plus's stem
        painter.fillRect(QRect(left, top + 10, 8, 2), ink); // the minus
    };
}

// 1/x: the reciprocal, the variable in italic as on the tape.
Label KeypadReciprocalLabel() {
    return LineLabel([](const Tint& t) {
        const QFont upright = Serif(kKeypadWordPixels, false);
        const QFont italic = Serif(kKeypadWordPixels, true);
        const QColor ink = t(kNumberOpInk);
        // The italic x leans a pixel past its measured box; an empty piece
        // stands in for that overhang so the label centres on its real ink.
        const Piece overhang = Glyph(1, -1, 0, [](QPainter&, QPointF) {});
        return std::vector<Piece>{Text("1", upright, ink), Gap(-0.5),
                                  Text("/", upright, ink), Gap(0.5),
                                  Text("x", italic, ink),  overhang};
    });
}

// All 16 keypad sheets.
bool DrawKeypadSheets(const QDir& dir) {
    struct Sheet {
        QString name;
        Label label;
    };
    std::vector<Sheet> sheets;
    for (int digit = 0; digit <= 9; ++digit)
        sheets.push_back(
            {QString("keypad_%1.png").arg(digit), KeypadDigitLabel(QString::number(digit))});
    sheets.push_back({"keypad_point.png", KeypadPointLabel()});
    sheets.push_back({"keypad_bar.png", KeypadBarLabel()});
    sheets.push_back({"keypad_back.png", KeypadBackLabel()});
    sheets.push_back({"keypad_ce.png", KeypadClearEntryLabel()});
    sheets.push_back({"keypad_sign.png", KeypadSignLabel()});
    sheets.push_back({"keypad_recip.png", KeypadReciprocalLabel()});
    bool ok = true;
    for (const Sheet& sheet : sheets)
        ok = Save(DrawSheet(44, 44, sheet.label), dir, sheet.name) && ok;
    return ok;
}

// ---------------------------------------------------------------------------
// The toolbar: nine 16 x 15 pictures, drawn on a 16 x 15 grid of units that
// the strip scales to 1 or 2 pixels. Lines sit on half units so they are
// sharp at both scales.

const QColor kOutline(52, 60, 78);
const QColor kPaper(255, 255, 255);
const QColor kPaperShade(214, 222, 236);
const QColor kPaperLine(120, 148, 196);

void Outlined(QPainter& painter, const QColor& fill, const QColor& line = kOutline) {
    painter.setPen(QPen(line, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(fill);
}

// Short ruled lines on a page, from x to x + width, on the given rows.
void RuledLines(QPainter& painter, qreal x, qreal width, std::initializer_list<qreal> rows) {
    for (qreal y : rows)
        painter.fillRect(QRectF(x, y, width, 1), kPaperLine);
}

// A page with a folded top-right corner.
void Page(QPainter& painter, qreal left, qreal top, qreal right, qreal bottom, qreal fold) {
    Outlined(painter, kPaper);
    painter.drawPolygon(QPolygonF{
        {left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
    Outlined(painter, kPaperShade);
    painter.drawPolygon(
        QPolygonF{{right - fold, top}, {right - fold, top + fold}, {right, top + fold}});
}

void NewPicture(QPainter& painter) {
    Page(painter, 3.5, 1.5, 12.5, 13.5, 3);
    // A small spark: this page is new.
    const QColor spark(232, 160, 24);
    painter.fillRect(QRectF(1, 2, 5, 1), spark);
    painter.fillRect(QRectF(3, 0, 1, 5), spark);
}

void OpenPicture(QPainter& painter) {
    const QColor line(138, 92, 22);
    Outlined(painter, QColor(222, 168, 64), line);
    painter.drawPolygon(
        QPolygonF{{1.5, 2.5}, {5.5, 2.5}, {6.5, 3.5}, {12.5, 3.5}, {12.5, 12.5}, {1.5, 12.5}});
    Outlined(painter, QColor(252, 212, 112), line);
    painter.drawPolygon(QPolygonF{{1.5, 12.5}, {4.5, 6.5}, {15.5, 6.5}, {12.5, 12.5}});
}

void SavePicture(QPainter& painter) {
    Outlined(painter, QColor(58, 98, 172), QColor(28, 52, 108));
    painter.drawPolygon(QPolygonF{{1.5, 0.5}, {12.5, 0.5}, {14.5, 2.5}, {14.5, 13.5}, {1.5, 13.5}});
    // Shutter with its slot, and the label.
    Outlined(painter, QColor(214, 220, 232), QColor(28, 52, 108));
    painter.drawRect(QRectF(4.5, 0.5, 7, 4));
    painter.fillRect(QRectF(9, 1, 1, 3), QColor(58, 98, 172));
    Outlined(painter, kPaper, QColor(28, 52, 108));
    painter.drawRect(QRectF(3.5, 7.5, 9, 6));
    RuledLines(painter, 5, 6, {9, 11});
}

void CutPicture(QPainter& painter) {
    // Blades crossing at the screw, handles as rings below.
    painter.setPen(Stroke(kOutline, 1.5, Qt::RoundCap));
    painter.drawLine(QPointF(5, 0.8), QPointF(10, 9.2));
    painter.drawLine(QPointF(11, 0.8), QPointF(6, 9.2));
    painter.setPen(QPen(QColor(196, 48, 44), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(4.8, 11.6), 2.3, 2.3);
    painter.drawEllipse(QPointF(11.2, 11.6), 2.3, 2.3);
    painter.fillRect(QRectF(7.5, 5.5, 1, 1), kPaper);
}

void CopyPicture(QPainter& painter) {
    Page(painter, 1.5, 0.5, 9.5, 9.5, 2);
    RuledLines(painter, 3, 4, {4, 6});
    Page(painter, 6.5, 4.5, 14.5, 13.5, 2);
    RuledLines(painter, 8, 5, {8, 10});
}

void PastePicture(QPainter& painter) {
    Outlined(painter, QColor(196, 138, 68), QColor(118, 76, 28));
    painter.drawRect(QRectF(1.5, 2.5, 10, 11));
    Outlined(painter, QColor(206, 212, 224), kOutline);
    painter.drawRect(QRectF(4.5, 1.5, 4, 2));
    painter.fillRect(QRectF(5, 0, 3, 1), kOutline);
    Page(painter, 6.5, 5.5, 14.5, 14.5, 2);
    RuledLines(painter, 8, 5, {9, 11});
}

void PrintPicture(QPainter& painter) {
    Outlined(painter, kPaper);
    painter.drawRect(QRectF(4.5, 0.5, 7, 6));
    RuledLines(painter, 6, 4, {2, 4});
    Outlined(painter, QColor(184, 192, 208));
    painter.drawRect(QRectF(1.5, 5.5, 13, 6));
    painter.fillRect(QRectF(2, 6, 12, 1), QColor(220, 226, 236));
    Outlined(painter, kPaper);
    painter.drawRect(QRectF(3.5, 9.5, 9, 4));
    painter.fillRect(QRectF(12, 7, 2, 1), QColor(40, 160, 72));
}

void AboutPicture(QPainter& painter) {
    Outlined(painter, QColor(44, 108, 198), QColor(22, 62, 132));
    painter.drawEllipse(QPointF(8, 7.5), 6.5, 6.5);
    painter.fillRect(QRectF(7, 3, 2, 2), kPaper);
    painter.fillRect(QRectF(7, 6, 2, 5), kPaper);
    painter.fillRect(QRectF(6, 11, 4, 1), kPaper);
    painter.fillRect(QRectF(6, 6, 1, 1), kPaper);
}

void ContextHelpPicture(QPainter& painter) {
    // The arrow pointer and the question mark: whole pixels at the small
    // size, outlines and curves when larger.
    const QColor black(20, 22, 28), blue(30, 92, 196);
    if (painter.transform().m11() < 1.5) {
        static const char* const kPointer[] = {
            "B........", "BB.......", "BWB......", "BWWB.....", "BWWWB....",
            "BWWWWB...", "BWWWWWB..", "BWWWWWWB.", "BWWWWBBBB", "BWBWWB...",
            "BB.BWWB..", "....BWWB.", ".....BB..",
        };
        for (int row = 0; row < 13; ++row)
            for (int col = 0; col < 9; ++col)
                if (kPointer[row][col] != '.')
                    painter.fillRect(QRectF(1 + col, 1 + row, 1, 1),
                                     kPointer[row][col] == 'B' ? black : kPaper);
        static const char* const kMark[] = {".XXX.", "XX.XX", "...XX", "..XX.",
                                            "..XX.", ".....", "..XX."};
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (kMark[row][col] == 'X')
                    painter.fillRect(QRectF(10 + col, 1 + row, 1, 1), blue);
        return;
    }
    Outlined(painter, kPaper, black);
    painter.drawPolygon(QPolygonF{
        {1.5, 1.5}, {1.5, 12.5}, {4.5, 9.5}, {6.5, 13.5}, {8.5, 12.5}, {6.5, 8.5}, {9.5, 8.5}});
    QPainterPath mark;
    mark.moveTo(11, 3.2);
    mark.cubicTo(11, 0.9, 14.6, 0.9, 14.6, 3.1);
    mark.cubicTo(14.6, 4.6, 12.9, 4.7, 12.9, 6.4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Stroke(blue, 1.7));
    painter.drawPath(mark);
    painter.fillRect(QRectF(12, 7, 1.8, 1.6), blue);
}

QImage DrawToolbar(int scale) {
    using Picture = void (*)(QPainter&);
    const Picture pictures[] = {NewPicture,   OpenPicture,  SavePicture,
                                CutPicture,   CopyPicture,  PastePicture,
                                PrintPicture, AboutPicture, ContextHelpPicture};
    QImage strip(144 * scale, 15 * scale, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        painter.save();
        painter.translate(16 * scale * i, 0);
        painter.scale(scale, scale);
        painter.setClipRect(QRectF(0, 0, 16, 15));
        pictures[i](painter);
        painter.restore();
    }
    return strip;
}

bool DrawToolbars(const QDir& dir) {
    const bool one = Save(DrawToolbar(1), dir, "toolbar.png");
    const bool two = Save(DrawToolbar(2), dir, "toolbar@2x.png");
    return one && two;
}

// ---------------------------------------------------------------------------
// The application icon: a bracketed one-half, [ 1/2 ], white on a blue
// rounded square.

const QColor kIconTop(60, 130, 206);
const QColor kIconBottom(28, 76, 156);
const QColor kIconEdge(18, 48, 108);
const QColor kIconMark(255, 255, 255);
const QColor kIconBar(255, 196, 72);

// The 16-pixel icon, placed pixel by pixel.
QImage DrawIcon16() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The square: rows of the gradient in an outline whose corners are cut
    // on a diagonal.
    for (int y = 0; y < 16; ++y) {
        const float f = y / 15.0f;
        const QColor row = QColor::fromRgbF(
            float(kIconTop.redF() + (kIconBottom.redF() - kIconTop.redF()) * f),
            float(kIconTop.greenF() + (kIconBottom.greenF() - kIconTop.greenF()) * f),
            float(kIconTop.blueF() + (kIconBottom.blueF() - kIconTop.blueF()) * f));
        for (int x = 0; x < 16; ++x) {
            const int cornerX = std::min(x, 15 - x), cornerY = std::min(y, 15 - y);
            if (cornerX + cornerY < 2)
                continue;
            const bool edge = cornerX == 0 || cornerY == 0 || (cornerX == 1 && cornerY == 1);
            image.setPixelColor(x, y, edge ? kIconEdge : row);
        }
    }
    // Brackets in columns 3 and 12, rows 2 to 13; 1 over 2 with a two-row
    // bar in rows 7 and 8.
    static const char* const kMarks[] = {
        "...XX..X...XX...", // 2
        "...X..XX....X...", // 3
        "...X...X....X...", // 4
        "...X..XXX...X...", // 5
        "...X........X...", // 6
        "...X........X...", // 7
        "...X........X...", // 8
        "...X........X...", // 9
        "...X...XX...X...", // 10
        "...X..X..X..X...", // 11
        "...X....X...X...", // 12
        "...XX.XXXX.XX...", // 13
    };
    for (int row = 0; row < 12; ++row)
        for (int x = 0; x < 16; ++x)
            if (kMarks[row][x] == 'X')
                image.setPixelColor(x, 2 + row, kIconMark);
    for (int y : {7, 8})
        for (int x = 5; x <= 10; ++x)
            image.setPixelColor(x, y, kIconBar);
    return image;
}

QImage DrawIcon(int size) {
    if (size == 16)
        return DrawIcon16();
    const qreal s = size;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The rounded square with a 1-pixel outline and a soft top light.
    const qreal radius = s * 0.2;
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, kIconTop);
    fill.setColorAt(1, kIconBottom);
    painter.setBrush(fill);
    painter.setPen(QPen(kIconEdge, 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), radius, radius);
    if (size >= 48) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
        painter.drawRoundedRect(QRectF(1.5, 1.5, s - 3, s - 3), radius - 1, radius - 1);
    }

    // Brackets on whole pixels.
    const int thick = std::max(2, int(std::lround(s / 18)));
    const int top = int(std::lround(s * 0.19)), bottom = size - top;
    const int left = int(std::lround(s * 0.2)), arm = int(std::lround(s * 0.09));
    const int right = size - left;
    painter.fillRect(QRect(left, top, thick, bottom - top), kIconMark);
    painter.fillRect(QRect(left, top, arm + thick, thick), kIconMark);
    painter.fillRect(QRect(left, bottom - thick, arm + thick, thick), kIconMark);
    painter.fillRect(QRect(right - thick, top, thick, bottom - top), kIconMark);
    painter.fillRect(QRect(right - thick - arm, top, arm + thick, thick), kIconMark);
    painter.fillRect(QRect(right - thick - arm, bottom - thick, arm + thick, thick), kIconMark);

    // The fraction: 1, bar, 2, centred.
    const QFont digits = Sans(int(std::lround(s * 0.3)), QFont::Bold,
                              size <= 48 ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    const QFontMetricsF metrics(digits);
    const QRectF one = metrics.tightBoundingRect("1"), two = metrics.tightBoundingRect("2");
    const int barWidth = int(std::lround(s * 0.3)) / 2 * 2 + (size % 2);
    const int barTop = size / 2 - thick / 2;
    const int gap = std::max(2, int(std::lround(s * 0.05)));
    painter.fillRect(QRect((size - barWidth) / 2, barTop, barWidth, thick), kIconBar);
    painter.setFont(digits);
    painter.setPen(kIconMark);
    painter.drawText(
        QPointF(std::round(s / 2 - one.center().x()), barTop - gap - std::round(one.bottom())),
        "1");
    painter.drawText(
        QPointF(std::round(s / 2 - two.center().x()), barTop + thick + gap - std::round(two.top())),
        "2");
    return image;
}

bool DrawIcons(const QDir& dir) {
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = Save(DrawIcon(size), dir, QString("icon_%1.png").arg(size)) && ok;
    return ok;
}

// The desktop's icon sizes that the program's own pictures lack: menus and
// panels ask for 22 and 24 pixels, software centres for 512.
const int kDesktopOnlySizes[] = {22, 24, 512};

// The sizes the desktop asks a document icon for.
const int kDocumentSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon reduced to what a dozen pixels can show: the blue square with
// the fraction's yellow bar between two white brackets' uprights.
QImage DrawTinyMark(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size, size), kIconBottom);
    painter.fillRect(QRect(1, 1, size - 2, size / 2 - 1), kIconTop);
    painter.fillRect(QRect(2, 2, 1, size - 4), kIconMark);
    painter.fillRect(QRect(size - 3, 2, 1, size - 4), kIconMark);
    painter.fillRect(QRect(4, size / 2 - 1, size - 8, 2), kIconBar);
    return image;
}

// A ".vln" document: a white page with a folded corner carrying the
// program's icon, so a file manager shows whose document it is.
QImage DrawDocumentIcon(int size) {
    const qreal s = size;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal left = std::round(s * 0.125) + 0.5, right = s - std::round(s * 0.125) - 0.5;
    const qreal top = 0.5, bottom = s - 0.5, fold = std::round(s * 0.25);
    Page(painter, left, top, right, bottom, fold);
    // The icon sits low on the page, clear of the fold.
    const int mark = size < 32 ? size / 2 + 2 : int(std::lround(s * 0.5)) / 2 * 2;
    painter.drawImage(QPoint((size - mark) / 2, int(std::lround(bottom - s * 0.08)) - mark),
                      size < 32 ? DrawTinyMark(mark) : DrawIcon(mark));
    return image;
}

// The pictures only the desktop uses, kept out of the program's resources:
// icon_<size>.png and document_<size>.png.
bool DrawDesktopIcons(const QDir& dir) {
    bool ok = true;
    for (int size : kDesktopOnlySizes)
        ok = Save(DrawIcon(size), dir, QString("icon_%1.png").arg(size)) && ok;
    for (int size : kDocumentSizes)
        ok = Save(DrawDocumentIcon(size), dir, QString("document_%1.png").arg(size)) && ok;
    return ok;
}

// ---------------------------------------------------------------------------
// The splash screen

// A stacked fraction centred on `centre` (the middle of its bar).
void DrawFraction(QPainter& painter, QPointF centre, const QFont& font, const QString& numerator,
                  const QString& denominator, qreal barWidth, qreal barThick, qreal gap) {
    const QFontMetricsF metrics(font);
    const QRectF top = metrics.tightBoundingRect(numerator);
    const QRectF bottom = metrics.tightBoundingRect(denominator);
    const qreal barTop = centre.y() - barThick / 2;
    painter.fillRect(QRectF(centre.x() - barWidth / 2, barTop, barWidth, barThick),
                     painter.pen().color());
    painter.setFont(font);
    painter.drawText(QPointF(centre.x() - top.center().x(), barTop - gap - top.bottom()),
                     numerator);
    painter.drawText(
        QPointF(centre.x() - bottom.center().x(), barTop + barThick + gap - bottom.top()),
        denominator);
}

// The splash motif: a large, faint augmented matrix in reduced row echelon
// form, its last column exact fractions, filling `box`.
void DrawMatrixMotif(QPainter& painter, const QRect& box, const QColor& colour) {
    const int thick = 3, arm = 10;
    const int l = box.left(), t = box.top(), r = box.right() + 1, b = box.bottom() + 1;
    for (const QRect& part : {QRect(l, t, thick, b - t), QRect(l, t, arm, thick),
                              QRect(l, b - thick, arm, thick), QRect(r - thick, t, thick, b - t),
                              QRect(r - arm, t, arm, thick), QRect(r - arm, b - thick, arm, thick)})
        painter.fillRect(part, colour);
    // The augmentation line between the second and third columns.
    const int divider = l + int(box.width() * 0.56);
    painter.fillRect(QRect(divider, t + 12, 2, b - t - 24), colour);

    painter.setPen(colour);
    const QFont entry = Serif(26, false, QFont::PreferNoHinting);
    const QFont digit = Serif(18, false, QFont::PreferNoHinting);
    const qreal rows[] = {t + box.height() * 0.27, t + box.height() * 0.73};
    const qreal cols[] = {l + box.width() * 0.2, l + box.width() * 0.41};
    const QFontMetricsF metrics(entry);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const QString text = row == col ? "1" : "0";
            const QRectF ink = metrics.tightBoundingRect(text);
            painter.setFont(entry);
            painter.drawText(QPointF(cols[col] - ink.center().x(), rows[row] - ink.center().y()),
                             text);
        }
    }
    const qreal fractionX = l + box.width() * 0.8;
    DrawFraction(painter, QPointF(fractionX, rows[0]), digit, "1", "2", 18, 2, 4);
    painter.fillRect(QRectF(fractionX - 20, rows[1] - 1, 8, 2), colour); // minus sign
    DrawFraction(painter, QPointF(fractionX, rows[1]), digit, "3", "4", 18, 2, 4);
}

bool DrawSplash(const QDir& dir) {
    const int w = 391, h = 253;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A calm ground: paper white into a pale blue.
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, QColor(252, 253, 255));
    ground.setColorAt(1, QColor(220, 231, 246));
    painter.fillRect(QRect(0, 0, w, h), ground);
    DrawMatrixMotif(painter, QRect(238, 112, 132, 112), QColor(30, 76, 156, 52));

    // The icon and the name beside it, the version under the name.
    const QColor navy(22, 44, 96), slate(72, 86, 114), amber(226, 150, 40);
    painter.drawImage(QPoint(28, 28), DrawIcon(64));
    painter.setPen(navy);
    painter.setFont(Serif(54, false, QFont::PreferNoHinting));
    painter.drawText(QPointF(106, 80), "Vorlen");
    painter.fillRect(QRect(108, 94, 148, 2), amber);
    painter.setPen(slate);
    painter.setFont(Sans(14, QFont::Normal, QFont::PreferVerticalHinting));
    painter.drawText(QPointF(108, 117), "Version 4.0");

    // The tagline and what the calculator is for.
    QFont tagline = Serif(20, true, QFont::PreferVerticalHinting);
    tagline.setWeight(QFont::Normal);
    painter.setPen(navy);
    painter.setFont(tagline);
    painter.drawText(QPointF(28, 170), "Exact matrix calculator");
    painter.setPen(slate);
    painter.setFont(Sans(12, QFont::Normal, QFont::PreferVerticalHinting));
    painter.drawText(QPointF(28, 194), "Fractions, inverses, determinants");
    painter.drawText(QPointF(28, 211), "and row reduction, step by step");

    // The 1-pixel border.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(44, 66, 112), 1));
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
    painter.end();
    return Save(image.convertToFormat(QImage::Format_RGB32), dir, "splash.png");
}

// ---------------------------------------------------------------------------
// The keypad signs: a dark plus and times on a clear 16 x 16 ground.

bool DrawSigns(const QDir& dir) {
    const QColor ink(30, 34, 46);
    QImage plus(16, 16, QImage::Format_ARGB32_Premultiplied);
    plus.fill(Qt::transparent);
    {
        QPainter painter(&plus);
        painter.fillRect(QRect(7, 3, 2, 10), ink);
        painter.fillRect(QRect(3, 7, 10, 2), ink);
    }
    QImage times(16, 16, QImage::Format_ARGB32_Premultiplied);
    times.fill(Qt::transparent);
    {
        QPainter painter(&times);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Stroke(ink, 2.0, Qt::FlatCap));
        painter.drawLine(QPointF(3.6, 3.6), QPointF(12.4, 12.4));
        painter.drawLine(QPointF(3.6, 12.4), QPointF(12.4, 3.6));
    }
    const bool a = Save(plus, dir, "sign_plus.png");
    const bool b = Save(times, dir, "sign_times.png");
    return a && b;
}

} // namespace

int main(int argc, char** argv) {
    // Headless by default: the pictures need fonts and a painter, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VORLEN_ARTWORK_DEFAULT_DIR);
    const QString desktopFolder =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VORLEN_ARTWORK_DESKTOP_DIR);
    QDir dir(folder), desktopDir(desktopFolder);
    for (const QString& path : {folder, desktopFolder})
        if (!QDir(path).mkpath(".")) {
            std::fprintf(stderr, "error: cannot create %s\n", qPrintable(path));
            return 1;
        }
    CheckFonts();

    bool ok = DrawOperationsSheets(dir);
    ok = DrawKeypadSheets(dir) && ok;
    ok = DrawToolbars(dir) && ok;
    ok = DrawIcons(dir) && ok;
    ok = DrawSplash(dir) && ok;
    ok = DrawSigns(dir) && ok;
    ok = DrawDesktopIcons(desktopDir) && ok;
    return ok ? 0 : 1;
}

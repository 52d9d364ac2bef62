/*
 * Turns drawing calls into log entries. Line, Circle, Print and LineTo first append an entry and
 * then run the base Surface method, which calls back into DrawSegment, DrawBox, DrawArc or
 * DrawText; those widen the box of the newest entry. The order matters, because a primitive run
 * before its entry was added would widen the box of an earlier call. PaintPicture, TextOutA,
 * BitBlt and the Bezier calls get no such callback and work out their boxes here.
 */
#include "platform/RecordingSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/Rounding.h"

namespace lor {

namespace {

// The corners may come in either order. Rounding happens before grow is applied, and right and
// bottom are inclusive.
PixelBox BoxAround(double x1, double y1, double x2, double y2, int grow = 0) {
  const int l = RoundHalfEven(std::min(x1, x2)) - grow;
  const int t = RoundHalfEven(std::min(y1, y2)) - grow;
  const int r = RoundHalfEven(std::max(x1, x2)) + grow;
  const int b = RoundHalfEven(std::max(y1, y2)) + grow;
  return {l, t, r, b};
}

// An empty box has to be skipped, not merged: the default {0, 0, -1, -1} would stretch a box
// starting at (50, 60) to start at (0, 0).
PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

RecordingSurface::RecordingSurface(int widthPixels, int heightPixels, double twipsPerPixel,
                                   bool printer)
    : width_(widthPixels), height_(heightPixels), twipsPerPixel_(twipsPerPixel),
      printer_(printer) {}

void RecordingSurface::Resize(double widthTwips, double heightTwips) {
  width_ = std::max(1, RoundHalfEven(widthTwips / twipsPerPixel_));
  height_ = std::max(1, RoundHalfEven(heightTwips / twipsPerPixel_));
}

// The font is read now, so later font changes leave the entry alone. The returned reference points
// into calls_, whose storage the next Record may move, so callers use it at once.
SurfaceCall& RecordingSurface::Record(std::string op, std::vector<double> args, Colour colour,
                                      int width, int style) {
  SurfaceCall call;
  call.op = std::move(op);
  call.args = std::move(args);
  call.colour = colour;
  call.width = width;
  call.style = style;
  call.fontName = FontName();
  call.fontSize = FontSize();
  call.fontBold = FontBold();
  call.fontItalic = FontItalic();
  calls_.push_back(std::move(call));
  return calls_.back();
}

void RecordingSurface::Grow(const PixelBox& box) {
  if (!calls_.empty()) calls_.back().box = Union(calls_.back().box, box);
}

// The log restarts with the Cls entry itself, whose empty box adds nothing to Extent.
void RecordingSurface::Cls() {
  calls_.clear();
  Record("Cls", {}, BackColor());
  SetCurrentX(0);
  SetCurrentY(0);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, LineShape shape,
                            std::optional<Colour> colour) {
  const char* op = shape == LineShape::Line ? "Line"
                   : shape == LineShape::Box ? "Box"
                                             : "FilledBox";
  Record(op, {x1, y1, x2, y2}, colour.value_or(ForeColor()), DrawWidth(), DrawStyle());
  Surface::Line(x1, y1, x2, y2, shape, colour);
}

void RecordingSurface::Circle(double x, double y, double radius, std::optional<Colour> colour,
                              std::optional<double> startAngle, std::optional<double> endAngle,
                              double aspect) {
  // NaN marks an angle that was not passed, since 0 is a real angle. It is unequal even to itself,
  // so a reader has to test it with std::isnan.
  const double none = std::nan("");
  Record("Circle", {x, y, radius, startAngle.value_or(none), endAngle.value_or(none), aspect},
         colour.value_or(ForeColor()), DrawWidth(), DrawStyle());
  Surface::Circle(x, y, radius, colour, startAngle, endAngle, aspect);
}

void RecordingSurface::Print(std::string_view text, PrintEnd end) {
  // The start position is logged before Surface::Print moves it. A text of several lines stays one
  // entry whose box spans them.
  Record("Print", {CurrentX(), CurrentY()}, ForeColor()).text = std::string(text);
  Surface::Print(text, end);
}

void RecordingSurface::PaintPicture(const Surface&, double x, double y, double width,
                                    double height) {
  Record("PaintPicture", {x, y, width, height}, ForeColor());
  // Taking off 1 makes the far edges inclusive: x = 150 and width = 300 at 15 twips per pixel
  // cover pixels 10 to 29.
  Grow(BoxAround(x / UnitsPerPixelX(), y / UnitsPerPixelY(), (x + width) / UnitsPerPixelX() - 1,
                 (y + height) / UnitsPerPixelY() - 1));
}

void RecordingSurface::LineTo(int x, int y) {
  // Fetched before the base call moves the pen to (x, y).
  const PixelPoint from = PenPosition();
  const DevicePen pen = CurrentDevicePen();
  Record("LineTo", {double(from.x), double(from.y), double(x), double(y)}, pen.colour, pen.width,
         pen.style);
  Surface::LineTo(x, y);
}

void RecordingSurface::RecordBezier(const char* op, const std::vector<PixelPoint>& points) {
  std::vector<double> args;
  PixelBox box;
  for (const PixelPoint& p : points) {
    args.push_back(p.x);
    args.push_back(p.y);
    // A Bezier curve stays within the hull of its control points, so their box holds the curve,
    // though not the pen's width around it.
    box = Union(box, PixelBox{p.x, p.y, p.x, p.y});
  }
  const DevicePen pen = CurrentDevicePen();
  Record(op, std::move(args), pen.colour, pen.width, pen.style).box = box;
}

void RecordingSurface::PolyBezier(const std::vector<PixelPoint>& points) { RecordBezier("PolyBezier", points); }

void RecordingSurface::FillPolyBezier(const std::vector<PixelPoint>& points) { RecordBezier("FillPolyBezier", points); }

void RecordingSurface::TextOutA(int x, int y, std::uint8_t code) {
  Record("TextOutA", {double(x), double(y), double(code)}, ForeColor()).text =
      std::string(1, static_cast<char>(code));
  const int w = GetCharWidthA(code);
  Grow({x, y, x + w - 1, y + RoundHalfEven(LineHeightPixels()) - 1});
}

AbcWidths RecordingSurface::GetCharABCWidthsA(std::uint8_t code) {
  return {0, GetCharWidthA(code), 0};
}

// Equals the narrow width in LineWidthPixels, so TextOutA and Print give a character below 256 the
// same room.
int RecordingSurface::GetCharWidthA(std::uint8_t) { return RoundHalfEven(EmPixels() / 2.0); }

void RecordingSurface::BitBlt(int x, int y, int w, int h, const Surface&, int sx, int sy,
                              std::uint32_t rop) {
  Record("BitBlt", {double(x), double(y), double(w), double(h), double(sx), double(sy), double(rop)},
         ForeColor())
      .box = PixelBox{x, y, x + w - 1, y + h - 1};
}

PixelImage RecordingSurface::Image() const {
  PixelImage image;
  image.width = width_;
  image.height = height_;
  const Colour back = BackColor();
  const std::uint32_t argb = 0xFF000000u | (std::uint32_t(RedOf(back)) << 16) |
                             (std::uint32_t(GreenOf(back)) << 8) | std::uint32_t(BlueOf(back));
  image.pixels.assign(static_cast<std::size_t>(width_) * height_, argb);
  return image;
}

std::vector<SurfaceCall> RecordingSurface::CallsOf(std::string_view op) const {
  std::vector<SurfaceCall> out;
  for (const SurfaceCall& call : calls_) {
    if (call.op == op) out.push_back(call);
  }
  return out;
}

PixelBox RecordingSurface::Extent() const {
  PixelBox all;
  for (const SurfaceCall& call : calls_) all = Union(all, call.box);
  return all;
}

void RecordingSurface::DrawSegment(double x1, double y1, double x2, double y2,
                                   const DevicePen& pen) {
  // The division is whole: a pen of width 1 adds nothing, one of width 3 adds 1 on each side.
  Grow(BoxAround(x1, y1, x2, y2, pen.width / 2));
}

void RecordingSurface::DrawBox(double x1, double y1, double x2, double y2, const DevicePen& pen,
                               bool filled) {
  Grow(BoxAround(x1, y1, x2, y2, filled ? 0 : pen.width / 2));
}

void RecordingSurface::DrawArc(double cx, double cy, double rx, double ry, double, double, bool,
                               bool, bool, const DevicePen& pen) {
  // Takes the whole ellipse even for a partial arc, so the box can be larger than the arc.
  Grow(BoxAround(cx - rx, cy - ry, cx + rx, cy + ry, pen.width / 2));
}

void RecordingSurface::DrawText(double x, double y, std::string_view line) {
  const double w = LineWidthPixels(line);
  Grow(BoxAround(x, y, x + w - 1, y + LineHeightPixels() - 1));
}

int RecordingSurface::EmPixels() const {
  // 9 points at 15 twips per pixel give 180 / 15 = 12 pixels. The page scale plays no part here.
  return std::max(1, RoundHalfEven(FontSize() * 20.0 / twipsPerPixel_));
}

double RecordingSurface::LineWidthPixels(std::string_view line) {
  int narrow = 0;
  int wide = 0;
  // Characters are counted, not bytes: at an em of 12, an ASCII letter and a Chinese character
  // make 6 + 12 = 18. A stray byte decodes below 256 and counts as narrow.
  for (char32_t c : DecodeText(line)) {
    if (c < 256) {
      ++narrow;
    } else {
      ++wide;
    }
  }
  const int em = EmPixels();
  return narrow * RoundHalfEven(em / 2.0) + wide * em;
}

double RecordingSurface::LineHeightPixels() { return RoundHalfEven(EmPixels() * 1.25); }

}  // namespace lor

/*
 * Draws lines, boxes, arcs, curves and picture copies with QPainter, either on the surface's own
 * images or on a device given at construction. Target picks the image from AutoRedraw, and Painter
 * keeps one painter open on it across calls. That painter has to be ended before an image is
 * replaced or handed out, which EndPainting does, and its settings carry over from one drawing
 * method to the next. QPainter scales to the device pixel ratio by itself, while BitBlt works on
 * image memory and converts its boxes with DeviceBox. Drawing methods finish with Changed, so the
 * owner can repaint.
 */
#include "platform/qt/QtSurface.h"

#include <QPainterPath>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/Rounding.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/PictureFile.h"

namespace lor {

namespace {

// Qt's drawArc takes angles in sixteenths of a degree: a quarter turn, pi / 2, becomes 1440.
constexpr double kRadiansToSixteenthDegrees = 180.0 / 3.141592653589793 * 16.0;


#if defined(__linux__)
// A picture of a megabyte or more on transparent huge pages, where the
// system hands them out on request: otherwise the first drawing takes a
// page fault for every 4 KB, and for the glyph atlas (8 MB at 100 %) and
// the score picture that is most of a short run of the program. A null
// image when it cannot be had.
QImage HugePageImage(int width, int height) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const qsizetype line = static_cast<qsizetype>(width) * 4;
  const std::size_t bytes = static_cast<std::size_t>(line) * static_cast<std::size_t>(height);
  // Below 1 MB, such as 500 × 500 pixels at 4 bytes each, the null image makes BlankImage allocate
  // the ordinary way.
  if (bytes < kHugePage / 2) return {};
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* data = std::aligned_alloc(kHugePage, rounded);
  if (data == nullptr) return {};
  ::madvise(data, rounded, MADV_HUGEPAGE);
  // The image only borrows the buffer; Qt calls the function given here to free it when the last
  // copy sharing it is gone.
  return QImage(static_cast<uchar*>(data), width, height, line, QImage::Format_RGB32, [](void* d) { std::free(d); },
                data);
}
#else
QImage HugePageImage(int, int) { return {}; }
#endif

// Image pixels that cover `pixels` of the drawing code at `ratio`.
int DevicePixels(int pixels, double ratio) { return static_cast<int>(std::ceil(pixels * ratio - 1e-6)); }

QImage BlankImage(int width, int height, Colour back, double ratio) {
  width = DevicePixels(std::max(width, 1), ratio);
  height = DevicePixels(std::max(height, 1), ratio);
  QImage image = HugePageImage(width, height);
  if (image.isNull()) image = QImage(width, height, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(ToQColor(back));
  return image;
}

// The image pixels of a box of the drawing code's pixels at `ratio`.
QRect DeviceBox(int x, int y, int w, int h, double ratio) {
  if (ratio == 1.0) return {x, y, w, h};
  // The edges are rounded, not the width and height, so neighbouring boxes still meet. At ratio
  // 1.5 the one-pixel boxes at x = 1 and x = 2 become 2..3 and 3..4, sharing the edge at 3.
  const int left = RoundHalfEven(x * ratio);
  const int top = RoundHalfEven(y * ratio);
  return {left, top, RoundHalfEven((x + w) * ratio) - left, RoundHalfEven((y + h) * ratio) - top};
}

// Moves a painter by an offset while it lives (a null offset leaves the
// painter's transformation untouched).
class PainterShift {
 public:
  PainterShift(QPainter& painter, QPointF offset) : painter_(painter), offset_(offset) {
    if (!offset_.isNull()) painter_.translate(offset_);
  }
  // The painter outlives the drawing call, so an offset left in place would move everything drawn
  // later.
  ~PainterShift() {
    if (!offset_.isNull()) painter_.translate(-offset_);
  }
  PainterShift(const PainterShift&) = delete;
  PainterShift& operator=(const PainterShift&) = delete;

 private:
  QPainter& painter_;
  QPointF offset_;
};

QPainter::CompositionMode BlitMode(std::uint32_t rop) {
  switch (rop) {
    case kSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case kSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case kSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

// Combines a w × h block of RGB32 pixels of `from` into `to`, clipped to
// both pictures. The alpha byte stays opaque.
void BlitPixels(QImage& to, int x, int y, int w, int h, const QImage& from, int sx, int sy,
                std::uint32_t rop) {
  // What is cut off one picture is cut off the other too, which keeps the pixels paired. With x =
  // -3, sx = 0 and w = 10, the copy starts at x = 0, sx = 3 and is 7 wide.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min({w, to.width() - x, from.width() - sx});
  h = std::min({h, to.height() - y, from.height() - sy});
  if (w <= 0 || h <= 0) return;
  // Each scanLine call would check the picture for sharing again.
  uchar* toBits = to.bits();
  const uchar* fromBits = from.constBits();
  const qsizetype toLine = to.bytesPerLine();
  const qsizetype fromLine = from.bytesPerLine();
  for (int row = 0; row < h; ++row) {
    auto* d = reinterpret_cast<std::uint32_t*>(toBits + (y + row) * toLine) + x;
    const auto* s = reinterpret_cast<const std::uint32_t*>(fromBits + (sy + row) * fromLine) + sx;
    switch (rop) {
      case kSrcAnd:
        for (int i = 0; i < w; ++i) d[i] &= s[i];
        break;
      case kSrcPaint:
        for (int i = 0; i < w; ++i) d[i] |= s[i];
        break;
      case kSrcInvert:
        // XOR of two opaque alpha bytes gives 0, so the byte is set again; AND and OR of two
        // opaque pixels leave it at 0xFF.
        for (int i = 0; i < w; ++i) d[i] = (d[i] ^ s[i]) | 0xFF000000u;
        break;
      default:
        std::copy(s, s + w, d);
        break;
    }
  }
}

}  // namespace

QtSurface::QtSurface(int widthPixels, int heightPixels)
    : persistent_(BlankImage(widthPixels, heightPixels, BackColor(), 1.0)) {
  SetAutoRedraw(true);
}

QtSurface::QtSurface(QPaintDevice* device) : persistent_(1, 1, QImage::Format_RGB32), fixedDevice_(device) {
  persistent_.fill(Qt::white);
}

QtSurface::~QtSurface() { EndPainting(); }

int QtSurface::PixelWidth() const {
  // Undoes the rounding up in DevicePixels: 101 pixels at ratio 1.5 are stored as 152, and 152 /
  // 1.5 = 101.33 gives 101 again. The small addend catches quotients that fall just short of a
  // whole number.
  return static_cast<int>(std::floor(persistent_.width() / devicePixelRatio_ + 1e-6));
}

int QtSurface::PixelHeight() const {
  return static_cast<int>(std::floor(persistent_.height() / devicePixelRatio_ + 1e-6));
}

void QtSurface::SetDevicePixelRatio(double ratio) {
  if (fixedDevice_ || !(ratio > 0) || ratio == devicePixelRatio_) return;
  // The size is read before the ratio changes, because PixelWidth and PixelHeight divide by it.
  const int w = PixelWidth();
  const int h = PixelHeight();
  EndPainting();
  devicePixelRatio_ = ratio;
  persistent_ = BlankImage(w, h, BackColor(), ratio);
  transient_.reset();
  Changed();
}

void QtSurface::Resize(double widthTwips, double heightTwips) {
  if (fixedDevice_) return;
  const int w = std::max(1, RoundHalfEven(widthTwips / TwipsPerPixelX()));
  const int h = std::max(1, RoundHalfEven(heightTwips / TwipsPerPixelY()));
  if (w == PixelWidth() && h == PixelHeight()) return;
  EndPainting();
  QImage grown = BlankImage(w, h, BackColor(), devicePixelRatio_);
  {
    // The old picture goes to the top left corner; a larger picture shows the back colour around
    // it and a smaller one cuts it. The inner block ends this painter before the image is moved.
    QPainter p(&grown);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, persistent_);
  }
  persistent_ = std::move(grown);
  transient_.reset();
  Changed();
}

QPaintDevice* QtSurface::Target() {
  // With AutoRedraw on, drawing goes to the retained picture and an overlay left from before is
  // thrown away. With it off, the first drawing copies the retained picture into the overlay and
  // later ones add to that copy, so the retained picture stays as it was. The painter is ended
  // before the overlay is made or dropped.
  if (fixedDevice_) return fixedDevice_;
  if (AutoRedraw()) {
    if (transient_) {
      EndPainting();
      transient_.reset();
    }
    return &persistent_;
  }
  if (!transient_) {
    EndPainting();
    transient_ = persistent_.copy();
  }
  return &*transient_;
}

QPainter* QtSurface::Painter() {
  // A failed begin is remembered, so later drawing calls return at once and do not try the device
  // again until ClearPaintFailed.
  if (paintFailed_) return nullptr;
  QPaintDevice* target = Target();
  if (!painter_ || paintingOn_ != target) {
    EndPainting();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(target)) {
      painter_.reset();
      paintFailed_ = true;
      return nullptr;
    }
    paintingOn_ = target;
  }
  // DrawSegment switches antialiasing on for slanted lines and leaves it on; this makes each
  // drawing start without it.
  painter_->setRenderHint(QPainter::Antialiasing, false);
  return painter_.get();
}

// Const, with the painter members mutable, so that const readers such as DisplayImage can finish
// pending drawing. Forgetting painterFace_ matters because the next painter starts without the
// font the last one was given.
void QtSurface::EndPainting() const {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
  paintingOn_ = nullptr;
  painterFace_ = nullptr;
}

void QtSurface::Changed() const {
  if (changed_) changed_();
}

const QImage& QtSurface::DisplayImage() const {
  // On a fixed device the painter is left running: it does not paint on these images, and ending
  // it would end the output there.
  if (!fixedDevice_) EndPainting();
  return transient_ ? *transient_ : persistent_;
}

const QImage& QtSurface::RetainedImage() const {
  if (!fixedDevice_) EndPainting();
  return persistent_;
}

bool QtSurface::SetBackgroundPicture(const std::filesystem::path& path) {
  if (path.empty()) {
    background_.reset();
    return true;
  }
  QImage picture = ReadPictureFile(path);
  // An unreadable file leaves the previous background in place. A new one shows up only with the
  // next Cls while AutoRedraw is on.
  if (picture.isNull()) return false;
  background_ = std::move(picture);
  return true;
}

void QtSurface::Cls() {
  SetCurrentX(0);
  SetCurrentY(0);
  EndPainting();
  transient_.reset();
  // With AutoRedraw off only the overlay has been dropped, so the retained picture shows again
  // unchanged. With it on, the retained picture itself is cleared and the background is laid on it
  // from the top left corner.
  if (AutoRedraw()) {
    persistent_.fill(ToQColor(BackColor()));
    if (background_) {
      QPainter painter(&persistent_);
      painter.drawImage(0, 0, *background_);
    }
  }
  Changed();
}

QPen QtSurface::MakePen(const DevicePen& devicePen) const {
  QPen pen(ToQColor(devicePen.colour));
  pen.setWidth(devicePen.width);
  if (devicePen.geometric) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
  } else {
    pen.setCapStyle(devicePen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  // Broken styles only exist for one-pixel pens; wider pens draw solid.
  if (devicePen.width <= 1) {
    switch (devicePen.style) {
      // Qt counts dash patterns in pen widths, alternating drawn and blank lengths; for a
      // one-pixel pen this is 18 pixels on and 6 off.
      case kDash: pen.setDashPattern({18, 6}); break;
      case kDot: pen.setDashPattern({3, 3}); break;
      case kDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
      case kDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      case kInvisible: pen.setStyle(Qt::NoPen); break;
      default: break;
    }
  } else if (devicePen.style == kInvisible) {
    pen.setStyle(Qt::NoPen);
  }
  return pen;
}

// Unscaled, Qt sets an aliased outline of an odd pen width on the pixels
// right of and below its mathematical line; scaled, it centres the outline
// on the line, half a pixel of the drawing code up and left of that. The
// outline is moved back across its direction (a line along x moves down, a
// line along y right; figures both ways), so that lines meet the boxes and
// glyphs drawn with them as they do unscaled.
QPointF QtSurface::StrokeOffset(int penWidth, Qt::Orientations across) const {
  if (fixedDevice_ || devicePixelRatio_ == 1.0 || penWidth % 2 == 0) return {};
  // A horizontal line passes Qt::Vertical and moves by (0, 0.5); boxes and curves pass both
  // directions and move by (0.5, 0.5).
  return {across.testFlag(Qt::Horizontal) ? 0.5 : 0.0, across.testFlag(Qt::Vertical) ? 0.5 : 0.0};
}

void QtSurface::ApplyDrawMode(QPainter& painter) const {
  // The mode is set afresh before each figure, because BitBlt and PaintPicture leave their own
  // composition mode on the shared painter. Inverting ignores the pen's colour and flips what is
  // already there.
  switch (DrawMode()) {
    case kXorPen: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case kInvert: painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    default: painter.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
}

void QtSurface::DrawSegment(double x1, double y1, double x2, double y2, const DevicePen& pen) {
  const QPoint a(RoundHalfEven(x1), RoundHalfEven(y1));
  const QPoint b(RoundHalfEven(x2), RoundHalfEven(y2));
  if (a == b) return;
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  ApplyDrawMode(p);
  p.setPen(MakePen(pen));
  p.setBrush(Qt::NoBrush);
  if (SmoothSlants() && a.x() != b.x() && a.y() != b.y()) {
    // Centred on the pixels an outline of that width would fill.
    const double centre = pen.width % 2 == 1 ? 0.5 : 0.0;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawLine(QPointF(a) + QPointF(centre, centre), QPointF(b) + QPointF(centre, centre));
    Changed();
    return;
  }
  const bool alongX = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
  const PainterShift shift(p, StrokeOffset(pen.width, alongX ? Qt::Vertical : Qt::Horizontal));
  p.drawLine(a, b);
  Changed();
}

void QtSurface::DrawBox(double x1, double y1, double x2, double y2, const DevicePen& pen,
                        bool filled) {
  const QRect box = QRect(QPoint(RoundHalfEven(x1), RoundHalfEven(y1)),
                          QPoint(RoundHalfEven(x2), RoundHalfEven(y2)))
                        .normalized();
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  ApplyDrawMode(p);
  if (filled) {
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(pen.colour));
    p.drawRect(box);
  } else {
    p.setPen(MakePen(pen));
    p.setBrush(Qt::NoBrush);
    const PainterShift shift(p, StrokeOffset(pen.width, Qt::Horizontal | Qt::Vertical));
    // A QRect built from two corner points includes both, so corners 10 and 20 make it 11 wide.
    // Qt's one-pixel outline reaches one pixel past the given size, so the rectangle is shrunk by
    // one to cover the same pixels as the filled box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
  }
  Changed();
}

void QtSurface::DrawArc(double cx, double cy, double rx, double ry, double startAngle,
                        double endAngle, bool fullFigure, bool radiusToStart, bool radiusToEnd,
                        const DevicePen& pen) {
  const double x = RoundHalfEven(cx);
  const double y = RoundHalfEven(cy);
  const double hr = RoundHalfEven(rx);
  const double vr = RoundHalfEven(ry);
  const QRectF bounds(x - hr, y - vr, 2 * hr, 2 * vr);
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  ApplyDrawMode(p);
  p.setPen(MakePen(pen));
  const PainterShift shift(p, StrokeOffset(pen.width, Qt::Horizontal | Qt::Vertical));
  if (fullFigure) {
    if (FillStyle() == kFillSolid) {
      p.setBrush(ToQColor(FillColor()));
    } else {
      p.setBrush(Qt::NoBrush);
    }
    p.drawEllipse(bounds);
    Changed();
    return;
  }
  p.setBrush(Qt::NoBrush);
  // The arc runs anticlockwise from start to end. From 3 pi / 2 to pi / 2 the difference is -pi,
  // and a full turn added makes it pi, the half that passes through angle 0.
  double span = endAngle - startAngle;
  if (span < 0) span += 2 * 3.141592653589793;
  p.drawArc(bounds, RoundHalfEven(startAngle * kRadiansToSixteenthDegrees),
            RoundHalfEven(span * kRadiansToSixteenthDegrees));
  const auto rim = [&](double angle) {
    // Angles grow anticlockwise while y grows downwards, hence the minus.
    return QPointF(x + hr * std::cos(angle), y - vr * std::sin(angle));
  };
  if (radiusToStart) p.drawLine(QPointF(x, y), rim(startAngle));
  if (radiusToEnd) p.drawLine(QPointF(x, y), rim(endAngle));
  Changed();
}


namespace {

// The path of cubic Bezier segments through 1 + 3n points; nothing for
// any other count.
std::optional<QPainterPath> BezierPath(const std::vector<PixelPoint>& points) {
  // Four points make one segment and seven make two, each later segment starting where the last
  // one ended; five points give nothing.
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return std::nullopt;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
    path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                 points[i + 2].y);
  }
  return path;
}

}  // namespace

void QtSurface::DrawBezierPath(const QPainterPath& path, bool filled) {
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  ApplyDrawMode(p);
  const DevicePen pen = CurrentDevicePen();
  const QPen stroke = MakePen(pen);
  p.setPen(stroke);
  p.setBrush(filled ? QBrush(stroke.color()) : QBrush(Qt::NoBrush));
  const PainterShift shift(p, StrokeOffset(pen.width, Qt::Horizontal | Qt::Vertical));
  p.drawPath(path);
  // The painter stays open, so the fill is taken off again before other drawing uses it.
  p.setBrush(Qt::NoBrush);
  Changed();
}

void QtSurface::PolyBezier(const std::vector<PixelPoint>& points) {
  if (const auto path = BezierPath(points)) DrawBezierPath(*path, false);
}

void QtSurface::FillPolyBezier(const std::vector<PixelPoint>& points) {
  auto path = BezierPath(points);
  if (!path) return;
  // A straight line joins the last point to the first, so the outline drawn with the fill is
  // closed as well.
  path->closeSubpath();
  DrawBezierPath(*path, true);
}

void QtSurface::BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy,
                       std::uint32_t rop) {
  const auto* qtSource = dynamic_cast<const QtSurface*>(&source);
  if (!qtSource || w <= 0 || h <= 0) return;
  // A source with AutoRedraw off is read with its overlay. Either call also ends the source's
  // painter, so its drawing is complete before the pixels are read.
  const QImage& sourceImage =
      qtSource->AutoRedraw() ? qtSource->RetainedImage() : qtSource->DisplayImage();
  // Both boxes in their image's pixels; the source's area has the target's
  // size where both pictures have the same resolution.
  const double ratio = fixedDevice_ ? 1.0 : devicePixelRatio_;
  const double sourceRatio = qtSource->devicePixelRatio_;
  const QRect target = DeviceBox(x, y, w, h, ratio);
  QRect area = DeviceBox(sx, sy, w, h, sourceRatio);
  // The rounded size depends on the position: at ratio 1.5 a one-pixel box is 2 image pixels wide
  // at x = 0 but 1 at x = 1. Taking the target's size keeps the copy pixel for pixel.
  if (sourceRatio == ratio) area.setSize(target.size());
  // Reading and writing the same picture needs a copy of the source area.
  const QImage piece = qtSource == this ? sourceImage.copy(area) : QImage();
  const QImage& from = qtSource == this ? piece : sourceImage;
  if (qtSource == this) area.moveTopLeft(QPoint(0, 0));
  // The direct path further down needs an image as target and 32-bit source pixels. A fixed device
  // or another format goes through the painter, which applies the same operation as a composition
  // mode.
  if (fixedDevice_ || from.format() != QImage::Format_RGB32) {
    QPainter* painter = Painter();
    if (!painter) return;
    painter->setCompositionMode(BlitMode(rop));
    painter->drawImage(QRectF(x, y, w, h), from, QRectF(area));
    Changed();
    return;
  }
  // Glyph copies are the bulk of a screen page: combine the pixels directly.
  QImage& to = *static_cast<QImage*>(Target());
  if (sourceRatio != ratio) {
    // A picture of another resolution is brought to this one first.
    const QImage resized = from.copy(area).scaled(target.size());
    BlitPixels(to, target.x(), target.y(), target.width(), target.height(), resized, 0, 0, rop);
  } else {
    BlitPixels(to, target.x(), target.y(), target.width(), target.height(), from, area.x(), area.y(), rop);
  }
  Changed();
}

void QtSurface::PaintPicture(const Surface& picture, double x, double y, double width,
                             double height) {
  const auto* qtSource = dynamic_cast<const QtSurface*>(&picture);
  if (!qtSource) return;
  // The copy lets a surface be painted onto itself, since the pixels read no longer belong to the
  // picture being drawn on. An overlay on the source is not included.
  const QImage image = qtSource->RetainedImage().copy();
  const QRectF target(x / UnitsPerPixelX(), y / UnitsPerPixelY(), width / UnitsPerPixelX(),
                      height / UnitsPerPixelY());
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(target, image);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  Changed();
}

PixelImage QtSurface::Image() const {
  const QImage image = RetainedImage().convertToFormat(QImage::Format_ARGB32);
  PixelImage out;
  out.width = image.width();
  out.height = image.height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  // Rows are copied one at a time because Qt's scan lines have their own stride, while the result
  // is packed: row r starts at r × width.
  for (int row = 0; row < out.height; ++row) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
    std::copy(line, line + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
  }
  return out;
}

bool QtSurface::SaveBmp(const std::filesystem::path& path) const {
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save leaves
  // an existing file at that path as it was.
  if (!RetainedImage().save(&file, "BMP")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace lor

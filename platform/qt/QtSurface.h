#pragma once
// A drawing surface on a QImage: the screen picture, the glyph atlas and
// other hidden pictures, the preview picture and test images. 15 twips to a
// pixel. The printer surface reuses the drawing code on a QPrinter.
//
// On a screen that Qt scales (device pixel ratio above 1) the image holds
// ratio × as many pixels as the drawing code counts: the code keeps its
// pixels (the screen's logical pixels), and lines, glyphs and text are
// rasterised at the screen's own resolution, so they stay sharp.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/Surface.h"

namespace lor {

class QtSurface : public Surface {
 public:
  // A white picture of that many pixels, retaining its drawing (AutoRedraw
  // on) until told otherwise.
  QtSurface(int widthPixels, int heightPixels);
  ~QtSurface() override;

  bool IsPrinterDC() const override { return PageScale() != 1.0; }
  double TwipsPerPixelX() const override { return 15.0 / PageScale(); }
  double TwipsPerPixelY() const override { return 15.0 / PageScale(); }
  int PixelWidth() const override;
  int PixelHeight() const override;
  void Resize(double widthTwips, double heightTwips) override;

  // Device pixels of the image per pixel of the drawing code (1 unless the
  // picture is shown on a scaled screen). Changing it starts a blank
  // picture of the same size at the new resolution: the owner draws it
  // afresh.
  double DevicePixelRatio() const { return devicePixelRatio_; }
  void SetDevicePixelRatio(double ratio);

  bool SetBackgroundPicture(const std::filesystem::path& path) override;
  bool HasBackgroundPicture() const override { return background_.has_value(); }
  // Takes the background picture `other` lies on (none when it has none).
  void CopyBackgroundPicture(const QtSurface& other) { background_ = other.background_; }
  void Cls() override;
  void PaintPicture(const Surface& picture, double x, double y, double width,
                    double height) override;
  void PolyBezier(const std::vector<PixelPoint>& points) override;
  void FillPolyBezier(const std::vector<PixelPoint>& points) override;
  void TextOutA(int x, int y, std::uint8_t code) override;
  AbcWidths GetCharABCWidthsA(std::uint8_t code) override;
  int GetCharWidthA(std::uint8_t code) override;
  InkBox GlyphInk(std::uint8_t code) override;
  bool FontIsTrueType() override { return true; }
  void BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy,
              std::uint32_t rop) override;

  // The retained picture (what Cls clears and the export saves), in the
  // image's own pixels.
  PixelImage Image() const override;
  bool SaveBmp(const std::filesystem::path& path) const override;

  // What a window shows: drawing made while AutoRedraw is off lies over the
  // retained picture until the next Cls or retained drawing.
  const QImage& DisplayImage() const;
  // The retained picture itself, for copying and saving. A printer has
  // neither picture: both give an empty 1 × 1 image there.
  const QImage& RetainedImage() const;
  // Called after each drawing operation (a window schedules a repaint).
  void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

  // The current font as Qt resolves it (pixel size from FontSize).
  const QFont& CurrentFont();

 protected:
  // For subclasses with their own paint device (the printer).
  explicit QtSurface(QPaintDevice* device);

  void DrawSegment(double x1, double y1, double x2, double y2, const DevicePen& pen) override;
  void DrawBox(double x1, double y1, double x2, double y2, const DevicePen& pen,
               bool filled) override;
  void DrawArc(double cx, double cy, double rx, double ry, double startAngle, double endAngle,
               bool fullFigure, bool radiusToStart, bool radiusToEnd,
               const DevicePen& pen) override;
  void DrawText(double x, double y, std::string_view line) override;
  double LineWidthPixels(std::string_view line) override;
  double LineHeightPixels() override;

  // The painter on the current target, begun on first use; null when the
  // device cannot be painted (a PDF file that cannot be created).
  QPainter* Painter();
  // Ends painting so the images can be read or replaced.
  void EndPainting() const;
  bool IsPainting() const { return painter_ != nullptr; }
  // Whether painting could not begin since the last ClearPaintFailed.
  bool PaintFailed() const { return paintFailed_; }
  void ClearPaintFailed() { paintFailed_ = false; }
  // Font pixel size for a point size on this device.
  virtual double PixelsPerPoint() const { return 20.0 / TwipsPerPixelY(); }

 private:
  QPaintDevice* Target();
  void Changed() const;
  QPen MakePen(const DevicePen& pen) const;
  // How far an outline of that pen width is moved on a scaled picture, in
  // the directions given; see QtSurface.cpp.
  QPointF StrokeOffset(int penWidth, Qt::Orientations across) const;
  void ApplyDrawMode(QPainter& painter) const;
  // A path of Bezier segments in the device pen, filled in its colour or not.
  void DrawBezierPath(const QPainterPath& path, bool filled);
  const QFontMetrics& Metrics();
  // A pen of the fore colour, kept so that the painter sees the same pen
  // and does not take it anew for each text.
  const QPen& TextPen();
  QChar CharFor(std::uint8_t code);
  const QGlyphRun* GlyphRunFor(std::uint8_t code);

  double devicePixelRatio_ = 1.0;
  QImage persistent_;
  std::optional<QImage> transient_;
  std::optional<QImage> background_;
  QPaintDevice* fixedDevice_ = nullptr;
  mutable std::unique_ptr<QPainter> painter_;
  mutable QPaintDevice* paintingOn_ = nullptr;
  bool paintFailed_ = false;
  std::function<void()> changed_;

  // A font with what has been looked up in it. A page switches between
  // its music and text fonts hundreds of times; keeping each font's
  // resolved face, metrics and glyph runs spares finding them again.
  struct FontFace {
    QFont font;
    std::optional<QFontMetrics> metrics;
    int ascent = 0;  // of the metrics, read once: each read looks the font up
    int height = 0;
    std::array<int, 256> charMap{};  // 0: not looked up yet, else the code point + 1
    // One-character glyph runs; an empty run means the font lacks the
    // character and text drawing (with fallback fonts) is used.
    std::optional<QRawFont> rawFont;
    std::array<std::optional<QGlyphRun>, 256> glyphRuns;
    // Ink boxes asked for: the page asks again for each accidental it places.
    std::array<std::optional<InkBox>, 256> inks;
    // Texts of more than one character measured or drawn in this font: a
    // redraw prints the same syllables and labels again, and shaping them
    // each time cost more than drawing them.
    struct Text {
      QString string;
      int advance = 0;
      std::optional<QList<QGlyphRun>> runs;  // laid out when first drawn
    };
    struct TextHash {
      using is_transparent = void;
      std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Text, TextHash, std::equal_to<>> texts;
  };
  using FontKey = std::tuple<std::string, int, bool, bool>;  // name, pixel size, bold, italic
  FontFace& Face();
  // The current font with its metrics looked up.
  FontFace& MeasuredFace();
  // The current font's entry for a text; null for one character of
  // 0..255, which is drawn and measured like TextOutA.
  FontFace::Text* TextFor(std::string_view line);
  void SetPainterFont(QPainter& painter);

  std::uint64_t fontGeneration_ = 0;
  FontFace* face_ = nullptr;
  mutable const FontFace* painterFace_ = nullptr;  // the face the painter was last given
  std::map<FontKey, std::unique_ptr<FontFace>> faces_;
  QPen textPen_;
};

}  // namespace lor

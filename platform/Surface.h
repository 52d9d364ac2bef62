#pragma once
// The drawing surface the engine paints through: a picture box, the printer
// or an off-screen picture. The picture methods (Line, Circle, Print, …)
// take scale units, twips unless the surface is switched to pixel scale; the
// device calls (TextOutA, MoveToEx/LineTo, PolyBezier, BitBlt) take device
// pixels. Line, Circle and Print are built here on a few pixel primitives
// that each back end supplies.
//
// Texts are UTF-8. A byte that does not belong to valid UTF-8 stands for the
// character of that code (0..255), so a one-byte text of a font code works.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Palette.h"

namespace lor {

// Line style of the drawing pen (DrawStyle).
enum DrawStyles : int {
  kSolid = 0,
  kDash = 1,
  kDot = 2,
  kDashDot = 3,
  kDashDotDot = 4,
  kInvisible = 5,
  kInsideSolid = 6,
};

// How the pen combines with the picture (DrawMode). Drawing an XOR figure
// twice restores what was there.
enum DrawModes : int {
  kInvert = 6,
  kXorPen = 7,
  kCopyPen = 13,
};

// Fill of closed figures (FillStyle): solid, or only the outline.
enum FillStyles : int {
  kFillSolid = 0,
  kFillTransparent = 1,
};

// Coordinate units (ScaleMode).
enum ScaleModes : int {
  kTwips = 1,
  kPixels = 3,
};

// The three forms of the Line method.
enum class LineShape { Line, Box, FilledBox };

// What Print does after the text: move to the start of the next line, or
// stay at the end of the text (a trailing ';').
enum class PrintEnd { NewLine, Stay };

// Raster operations of BitBlt, with the device's own codes.
enum RasterOps : std::uint32_t {
  kSrcCopy = 0x00CC0020,
  kSrcAnd = 0x008800C6,
  kSrcPaint = 0x00EE0086,
  kSrcInvert = 0x00660046,
};

// Spacing of one character in pixels: A before the ink, B the ink, C after.
struct AbcWidths {
  int A = 0;
  int B = 0;
  int C = 0;
};

// Where the ink of one character lies, device pixels from the top-left of
// its text cell (as TextOutA places it): left and top inside the ink, right
// and bottom just past it.
struct InkBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// A copy of a surface's picture: rows top to bottom, 0xAARRGGBB per pixel.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  virtual ~Surface() = default;

  // ---- device identity and size ----
  // True only for the printer's own surface.
  virtual bool IsPrinterDC() const = 0;
  // Twips per device pixel: 15 on screen pictures and off-screen images,
  // 1440 / dpi on the printer; divided by the page scale.
  virtual double TwipsPerPixelX() const = 0;
  virtual double TwipsPerPixelY() const = 0;
  // Size of the picture in device pixels.
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // Outer size in twips (Width/Height) and inner size in scale units.
  double Width() const { return PixelWidth() * TwipsPerPixelX(); }
  double Height() const { return PixelHeight() * TwipsPerPixelY(); }
  double ScaleWidth() const { return PixelWidth() * UnitsPerPixelX(); }
  double ScaleHeight() const { return PixelHeight() * UnitsPerPixelY(); }
  // Resizes the picture (twips); the old picture is kept where it fits,
  // new area takes the back colour. The printer's page size is fixed.
  virtual void Resize(double widthTwips, double heightTwips) = 0;

  // Drawing from now on is `scale` times its size: a printed page of more
  // rows than its paper holds at their size is drawn smaller. A picture
  // draws a smaller page as the printer draws, its glyphs set in the music
  // font. 1 draws at the size itself.
  void SetPageScale(double scale) { pageScale_ = scale > 0 ? scale : 1.0; }
  double PageScale() const { return pageScale_; }

  // ---- properties ----
  int ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int mode) { scaleMode_ = mode == kPixels ? kPixels : kTwips; }
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }

  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }

  Colour ForeColor() const { return foreColor_; }
  void SetForeColor(Colour c) { foreColor_ = c; DeselectPen(); }
  Colour BackColor() const { return backColor_; }
  void SetBackColor(Colour c) { backColor_ = c; }
  Colour FillColor() const { return fillColor_; }
  void SetFillColor(Colour c) { fillColor_ = c; }
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int s) { fillStyle_ = s; }
  int DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(int s) { drawStyle_ = s; DeselectPen(); }
  // Pen width of Line and Circle in device pixels (at least 1).
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; DeselectPen(); }
  int DrawMode() const { return drawMode_; }
  void SetDrawMode(int m) { drawMode_ = m; }
  // True: text leaves the picture behind it; false: text cells are filled
  // with the back colour first.
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool on) { fontTransparent_ = on; }
  // True: a line that runs along neither axis is drawn with smoothed edges,
  // straight as paper shows it, not as a staircase of whole pixels. Lines
  // along an axis keep their pixels either way.
  bool SmoothSlants() const { return smoothSlants_; }
  void SetSmoothSlants(bool on) { smoothSlants_ = on; }

  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string_view face) { fontName_ = face; ++fontGeneration_; }
  // Points; fractional sizes are kept as given.
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points) { fontSize_ = points > 0 ? points : fontSize_; ++fontGeneration_; }
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool on) { fontBold_ = on; ++fontGeneration_; }
  bool FontItalic() const { return fontItalic_; }
  void SetFontItalic(bool on) { fontItalic_ = on; ++fontGeneration_; }

  // ---- background picture ----
  // A picture file (BMP, GIF, JPG, PNG) that Cls paints over the back
  // colour, its top-left at the picture's corner, unscaled. An empty path
  // removes it. False when the file cannot be read: the old picture stays.
  // Surfaces that cannot hold a picture refuse every file.
  virtual bool SetBackgroundPicture(const std::filesystem::path& path);
  virtual bool HasBackgroundPicture() const { return false; }

  // ---- picture methods (scale units) ----
  // Clears to the back colour (and the background picture) and puts the
  // current position at (0, 0).
  virtual void Cls() = 0;
  // A line from (x1, y1) to (x2, y2) (the end point is not painted), or the
  // box with those corners, outlined or filled, in the given colour or the
  // fore colour. The current position moves to (x2, y2).
  virtual void Line(double x1, double y1, double x2, double y2,
                    LineShape shape = LineShape::Line, std::optional<Colour> colour = std::nullopt);
  // A circle, ellipse or arc around (x, y). radius is the longer radius:
  // horizontal when aspect <= 1, vertical otherwise; the other is radius ×
  // aspect (or radius / aspect). Angles in radians, counter-clockwise from
  // the positive x axis; a negative angle also draws the radius to its end.
  // Closed full figures are filled when FillStyle is solid.
  virtual void Circle(double x, double y, double radius,
                      std::optional<Colour> colour = std::nullopt,
                      std::optional<double> startAngle = std::nullopt,
                      std::optional<double> endAngle = std::nullopt, double aspect = 1.0);
  // Text with its cell's top-left at the current position. Line breaks in the
  // text start the following lines at x = 0. NewLine then moves to x = 0 on
  // the next line; Stay leaves the position after the text.
  virtual void Print(std::string_view text, PrintEnd end = PrintEnd::NewLine);
  // A number in the printed form: a blank (or the minus sign) before, a
  // blank after; see NumberText.
  void PrintNumber(double value, PrintEnd end = PrintEnd::NewLine);
  // Width of the widest line and height of all lines, in scale units.
  double TextWidth(std::string_view text);
  double TextHeight(std::string_view text);
  // Copies the whole picture of another surface, scaled into the given
  // rectangle (scale units of this surface).
  virtual void PaintPicture(const Surface& picture, double x, double y, double width,
                            double height) = 0;

  // ---- device calls (pixels) ----
  // Selects a solid geometric pen (flat caps, bevel joins) of that pixel
  // width and colour into the device; MoveToEx/LineTo and PolyBezier use it
  // until another pen is chosen. Changing ForeColor, DrawWidth or DrawStyle
  // goes back to the picture's own pen, as the toolkit reselects it.
  void ExtCreatePen(int widthPixels, Colour colour = QBColor(0));
  void MoveToEx(int x, int y) { penX_ = x; penY_ = y; }
  // Draws with the device pen to (x, y), excluding that end point.
  virtual void LineTo(int x, int y);
  // Cubic Bezier through 1 + 3n points, with the device pen.
  virtual void PolyBezier(const std::vector<PixelPoint>& points) = 0;
  // The closed figure of cubic Bezier segments through 1 + 3n points, the
  // last back on the first, filled in the device pen's colour and outlined
  // with the device pen, so that its thinnest parts still show.
  virtual void FillPolyBezier(const std::vector<PixelPoint>& points) = 0;
  // One character of the current font with its cell's top-left at (x, y),
  // in the fore colour, backed when FontTransparent is off.
  virtual void TextOutA(int x, int y, std::uint8_t code) = 0;
  // Advance widths of character codes of the current font.
  virtual AbcWidths GetCharABCWidthsA(std::uint8_t code) = 0;
  virtual int GetCharWidthA(std::uint8_t code) = 0;
  // The ink of a character of the current font. A surface that cannot tell
  // answers with the character's spacing across and the whole line height.
  virtual InkBox GlyphInk(std::uint8_t code);
  // Whether the current font is an outline font (ABC widths apply).
  virtual bool FontIsTrueType() = 0;
  // Copies w × h pixels from (sx, sy) of source to (x, y) of this surface;
  // both surfaces belong to the same back end.
  virtual void BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy,
                      std::uint32_t rop) = 0;

  // ---- the picture as data ----
  virtual PixelImage Image() const = 0;
  // Writes the picture as a BMP file (temporary file, then rename); false
  // when the file cannot be written.
  virtual bool SaveBmp(const std::filesystem::path& path) const = 0;

  // Printed form of a number: " 5 ", "-5 ", " 0 ", " .5 ", " 1.25 ".
  static std::string NumberText(double value);

  // The characters of a text read as described at the top of this file.
  static std::u32string DecodeText(std::string_view text);

  // Scale units per device pixel for the current ScaleMode.
  double UnitsPerPixelX() const { return scaleMode_ == kPixels ? 1.0 : TwipsPerPixelX(); }
  double UnitsPerPixelY() const { return scaleMode_ == kPixels ? 1.0 : TwipsPerPixelY(); }

 protected:
  // The device pen that LineTo, PolyBezier and FillPolyBezier draw with.
  struct DevicePen {
    int width = 1;
    Colour colour = 0;
    int style = kSolid;
    bool geometric = false;  // flat caps and bevel joins
  };
  DevicePen CurrentDevicePen() const;
  // The picture's own pen (DrawWidth, DrawStyle) in the given colour.
  DevicePen PropertyPen(Colour colour) const { return {drawWidth_, colour, drawStyle_, false}; }
  PixelPoint PenPosition() const { return {penX_, penY_}; }
  // Bumped by every font property change, so back ends can cache fonts.
  std::uint64_t FontGeneration() const { return fontGeneration_; }

  // Device-pixel primitives the public methods are built on. Coordinates are
  // fractional pixels; back ends round half to even where they land.
  // A segment excludes its end point (x2, y2).
  virtual void DrawSegment(double x1, double y1, double x2, double y2, const DevicePen& pen) = 0;
  // A box covering both corners; filled boxes take the pen's colour.
  virtual void DrawBox(double x1, double y1, double x2, double y2, const DevicePen& pen,
                       bool filled) = 0;
  // An elliptical arc from startAngle counter-clockwise to endAngle;
  // fullFigure: the closed ellipse, filled with FillColor when FillStyle is
  // solid. The radius flags draw lines from the centre to the arc's ends.
  virtual void DrawArc(double cx, double cy, double rx, double ry, double startAngle,
                       double endAngle, bool fullFigure, bool radiusToStart, bool radiusToEnd,
                       const DevicePen& pen) = 0;
  // One line of text in the fore colour, its cell's top-left at (x, y).
  virtual void DrawText(double x, double y, std::string_view line) = 0;
  // Text extent of one line in device pixels.
  virtual double LineWidthPixels(std::string_view line) = 0;
  virtual double LineHeightPixels() = 0;

 private:
  void DeselectPen() { devicePen_.reset(); }

  int scaleMode_ = kTwips;
  double pageScale_ = 1.0;
  bool autoRedraw_ = false;
  double currentX_ = 0;
  double currentY_ = 0;
  Colour foreColor_ = QBColor(0);
  Colour backColor_ = QBColor(15);
  Colour fillColor_ = QBColor(0);
  int fillStyle_ = kFillTransparent;
  int drawStyle_ = kSolid;
  int drawWidth_ = 1;
  int drawMode_ = kCopyPen;
  bool fontTransparent_ = true;
  bool smoothSlants_ = false;
  std::string fontName_ = "宋体";
  double fontSize_ = 9;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  std::uint64_t fontGeneration_ = 1;
  std::optional<DevicePen> devicePen_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace lor

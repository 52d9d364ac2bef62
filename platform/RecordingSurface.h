#pragma once
// A surface without pixels for engine tests: it logs every drawing call with
// its arguments, the colour and font in force, and the device-pixel box it
// would touch. Text is measured by a fixed metric: an em of FontSize × 20
// twips, half an em per character of 0..255, a whole em per other
// character, line height 5/4 em (pixels rounded half to even).
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace lor {

struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive; right < left means empty
  int bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
};

struct SurfaceCall {
  std::string op;  // "Cls", "Line", "Box", "FilledBox", "Circle", "Print",
                   // "TextOutA", "LineTo", "PolyBezier", "FillPolyBezier", "BitBlt",
                   // "PaintPicture"
  std::vector<double> args;  // as passed: scale units for methods, pixels for device calls
  std::string text;          // printed text; for TextOutA the one character code as text
  Colour colour = 0;
  int width = 1;             // pen width in pixels
  int style = kSolid;
  std::string fontName;
  double fontSize = 0;
  bool fontBold = false;
  bool fontItalic = false;
  PixelBox box;              // device pixels the call would paint
};

class RecordingSurface : public Surface {
 public:
  RecordingSurface(int widthPixels, int heightPixels, double twipsPerPixel = 15.0,
                   bool printer = false);

  bool IsPrinterDC() const override { return printer_ || PageScale() != 1.0; }
  double TwipsPerPixelX() const override { return twipsPerPixel_ / PageScale(); }
  double TwipsPerPixelY() const override { return twipsPerPixel_ / PageScale(); }
  int PixelWidth() const override { return width_; }
  int PixelHeight() const override { return height_; }
  void Resize(double widthTwips, double heightTwips) override;

  void Cls() override;
  void Line(double x1, double y1, double x2, double y2, LineShape shape = LineShape::Line,
            std::optional<Colour> colour = std::nullopt) override;
  void Circle(double x, double y, double radius, std::optional<Colour> colour = std::nullopt,
              std::optional<double> startAngle = std::nullopt,
              std::optional<double> endAngle = std::nullopt, double aspect = 1.0) override;
  void Print(std::string_view text, PrintEnd end = PrintEnd::NewLine) override;
  void PaintPicture(const Surface& picture, double x, double y, double width,
                    double height) override;
  void LineTo(int x, int y) override;
  void PolyBezier(const std::vector<PixelPoint>& points) override;
  void FillPolyBezier(const std::vector<PixelPoint>& points) override;
  void TextOutA(int x, int y, std::uint8_t code) override;
  AbcWidths GetCharABCWidthsA(std::uint8_t code) override;
  int GetCharWidthA(std::uint8_t code) override;
  bool FontIsTrueType() override { return true; }
  void BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy,
              std::uint32_t rop) override;
  // No pixels: a picture of the back colour; saving is refused.
  PixelImage Image() const override;
  bool SaveBmp(const std::filesystem::path&) const override { return false; }

  const std::vector<SurfaceCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Calls of one kind, in order.
  std::vector<SurfaceCall> CallsOf(std::string_view op) const;
  // Union of the boxes of all calls since the last Cls or ClearCalls.
  PixelBox Extent() const;

 protected:
  void DrawSegment(double x1, double y1, double x2, double y2, const DevicePen& pen) override;
  void DrawBox(double x1, double y1, double x2, double y2, const DevicePen& pen,
               bool filled) override;
  void DrawArc(double cx, double cy, double rx, double ry, double startAngle, double endAngle,
               bool fullFigure, bool radiusToStart, bool radiusToEnd,
               const DevicePen& pen) override;
  void DrawText(double x, double y, std::string_view line) override;
  double LineWidthPixels(std::string_view line) override;
  double LineHeightPixels() override;

 private:
  SurfaceCall& Record(std::string op, std::vector<double> args, Colour colour, int width = 1,
                      int style = kSolid);
  // A Bezier call of the device pen, its box the points' box.
  void RecordBezier(const char* op, const std::vector<PixelPoint>& points);
  void Grow(const PixelBox& box);
  int EmPixels() const;

  int width_;
  int height_;
  double twipsPerPixel_;
  bool printer_;
  std::vector<SurfaceCall> calls_;
};

}  // namespace lor

#include "platform/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lor {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Splits text at CR LF, LF or CR; an empty text is one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

Surface::DevicePen Surface::CurrentDevicePen() const {
  if (devicePen_) return *devicePen_;
  return PropertyPen(foreColor_);
}

void Surface::Line(double x1, double y1, double x2, double y2, LineShape shape,
                   std::optional<Colour> colour) {
  const DevicePen pen = PropertyPen(colour.value_or(foreColor_));
  const double ux = UnitsPerPixelX();
  const double uy = UnitsPerPixelY();
  if (shape == LineShape::Line) {
    DrawSegment(x1 / ux, y1 / uy, x2 / ux, y2 / uy, pen);
  } else {
    DrawBox(x1 / ux, y1 / uy, x2 / ux, y2 / uy, pen, shape == LineShape::FilledBox);
  }
  currentX_ = x2;
  currentY_ = y2;
}

void Surface::Circle(double x, double y, double radius, std::optional<Colour> colour,
                     std::optional<double> startAngle, std::optional<double> endAngle,
                     double aspect) {
  aspect = std::fabs(aspect);
  double rx = radius;
  double ry = radius * aspect;
  if (aspect > 1.0) {
    ry = radius;
    rx = radius / aspect;
  }
  const bool full = !startAngle && !endAngle;
  const double start = startAngle.value_or(0.0);
  const double end = endAngle.value_or(kTwoPi);
  DrawArc(x / UnitsPerPixelX(), y / UnitsPerPixelY(), std::fabs(rx) / UnitsPerPixelX(),
          std::fabs(ry) / UnitsPerPixelY(), std::fabs(start), std::fabs(end), full, start < 0,
          end < 0, PropertyPen(colour.value_or(foreColor_)));
  currentX_ = x;
  currentY_ = y;
}

void Surface::Print(std::string_view text, PrintEnd end) {
  const double ux = UnitsPerPixelX();
  const double uy = UnitsPerPixelY();
  const double lineHeight = LineHeightPixels() * uy;
  const std::vector<std::string_view> lines = SplitLines(text);
  double x = currentX_;
  double y = currentY_;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      x = 0;
      y += lineHeight;
    }
    if (!lines[i].empty()) DrawText(x / ux, y / uy, lines[i]);
  }
  if (end == PrintEnd::NewLine) {
    currentX_ = 0;
    currentY_ = y + lineHeight;
  } else {
    currentX_ = x + LineWidthPixels(lines.back()) * ux;
    currentY_ = y;
  }
}

void Surface::PrintNumber(double value, PrintEnd end) { Print(NumberText(value), end); }

double Surface::TextWidth(std::string_view text) {
  double widest = 0;
  for (std::string_view line : SplitLines(text)) widest = std::max(widest, LineWidthPixels(line));
  return widest * UnitsPerPixelX();
}

double Surface::TextHeight(std::string_view text) {
  return static_cast<double>(SplitLines(text).size()) * LineHeightPixels() * UnitsPerPixelY();
}

void Surface::ExtCreatePen(int widthPixels, Colour colour) {
  devicePen_ = DevicePen{widthPixels < 1 ? 1 : widthPixels, colour, kSolid, true};
}

void Surface::LineTo(int x, int y) {
  DrawSegment(penX_, penY_, x, y, CurrentDevicePen());
  penX_ = x;
  penY_ = y;
}

std::string Surface::NumberText(double value) {
  if (value == 0) return " 0 ";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string digits = buffer;
  // Fractions are written without the leading zero: .5 and -.5.
  if (digits.rfind("0.", 0) == 0) {
    digits.erase(0, 1);
  } else if (digits.rfind("-0.", 0) == 0) {
    digits.erase(1, 1);
  }
  return (value > 0 ? " " : "") + digits + " ";
}

}  // namespace lor

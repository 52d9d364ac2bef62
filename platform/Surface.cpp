/*
 * Translates scale units into device pixels for the derived surface's Draw primitives, then moves
 * the current position, which stays in scale units. Print, TextWidth and TextHeight cut text into
 * lines the same way, so measured and printed line counts agree. LineTo works apart from this: it
 * has its own pen position in whole pixels and may use a pen chosen by ExtCreatePen, which Line
 * and Circle ignore.
 */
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
      // Skipping the LF makes a CR LF pair one break, not two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Runs even after a final break, so a text ending in LF gets an empty last line, and the result
  // always has at least one element.
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

bool Surface::SetBackgroundPicture(const std::filesystem::path& path) { return path.empty(); }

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
  // The given radius stays the longer one: radius 100 gives 100 across and 50 down at aspect 0.5,
  // but 50 across and 100 down at aspect 2.
  if (aspect > 1.0) {
    ry = radius;
    rx = radius / aspect;
  }
  const bool full = !startAngle && !endAngle;
  const double start = startAngle.value_or(0.0);
  const double end = endAngle.value_or(kTwoPi);
  // The sign of an angle only asks for the line to the centre, so the angles are passed on without
  // it. An angle of 0 has no sign and cannot ask for one.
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
    // An empty line draws nothing but still moves y.
    if (!lines[i].empty()) DrawText(x / ux, y / uy, lines[i]);
  }
  if (end == PrintEnd::NewLine) {
    currentX_ = 0;
    currentY_ = y + lineHeight;
  } else {
    // After a line break x is already 0, so only the last line's width counts.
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

std::u32string Surface::DecodeText(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    // Bytes that start no sequence, ASCII included, keep length 0 and go out as themselves below.
    // C3 A9 becomes (3 << 6) | 0x29 = E9, the same character as a lone byte E9.
    char32_t point = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto trail = static_cast<unsigned char>(text[i + k]);
      valid = (trail & 0xC0) == 0x80;
      point = (point << 6) | (trail & 0x3F);
    }
    // Reject overlong forms, surrogates and values past the last plane.
    if (valid) {
      valid = !(length == 3 && point < 0x800) && !(length == 4 && point < 0x10000) &&
              !(point >= 0xD800 && point <= 0xDFFF) && point <= 0x10FFFF;
    }
    if (valid) {
      out.push_back(point);
      i += static_cast<std::size_t>(length);
    } else {
      // Only one byte is used up, and decoding resumes at the next: E0 81 81, an overlong form of
      // 41, comes out as three characters.
      out.push_back(lead);
      ++i;
    }
  }
  return out;
}

std::string Surface::NumberText(double value) {
  if (value == 0) return " 0 ";
  char buffer[40];
  // Fifteen significant digits hide binary noise: the sum 0.1 + 0.2 comes out as 0.3 and is
  // printed as .3 between blanks.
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

InkBox Surface::GlyphInk(std::uint8_t code) {
  const AbcWidths w = GetCharABCWidthsA(code);
  // The ink runs from A to A + B; the space C after it is left out.
  return {static_cast<double>(w.A), 0.0, static_cast<double>(w.A + w.B), LineHeightPixels()};
}

}  // namespace lor

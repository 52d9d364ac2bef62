/*
 * Draws a text object's words at a point, on the score canvas or, while printing, on the print
 * target. The stored text is split at "~": the words come first, then the font fields, which are
 * set on the surface before a line is placed. The canvas takes the font even while printing,
 * because line positions are measured on it.
 */
#include "lorstaff/render/TextObject.h"

#include <cstdlib>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/PrintTarget.h"

namespace lor::lorstaff {

namespace {

constexpr int kMaxLines = 12;

std::string Field(const std::string& text, int n) {
  // A missing or empty field gives an empty string; the bound on from keeps substr from throwing.
  const std::size_t from = TildeFieldPos(text, "~", n);
  const long len = TildeFieldLen(text, "~", n + 1, n);
  return len > 0 && from < text.size() ? text.substr(from, static_cast<std::size_t>(len)) : std::string();
}

// The size field in points; nothing when it is missing or not a number.
bool SizeField(const std::string& text, double& points) {
  const std::string field = Field(text, 4);
  if (field.empty()) return false;
  char* end = nullptr;
  points = std::strtod(field.c_str(), &end);
  // strtod stops at the first character it can't use, so "12pt" counts as 12, while "abc" leaves
  // end at the start and fails.
  return end != field.c_str();
}

// An empty face or missing size leaves the surface's current one in force.
void SetFont(Surface& s, const std::string& face, bool bold, bool italic, bool hasSize, double points) {
  if (!face.empty()) s.SetFontName(face);
  s.SetFontBold(bold);
  s.SetFontItalic(italic);
  if (hasSize) s.SetFontSize(RoundHalfEven(points * FontScale));
}

}  // namespace

bool DrawTextObject(const std::string& text, std::int32_t x, std::int32_t y) {
  if (text.empty() || MainCanvas == nullptr) return false;
  Surface& canvas = *MainCanvas;
  const std::string face = Field(text, 1);
  const bool bold = TextStyleFlagOn(Field(text, 2));
  const bool italic = TextStyleFlagOn(Field(text, 3));
  double points = 0;
  const bool hasSize = SizeField(text, points);
  SetFont(canvas, face, bold, italic, hasSize, points);
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  if (printing) {
    SetFont(*PrintTarget, face, bold, italic, hasSize, points);
  } else if (Settings[si::HideControlMarks] == 0) {
    canvas.Circle(x, y, 60);
  }
  Surface& target = printing ? *PrintTarget : canvas;
  // Lines are placed by the screen font's "1", so print and screen agree.
  const double w = canvas.TextWidth("1");
  const double h = canvas.TextHeight("1");
  const std::string words = text.substr(0, text.find('~'));
  std::size_t start = 0;
  for (int n = 0; n < kMaxLines; ++n) {
    const std::size_t cr = words.find('\r', start);
    target.SetCurrentX(x - w / 2);
    // Only the first line is centred on y: with y 1000 and h 200, lines start at 900, 1100, 1300.
    target.SetCurrentY(y - h / 2 + n * h);
    target.Print(words.substr(start, cr == std::string::npos ? std::string::npos : cr - start), PrintEnd::Stay);
    if (cr == std::string::npos) break;
    // Skips the carriage return and the line feed after it. If the words end in a bare carriage
    // return, start passes the end and substr would throw, hence the check below.
    start = cr + 2;
    if (start > words.size()) break;
  }
  if (!printing) canvas.SetFontSize(9.0 * FontScale);
  target.SetFontItalic(false);
  target.SetFontBold(false);
  return true;
}

}  // namespace lor::lorstaff

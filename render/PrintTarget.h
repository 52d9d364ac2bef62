// Where drawing goes: the screen, or while PrintMode is not 0 the print
// target (the printer or the preview picture). Both editions' drawing tests
// these before every drawing statement.
#pragma once

#include <cstdint>

namespace lor {

class Surface;

// 1 while a page is rendered for the print target, 0 for the screen.
extern std::int32_t PrintMode;
// 1 real printing, 4 preview or picture output.
extern std::int32_t PrintKind;
// The printer or the preview picture, used while PrintMode is not 0.
extern Surface* PrintTarget;

// True while a page tool runs: it draws pages of the piece, also at the
// screen's size and not through the print path, never the editing screen.
extern bool PageToolDrawing;
// While it lives, a print job lays out its pages: what the layout measures
// stands where the pages draw it (their spacing of the systems), not where
// the editing screen has it.
class PageLayoutScope {
 public:
  PageLayoutScope();
  ~PageLayoutScope();
  PageLayoutScope(const PageLayoutScope&) = delete;
  PageLayoutScope& operator=(const PageLayoutScope&) = delete;

 private:
  bool saved_;
};
// A page goes to the print target now.
inline bool Printing() { return PrintMode == 1 && PrintTarget != nullptr; }
// Pages of the piece are drawn or laid out (print, preview, its picture,
// the page tools), not the editing screen.
bool DrawingPages();

// Sets PrintMode and PrintTarget for the lifetime of the object and puts
// back the values it found, on every way out.
class PrintModeScope {
 public:
  PrintModeScope(std::int32_t mode, Surface* target);
  ~PrintModeScope();
  PrintModeScope(const PrintModeScope&) = delete;
  PrintModeScope& operator=(const PrintModeScope&) = delete;

 private:
  std::int32_t savedMode_;
  Surface* savedTarget_;
};

// While a page is drawn for paper, the slanted lines drawn in the lifetime
// of the object on the print target are smooth (Surface::SmoothSlants), so
// that a wedge in the preview and its picture runs as straight as on the
// paper; nothing changes on the screen.
class SmoothPaperLines {
 public:
  SmoothPaperLines();
  ~SmoothPaperLines();
  SmoothPaperLines(const SmoothPaperLines&) = delete;
  SmoothPaperLines& operator=(const SmoothPaperLines&) = delete;

 private:
  Surface* target_;
  bool saved_ = false;
};

}  // namespace lor

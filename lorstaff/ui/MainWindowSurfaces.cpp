// Lorstaff's page drawing goes to the main window's score canvas (the
// picture that stands for the form's own surface) and copies glyphs from
// its hidden atlas picture. Glyphs are measured on a page-sized picture
// while neither the preview nor a printer is the print target.
#include <memory>

#include "lorstaff/render/OutputDevice.h"
#include "mainwin/MainWindow.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/QtSurface.h"
#include "render/GlyphAtlas.h"

namespace lor {

namespace {

// An A4 page at 15 twips a pixel, as the preview picture is.
constexpr int kMeasuringWidth = 794;
constexpr int kMeasuringHeight = 1123;

std::unique_ptr<QtSurface>& MeasuringPictureOwner() {
  static std::unique_ptr<QtSurface> picture;
  return picture;
}

}  // namespace

void MainWindow::AttachRenderSurfaces() {
  lorstaff::MainCanvas = &Pic0->Surface();
  GlyphAtlasPicture = atlas_.get();
  if (!MeasuringPictureOwner()) MeasuringPictureOwner() = std::make_unique<QtSurface>(kMeasuringWidth, kMeasuringHeight);
  lorstaff::MeasuringPicture = MeasuringPictureOwner().get();
}

void MainWindow::DetachRenderSurfaces() {
  if (Pic0 != nullptr && lorstaff::MainCanvas == &Pic0->Surface()) lorstaff::MainCanvas = nullptr;
  if (GlyphAtlasPicture == atlas_.get()) GlyphAtlasPicture = nullptr;
  lorstaff::MeasuringPicture = nullptr;
  MeasuringPictureOwner().reset();
}

}  // namespace lor

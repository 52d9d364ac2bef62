// Lorstaff's page drawing goes to the main window's score canvas (the
// picture that stands for the form's own surface) and copies glyphs from
// its hidden atlas picture.
#include "lorstaff/render/OutputDevice.h"
#include "mainwin/MainWindow.h"
#include "platform/qt/PictureBox.h"
#include "render/GlyphAtlas.h"

namespace lor {

void MainWindow::AttachRenderSurfaces() {
  lorstaff::MainCanvas = &Pic0->Surface();
  GlyphAtlasPicture = atlas_.get();
}

void MainWindow::DetachRenderSurfaces() {
  if (Pic0 != nullptr && lorstaff::MainCanvas == &Pic0->Surface()) lorstaff::MainCanvas = nullptr;
  if (GlyphAtlasPicture == atlas_.get()) GlyphAtlasPicture = nullptr;
}

}  // namespace lor

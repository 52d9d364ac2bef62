// Lornum's page drawing goes to the main window's score picture (Pic0) and
// copies glyphs from its hidden atlas picture.
#include "lornum/render/OutputDevice.h"
#include "mainwin/MainWindow.h"
#include "platform/qt/PictureBox.h"
#include "render/GlyphAtlas.h"

namespace lor {

void MainWindow::AttachRenderSurfaces() {
  lornum::Pic0 = &Pic0->Surface();
  GlyphAtlasPicture = atlas_.get();
}

void MainWindow::DetachRenderSurfaces() {
  if (Pic0 != nullptr && lornum::Pic0 == &Pic0->Surface()) lornum::Pic0 = nullptr;
  if (GlyphAtlasPicture == atlas_.get()) GlyphAtlasPicture = nullptr;
}

}  // namespace lor

// The score picture on a scaled screen: the page is drawn at the screen's
// device pixel ratio, and so are the glyph atlas and the picture saved
// under the tool-cursor sprite, which the page drawing copies pixels from
// and to. When the ratio changes (the window moved to another screen) the
// atlas is rendered again and the page redrawn.
#include "mainwin/MainWindow.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/QtSurface.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"

namespace lor {

void MainWindow::FollowScreenScale() {
  const auto matchPictures = [this](double ratio) {
    atlas_->SetDevicePixelRatio(ratio);
    picCopy->SetDevicePixelRatio(ratio);
  };
  Pic0->FollowScreenScale();
  matchPictures(Pic0->Surface().DevicePixelRatio());
  connect(Pic0, &PictureBox::ScaleChanged, this, [matchPictures](double ratio) {
    matchPictures(ratio);
    BuildGlyphAtlas();
    RedrawPage(0);
  });
}

}  // namespace lor

/*
 * Keeps the background colour and picture behind the score in step with the stored options. The
 * picture's path lives in one PathVariants slot, which ShowBackground reads and
 * ChooseBackgroundPicture writes; the colour is only read here, from MainWindowOptions.
 */
#include "mainwin/menus/ScoreBackground.h"

#include <QColor>
#include <QPalette>
#include <string>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "dialogs/PictureFileDialog.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowOptions.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr const char* kPictureUnreadable = "无法读取这个图片文件，背景没有改变。";

std::string& StoredPicturePath() { return PathVariants[kPathBackgroundPicture]; }

}  // namespace

void ApplyBackgroundColour(MainWindow& form) {
  const Colour colour = MainWindowOptions.BackgroundColour;
  form.Pic0->Surface().SetBackColor(colour);
  // The part of the window beyond the picture's drawing.
  QPalette palette = form.Pic0->palette();
  palette.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  form.Pic0->setPalette(palette);
}

void ShowBackground(MainWindow& form) {
  ApplyBackgroundColour(form);
  QtSurface& picture = form.Pic0->Surface();
  // A stored path that cannot be loaded is kept; only the display falls back to no picture.
  if (!picture.SetBackgroundPicture(StoredPicturePath())) picture.SetBackgroundPicture({});
}

bool ChooseBackgroundPicture(MainWindow& form) {
  const std::string path = AskForPictureFile();
  QtSurface& picture = form.Pic0->Surface();
  bool taken = false;
  if (path.empty()) {
    picture.SetBackgroundPicture({});
    StoredPicturePath().clear();
  } else if (picture.SetBackgroundPicture(path)) {
    // The path is stored only after the surface took the picture, so an unreadable file leaves the
    // old path for the next ShowBackground.
    StoredPicturePath() = path;
    taken = true;
  } else {
    MsgBox(kPictureUnreadable, vbOKOnly | vbExclamation);
  }
  Settings[si::CursorSpriteErased] = 1;
  RedrawPage(0);
  Settings[si::CursorSpriteErased] = 1;
  return taken;
}

}  // namespace lor

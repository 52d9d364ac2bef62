/*
 * Asks for a picture through the platform's open dialog, its filter offering BMP, GIF and JPG or
 * every file.
 */
#include "dialogs/PictureFileDialog.h"

#include "platform/Dialogs.h"
#include "texts/MessageTexts.h"

namespace lor {

namespace {

constexpr const char* kPictureFilter = "Graphic Files (*.BMP;*.Gif;*.JPG)|*.BMP;*.GIF;*.JPG|All Files(*.*)|*.*";

}  // namespace

std::string AskForPictureFile() { return ShowOpenDialog(kPictureFilter, MessageTexts.MsgPictureTitle); }

}  // namespace lor

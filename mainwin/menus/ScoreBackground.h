#pragma once
// What stands behind the score on the score picture: the background colour
// and the picture chosen with "改变背景主题".

namespace lor {

class MainWindow;

// The score picture takes the background colour of the options; the next
// full redraw paints it.
void ApplyBackgroundColour(MainWindow& form);
// Colour and the stored picture (an empty path: none). A picture that
// cannot be read leaves the score picture without one.
void ShowBackground(MainWindow& form);
// "改变背景主题": asks for a picture file. Cancel removes the background
// picture and its stored path; a chosen file becomes the background and
// its path is stored; a file that cannot be read is reported and leaves
// the old picture and path. The page is redrawn in every case. True when a
// new picture was taken.
bool ChooseBackgroundPicture(MainWindow& form);

}  // namespace lor

#pragma once
// The start-up splash's picture kept in the per-user data folder. Drawing
// the about window's texts loads four Chinese faces at five sizes, which
// took a quarter of the start before the main window could show; a picture
// of the drawn window is shown instead on later starts, as long as
// nothing it was drawn from has changed (texts, faces, installed fonts,
// sizes, the text colour, the toolkit).
#include <QImage>
#include <QString>
#include <filesystem>

namespace lor {

class AboutWindow;

// The file that holds the picture.
std::filesystem::path SplashPictureFile();

// What the window's picture is drawn from, as one text: taken from a new
// window, before its texts have grown their boxes.
QString SplashPictureKey(const AboutWindow& window);

// Shows the stored picture in `window` when it was drawn from the same
// `key`; false (the window unchanged) without a usable one.
bool ShowStoredSplashPicture(AboutWindow& window, const std::filesystem::path& file, const QString& key);

// Stores the picture of `window` as drawn now under `key`. A picture that
// cannot be written is simply drawn again on the next start.
void StoreSplashPicture(AboutWindow& window, const std::filesystem::path& file, const QString& key);

}  // namespace lor

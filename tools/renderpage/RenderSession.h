// Everything a headless page rendering needs: the toolkit, the fonts, an
// off-screen score picture and glyph atlas, and a fresh score. Used by the
// renderpage tool and by the rendering tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "tools/renderpage/EnlargedPicture.h"

namespace lor {

// Starts the toolkit with its widgets, as the programs do.
inline void StartWidgetsToolkit() { EnsureApplication(); }

class RenderSession {
public:
    // fontFolder holds Lorfontw1..3.ttf; startToolkit starts the toolkit
    // (a program that draws off screen only may start it without widgets,
    // which saves loading them).
    explicit RenderSession(const std::filesystem::path& fontFolder, void (*startToolkit)() = StartWidgetsToolkit);
    ~RenderSession();

    // The score picture drawn on.
    QtSurface& Picture() { return *picture_; }

    // Loads a score file, or imports a MIDI file (".mid") with the default
    // options; false (with the reason in error) when it cannot be read.
    bool Load(const std::string& path, std::string& error);

    // Sets the zoom (100 = 100 %) as the zoom box does, and sizes the
    // picture for `rows` rows of a screen page. The program draws on the
    // picture, with the glyph atlas, from the first zoom on: a page is drawn
    // after one.
    void SetZoom(int percent, int rows);

    // False for a program without zoom, whose screen page is drawn at
    // 100 % only.
    static bool ZoomAvailable();

    // For a program without zoom: draws screen page `page` through the
    // print path on a picture `percent` % the size of the screen's (the
    // print path draws in the device's resolution); SavePng then writes
    // that picture. SetZoom(100, rows) comes first.
    void DrawPageEnlarged(int page, int percent);

    // Draws screen page `page` (0 = first) in full.
    void DrawPage(int page);

    // Draws the same page through the print path onto `target` (a
    // preview picture), which is cleared first.
    void DrawPagePrinted(int page, QtSurface& target);

    // Writes the picture (the enlarged one after DrawPageEnlarged) as a
    // PNG (temporary file, then rename).
    bool SavePng(const std::filesystem::path& path) const;

private:
    std::unique_ptr<QtSurface> picture_;
    std::unique_ptr<QtSurface> atlas_;
    std::unique_ptr<EnlargedPicture> enlarged_;
    int rows_ = 4;
};

// True for a name ending in ".mid" or ".midi", in any case.
bool IsMidiFileName(const std::string& path);

// The folder of the built music fonts: $LOR_FONT_DIR, else the given default.
std::filesystem::path MusicFontFolder(const std::filesystem::path& fallback);

}  // namespace lor

#include "tools/renderpage/RenderSession.h"

#include <QSaveFile>
#include <cctype>
#include <cstdlib>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/qt/MusicFonts.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/RedrawPage.h"
#include "render/staff/PieceEnd.h"
#include "tools/renderpage/PngFile.h"
#include "tools/renderpage/RenderEdition.h"

namespace lor {

bool IsMidiFileName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".mid" || extension == ".midi";
}

std::filesystem::path MusicFontFolder(const std::filesystem::path& fallback) {
    const char* env = std::getenv("LOR_FONT_DIR");
    return env != nullptr && *env != '\0' ? std::filesystem::path(env) : fallback;
}

RenderSession::RenderSession(const std::filesystem::path& fontFolder, void (*startToolkit)()) {
    startToolkit();
    RegisterMusicFonts(fontFolder);
    MapChineseFaces();
    picture_ = std::make_unique<QtSurface>(806, 770);
    atlas_ = std::make_unique<QtSurface>(1, 1);
    // The picture and the glyph atlas wait for the first zoom: a page is
    // drawn only after it, and the start-up and loading, which draw the
    // whole page too, then neither draw a page nobody sees nor build an
    // atlas of font sizes the page may never use (a score brings its own).
    AttachRenderSurfaces(nullptr, nullptr);
    // A page picture ends the piece as the page does on paper.
    ScreenEndsPiece = true;
    // It draws the pages of the piece, spaced as in print, never the
    // editing screen.
    PageToolDrawing = true;
    StartRenderProgram();
}

RenderSession::~RenderSession() {
    AttachRenderSurfaces(nullptr, nullptr);
    PageToolDrawing = false;
}

namespace {

bool LoadRenderInput(const std::string& path) {
    if (IsMidiFileName(path)) {
        // Imported in the program's own notation, as the menu command
        // does; the import makes the new score itself.
        return ReadMidiFileAs(path, NewScoreNotation);
    }
    // The program's load path for a score named at start.
    CurrentFileName.clear();
    OpenStartScore(path);
    return !CurrentFileName.empty();
}

}  // namespace

bool RenderSession::Load(const std::string& path, std::string& error) {
    dialogs::ClearAsked();
    const bool ok = LoadRenderInput(path);
    if (!ok) {
        const auto asked = dialogs::Asked();
        error = asked.empty() ? "cannot read " + path : asked.back().text;
    }
    return ok;
}

void RenderSession::SetZoom(int percent, int rows) {
    rows_ = rows;
    AttachRenderSurfaces(picture_.get(), atlas_.get());
    const double scale = ApplyRenderZoom(percent);
    ScreenRowCount = rows;
    const double width = scale * 12090.0 + 2 * ScreenMargin;
    const double height = scale * (2160.0 + 1440.0 * rows + 1200.0);
    picture_->Resize(width, height);
}

bool RenderSession::ZoomAvailable() { return HasRenderZoom(); }

void RenderSession::DrawPage(int page) {
    enlarged_.reset();
    Settings[si::FirstShownRow] = static_cast<float>(page * rows_);
    RedrawPage(0);
}

void RenderSession::DrawPagePrinted(int page, QtSurface& target) {
    enlarged_.reset();
    Settings[si::FirstShownRow] = static_cast<float>(page * rows_);
    target.Resize(picture_->Width(), picture_->Height());
    target.SetAutoRedraw(true);
    target.Cls();
    PageTable.assign(1, PrintedPage{page * rows_, page * rows_ + rows_ - 1, rows_});
    PrintPageIndex = 0;
    PrintPageHeight = static_cast<std::int32_t>(target.Height()) + 1400;
    PrintPageDrawn = 0;
    PrintModeScope printing(1, &target);
    RedrawPage(0);
}

void RenderSession::DrawPageEnlarged(int page, int percent) {
    const double scale = percent / 100.0;
    enlarged_ = std::make_unique<EnlargedPicture>(RoundHalfEven(picture_->Width() * scale / 15.0),
                                                  RoundHalfEven(picture_->Height() * scale / 15.0), scale);
    Settings[si::FirstShownRow] = static_cast<float>(page * rows_);
    PageTable.assign(1, PrintedPage{page * rows_, page * rows_ + rows_ - 1, rows_});
    PrintPageIndex = 0;
    PrintPageHeight = static_cast<std::int32_t>(enlarged_->Height()) + 1400;
    PrintPageDrawn = 0;
    // The print path knows the pens of the printer (kind 1, set for 300
    // dots per inch and more) and of the preview (kind 4, 96 dots per
    // inch): the printer's from twice the screen's resolution on.
    const std::int32_t savedKind = PrintKind;
    PrintKind = scale >= 2 ? 1 : 4;
    {
        PrintModeScope printing(1, enlarged_.get());
        RedrawPage(0);
    }
    PrintKind = savedKind;
}

bool RenderSession::SavePng(const std::filesystem::path& path) const {
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QImage& image = enlarged_ ? enlarged_->Picture() : picture_->RetainedImage();
    const QByteArray png = EncodePng(image);
    if (png.isEmpty() || file.write(png) != png.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace lor

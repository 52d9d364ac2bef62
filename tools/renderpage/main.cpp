// renderpage (renderstaffpage for Lorstaff) SCORE OUT.png [--page N] [--zoom PERCENT] [--rows N]
// Draws one screen page of a score file through the page redraw, off
// screen, and writes it as a PNG. A MIDI file (".mid") is imported first
// with the default options. Lorstaff, which has no zoom, draws a zoom
// other than 100 % through its print path in the picture's resolution.
// The tools draw off screen wherever they run: without a display, and
// without QT_QPA_PLATFORM set, they take the offscreen platform.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include <QGuiApplication>

#include "tools/renderpage/RenderSession.h"

namespace {

int Usage(const char* program) {
    const std::string name = std::filesystem::path(program).filename().string();
    std::cerr << "usage: " << name << " SCORE OUT.png [--page N] [--zoom PERCENT] [--rows N]\n";
    return 2;
}

bool ReadInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// The score must be readable before the toolkit and the fonts start, which
// is most of the tool's time: a wrong name is told at once.
bool Readable(const char* path, std::string& why) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// The tool shows no window: the toolkit without its widgets draws its
// pages and starts quicker.
void StartGuiToolkit() {
    static int argc = 1;
    static char name[] = "renderpage";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage(argv[0]);
    int page = 0, zoom = 100, rows = 4;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        const char* value = argv[++i];
        bool ok = false;
        if (option == "--page") ok = ReadInt(value, 0, 10000, page);
        else if (option == "--zoom") ok = ReadInt(value, 25, 300, zoom);
        else if (option == "--rows") ok = ReadInt(value, 1, 16, rows);
        if (!ok) return Usage(argv[0]);
    }
    std::string error;
    if (!Readable(argv[1], error)) {
        std::cerr << "renderpage: " << error << "\n";
        return 1;
    }
    // The tool shows no window: unless told otherwise it needs no display.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    lor::RenderSession session(lor::MusicFontFolder(LOR_DEFAULT_FONT_DIR), StartGuiToolkit);
    if (!session.Load(argv[1], error)) {
        std::cerr << "renderpage: " << error << "\n";
        return 1;
    }
    // A program without zoom draws the page enlarged through its print
    // path, which draws in the picture's resolution.
    if (lor::RenderSession::ZoomAvailable() || zoom == 100) {
        session.SetZoom(zoom, rows);
        session.DrawPage(page);
    } else {
        session.SetZoom(100, rows);
        session.DrawPageEnlarged(page, zoom);
    }
    if (!session.SavePng(argv[2])) {
        std::cerr << "renderpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

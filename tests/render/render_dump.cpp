// Developer aid: writes the reference scores as PNG files into a folder.
#include <iostream>
#include <string>

#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    // LOR_BINARY_DIR has to be a string literal, as it is joined to the path at compile time.
    lor::RenderSession session(lor::MusicFontFolder(LOR_BINARY_DIR "/fonts"));
    struct Case { const char* name; void (*build)(); int zoom; };
    // Each name must differ, or a later picture lands on an earlier one's path: melody at zoom 150
    // goes to melody_150.png.
    const Case cases[] = {{"melody", lor::test::BuildMelody, 100},
                          {"ties_triplet", lor::test::BuildTiesAndTriplet, 100},
                          {"lyrics_title", lor::test::BuildLyricsAndTitle, 100},
                          {"melody_150", lor::test::BuildMelody, 150},
                          {"melody_75", lor::test::BuildMelody, 75}};
    for (const Case& c : cases) {
        // The builder gets no session, so the score reaches it through shared state; build before
        // drawing.
        c.build();
        session.SetZoom(c.zoom, 4);
        session.DrawPage(0);
        session.SavePng(folder + "/" + c.name + ".png");
    }
    return 0;
}

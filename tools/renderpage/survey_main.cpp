// piecesurvey (staffpiecesurvey for Lorstaff) SCORE [--pages PREFIX] [--enlarge PERCENT] [--midi OUT.mid] [--pdf OUT.pdf]
// Opens a score, or imports a MIDI file (".mid") with the default options,
// and prints how its pages come out: the staves (rows) of a system, the
// systems that hold the piece and the bars of each, and the printed pages
// the preview shows, and the shown rows that hold rests only. --pages writes every preview page as PREFIX-pN.png,
// drawn PERCENT % the preview's size through the print path with --enlarge;
// --midi exports the score as the program's "转换MIDI" does; --pdf prints
// every page into a PDF file through the print job. For holding a
// change's pages and sound against the last build's, piece by piece.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QFile>
#include <QGuiApplication>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "mainwin/MainWindowOptions.h"
#include "midi/MidiFileExport.h"
#include "platform/qt/QtSurface.h"
#include "render/PreviewLayout.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/staff/PieceEnd.h"
#include "tools/renderpage/EnlargedPicture.h"
#include "tools/renderpage/PdfPrint.h"
#include "tools/renderpage/PngFile.h"
#include "tools/renderpage/RenderSession.h"

namespace {

void StartGuiToolkit() {
    static int argc = 1;
    static char name[] = "piecesurvey";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// The bars of each system up to the piece's end, read off its first row.
std::vector<int> BarsOfSystems() {
    const int voices = lor::VoicesPerSystem();
    const int rows = lor::RowsThroughPieceEnd();
    const int last = rows > 0 ? rows - 1 : lor::Settings.Int(lor::si::LastRow);
    std::vector<int> systems;
    for (int first = 0; first <= last; first += voices) {
        int bars = 0;
        for (int column = lor::FirstNoteColumn; column <= lor::ColumnCount; ++column)
            if (lor::EndsBar(lor::ScoreGrid.Get(column, lor::kSlotBarLine, first).SymbolCode)) ++bars;
        if (bars > 0) systems.push_back(bars);
    }
    return systems;
}

// Whether a row holds a note (a numbered digit, or a staff note that is
// no rest) in its music slots.
bool RowHoldsNote(int row) {
    for (int column = lor::FirstNoteColumn; column <= lor::ColumnCount; ++column)
        for (int slot = lor::kSlotFirstMusic; slot <= lor::kSlotLastMusic; ++slot) {
            if (!lor::ScoreGrid.InRange(column, slot, row)) continue;
            const lor::ScoreCell& cell = lor::ScoreGrid.Get(column, slot, row);
            if (cell.SymbolCode == lor::kCodeNumberedNote && cell.DegreeBit != 0 && cell.DegreeBit != 128) return true;
            if (cell.SymbolCode == lor::kCodeStaffNote && cell.NoteKind() == 1) return true;
        }
    return false;
}

// The shown rows of the systems up to the piece's end that hold rests
// only: rows a reader turns past for nothing.
int RestingRows() {
    const int voices = lor::VoicesPerSystem();
    const int rows = lor::RowsThroughPieceEnd();
    const int last = rows > 0 ? rows - 1 : lor::Settings.Int(lor::si::LastRow);
    int resting = 0;
    for (int row = 0; row < (last / voices + 1) * voices; ++row)
        if ((!lor::RowTable::Valid(row) || lor::RowInfo[row].RowKind == 0) && !RowHoldsNote(row)) ++resting;
    return resting;
}

// Draws preview page `page` on `picture` as the preview window does; the
// job keeps the page within those that hold music.
void DrawPreview(lor::QtSurface& picture, int page) {
    lor::Settings[lor::si::PreviewPage] = static_cast<float>(page);
    lor::PrintTarget = &picture;
    lor::PrintKind = 4;
    picture.SetAutoRedraw(true);
    picture.Cls();
    lor::PrintScore();
    lor::PrintTarget = nullptr;
    lor::PrintKind = 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::cerr << "usage: piecesurvey SCORE [--pages PREFIX] [--enlarge PERCENT] [--midi OUT.mid] [--pdf OUT.pdf]\n";
        return 2;
    }
    std::string pages, midi, pdf;
    int enlarge = 100;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--pages") pages = argv[i + 1];
        else if (option == "--midi") midi = argv[i + 1];
        else if (option == "--pdf") pdf = argv[i + 1];
        else if (option == "--enlarge") enlarge = std::atoi(argv[i + 1]);
        else {
            std::cerr << "piecesurvey: unknown option " << option << "\n";
            return 2;
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    lor::RenderSession session(lor::MusicFontFolder(LOR_DEFAULT_FONT_DIR), StartGuiToolkit);
    // The main window's option defaults, which its export and pages take.
    lor::预定1();
    std::string error;
    if (!session.Load(argv[1], error)) {
        std::cerr << "piecesurvey: " << error << "\n";
        return 1;
    }
    session.SetZoom(100, 4);
    const std::vector<int> bars = BarsOfSystems();
    std::cout << "staves " << lor::VoicesPerSystem() << "\nsystems " << bars.size() << "\nbars";
    for (const int b : bars) std::cout << ' ' << b;
    // The pages share one layout, as in the preview window.
    const lor::PreviewLayoutScope layouts;
    lor::QtSurface preview(794, 1123);
    if (const auto size = lor::PreviewPageSize()) preview.Resize(size->width, size->height);
    DrawPreview(preview, 999);
    const int lastPage = lor::Settings.Int(lor::si::PreviewPage);
    std::cout << "\npages " << lastPage + 1 << "\nresting rows " << RestingRows() << "\n";
    if (!pages.empty())
        for (int page = 0; page <= lastPage; ++page) {
            QByteArray png;
            if (enlarge > 100) {
                const double scale = enlarge / 100.0;
                lor::EnlargedPicture big(static_cast<int>(preview.RetainedImage().width() * scale),
                                         static_cast<int>(preview.RetainedImage().height() * scale), scale);
                DrawPreview(big, page);
                png = lor::EncodePng(big.Picture());
            } else {
                DrawPreview(preview, page);
                png = lor::EncodePng(preview.RetainedImage());
            }
            const std::string name = pages + "-p" + std::to_string(page + 1) + ".png";
            QFile file(QString::fromStdString(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
                std::cerr << "piecesurvey: cannot write " << name << "\n";
                return 1;
            }
        }
    if (!pdf.empty()) {
        std::string why;
        if (!lor::PrintScoreToPdf(pdf, why)) {
            std::cerr << "piecesurvey: cannot print " << pdf << ": " << why << "\n";
            return 1;
        }
    }
    if (!midi.empty()) {
        std::string why;
        if (!lor::SaveMidiFile(midi, &why)) {
            std::cerr << "piecesurvey: cannot export " << midi << ": " << why << "\n";
            return 1;
        }
    }
    return 0;
}

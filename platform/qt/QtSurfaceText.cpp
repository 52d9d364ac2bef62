// QtSurface's fonts and texts: faces resolved once a size, texts laid out once,
// single characters of the music fonts drawn as glyph runs.
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <optional>

#include "platform/Rounding.h"
#include "platform/qt/LaidOutText.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtSurface.h"

namespace lor {

namespace {

// Fonts a surface keeps resolved at once (see QtSurface::FontFace).
constexpr std::size_t kMaxFontFaces = 64;
// Texts a font keeps laid out at once; past that it starts afresh.
constexpr std::size_t kMaxTextsPerFont = 1024;

QString TextToQString(const std::u32string& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of one character of 0..255 is drawn and measured like TextOutA:
// text layout would hide some of these characters (the soft hyphen, 173)
// that the music fonts use.
std::optional<std::uint8_t> SingleByteCharacter(const std::u32string& text) {
  if (text.size() == 1 && text[0] < 256) return static_cast<std::uint8_t>(text[0]);
  return std::nullopt;
}

// A face name that stands for an installed face ("宋体" for a Song face,
// see MapChineseFaces) is asked for by the installed face's name: the same
// face, without Qt first searching every system font for a face of the
// standing name and for fallbacks of both names.
QString InstalledFamilyFor(const QString& name) {
  const QStringList substitutes = QFont::substitutes(name);
  return substitutes.isEmpty() ? name : substitutes.first();
}

}  // namespace

QtSurface::FontFace& QtSurface::Face() {
  if (face_ == nullptr || fontGeneration_ != FontGeneration()) {
    fontGeneration_ = FontGeneration();
    const int pixels = std::max(1, RoundHalfEven(FontSize() * PixelsPerPoint()));
    const FontKey key(FontName(), pixels, FontBold(), FontItalic());
    auto found = faces_.find(key);
    if (found == faces_.end()) {
      // Each zoom brings its own sizes; a long session starts afresh
      // rather than keep every size it ever drew.
      if (faces_.size() >= kMaxFontFaces) {
        faces_.clear();
        painterFace_ = nullptr;
      }
      auto face = std::make_unique<FontFace>();
      face->font = QFont(InstalledFamilyFor(QString::fromStdString(FontName())));
      face->font.setPixelSize(pixels);
      face->font.setBold(FontBold());
      face->font.setItalic(FontItalic());
      face->font.setStyleStrategy(QFont::PreferDefault);
      found = faces_.emplace(key, std::move(face)).first;
    }
    face_ = found->second.get();
  }
  return *face_;
}

const QFont& QtSurface::CurrentFont() { return Face().font; }

void QtSurface::SetPainterFont(QPainter& painter) {
  // Setting a font makes the painter resolve it anew, though it be the one
  // it has.
  FontFace& face = Face();
  if (painterFace_ == &face) return;
  painter.setFont(face.font);
  painterFace_ = &face;
}

QtSurface::FontFace& QtSurface::MeasuredFace() {
  FontFace& face = Face();
  if (!face.metrics) {
    QPaintDevice* device = fixedDevice_ ? fixedDevice_ : &persistent_;
    face.metrics.emplace(face.font, device);
    face.ascent = face.metrics->ascent();
    face.height = face.metrics->height();
  }
  return face;
}

const QFontMetrics& QtSurface::Metrics() { return *MeasuredFace().metrics; }

const QPen& QtSurface::TextPen() {
  const QColor colour = ToQColor(ForeColor());
  if (textPen_.color() != colour) textPen_ = QPen(colour);
  return textPen_;
}

QChar QtSurface::CharFor(std::uint8_t code) {
  const QFontMetrics& fm = Metrics();
  int& entry = Face().charMap[code];
  if (entry == 0) {
    // Symbol fonts may keep their characters in the private area at F000.
    char32_t point = code;
    if (!fm.inFontUcs4(point) && fm.inFontUcs4(0xF000 + code)) point = 0xF000 + code;
    entry = static_cast<int>(point) + 1;
  }
  return QChar(static_cast<char16_t>(entry - 1));
}

QtSurface::FontFace::Text* QtSurface::TextFor(std::string_view line) {
  FontFace& face = Face();
  const auto found = face.texts.find(line);
  if (found != face.texts.end()) return &found->second;
  const std::u32string characters = DecodeText(line);
  if (SingleByteCharacter(characters)) return nullptr;
  if (face.texts.size() >= kMaxTextsPerFont) face.texts.clear();
  FontFace::Text text;
  text.string = TextToQString(characters);
  text.advance = Metrics().horizontalAdvance(text.string);
  return &face.texts.emplace(std::string(line), std::move(text)).first->second;
}

void QtSurface::DrawText(double x, double y, std::string_view line) {
  FontFace::Text* text = TextFor(line);
  if (text == nullptr) {
    TextOutA(RoundHalfEven(x), RoundHalfEven(y), *SingleByteCharacter(DecodeText(line)));
    return;
  }
  const FontFace& face = MeasuredFace();
  const QPoint topLeft(RoundHalfEven(x), RoundHalfEven(y));
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!FontTransparent()) {
    p.fillRect(QRect(topLeft, QSize(text->advance, face.height)), ToQColor(BackColor()));
  }
  p.setPen(TextPen());
  const QPoint baseLine = topLeft + QPoint(0, face.ascent);
  if (fixedDevice_) {
    // A printer keeps the characters behind the glyphs (a PDF's text).
    SetPainterFont(p);
    p.drawText(baseLine, text->string);
  } else {
    if (!text->runs) text->runs = LayOutTextLine(text->string, face.font, &persistent_, p.layoutDirection());
    for (const QGlyphRun& run : *text->runs) p.drawGlyphRun(baseLine, run);
  }
  Changed();
}

const QGlyphRun* QtSurface::GlyphRunFor(std::uint8_t code) {
  FontFace& face = Face();
  std::optional<QGlyphRun>& run = face.glyphRuns[code];
  if (!run) {
    if (!face.rawFont) face.rawFont = QRawFont::fromFont(face.font);
    run.emplace();
    const QList<quint32> glyphs = face.rawFont->glyphIndexesForString(QString(CharFor(code)));
    if (glyphs.size() == 1 && glyphs[0] != 0) {
      run->setRawFont(*face.rawFont);
      run->setGlyphIndexes(glyphs);
      run->setPositions({QPointF(0, 0)});
    }
  }
  return run->glyphIndexes().isEmpty() ? nullptr : &*run;
}

void QtSurface::TextOutA(int x, int y, std::uint8_t code) {
  const QFontMetrics& fm = Metrics();
  const QChar ch = CharFor(code);
  QPainter* painter = Painter();
  if (!painter) return;
  QPainter& p = *painter;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!FontTransparent()) {
    p.fillRect(QRect(x, y, fm.horizontalAdvance(ch), fm.height()), ToQColor(BackColor()));
  }
  p.setPen(TextPen());
  const int ascent = MeasuredFace().ascent;
  if (const QGlyphRun* run = GlyphRunFor(code)) {
    p.drawGlyphRun(QPointF(x, y + ascent), *run);
  } else {
    SetPainterFont(p);
    p.drawText(QPoint(x, y + ascent), QString(ch));
  }
  Changed();
}

double QtSurface::LineWidthPixels(std::string_view line) {
  if (const FontFace::Text* text = TextFor(line)) return text->advance;
  return GetCharWidthA(*SingleByteCharacter(DecodeText(line)));
}

double QtSurface::LineHeightPixels() { return MeasuredFace().height; }

AbcWidths QtSurface::GetCharABCWidthsA(std::uint8_t code) {
  const QChar ch = CharFor(code);
  const QFontMetrics& fm = Metrics();
  const int advance = fm.horizontalAdvance(ch);
  AbcWidths w;
  w.A = fm.leftBearing(ch);
  w.C = fm.rightBearing(ch);
  w.B = advance - w.A - w.C;
  return w;
}

int QtSurface::GetCharWidthA(std::uint8_t code) { return Metrics().horizontalAdvance(CharFor(code)); }

InkBox QtSurface::GlyphInk(std::uint8_t code) {
  std::optional<InkBox>& kept = MeasuredFace().inks[code];
  if (kept) return *kept;
  const QFontMetrics& fm = Metrics();
  const QRect ink = fm.boundingRect(CharFor(code));
  // The rectangle is measured from the base line; the cell's top lies the
  // ascent above it.
  kept = ink.isEmpty() ? InkBox{}
                       : InkBox{static_cast<double>(ink.left()), static_cast<double>(ink.top() + fm.ascent()),
                                static_cast<double>(ink.right() + 1), static_cast<double>(ink.bottom() + 1 + fm.ascent())};
  return *kept;
}

}  // namespace lor

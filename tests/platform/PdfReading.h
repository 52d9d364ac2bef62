// What a printed PDF holds, read with poppler's tools: its pages, their
// text and where the text lies.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace lor::test {

inline QString RunPoppler(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// -1 when the file is no PDF.
inline int PdfPageCount(const std::filesystem::path& pdf) {
  const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))")
                                            .match(RunPoppler("pdfinfo", {QString::fromStdString(pdf.string())}));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Page `page`, counted from 1.
inline QString PdfPageText(const std::filesystem::path& pdf, int page) {
  return RunPoppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                  QString::fromStdString(pdf.string()), "-"});
}

// The text of every page, in one run of pdftotext (it ends each page with a
// form feed).
inline QStringList PdfPagesText(const std::filesystem::path& pdf) {
  QStringList pages = RunPoppler("pdftotext", {QString::fromStdString(pdf.string()), "-"}).split(QChar('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The page number printed in the footer of each page ("第3页"); 0 for a
// page without one.
inline std::vector<int> PrintedPageNumbers(const std::filesystem::path& pdf) {
  std::vector<int> numbers;
  for (const QString& text : PdfPagesText(pdf)) {
    const QRegularExpressionMatch number = QRegularExpression(R"(第\s*(\d+)\s*页)").match(text);
    numbers.push_back(number.hasMatch() ? number.captured(1).toInt() : 0);
  }
  return numbers;
}

// Points: the paper of a page, and how far the text and glyphs on it reach
// to the right and down.
struct PageExtent {
  double width = 0, height = 0, right = 0, bottom = 0;
};

inline PageExtent PdfPageExtent(const std::filesystem::path& pdf, int page = 1) {
  const QString box = RunPoppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-bbox",
                                               QString::fromStdString(pdf.string()), "-"});
  PageExtent extent;
  const QRegularExpressionMatch paper = QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(box);
  if (paper.hasMatch()) extent = {paper.captured(1).toDouble(), paper.captured(2).toDouble(), 0, 0};
  QRegularExpressionMatchIterator words =
      QRegularExpression(R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)")re").globalMatch(box);
  while (words.hasNext()) {
    const QRegularExpressionMatch word = words.next();
    extent.right = std::max(extent.right, word.captured(1).toDouble());
    extent.bottom = std::max(extent.bottom, word.captured(2).toDouble());
  }
  return extent;
}

}  // namespace lor::test

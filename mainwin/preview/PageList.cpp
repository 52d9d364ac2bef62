/*
 * Folds the typed text to plain forms, closes up the blanks around dashes, then splits it and
 * checks item by item; one bad item rejects the whole list.
 */
#include "mainwin/preview/PageList.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace lor {

std::optional<PageChoice> PagesFromText(const std::string& text) {
  // Compatibility folding turns full-width forms (，２－ and the ideographic
  // blank) into their ASCII twins.
  QString folded = QString::fromStdString(text).normalized(QString::NormalizationForm_KC);
  // Without this, "1 - 3" would split at its blanks and the lone dash would fail the match.
  folded.replace(QRegularExpression(QStringLiteral("\\s*-\\s*")), QStringLiteral("-"));
  const QStringList items = folded.split(QRegularExpression(QStringLiteral("[,、\\s]+")), Qt::SkipEmptyParts);
  // Six digits at most, so toInt cannot overflow.
  static const QRegularExpression kItem(QStringLiteral("^(\\d{1,6})(?:-(\\d{1,6}))?$"));
  PageChoice pages;
  for (const QString& item : items) {
    const QRegularExpressionMatch match = kItem.match(item);
    if (!match.hasMatch()) return std::nullopt;
    const int first = match.captured(1).toInt();
    // A single page becomes a range of one: "5" gives {5, 5}.
    const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
    if (first < 1 || last < first) return std::nullopt;
    pages.push_back({first, last});
  }
  return pages;
}

}  // namespace lor

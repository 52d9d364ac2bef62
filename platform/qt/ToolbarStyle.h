#pragma once
// The program's widget style: the toolkit's own, except that the toolbars'
// extension arrows are loaded once. The toolkit loads them from its image
// files for every toolbar it makes, and the main window makes some thirty.
#include <QProxyStyle>
#include <map>
#include <utility>

namespace lor {

class ToolbarStyle : public QProxyStyle {
 public:
  // Over the style named `key` (the one the toolkit chose, or the user's).
  explicit ToolbarStyle(const QString& key) : QProxyStyle(key) {}

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  mutable std::map<std::pair<int, int>, QIcon> extensionArrows_;
};

}  // namespace lor

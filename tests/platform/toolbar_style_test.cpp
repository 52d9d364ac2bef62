// The program's style loads the toolbars' extension arrows once and draws
// them as the toolkit's own style does, either way round.
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "platform/qt/QtApplication.h"
#include "platform/qt/ToolbarStyle.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

QImage Picture(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

TEST(ToolbarStyle, ExtensionArrowsAreLoadedOnceAndLookAsTheToolkitDrawsThem) {
  EnsureApplication();
  ASSERT_NE(dynamic_cast<ToolbarStyle*>(QApplication::style()), nullptr) << "the program runs in its own style";
  const QString name = QStringLiteral("fusion");
  ToolbarStyle style(name);
  const std::unique_ptr<QStyle> toolkit(QStyleFactory::create(name));
  for (QStyle::StandardPixmap arrow : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                       QStyle::SP_ToolBarVerticalExtensionButton}) {
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      QStyleOption option;
      option.direction = direction;
      const QIcon first = style.standardIcon(arrow, &option);
      EXPECT_EQ(style.standardIcon(arrow, &option).cacheKey(), first.cacheKey()) << arrow << direction;
      EXPECT_EQ(Picture(first), Picture(toolkit->standardIcon(arrow, &option))) << arrow << direction;
    }
  }
  // Any other standard icon comes from the toolkit each time.
  EXPECT_EQ(Picture(style.standardIcon(QStyle::SP_DialogOkButton)),
            Picture(toolkit->standardIcon(QStyle::SP_DialogOkButton)));
}

}  // namespace
}  // namespace lor

#include "mainwin/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace lor {

namespace {

// The drawing and its result are shared by every copy of the engine, so an
// icon copied before its first show is still drawn once.
struct DeferredPicture {
  std::function<QIcon()> make;
  QIcon icon;

  const QIcon& Icon() {
    if (make) {
      icon = make();
      make = nullptr;
    }
    return icon;
  }
};

class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(std::shared_ptr<DeferredPicture> picture, QSize natural)
      : picture_(std::move(picture)), natural_(natural) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    picture_->Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // A device pixel ratio of 1: QIcon asks for the pixels it needs itself.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return picture_->Icon().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size.boundedTo(natural_); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {natural_}; }
  QIconEngine* clone() const override { return new DeferredIconEngine(picture_, natural_); }
  QString key() const override { return QStringLiteral("lor-deferred"); }

 private:
  std::shared_ptr<DeferredPicture> picture_;
  QSize natural_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make, QSize natural) {
  auto picture = std::make_shared<DeferredPicture>();
  picture->make = std::move(make);
  return QIcon(new DeferredIconEngine(std::move(picture), natural));
}

}  // namespace lor

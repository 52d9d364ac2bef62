/*
 * Builds the row of media buttons and turns their clicks into the handlers that the owner sets. A
 * fixed table gives the order on screen, and the same index finds a button again in buttons_.
 * ShowState greys out whatever cannot be pressed at the moment.
 */
#include "keyboard/JukeboxMediaControl.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "keyboard/JukeboxPictures.h"

namespace lor {

namespace {

// The position here is both the place in the row and the index into buttons_.
constexpr JukeboxGlyph kOrder[JukeboxMediaControl::kButtons] = {
    JukeboxGlyph::Previous, JukeboxGlyph::Next, JukeboxGlyph::Play,   JukeboxGlyph::Pause, JukeboxGlyph::Back,
    JukeboxGlyph::Step,     JukeboxGlyph::Stop, JukeboxGlyph::Record, JukeboxGlyph::Eject,
};

}  // namespace

JukeboxMediaControl::JukeboxMediaControl(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QToolButton(this);
    button->setIcon(JukeboxGlyphIcon(kOrder[i]));
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(button);
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  // The handlers are still empty when the constructor runs, so each connection refers to the
  // member itself and looks at its content when clicked.
  const auto run = [](const std::function<void()>& handler) {
    return [&handler] {
      if (handler) handler();
    };
  };
  connect(Button(JukeboxGlyph::Previous), &QToolButton::clicked, this, run(OnPrevious));
  connect(Button(JukeboxGlyph::Play), &QToolButton::clicked, this, run(OnPlay));
  connect(Button(JukeboxGlyph::Pause), &QToolButton::clicked, this, run(OnPause));
  connect(Button(JukeboxGlyph::Stop), &QToolButton::clicked, this, run(OnStop));
  ShowState(false, false);
}

// Gives null for a glyph outside kOrder, such as NextPage; ShowState asks only for glyphs in it.
QToolButton* JukeboxMediaControl::Button(JukeboxGlyph glyph) const {
  for (int i = 0; i < kButtons; ++i)
    if (kOrder[i] == glyph) return buttons_[static_cast<std::size_t>(i)];
  return nullptr;
}

void JukeboxMediaControl::ShowState(bool songOpen, bool playing) {
  for (QToolButton* button : buttons_) button->setEnabled(false);
  Button(JukeboxGlyph::Previous)->setEnabled(songOpen);
  Button(JukeboxGlyph::Play)->setEnabled(songOpen && !playing);
  Button(JukeboxGlyph::Pause)->setEnabled(playing);
  Button(JukeboxGlyph::Stop)->setEnabled(playing);
}

}  // namespace lor

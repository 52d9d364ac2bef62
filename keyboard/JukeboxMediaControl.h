// The jukebox's media control (`MMControl1` of 快乐点歌台): the row of nine
// buttons that act on the song started by a click. A MIDI song can go back
// to its start, play, pause and stop; the other buttons stay grey.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace lor {

enum class JukeboxGlyph;

class JukeboxMediaControl : public QWidget {
 public:
  static constexpr int kButtons = 9;
  explicit JukeboxMediaControl(QWidget* parent);

  // Which buttons can be pressed: none without a song; a playing song can
  // be paused and stopped, a stopped one played.
  void ShowState(bool songOpen, bool playing);

  QToolButton* Button(JukeboxGlyph glyph) const;

  std::function<void()> OnPrevious;
  std::function<void()> OnPlay;
  std::function<void()> OnPause;
  std::function<void()> OnStop;

 private:
  std::array<QToolButton*, kButtons> buttons_{};
};

}  // namespace lor

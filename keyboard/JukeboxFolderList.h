// The jukebox's folder and drive lists (`Dir1` and `Drive1` of 快乐点歌台):
// the folder list shows the path down to the current folder and its
// sub-folders; a double click (or Enter) opens a folder. The drive list
// offers the mounted disks.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <functional>
#include <string>

namespace lor {

class JukeboxFolderList : public QListWidget {
 public:
  explicit JukeboxFolderList(QWidget* parent);

  const std::string& Path() const { return path_; }
  // Shows `path` and runs the change handler.
  void SetPath(const std::string& path);

  // The folder changed (`Dir1_Change`); an item was clicked (`Dir1_Click`).
  std::function<void()> OnChange;
  std::function<void()> OnClick;

 private:
  void Fill();
  std::string path_;
};

class JukeboxDriveList : public QComboBox {
 public:
  explicit JukeboxDriveList(QWidget* parent);

  // The drive shown; setting it does not run the change handler.
  std::string Drive() const;
  void SetDrive(const std::string& drive);

  // The user chose a drive (`Drive1_Change`).
  std::function<void()> OnChange;
};

// The mount point that holds `path`.
std::string DriveOf(const std::string& path);

}  // namespace lor

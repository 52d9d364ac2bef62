/*
 * Shows one folder as an indented list: its ancestors from the root, the folder itself in bold,
 * then its subfolders. SetPath is the way in both for callers and for an activated row: it stores
 * the path, rebuilds the rows through Fill and then calls OnChange, so the handler finds the new
 * list in place. The drive box shares no state with the list; whoever owns the two has to link
 * them through the callbacks.
 */
#include "keyboard/JukeboxFolderList.h"

#include <QFont>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "keyboard/JukeboxSongs.h"

namespace fs = std::filesystem;

namespace lor {

namespace {

constexpr int kPathRole = Qt::UserRole;

QString Text(const std::string& s) { return QString::fromStdString(s); }

std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Separate from ec, so an entry whose type cannot be read is skipped without ending the loop;
    // an error in ec ends it with the names found so far.
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || !it->is_directory(typeError)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Mount points of real disks, the root first.
std::vector<std::string> Drives() {
  // The root is put in first and can turn up again among the mounted volumes, so the search below
  // keeps out duplicates.
  std::vector<std::string> drives{"/"};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || !volume.device().startsWith("/dev/")) continue;
    const std::string root = volume.rootPath().toStdString();
    if (std::find(drives.begin(), drives.end(), root) == drives.end()) drives.push_back(root);
  }
  return drives;
}

}  // namespace

JukeboxFolderList::JukeboxFolderList(QWidget* parent) : QListWidget(parent) {
  // Narrow: long names are cut short rather than scrolled.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
  // The path is copied out of the item before SetPath runs, because Fill clears the list and
  // deletes that item.
  connect(this, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SetPath(item->data(kPathRole).toString().toStdString()); });
  connect(this, &QListWidget::itemClicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void JukeboxFolderList::SetPath(const std::string& path) {
  path_ = JukeboxFolderText(path);
  Fill();
  if (OnChange) OnChange();
}

void JukeboxFolderList::Fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The path from the root down to the folder, each a step further in.
  std::vector<fs::path> chain;
  for (fs::path p(path_); !p.empty(); p = p.parent_path()) {
    chain.push_back(p);
    // The parent of "/" is "/" itself, so without this break the loop would never end.
    // "/home/music" gives "/home/music", "/home" and "/", which are then reversed.
    if (p == p.parent_path()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const fs::path& p : chain) {
    const std::string name = p.has_filename() ? p.filename().string() : p.string();
    auto* item = new QListWidgetItem(open, QString(depth, ' ') + Text(name), this);
    // The full path is kept as data because the visible text is indented and holds just the last
    // name.
    item->setData(kPathRole, Text(p.string()));
    ++depth;
  }
  // An empty path leaves no rows; item(-1) is then null and nothing is marked.
  if (QListWidgetItem* current = item(count() - 1)) {
    QFont bold = current->font();
    bold.setBold(true);
    current->setFont(bold);
    setCurrentItem(current);
  }
  for (const std::string& name : SubFolders(path_)) {
    auto* item = new QListWidgetItem(closed, QString(depth, ' ') + Text(name), this);
    item->setData(kPathRole, Text((fs::path(path_) / name).string()));
  }
}

JukeboxDriveList::JukeboxDriveList(QWidget* parent) : QComboBox(parent) {
  for (const std::string& drive : Drives()) addItem(Text(drive));
  // The activated signal comes only from a choice by the user, so SetDrive does not call OnChange.
  connect(this, &QComboBox::activated, this, [this] {
    if (OnChange) OnChange();
  });
}

std::string JukeboxDriveList::Drive() const { return currentText().toStdString(); }

void JukeboxDriveList::SetDrive(const std::string& drive) {
  const QSignalBlocker quiet(this);
  int index = findText(Text(drive));
  // A drive not in the box, such as one mounted after it was filled, is added so that it can be
  // selected.
  if (index < 0) {
    addItem(Text(drive));
    index = count() - 1;
  }
  setCurrentIndex(index);
}

std::string DriveOf(const std::string& path) {
  const QStorageInfo volume(Text(path));
  return volume.isValid() ? volume.rootPath().toStdString() : std::string("/");
}

}  // namespace lor

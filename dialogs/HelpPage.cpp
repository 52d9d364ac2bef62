#include "dialogs/HelpPage.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "texts/MessageTexts.h"

namespace lor {

namespace {

constexpr const char* kNoBrowser = "没有找到可以显示帮助的网页浏览器。请用浏览器打开帮助文件：\n";

// What the desktop's opener (xdg-open) would try for a web page: the
// desktop's choice for HTML files, $BROWSER, or a browser on the path.
bool BrowserInstalled() {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
  if (!qEnvironmentVariableIsEmpty("BROWSER")) return true;
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
  if (query.waitForFinished(3000) && query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty())
    return true;
  // Not sensible-browser: Debian has it whether or not a browser stands behind it.
  for (const char* browser :
       {"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome", "epiphany",
        "konqueror", "falkon"})
    if (!QStandardPaths::findExecutable(QString::fromUtf8(browser)).isEmpty()) return true;
  return false;
}

}  // namespace

std::filesystem::path HelpPagePath() { return InstallFolder() / "help" / HelpPageFileName(); }

void OpenHelpPage() {
  const std::filesystem::path page = HelpPagePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(page, ec)) {
    MsgBox(MessageTexts.MsgNoHelpFile);
    return;
  }
  // The desktop's opener reports success once it has started, even when it
  // then finds no browser: so a browser is looked for first.
  if (!BrowserInstalled() || !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string()))))
    MsgBox(kNoBrowser + page.string(), vbOKOnly | vbInformation);
}

}  // namespace lor

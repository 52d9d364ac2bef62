/*
 * Starts a cupsd on a Unix socket inside a temporary folder and points this process, and the
 * programs it starts, at it through CUPS_SERVER and cupsSetServer. The constructor writes the
 * configuration, launches the service and waits for its socket; queues are then added, closed or
 * paused by running the CUPS command-line tools against that socket. Printed jobs end as files
 * under "out", while job counts come from libcups. A step that fails leaves its reason in error_,
 * which the queue methods overwrite on each call, with an empty text for success.
 */
#include "tests/platform/PrivateScheduler.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <cups/cups.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace lor::test {

namespace {

// The service's programs live in the administrator's folders, which a
// user's PATH may leave out.
QString FindProgram(const QString& name) {
  const QString found = QStandardPaths::findExecutable(name);
  // PATH wins; the three folders are tried only when it yields nothing. An empty result means not
  // installed, which both callers check.
  return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/local/sbin"}) : found;
}

// A generic PDF printer's description: its jobs come out as PDF files,
// and it offers the usual papers.
constexpr const char* kPdfPrinter = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

PrivateScheduler::PrivateScheduler() {
  const QString cupsd = FindProgram("cupsd");
  if (cupsd.isEmpty()) {
    error_ = "cupsd is not installed (the cups package)";
    return;
  }
  if (!folder_.isValid()) {
    error_ = "no temporary folder: " + folder_.errorString().toStdString();
    return;
  }
  const std::filesystem::path root = folder_.path().toStdString();
  for (const char* sub : {"spool/tmp", "log", "cache", "state", "conf/ppd", "out"})
    std::filesystem::create_directories(root / sub);
  socket_ = (root / "cups.sock").string();
  // The service runs its filters as another user when started by root: its
  // folders must be open to them.
  using std::filesystem::perms;
  std::filesystem::permissions(root, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                                         perms::others_exec);
  // The sticky bit lets the service's filter user create files here while keeping users from
  // deleting each other's, as in /tmp.
  for (const char* open : {"spool", "spool/tmp", "out"})
    std::filesystem::permissions(root / open, perms::all | perms::sticky_bit);
  std::string user = "lp", userGroup = "lp", systemGroup = "lpadmin";
  // Without root cupsd cannot switch users, so it is told to run as the user and group it already
  // has.
  if (::geteuid() != 0) {
    const struct passwd* me = ::getpwuid(::geteuid());
    const struct group* mine = ::getgrgid(::getegid());
    if (me == nullptr || mine == nullptr) {
      error_ = "the user running the test has no name for cupsd to run as";
      return;
    }
    user = me->pw_name;
    userGroup = mine->gr_name;
    systemGroup = userGroup;
  }
  // The open policy asks for no password, so lpadmin and the other tools run unattended. The
  // socket is the only address listened on.
  Write(root / "conf/cupsd.conf", "Listen " + socket_ +
                                      "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "DefaultPolicy open\n<Policy open>\n  <Limit All>\n    Order deny,allow\n"
                                      "  </Limit>\n</Policy>\n");
  Write(root / "conf/cups-files.conf",
        "FileDevice Yes\nServerRoot " + (root / "conf").string() + "\nRequestRoot " + (root / "spool").string() +
            "\nTempDir " + (root / "spool/tmp").string() + "\nCacheDir " + (root / "cache").string() +
            "\nStateDir " + (root / "state").string() + "\nAccessLog " + (root / "log/access_log").string() +
            "\nErrorLog " + (root / "log/error_log").string() + "\nPageLog " + (root / "log/page_log").string() +
            "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser " + user + "\nGroup " + userGroup +
            "\nSystemGroup " + systemGroup + "\n");
  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
  cupsd_.setStandardOutputFile(QString::fromStdString((root / "log/cupsd.out").string()));
  // "-f" keeps cupsd in the foreground; if it forked away, cupsd_ would no longer be the process
  // that Stop ends.
  cupsd_.start(cupsd, {"-f", "-c", QString::fromStdString((root / "conf/cupsd.conf").string()), "-s",
                       QString::fromStdString((root / "conf/cups-files.conf").string())});
  // The socket's appearance marks the service as ready; 200 waits of 50 ms allow it about 10
  // seconds.
  for (int wait = 0; wait < 200 && !std::filesystem::exists(socket_); ++wait) QThread::msleep(50);
  if (!std::filesystem::exists(socket_)) {
    error_ = "the private cupsd did not open its socket; see " + (root / "log").string();
    // The error names the log folder, so the folder has to outlive this object.
    folder_.setAutoRemove(false);
    return;
  }
  if (const char* server = std::getenv("CUPS_SERVER")) previousServer_ = server;
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  // The variable reaches child processes; this call sets the server for libcups in the calling
  // thread, which may already have settled on another.
  cupsSetServer(socket_.c_str());
}

// cupsd is stopped first, while its folder still exists: members are destroyed only after this
// body. The variable is put back before cupsSetServer(nullptr), because libcups then works out its
// default afresh and reads it.
PrivateScheduler::~PrivateScheduler() {
  Stop();
  if (previousServer_)
    ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
  else
    ::unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// Does nothing when cupsd is not running, so a call before the destructor's own is harmless. cupsd
// gets 10 seconds to end by itself before it is killed.
void PrivateScheduler::Stop() {
  if (cupsd_.state() == QProcess::NotRunning) return;
  cupsd_.terminate();
  if (!cupsd_.waitForFinished(10000)) {
    cupsd_.kill();
    cupsd_.waitForFinished();
  }
}

// Returns an empty text for exit code 0, otherwise a message. Merged channels put what the tool
// wrote to stderr into it.
std::string PrivateScheduler::Run(const std::string& program, const QStringList& arguments) {
  const QString path = FindProgram(QString::fromStdString(program));
  if (path.isEmpty()) return program + " is not installed";
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(path, arguments);
  process.waitForFinished();
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
  return program + " failed: " + process.readAll().toStdString();
}

bool PrivateScheduler::AddQueue(const std::string& name, const std::string& paper, bool isDefault) {
  if (!QFile::exists(kPdfPrinter)) {
    error_ = std::string(kPdfPrinter) + " is missing (the cups-filters package)";
    return false;
  }
  const QString server = QString::fromStdString(socket_);
  const QString device = QString::fromStdString("file://" + OutputOf(name).string());
  // "-E" has to follow "-p": there it enables the queue and makes it accept jobs, whereas ahead of
  // it lpadmin takes it as a request for encryption.
  error_ = Run("lpadmin", {"-h", server, "-p", QString::fromStdString(name), "-E", "-v", device, "-P", kPdfPrinter,
                           "-o", QString::fromStdString("PageSize=" + paper)});
  if (error_.empty() && isDefault) error_ = Run("lpadmin", {"-h", server, "-d", QString::fromStdString(name)});
  return error_.empty();
}

bool PrivateScheduler::RemoveQueue(const std::string& name) {
  error_ = Run("lpadmin", {"-h", QString::fromStdString(socket_), "-x", QString::fromStdString(name)});
  return error_.empty();
}

// The queue turns new jobs away at submission, unlike Pause, after which it still takes jobs but
// holds them.
bool PrivateScheduler::Refuse(const std::string& queue) {
  error_ = Run("cupsreject", {"-h", QString::fromStdString(socket_), QString::fromStdString(queue)});
  return error_.empty();
}

bool PrivateScheduler::Pause(const std::string& queue) {
  error_ = Run("cupsdisable", {"-h", QString::fromStdString(socket_), QString::fromStdString(queue)});
  return error_.empty();
}

// One file per queue: "office" prints to out/office.pdf. AddQueue builds the device address from
// the same path.
std::filesystem::path PrivateScheduler::OutputOf(const std::string& queue) const {
  return std::filesystem::path(folder_.path().toStdString()) / "out" / (queue + ".pdf");
}

// Counts the jobs of all users. "Completed" in CUPS also covers cancelled and aborted jobs, and a
// failed query gives -1.
int PrivateScheduler::JobCount(const std::string& queue, bool completedOnly) const {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0,
                                 completedOnly ? CUPS_WHICHJOBS_COMPLETED : CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

std::string PrivateScheduler::Log() const {
  std::ifstream log(std::filesystem::path(folder_.path().toStdString()) / "log/error_log");
  return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
}

bool PrivateScheduler::WaitForCompletedJobs(const std::string& queue, int count) const {
  // 600 pauses of 100 ms make about a minute, plus the time of the queries. A failed query's -1
  // stays below a count of zero or more, so it is simply tried again.
  for (int wait = 0; wait < 600; ++wait) {
    if (JobCount(queue, true) >= count) return true;
    QThread::msleep(100);
  }
  return false;
}

}  // namespace lor::test

// A print service of the test's own: a cupsd with its own configuration,
// socket, spool and logs in a temporary folder, stopped with the object.
// While it lives, CUPS_SERVER and libcups point at its socket, so the
// program's print route (libcups, and the toolkit's printer dialog) reaches
// it and nothing else. Its queues write each job's output, a PDF, into a
// file of the folder.
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <string>

namespace lor::test {

class PrivateScheduler {
 public:
  // Starts the service; Error() says why when it did not start (cupsd not
  // installed, no socket).
  PrivateScheduler();
  ~PrivateScheduler();
  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;

  bool Running() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // A queue of a generic PDF printer whose default paper is `paper` (a
  // paper name of the printer's, "A4", "Letter"); false with Error() set
  // when it could not be added.
  bool AddQueue(const std::string& name, const std::string& paper, bool isDefault = false);
  // The output of the queue's last job.
  std::filesystem::path OutputOf(const std::string& queue) const;
  // Jobs the service holds for the queue: all, or only the completed.
  int JobCount(const std::string& queue, bool completedOnly = false) const;
  // Waits until the queue has completed `count` jobs; false when it did
  // not within a minute (a limit against hanging, not a measure).
  bool WaitForCompletedJobs(const std::string& queue, int count) const;

  // Deletes the queue (lpadmin -x), as an administrator does; false with
  // Error() set when the service's tool failed.
  bool RemoveQueue(const std::string& name);
  // Sets the queue to refuse new jobs (cupsreject), or pauses it
  // (cupsdisable) so that it keeps the jobs it takes; false with Error()
  // set when the service's tool failed.
  bool Refuse(const std::string& queue);
  bool Pause(const std::string& queue);

  // Stops the service, as when it is shut down under a running program.
  void Stop();

  // The service's error log, to tell why a job did not come out.
  std::string Log() const;

 private:
  std::string Run(const std::string& program, const QStringList& arguments);

  QTemporaryDir folder_;
  QProcess cupsd_;
  std::string socket_;
  std::string error_;
  std::optional<std::string> previousServer_;
};

}  // namespace lor::test

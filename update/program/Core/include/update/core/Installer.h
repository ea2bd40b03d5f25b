// The installer of an update task: stages every out-of-date file beside its
// target (from its own zip or a package zip in the local folder), verifies
// it against the list's Size and MD5, and only then renames the files into
// place in list order; "version.check" is written last and the local folder
// removed. A failure or a cancel before the renames leaves the installed
// tree as it was (staged files and folders made for them are removed).
#pragma once

namespace update {

class UpdateTask;

class Installer {
 public:
  explicit Installer(UpdateTask* task) : task_(task) {}
  virtual ~Installer() = default;
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  // True when every file was installed (or there was nothing to install);
  // false after `Failed` or `Aborted`.
  virtual bool Install();

  // Attempts and pause of a target that cannot be written (20
  // times 500 ms on the layer clock).
  static constexpr int kAttempts = 20;
  static constexpr unsigned kRetryMs = 500;

 private:
  UpdateTask* task_;
};

}  // namespace update

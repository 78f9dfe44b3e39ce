#pragma once
// The player command a person gives with --play: split into words here (no shell ever sees
// it), then run with the chosen entry's path as one more argument ("./" before one that starts
// with '-'), and PLAYLIST_VOLUME (0-100)
// in its environment. A player that cannot start or that fails is reported on standard error;
// the program goes on.

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace playlist {

// Words separated by blanks; '...' keeps everything inside as it is, "..." keeps everything but
// \" and \\, and a backslash outside quotes keeps the next character. Nothing is expanded.
// Throws std::invalid_argument for an unclosed quote or a command with no words.
std::vector<std::string> SplitCommand(std::string_view command);

class Player {
 public:
  explicit Player(std::vector<std::string> words) : words_(std::move(words)) {}

  // Runs the player on `path` and waits for it to end.
  void PlayAndWait(const std::string& path, int volume);
  // Starts the player on `path`, first stopping the one started before if it still runs.
  void Start(const std::string& path, int volume);
  // Reports a started player that has ended with a failure; call it now and then.
  void Poll();

 private:
  // The new process, or -1 after reporting why it could not start.
  pid_t Spawn(const std::string& path, int volume);
  void Report(int status) const;

  std::vector<std::string> words_;
  pid_t running_ = -1;
  // Players stopped for a newer one, reaped without a report.
  std::vector<pid_t> stopped_;
};

}  // namespace playlist

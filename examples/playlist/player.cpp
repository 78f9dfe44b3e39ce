/*
 * Splits the player command into words and runs it as a child process on a chosen entry. Spawn
 * builds the arguments and environment for both ways of playing: PlayAndWait blocks until the
 * child ends, while Start records it in running_ and returns. Poll later collects a started child
 * without blocking, and also those Start moved to stopped_, so it has to be called repeatedly.
 */
#include "player.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "entry_path.h"

extern char** environ;

namespace playlist {

std::vector<std::string> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    // Set before the character is looked at, so that '' yields an empty word; adjoining pieces
    // make one word, as a'b c'd gives "ab cd".
    in_word = true;
    if (c == '\'') {
      std::size_t end = command.find('\'', i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("a ' is not closed");
      word.append(command.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= command.size()) throw std::invalid_argument("a \" is not closed");
        if (command[i] == '"') break;
        if (command[i] == '\\' && i + 1 < command.size() &&
            (command[i + 1] == '"' || command[i + 1] == '\\')) {
          ++i;
        }
        word.push_back(command[i]);
      }
    } else if (c == '\\' && i + 1 < command.size()) {
      word.push_back(command[++i]);
    } else {
      word.push_back(c);
    }
  }
  if (in_word) words.push_back(std::move(word));
  if (words.empty()) throw std::invalid_argument("it names no program");
  return words;
}

pid_t Player::Spawn(const std::string& path, int volume) {
  std::vector<char*> argv;
  for (std::string& word : words_) argv.push_back(word.data());
  // Whatever the caller gives, the player never takes its last argument for an option.
  std::string path_argument = NotAnOption(path);
  argv.push_back(path_argument.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "PLAYLIST_VOLUME=", 16) != 0) environment.emplace_back(*variable);
  }
  environment.push_back("PLAYLIST_VOLUME=" + std::to_string(volume));
  std::vector<char*> envp;
  // Pointers are taken only once the list is complete, since growing the vector could move the
  // strings they point to.
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // What the program printed so far comes before what the player prints.
  std::cout.flush();
  pid_t pid = -1;
  // posix_spawnp looks the program up in PATH and returns its error number instead of setting
  // errno.
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
  if (error != 0) {
    std::cerr << "playlist: cannot run the player " << words_[0] << ": " << std::strerror(error)
              << "\n";
    return -1;
  }
  return pid;
}

void Player::Report(int status) const {
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    std::cerr << "playlist: the player " << words_[0] << " failed (exit status "
              << WEXITSTATUS(status) << ")\n";
  } else if (WIFSIGNALED(status)) {
    std::cerr << "playlist: the player " << words_[0] << " was ended by signal " << WTERMSIG(status)
              << "\n";
  }
}

void Player::PlayAndWait(const std::string& path, int volume) {
  pid_t pid = Spawn(path, volume);
  if (pid < 0) return;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal only interrupts the wait; after another error there is no status to report.
    if (errno != EINTR) return;
  }
  Report(status);
}

void Player::Start(const std::string& path, int volume) {
  if (running_ > 0) {
    // The person chose another entry: the one playing stops, and its end is no failure.
    kill(running_, SIGTERM);
    stopped_.push_back(running_);
    running_ = -1;
  }
  running_ = Spawn(path, volume);
}

void Player::Poll() {
  // Zero means still running and stays listed; a collected pid or an error drops out.
  std::erase_if(stopped_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  // waitpid with -1 would collect any child, even one listed in stopped_.
  if (running_ <= 0) return;
  int status = 0;
  if (waitpid(running_, &status, WNOHANG) == running_) {
    // Once collected, the pid may be given to another process, so Start must not signal it.
    running_ = -1;
    Report(status);
  }
}

}  // namespace playlist

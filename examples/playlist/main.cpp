// playlist: opens an M3U or M3U8 playlist in the skinned playlist form (a Tunelane with its
// bar, and a volume Glidestrip) and prints the chosen entry's path when the person presses
// Return or double-clicks a row, or runs the player given with --play on it.
//
//   playlist [--play 'CMD'] [--form FILE] PLAYLIST
//   playlist --headless [--png FILE] [--play 'CMD'] [--form FILE] PLAYLIST
//
// With --headless it runs a scripted tour of the form instead of showing a window, printing
// each step and what it caused, and paints the form into a PNG (playlist.png unless --png).
// The form is playlist.form beside the program unless --form names another; it holds a list
// named Tunelane1 and a bar named Glidestrip1.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <formhost/formhost.h>

#include "controls/list/Tunelane.h"
#include "host/platform/user_paths.h"
#include "player.h"
#include "playlist_file.h"
#include "regular_file.h"
#include "tour.h"

namespace {

constexpr const char* kUsage =
    "usage: playlist [--headless [--png FILE]] [--play 'CMD'] [--form FILE] PLAYLIST\n";

struct Options {
  std::string playlist;
  std::string form;
  std::string png = "playlist.png";
  std::optional<std::string> play;
  bool headless = false;
};

// Returns false after printing what is wrong.
bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        std::cerr << "playlist: " << arg << " needs a value\n";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--png") {
      if (!value(options.png)) return false;
    } else if (arg == "--form") {
      if (!value(options.form)) return false;
    } else if (arg == "--play") {
      std::string command;
      if (!value(command)) return false;
      options.play = command;
    } else if (arg.starts_with("--") || !options.playlist.empty()) {
      std::cerr << "playlist: unexpected argument " << arg << "\n";
      return false;
    } else {
      options.playlist = arg;
    }
  }
  if (options.playlist.empty()) return false;
  if (options.form.empty()) {
    // The running program's own file, wherever it was started from.
    std::filesystem::path program = host::ProgramPath();
    if (program.empty()) program = argv[0];
    options.form = (program.parent_path() / "playlist.form").string();
  }
  return true;
}

void ReportSkipped(const std::string& name, const playlist::Playlist& list) {
  auto report = [&](const playlist::Skipped& skipped, const std::string& what) {
    if (skipped.count == 0) return;
    std::cerr << "playlist: " << name << ": skipped " << skipped.count
              << (skipped.count == 1 ? " line " : " lines ") << what << " (the first is line "
              << skipped.first_line << ")\n";
  };
  report(list.not_utf8, "that are not UTF-8 text");
  report(list.too_long, "longer than " + std::to_string(playlist::kMaxLineBytes) + " bytes");
  report(list.past_limit, "past the first " + std::to_string(playlist::kMaxEntries) + " entries");
}

// The list's events, through its typed sink; a chosen entry goes to `choose`.
class ListEvents : public songdeck::TunelaneEvents {
 public:
  ListEvents(songdeck::Tunelane& list, const std::vector<playlist::Entry>& entries, bool verbose,
             std::function<void(const playlist::Entry&)> choose)
      : list_(list), entries_(entries), verbose_(verbose), choose_(std::move(choose)) {}

  void Click() override {
    if (verbose_ && Selected() != nullptr) {
      std::cout << "selected " << list_.ListIndex() << ": " << Selected()->title << "\n";
    }
  }
  void DblClick() override { Choose(); }
  void KeyDown(int16_t& key_code, int16_t&) override {
    if (key_code == formhost::kKeyReturn) Choose();
  }
  void Scroll() override {
    if (verbose_) std::cout << "scrolled\n";
  }

 private:
  const playlist::Entry* Selected() const {
    int32_t index = list_.ListIndex();
    return index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? &entries_[index]
                                                                           : nullptr;
  }
  void Choose() {
    if (const playlist::Entry* entry = Selected()) choose_(*entry);
  }

  songdeck::Tunelane& list_;
  const std::vector<playlist::Entry>& entries_;
  bool verbose_;
  std::function<void(const playlist::Entry&)> choose_;
};

int Run(const Options& options) {
  const std::string name = std::filesystem::path(options.playlist).filename().string();
  playlist::Playlist list;
  try {
    list = playlist::ReadPlaylist(options.playlist);
  } catch (const playlist::PlaylistError& error) {
    std::cerr << "playlist: " << error.what() << "\n";
    return 1;
  }
  ReportSkipped(name, list);
  if (list.entries.empty()) {
    std::cerr << "playlist: " << name << " has no entries to show\n";
    return 1;
  }

  std::optional<playlist::Player> player;
  if (options.play) {
    try {
      player.emplace(playlist::SplitCommand(*options.play));
    } catch (const std::invalid_argument& error) {
      std::cerr << "playlist: the --play command cannot be used: " << error.what() << "\n";
      return 2;
    }
  }

  formhost::Application app;
  // A window's display sets the twips per pixel before the controls lay out.
  if (!options.headless) {
    if (!formhost::Application::DisplayAvailable()) {
      std::cerr << "playlist: there is no display to show the playlist on; --headless runs the "
                   "tour without one\n";
      return 1;
    }
    app.OpenDisplay();
  }
  formhost::Form form(app);
  // A FIFO or a device would keep the loader waiting or reading for ever.
  if (std::string problem = playlist::NotRegularFile(options.form); !problem.empty()) {
    std::cerr << "playlist: cannot load the form " << options.form << ": " << problem << "\n";
    return 1;
  }
  try {
    form.Load(options.form);
  } catch (const formhost::RuntimeError& error) {
    std::cerr << "playlist: cannot load the form " << options.form << ": " << error.Description()
              << "\n";
    if (error.Number() == host::kErrCannotCreateObject) {
      std::cerr << "playlist: register the installed controls with songdeck-register\n";
    }
    return 1;
  }

  // The form fits its controls, with the margin it gives them at its top left.
  float right = 0, bottom = 0, margin = 0;
  for (formhost::Control* control : form.Controls()) {
    right = std::max(right, control->Left() + control->Width());
    bottom = std::max(bottom, control->Top() + control->Height());
    margin = std::max(margin, std::min(control->Left(), control->Top()));
  }
  form.Resize(right + margin, bottom + margin);

  // The volume bar runs from 100 at its top to 0 at its bottom, and starts at 70.
  formhost::Control& volume_bar = form.At(playlist::kVolumeName);
  volume_bar.Let("Max", 100);
  volume_bar.Let("SmallChange", 5);
  volume_bar.Let("LargeChange", 10);
  volume_bar.Let("Value", 30);
  auto volume = [&] { return 100 - formhost::Int(volume_bar.Get("Value")); };
  volume_bar.On("Change", [&](formhost::Event&) {
    if (options.headless) std::cout << "volume " << volume() << "\n";
  });

  auto choose = [&](const playlist::Entry& entry) {
    if (!player) {
      std::cout << entry.path << std::endl;
    } else if (options.headless) {
      player->PlayAndWait(entry.path, volume());
    } else {
      player->Start(entry.path, volume());
    }
  };
  formhost::Control& songs = form.At(playlist::kListName);
  auto& tunelane = songs.As<songdeck::Tunelane>();
  ListEvents events(tunelane, list.entries, options.headless, choose);
  songs.Connect(events);
  for (const playlist::Entry& entry : list.entries) tunelane.AddItem(std::string_view(entry.title));
  if (options.headless)
    std::cout << "opened " << name << ": " << list.entries.size() << " entries\n";
  tunelane.ListIndex(0);

  if (options.headless) {
    playlist::RunTour(form, std::cout);
    form.WritePng(options.png);
    std::cout << "wrote " << std::filesystem::path(options.png).filename().string() << " ("
              << form.WidthPixels() << " x " << form.HeightPixels() << " pixels)\n";
    return 0;
  }
  if (player) form.StartTimer(250, [&] { player->Poll(); });
  form.Run(name);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return Run(options);
  } catch (const formhost::RuntimeError& error) {
    std::cerr << "playlist: error " << error.Number() << ": " << error.Description() << "\n";
    return 1;
  }
}

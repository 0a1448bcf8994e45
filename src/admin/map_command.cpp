// map: the galaxy through Graphviz's layout programs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "admin/command_helpers.h"
#include "admin/display_text.h"
#include "admin/galaxy_graph.h"

// Turns the galaxy into a Graphviz graph and writes it as dot text, or has a Graphviz program draw
// it as svg or png. MapCommand checks the options before it opens the snapshot, builds the graph,
// and for a drawing puts the dot text in a temporary file whose path RunGraphviz hands to the
// child process. The child writes the output file itself; without one, its drawing comes back
// through a pipe and is copied to the command's output.
extern char** environ;

namespace admin {
namespace {

// A file in the temporary folder, removed when it goes.
class TempFile {
 public:
  TempFile() {
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vantrel-map-XXXXXX";
    // mkstemp overwrites the six X characters inside path_ and creates the file, so the buffer
    // must be writable. Only the name is kept; the users open the file again by path.
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot make a temporary file: " + std::string(std::strerror(errno)));
    ::close(fd);
  }
  ~TempFile() { ::unlink(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs `engine -Tformat input` with its output to `output` (a file) or to `out`.
// Returns an error text, or an empty one.
std::string RunGraphviz(const std::string& engine, const std::string& format,
                        const std::string& input, const std::string& output, std::ostream& out) {
  int pipeFds[2] = {-1, -1};
  // O_CLOEXEC keeps both pipe ends out of the child. The copy that dup2 puts on descriptor 1 does
  // not inherit the flag, so it alone survives the exec.
  if (output.empty() && ::pipe2(pipeFds, O_CLOEXEC) != 0) return std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output.empty()) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  std::vector<std::string> args = {engine, "-T" + format, input};
  if (!output.empty()) args.push_back("-o" + output);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns its error number instead of setting errno, hence strerror(spawned) below.
  const int spawned = ::posix_spawnp(&pid, engine.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end before reading, or the read loop would never see the end of
  // the pipe.
  if (output.empty()) ::close(pipeFds[1]);
  if (spawned != 0) {
    if (output.empty()) ::close(pipeFds[0]);
    return "cannot run " + engine + " (" + std::strerror(spawned) +
           "): the map needs Graphviz (Debian package graphviz)";
  }
  if (output.empty()) {
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      out.write(buffer, got);
    }
    ::close(pipeFds[0]);
  }
  // The wait comes after the pipe is drained: a child blocked on a full pipe could not exit.
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return engine + " failed to draw the map";
  return "";
}

// Gives the text after the last dot with its case kept: map.svg yields svg, MAP.SVG yields SVG,
// which the format check turns down. A path without a dot yields an empty string.
std::string Extension(const std::string& path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? "" : path.substr(dot + 1);
}

}  // namespace

int MapCommand(const Context& c) {
  if (!c.line.words.empty())
    return c.Usage("map takes options only: --around N --depth D --player N --output FILE --format F");
  MapSelection selection;
  if (auto around = c.line.Option("around")) {
    const auto n = ParseComp(*around);
    if (!n || *n < 1 || *n > store::kSectorCount) return c.Usage("--around takes a sector from 1 to 2000");
    selection.around = static_cast<int>(*n);
  }
  if (auto depth = c.line.Option("depth")) {
    const auto d = ParseComp(*depth);
    if (!d || *d < 0 || *d > 50) return c.Usage("--depth takes a number of jumps from 0 to 50");
    // Around is parsed first, so 0 here means that no centre sector was given.
    if (selection.around == 0) return c.Usage("--depth goes with --around");
    selection.depth = static_cast<int>(*d);
  }
  int player = 0;
  if (auto who = c.line.Option("player")) {
    const auto n = ParseComp(*who);
    if (!n || *n < 1 || *n > store::kPlayerCount) return c.Usage("--player takes a player number from 1 to 250");
    if (selection.around != 0) return c.Usage("--player draws what he has seen; it does not go with --around");
    player = static_cast<int>(*n);
  }
  const std::string output = c.line.Option("output").value_or("");
  // An explicit --format wins over the file's ending; with neither option the map is svg.
  std::string format = c.line.Option("format").value_or(output.empty() ? "svg" : Extension(output));
  if (format != "svg" && format != "png" && format != "dot")
    return c.Usage("the map is drawn as svg, png or dot (--format)");
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  if (player != 0 && !s->PlayerExists(player)) return c.Refuse("there is no player " + std::to_string(player));
  const GalaxyGraph graph =
      player != 0 ? BuildPlayerGraph(*s, player, store::ReadSectorsSeen(s->directory, player)) : BuildGalaxyGraph(*s, selection);
  if (format == "dot") {
    if (output.empty()) {
      c.out << graph.dot;
    } else {
      std::ofstream file(output, std::ios::binary | std::ios::trunc);
      file << graph.dot;
      if (!file.flush()) return c.Refuse("cannot write " + output);
    }
  } else {
    // Lives until the end of this branch, past the Graphviz run. The inner block closes the stream
    // before the child opens the file.
    TempFile input;
    {
      std::ofstream file(input.path(), std::ios::binary | std::ios::trunc);
      file << graph.dot;
      if (!file.flush()) return c.Refuse("cannot write " + input.path());
    }
    // A force-directed layout suits a galaxy with no up or down; sfdp keeps the whole
    // map to seconds.
    const std::string engine = graph.nodes > 300 ? "sfdp" : "neato";
    if (const std::string error = RunGraphviz(engine, format, input.path(), output, c.out); !error.empty())
      return c.Refuse(error);
  }
  // Without an output file the map itself went to c.out, and this line would spoil it.
  if (!output.empty())
    c.out << "Map of " << graph.nodes << " sectors and " << graph.edges << " warp lines written to "
          << output << ".\n";
  return kOk;
}

}  // namespace admin

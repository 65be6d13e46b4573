/*
 * Starts a private PostgreSQL cluster for the test program and hands out databases on it. The
 * constructor finds the programs, makes a folder, then runs initdb and pg_ctl in that order; the
 * first step to fail records its reason and ends the sequence, so an empty reason means a running
 * server. Each program goes through one fork-and-exec helper, whose log supplies the text of a
 * failure.
 */
#include "PostgresServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tresvane::testing {
namespace {

// The newest installed server's programs, or empty.
std::string ServerPrograms() {
  std::filesystem::path best;
  std::error_code error;
  // With the error code, a missing directory gives an empty loop instead of an exception, and so
  // an empty result.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    const auto bin = entry.path() / "bin";
    if (!std::filesystem::exists(bin / "initdb") || !std::filesystem::exists(bin / "pg_ctl"))
      continue;
    // Versions as numbers: 9.6 < 15 < 16.
    const auto number = [](const std::filesystem::path& p) {
      return std::atof(p.parent_path().filename().c_str());
    };
    if (best.empty() || number(bin) > number(best)) best = bin;
  }
  return best.string();
}

// Runs the program, as the user when one is given, its output going to the log; its exit status.
int Run(const std::vector<std::string>& args, const passwd* user, const std::string& log) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Opened before the change of user, so the log needs to be writable only by the caller.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    // The group goes first: after setuid the process no longer has the right to change it.
    if (user != nullptr && (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(126);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips the static destructors and stream buffers copied from the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Null means that the programs run as the current user.
const passwd* ServerUser() {
  if (geteuid() != 0) return nullptr;
  if (const passwd* user = getpwnam("postgres")) return user;
  return getpwnam("nobody");
}

std::string Tail(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

}  // namespace

PostgresServer& PostgresServer::Shared() {
  static PostgresServer server;
  return server;
}

PostgresServer::PostgresServer() : owner_pid_(getpid()) {
  bin_ = ServerPrograms();
  if (bin_.empty()) {
    why_ =
        "the PostgreSQL server programs (initdb, pg_ctl) are not installed under "
        "/usr/lib/postgresql/*/bin; scripts/install-deps.sh installs the package postgresql";
    return;
  }
  // A writable array, since mkdtemp replaces the X's in place.
  char folder[] = "/tmp/tresvane-pg-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    why_ = "no temporary folder for the PostgreSQL server";
    return;
  }
  folder_ = folder;
  const passwd* user = ServerUser();
  // mkdtemp gives the folder mode 0700, so without the new owner the server's user could not enter
  // it.
  if (user != nullptr && chown(folder, user->pw_uid, user->pw_gid) != 0) {
    why_ =
        "the temporary folder cannot be given to the server's user " + std::string(user->pw_name);
    return;
  }
  const std::string data = folder_ + "/data";
  const std::string initdb_log = folder_ + "/initdb.log";
  if (Run({bin_ + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8",
           "--no-sync"},
          user, initdb_log) != 0) {
    why_ = "initdb failed: " + Tail(initdb_log);
    return;
  }
  // Made by the server's user, who writes it.
  const std::string log = folder_ + "/server.log";
  // No TCP port: the socket in the folder alone, so that servers of parallel tests never meet.
  const std::string options = "-k " + folder_ + " -c listen_addresses= -c fsync=off";
  // -w waits for the server to accept connections, so a database can be made as soon as the
  // constructor returns.
  if (Run({bin_ + "/pg_ctl", "-D", data, "-o", options, "-l", log, "-w", "start"}, user,
          folder_ + "/pg_ctl.log") != 0) {
    why_ = "the PostgreSQL server did not start: " + Tail(folder_ + "/pg_ctl.log") + Tail(log);
  }
}

PostgresServer::~PostgresServer() {
  if (getpid() != owner_pid_ || folder_.empty()) return;
  if (!bin_.empty() && std::filesystem::exists(folder_ + "/data/postmaster.pid")) {
    // An immediate stop skips the shutdown checkpoint; the data is deleted next anyway.
    Run({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"}, ServerUser(),
        "/dev/null");
  }
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

std::string PostgresServer::NewDatabase() {
  // In process 4120 the first database is rack4120_1, the second rack4120_2.
  const std::string name = "rack" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  // No change of user is needed: under initdb's "trust" setting, -U alone picks the role.
  if (Run({bin_ + "/createdb", "-h", folder_, "-U", "postgres", name}, nullptr,
          folder_ + "/createdb.log") != 0) {
    return "";
  }
  return "postgresql:///" + name + "?host=" + folder_ + "&user=postgres";
}

}  // namespace tresvane::testing

/*
 * Checks how the dedicated server reads its command line, from splitting one argument up to the
 * exit code of the real program. The table test hands whole argument lists to ParseArguments and
 * compares either the finished ServerSettings or the text of the error. The settings-file test
 * writes a temporary JSON file, puts it first on the command line and lets a later argument
 * replace one of its values. The last test starts the server binary through a shell, so it covers
 * the way from a refused argument to the message and exit code 2.
 */
#include "server/server_arguments.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ServerArguments, KeyAndValueSplitAtTheFirstEquals) {
  EXPECT_EQ(GetArgKey("-port=9000"), "port");
  EXPECT_EQ(GetArgValue("-port=9000"), "9000");
  EXPECT_EQ(GetArgKey("-name=a=b"), "name");
  EXPECT_EQ(GetArgValue("-name=a=b"), "a=b");
  // Carriage returns vanish wherever they stand in a value, in the middle as well as at the end,
  // while the space beside one stays.
  EXPECT_EQ(GetArgValue("-name=Big\r Room\r"), "Big Room");
  EXPECT_EQ(GetArgValue("-debug"), "");
}

// One command line with its outcome: a non-empty `problem` means refusal, otherwise the parsed
// settings must equal `expected`.
struct Case {
  std::vector<std::string> arguments;
  // Empty: the arguments are refused, with a message holding `problem`.
  std::string problem;
  // Compared only when `problem` is empty, so the refused cases leave it at its defaults.
  ServerSettings expected{};
};

// Starts from the default settings, so a case names just what its arguments change and also proves
// that the other settings kept their defaults. `change` is a plain function pointer: the lambdas
// passed here must not capture.
ServerSettings With(void (*change)(ServerSettings&)) {
  ServerSettings settings;
  change(settings);
  return settings;
}

TEST(ServerArguments, EachKeySetsItsSettingAndBadValuesAreRefused) {
  const std::vector<Case> cases{
      {{}, "", ServerSettings{}},
      {{"-port=9000", "-name=Night Shift\r", "-id=eu-3", "-ip=203.0.113.9", "-debug=true", "-timescale=8"},
       "",
       With([](ServerSettings& s) {
         s.port = 9000, s.name = "Night Shift", s.id = "eu-3", s.ip = "203.0.113.9", s.debug = true, s.timeScale = 8;
       })},
      {{"-port=65535\r", "-debug=0", "-timescale=0.5"}, "",
       With([](ServerSettings& s) { s.port = 65535, s.timeScale = 0.5f; })},
      // A later value of the same key replaces the earlier one.
      {{"-port=9000", "-port=9001"}, "", With([](ServerSettings& s) { s.port = 9001; })},
      {{"-port=abc"}, "-port needs a port number"},
      {{"-port=0"}, "-port needs a port number"},
      {{"-port=65536"}, "-port needs a port number"},
      {{"-port=-1"}, "-port needs a port number"},
      {{"-port=80x"}, "-port needs a port number"},
      {{"-name="}, "-name needs a text"},
      {{"-name=\r"}, "-name needs a text"},
      {{"-id=" + std::string(256, 'x')}, "-id needs a text"},
      {{"-ip=300.1.1.1"}, "-ip needs an IPv4 address"},
      {{"-ip=server.example"}, "-ip needs an IPv4 address"},
      {{"-debug=yes"}, "-debug needs true, false"},
      {{"-timescale=-1"}, "-timescale needs a number above 0"},
      {{"-timescale=0"}, "-timescale needs a number above 0"},
      {{"-timescale=nan"}, "-timescale needs a number above 0"},
      {{"-timescale=1000"}, "-timescale needs a number above 0"},
      {{"-players=4"}, "Unknown argument -players=4"},
      {{"--port=9000"}, "Unknown argument --port=9000"},
      {{"-debug"}, "take the form -key=value"},
      {{"port=9000"}, "take the form -key=value"},
      {{"-"}, "take the form -key=value"},
      // One bad argument spoils the whole command line, wherever it stands.
      {{"-port=9000", "-colour=red"}, "Unknown argument -colour=red"},
      // The account service to publish to: all three together.
      {{"-service=accounts.example:3000", "-serverkey=k3y", "-certificate=TUlJQg=="},
       "",
       With([](ServerSettings& s) { s.service = "accounts.example:3000", s.serverKey = "k3y", s.certificate = "TUlJQg=="; })},
      {{"-service=accounts.example:3000", "-serverkey=k3y"}, "Publishing needs the service, its server key and its certificate"},
      {{"-serverkey="}, "-serverkey needs a value"},
      {{"-settings=/nowhere/server.json"}, "-settings needs a readable JSON file"},
  };
  // `shown` puts the whole command line into the failure text, since the cases carry no names. The
  // ASSERTs end the test at the first case with the wrong outcome, because neither the settings
  // nor the error may be read from a result of the other kind.
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    net::Result<ServerSettings> result = ParseArguments(c.arguments);
    if (c.problem.empty()) {
      ASSERT_TRUE(result) << shown << result.Error();
      EXPECT_EQ(*result, c.expected) << shown;
    } else {
      ASSERT_FALSE(result) << shown;
      EXPECT_NE(result.Error().find(c.problem), std::string::npos) << shown << "-> " << result.Error();
    }
  }
}

TEST(ServerArguments, TheSettingsFileGivesTheServiceAndLaterArgumentsWin) {
  const std::string file = ::testing::TempDir() + "server-settings.json";
  // Rewrites the same file on each call, as mode "w" empties it first, and puts -settings in front
  // so that the arguments in `more` come after it and can override what it gave.
  const auto parse = [&](const std::string& json, std::vector<std::string> more) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs(json.c_str(), out);
    std::fclose(out);
    more.insert(more.begin(), "-settings=" + file);
    return ParseArguments(more);
  };
  // The file says "k" for the server key and the argument after it says "newer", so "newer" must
  // remain. The member "Other" is unknown and must not make the file fail.
  net::Result<ServerSettings> read =
      parse(R"({"AWS_API_WEBSITE":"a.example:3000","SERVER_KEY":"k","API_CERTIFICATE":"Qw==","Other":1})",
            {"-serverkey=newer"});
  ASSERT_TRUE(read) << read.Error();
  EXPECT_TRUE(read->Publishes());
  EXPECT_EQ(read->service, "a.example:3000");
  EXPECT_EQ(read->serverKey, "newer");
  EXPECT_EQ(read->certificate, "Qw==");
  // Text that is no JSON, a number where a string belongs, and an empty service address: each one
  // makes the whole command line fail.
  for (const char* bad : {"not json", R"({"SERVER_KEY":7})", R"({"AWS_API_WEBSITE":""})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse(bad, {}));
  }
  std::remove(file.c_str());
}

TEST(ServerArguments, TheServerRefusesABadArgumentWithExitCodeTwo) {
  // popen passes on standard output alone, so 2>&1 is needed to catch the message should the
  // server write it to standard error.
  std::string command = std::string(ZARKOL_SERVER_BINARY) + " -port=abc 2>&1";
  FILE* output = popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, output)) text += buffer;
  // pclose waits for the shell and returns a wait status, not an exit code. WEXITSTATUS has a
  // meaning only after WIFEXITED holds, and the shell hands on the server's own code.
  int status = pclose(output);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.find("-port needs a port number from 1 to 65535: -port=abc"), std::string::npos) << text;
}

}  // namespace
}  // namespace server

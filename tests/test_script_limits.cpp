// Scripts that always end: numbers converted to integers only within range, repeats and host
// handlers within their budgets for a line, and lines no longer than the runner reads.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/container/runtime.h"
#include "tools/formhost/script_runner.h"

namespace {

struct ScriptRun {
  std::string output;
  std::string error;  // the ScriptError that stopped the script, if one did
};

ScriptRun RunScript(const std::string& text) {
  host::Runtime runtime;
  std::ostringstream out;
  formhost::ScriptRunner runner(runtime, out);
  ScriptRun run;
  try {
    runner.RunText(text, "test");
  } catch (const formhost::ScriptError& error) {
    run.error = error.what();
  }
  run.output = out.str();
  return run;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ScriptLimits, NumbersOutOfRangeStopTheScriptNamingTheLine) {
  const char* setup = "place List1 Songdeck.Tunelane run\n";
  const char* lines[] = {
      "key down 70000",
      "key down 65 -40000",
      "key press 1e10",
      "clock advance 1e19",
      "repeat 1e10 echo x",
      "repeat 1000001 echo x",
      "press List1.picViewPort 1e300 0",
      "press List1.picViewPort 10 10 70000",
      "press List1.picViewPort(1e10) 10 10",
      "let List1.SelectPicture = new Picture 1e10 1",
  };
  for (const char* line : lines) {
    ScriptRun run = RunScript(setup + std::string(line) + "\nget List1.ListCount\n");
    EXPECT_EQ(run.error.rfind("test:2: ", 0), 0u) << line << ": " << run.error;
    EXPECT_NE(run.error.find(" must "), std::string::npos) << line << ": " << run.error;
    EXPECT_EQ(run.output.find("ListCount"), std::string::npos) << line;
  }
  // Within range, the same commands run.
  ScriptRun fine =
      RunScript(std::string(setup) + "key down 32767\nclock advance 9007199254740992\n");
  EXPECT_EQ(fine.error, "");
}

TEST(ScriptLimits, HandlersThatFanOutEndWithinTheBudgetOfTheirCommand) {
  // Each of three handlers raises Change again: depth alone once let this run without end.
  ScriptRun run = RunScript(
      "trace changes off\n"
      "place Bar1 Slidewell.Glidestrip run\n"
      "let Bar1.Max = 1000\n"
      "on Bar1.Change do let Bar1.Value = 2\n"
      "on Bar1.Change do let Bar1.Value = 3\n"
      "on Bar1.Change do let Bar1.Value = 4\n"
      "let Bar1.Value = 1\n"
      "let Bar1.Value = 5\n"
      "get Bar1.Value\n");
  EXPECT_EQ(run.error, "");
  // Each top-level command has a budget of its own, and says once when it is spent.
  EXPECT_EQ(Count(run.output, "error: handlers ran 10000 times for one command"), 2u);
  EXPECT_LT(Count(run.output, "event Bar1.Change"), 2u * 10000 + 2 * 64 * 3);
  EXPECT_NE(run.output.find("Bar1.Value = "), std::string::npos);
}

TEST(ScriptLimits, RepeatsInHandlersShareTheBudgetOfTheirLine) {
  ScriptRun run = RunScript(
      "place Bar1 Slidewell.Glidestrip run\n"
      "trace changes off\n"
      "on Bar1.Change do repeat 600000 echo x\n"
      "on Bar1.Change do let Bar1.Value = 2\n"
      "let Bar1.Value = 1\n"
      "echo after\n");
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(Count(run.output, "event Bar1.Change\n"), 2u);
  EXPECT_EQ(Count(run.output, "\nx\n"), 600000u);
  EXPECT_NE(run.output.find("error: repeat would run commands more than 1000000 times"),
            std::string::npos);
  EXPECT_NE(run.output.find("after\n"), std::string::npos);
}

TEST(ScriptLimits, ALineLongerThanTheRunnerReadsIsAScriptError) {
  ScriptRun run =
      RunScript("echo short\necho " + std::string(size_t{1} << 20, 'x') + "\necho never\n");
  EXPECT_EQ(run.output, "short\n");
  EXPECT_EQ(run.error, "test:2: the line is longer than 1048576 bytes");
}

}  // namespace

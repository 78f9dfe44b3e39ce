// formhost's command line as parsed: flags only where a command takes them, operands counted,
// `--help` after any command, and `--` before an operand that starts with a dash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/formhost/command_line.h"

namespace {

using formhost::Command;
using formhost::ParseCommandLine;

// An empty argument list is no error in itself, so a caller has to look at the command as well as
// the error text.
TEST(CommandLine, NoArgumentsNamesNoCommand) {
  const auto line = ParseCommandLine({});
  EXPECT_EQ(line.command, Command::None);
  EXPECT_EQ(line.error, "");
}

TEST(CommandLine, RunTakesItsFlagsInAnyPlace) {
  // The operand stands between two flags and still lands alone in operands. The show flag was not
  // given, so it stays false.
  const auto line = ParseCommandLine({"run", "--headless", "tour.form", "--design"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.command, Command::Run);
  EXPECT_EQ(line.operands, std::vector<std::string>{"tour.form"});
  EXPECT_TRUE(line.headless);
  EXPECT_TRUE(line.design);
  EXPECT_FALSE(line.show);
}

TEST(CommandLine, FlagOfAnotherCommandIsUnknown) {
  // Run accepts --headless in the test above, so this refusal depends on the command before the
  // flag, and the message names both.
  EXPECT_EQ(ParseCommandLine({"design", "--headless"}).error,
            "unknown option '--headless' for design");
  EXPECT_EQ(ParseCommandLine({"script", "a.script", "--design"}).error,
            "unknown option '--design' for script");
}

TEST(CommandLine, UnknownCommandOrLeadingOption) {
  EXPECT_EQ(ParseCommandLine({"frob"}).error, "unknown command 'frob'");
  // The leading dash alone decides whether a first word is reported as an option or as a command.
  EXPECT_EQ(ParseCommandLine({"--frob"}).error, "unknown option '--frob'");
}

TEST(CommandLine, OperandCountIsChecked) {
  // The wording follows the count: "none", "1 operand", "2 operands". Design takes its FORM as
  // optional, so zero operands pass.
  EXPECT_EQ(ParseCommandLine({"typelib"}).error, "typelib expects one LIB, got none");
  EXPECT_EQ(ParseCommandLine({"design", "a", "b"}).error,
            "design expects at most one FORM, got 2 operands");
  EXPECT_EQ(ParseCommandLine({"version", "x"}).error, "version expects no operands, got 1 operand");
  EXPECT_EQ(ParseCommandLine({"design"}).error, "");
}

TEST(CommandLine, HelpAfterAnyCommand) {
  EXPECT_EQ(ParseCommandLine({"-h"}).command, Command::Help);
  // Help replaces register as the resulting command.
  const auto line = ParseCommandLine({"register", "--help"});
  EXPECT_EQ(line.command, Command::Help);
  EXPECT_EQ(line.error, "");
}

TEST(CommandLine, DoubleDashEndsOptions) {
  // The "--" itself is dropped from operands, and flags before it still count.
  const auto line = ParseCommandLine({"run", "--headless", "--", "-odd.form"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.operands, std::vector<std::string>{"-odd.form"});
  EXPECT_TRUE(line.headless);
}

}  // namespace

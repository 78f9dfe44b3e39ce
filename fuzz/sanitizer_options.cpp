// Built into every fuzz target: stop at the first undefined behaviour report, so that libFuzzer
// saves the input, instead of printing the report and carrying on.

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

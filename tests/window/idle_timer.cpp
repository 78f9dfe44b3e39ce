// A form with a timer that fires every 30 ms and changes nothing, shown in a window until the
// window is closed: what an application waiting for work costs. It says when its timer has run
// 100 and 300 times, so the test knows it ran.

#include <iostream>

#include <formhost/formhost.h>

int main() {
  formhost::Application app;
  formhost::Form form(app);
  // A window of some size, as an application's is: painting it whole is not free.
  form.Resize(12000, 9000);
  formhost::Control& list = form.Place("List1", "Songdeck.Tunelane");
  list.Move(300, 300, 11000, 8000);
  for (const char* song : {"Morning Tide", "Copper Rain", "North Window"}) {
    list.Call("AddItem", {formhost::Text(song)});
  }
  int ticks = 0;
  form.StartTimer(30, [&] {
    if (++ticks == 100 || ticks == 300) std::cout << "ticks " << ticks << std::endl;
  });
  form.Run("idle timer");
}

#include <formhost/formhost.h>
#include <iostream>
int main() {
  formhost::Application app;
  formhost::Form form(app);
  formhost::Control& list = form.Place("List1", "Songdeck.Tunelane");
  list.On("Click",
          [&](formhost::Event&) { std::cout << formhost::Utf8(list.Get("Text")) << "\n"; });
  for (const char* song : {"Morning Tide", "Grüße aus Köln"})
    list.Call("AddItem", {formhost::Text(song)});
  list.Let("ListIndex", 1);
}

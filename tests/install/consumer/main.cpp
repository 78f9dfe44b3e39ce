#include <formhost/formhost.h>
#include <iostream>
int main() {
  formhost::Application app;  // the per-user class registry
  formhost::Form form(app);
  formhost::Control& list = form.Place("List1", "Songdeck.Tunelane");
  list.On("Click",
          [&](formhost::Event&) { std::cout << formhost::Utf8(list.Get("Text")) << "\n"; });
  list.Call("AddItem", {formhost::Text("Grüße aus Köln")});
  list.Let("ListIndex", 0);  // prints "Grüße aus Köln"
}

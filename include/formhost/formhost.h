#pragma once
// formhost/formhost.h: the host-program API of the Songdeck controls, in one include.
//
//   application.h  the runtime: the class registry, the settings store, handler errors
//   form.h         a form: load or build it, find its controls, run it in a window or
//                  headless, paint it into a PNG
//   control.h      one control: members by name, events by name or typed sink, typed access
//   values.h       Variant and the UTF-8 conversions, RuntimeError, key codes
//
// Link Songdeck::formhost (CMake) or `pkg-config --libs songdeck`. A ten-line program:
//
//   #include <formhost/formhost.h>
//   #include <iostream>
//   int main() {
//     formhost::Application app;  // the per-user class registry
//     formhost::Form form(app);
//     formhost::Control& list = form.Place("List1", "Songdeck.Tunelane");
//     list.On("Click",
//             [&](formhost::Event&) { std::cout << formhost::Utf8(list.Get("Text")) << "\n"; });
//     list.Call("AddItem", {formhost::Text("Grüße aus Köln")});
//     list.Let("ListIndex", 0);  // prints "Grüße aus Köln"
//   }

#include "formhost/application.h"
#include "formhost/control.h"
#include "formhost/form.h"
#include "formhost/values.h"

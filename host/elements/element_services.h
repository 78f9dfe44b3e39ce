#pragma once
// What an element asks of the runtime it lives in: the screen's twips per pixel, the queue its
// timers join, a trace for diagnostics such as repaints, and a note that what it shows changed.

#include <string_view>

namespace host {

class TimerQueue;

class ElementServices {
 public:
  virtual float TwipsPerPixelX() const = 0;
  virtual float TwipsPerPixelY() const = 0;
  virtual TimerQueue& Timers() = 0;
  // Whether anyone listens to the trace; a line is only worth building when someone does.
  virtual bool Tracing() const = 0;
  virtual void Trace(std::string_view line) const = 0;
  // Something an element shows changed: a window painting the form paints it again.
  virtual void Damage() = 0;

 protected:
  ~ElementServices() = default;
};

}  // namespace host

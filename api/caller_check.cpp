/*
 * Raises the errors for CheckThread and CheckCaller, whose inline tests need only a comparison and
 * a call; neither function returns, so code after a failed check does not run.
 */
#include "api/caller_check.h"

#include "host/automation/runtime_error.h"

namespace formhost {

void RaiseOtherThread() {
  throw host::RuntimeError(host::kErrInvalidCall,
                           "formhost is used from another thread than the one that made its "
                           "Application; its forms and controls are used from that thread only");
}

void RaiseApplicationGone() {
  throw host::RuntimeError(host::kErrInvalidCall,
                           "the Application of this form is gone; a form and its controls are "
                           "used only while their Application lives");
}

}  // namespace formhost

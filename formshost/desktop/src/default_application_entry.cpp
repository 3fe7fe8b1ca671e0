// The entry point of libformshost_default_application.so.
#include "formshost/default_application.h"

extern "C" __attribute__((visibility("default"))) decltype(&fh::desktop::DefaultApplicationFor)
FormshostDefaultApplication() {
  return fh::desktop::DefaultApplicationFor;
}

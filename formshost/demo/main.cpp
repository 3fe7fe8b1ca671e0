/*
 * Registers the Qt runner first, then runs the application with the demo's start routine.
 */
#include "demo_form.h"
#include "formshost/qtforms/runner.h"

int main(int argc, char** argv) {
  fh::qtforms::RegisterRunner();
  return fh::RunApplication(argc, argv, "Demo", demo::Start);
}

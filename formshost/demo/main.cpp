/*
 * Registers the Qt runner before RunApplication receives the form's start function.
 */
#include "demo_form.h"
#include "formshost/forms_qt/runner.h"

int main(int argc, char** argv) {
  fh::forms_qt::RegisterRunner();
  return fh::RunApplication(argc, argv, "Demo", demo::Start);
}

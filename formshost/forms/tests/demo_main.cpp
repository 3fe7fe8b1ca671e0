/*
 * Starts the counter demo by handing its start routine to RunApplication.
 */
#include "counter_demo_form.h"

int main(int argc, char** argv) { return fh::RunApplication(argc, argv, "Demo", demo::Start); }
